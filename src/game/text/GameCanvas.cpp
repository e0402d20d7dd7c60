/*
 * Shows a head message by setting its text and opening its Animator, then closes it through a
 * delayed call.
 */
#include "game/text/GameCanvas.h"

#include "engine/core/World.h"

namespace hb {

void GameCanvas::Declare(ComponentCalls& calls) {
  calls.Operation("ShowHeadMessage", &GameCanvas::ShowHeadMessage);
  calls.Operation("CloseHeadMessage", &GameCanvas::CloseHeadMessage);
}


void GameCanvas::ShowHeadMessage(const std::string& headMessage) {
  if (headMessageTxt) headMessageTxt->text = headMessage;
  if (headMesageAnimator) headMesageAnimator->SetBool("open", true);
  // With messages at 0 s and 2 s, the first close comes at 3 s and the second message shows for 1
  // s.
  Invoke("CloseHeadMessage", kHeadMessageSeconds, [this] { CloseHeadMessage(); });
}

void GameCanvas::CloseHeadMessage() {
  if (headMesageAnimator) headMesageAnimator->SetBool("open", false);
}

}  // namespace hb
