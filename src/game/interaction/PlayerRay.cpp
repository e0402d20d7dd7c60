#include "game/interaction/PlayerRay.h"

#include "engine/core/World.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "game/lobby/GarageManager.h"
#include "game/lobby/GarageSceneNetworkManager.h"
#include "net/Network.h"
#include "net/NetworkView.h"

namespace hb {

void PlayerRay::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("StartSchoolOperation", &PlayerRay::StartSchoolOperation);
  calls.Rpc("ChangeGarageRadio", &PlayerRay::ChangeGarageRadio, All, PlayerObject);
  calls.Rpc("StartSchoolOperationRPC", &PlayerRay::StartSchoolOperationRPC, All, PlayerObject);
}

void PlayerRay::StartSchoolOperation() { net::Rpc(*this, &PlayerRay::StartSchoolOperationRPC); }

void PlayerRay::ChangeGarageRadio(bool _off) {
  if (GarageManager* g = GarageManager::Instance()) g->SetRadio(_off);
}

// Every peer moves itself: it shows its loading panel, hands the panel's text and slider to the
// garage's progress display and loads the school level through the networking service.
void PlayerRay::StartSchoolOperationRPC() {
  GameObject* panel = world().FindIncludingInactive("loadingPanel");
  if (panel) {
    panel->SetActive(true);
    if (auto* anim = panel->GetComponent<Animator>()) anim->Play("Panel In");
  }
  Text* percent = nullptr;
  Slider* slider = nullptr;
  if (GameObject* t = world().FindIncludingInactive("loadingPercentTxt")) percent = t->GetComponent<Text>();
  if (GameObject* s = world().FindIncludingInactive("loadingSlider")) slider = s->GetComponent<Slider>();
  if (GarageSceneNetworkManager* g = GarageSceneNetworkManager::Instance()) g->OpenSchoolScene(percent, slider);
  if (net::Network* n = net::Network::Of(world())) n->LoadLevel("SchoolSun");
  else world().scenes().Load("SchoolSun");
}

}  // namespace hb
