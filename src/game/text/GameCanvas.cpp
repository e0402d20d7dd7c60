#include "game/text/GameCanvas.h"

#include "engine/core/World.h"

namespace hb {

GameCanvas* GameCanvas::Instance() {
  World* w = World::Current();
  return w ? w->GetInstance<GameCanvas>() : nullptr;
}

GameCanvas::GameCanvas() {
  RegisterMethod("ShowHeadMessage", [this](const Args& a) {
    if (a.size() == 1 && TypeOf(a[0]) == ValueType::String) ShowHeadMessage(std::get<std::string>(a[0]));
    else world().log().Write("GameCanvas.ShowHeadMessage takes one string");
  });
  RegisterMethod("CloseHeadMessage", [this](const Args&) { CloseHeadMessage(); });
}

void GameCanvas::Awake() { world().PublishInstance(this); }
void GameCanvas::OnDestroy() { world().UnpublishInstance(this); }

void GameCanvas::ShowHeadMessage(const std::string& headMessage) {
  if (headMessageTxt) headMessageTxt->text = headMessage;
  if (headMesageAnimator) headMesageAnimator->SetBool("open", true);
  Invoke("CloseHeadMessage", kHeadMessageSeconds, [this] { CloseHeadMessage(); });
}

void GameCanvas::CloseHeadMessage() {
  if (headMesageAnimator) headMesageAnimator->SetBool("open", false);
}

}  // namespace hb
