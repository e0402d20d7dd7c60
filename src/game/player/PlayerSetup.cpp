/*
 * Start runs once and branches on ownership: the owning side enables control and sends its model
 * number to every peer, while a remote copy disables control and fits the held items and light
 * beam to the shown model. The model call can arrive before or after that set-up, so setUpDone_
 * and waitingForModel_ decide whether SetUpRemote or CharacterModelRpc does the fitting. On remote
 * copies a delayed clean-up then destroys the models that are not shown.
 */
#include "game/player/PlayerSetup.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Render.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/PlayerRay.h"
#include "game/lobby/CharacterCustomize.h"
#include "game/lobby/SelectedCharacterNumber.h"
#include "game/player/CameraController.h"
#include "game/player/CanvasRaycaster.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HandObject.h"
#include "game/player/InputHandler.h"
#include "net/AnimatorReplicator.h"
#include "net/Network.h"
#include "net/NetworkView.h"
#include "net/protocol/Properties.h"

namespace hb {

namespace {
constexpr float kRemoteVoiceVolume = 0.3f;
constexpr int kGenderKeyThreshold = 10;
constexpr size_t kFlashlightPrefixLength = 18;  // "TacticalFlashlight"

// An unassigned reference is skipped, so a player object may lack some of these components.
template <typename T>
void Switch(const Ref<T>& r, bool on) {
  if (T* c = r.get()) c->SetEnabled(on);
}
}  // namespace

bool PlayerSetup::IsFlashlightPart(const std::string& name) {
  return name.size() >= kFlashlightPrefixLength &&
         name.compare(0, kFlashlightPrefixLength, CharacterCustomize::kFlashlightPrefix) == 0;
}

net::NetworkView* PlayerSetup::view() const { return gameObject().GetComponent<net::NetworkView>(); }

void PlayerSetup::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  // Buffered so that peers joining later also receive the model choice; the gender call goes out
  // unbuffered.
  calls.Rpc("CharacterModelRpc", &PlayerSetup::CharacterModelRpc, AllBuffered, PlayerObject);
  calls.Rpc("SetCharacterGender", &PlayerSetup::SetCharacterGender, All, PlayerObject);
}

// Set-up runs in the object's first frame: by then the networked spawn has given the view its
// owner, and on a copy made for a late joiner the buffered model call has already been applied.
void PlayerSetup::Start() {
  // An object without a network view counts as owned, so it gets local control.
  net::NetworkView* v = view();
  if (!v || v->isMine()) SetUpOwning();
  else SetUpRemote();
  if (!world().FindOperationTargets("EvilDollControllerManager.PlayerConnected").empty())
    world().CallOperation("EvilDollControllerManager.PlayerConnected");
  const net::NetPlayer* owner = v ? v->Owner() : nullptr;
  net::Network* netw = net::Network::Current();
  playerName = owner ? owner->nickname : (netw ? netw->nickname() : std::string());
  // Set last: a model call handled before this point does not fit the model or rebuild one, as
  // set-up is still to do or under way.
  setUpDone_ = true;
}

void PlayerSetup::SetUpOwning() {
  Switch(playerRay, true);
  Switch(fpsController, true);
  Switch(inputHandler, true);
  if (camObj) camObj->SetActive(true);
  Switch(camController, true);

  int model = 0;
  // A property that is absent or not an integer leaves model at 0, which the fallback below turns
  // into 1.
  if (net::Network* n = net::Network::Current())
    if (const Value* v = net::FindProperty(n->localProperties(), "playerselectionmodel"); v && TypeOf(*v) == ValueType::Int)
      model = std::get<int32_t>(*v);
  if (model == 0) {
    // The menu always stores a choice; a missing one shows the first boy rather than nobody.
    world().log().Write("No playerselectionmodel for the local player, showing model 1");
    model = 1;
  }
  net::Rpc(*this, &PlayerSetup::CharacterModelRpc, model);
  if (dressHands) dressHands(model);
  // Hides the customisation parts of the chosen model on the owning peer only; remote set-up does
  // not touch them.
  for (auto& ref : allCharacters) {
    SelectedCharacterNumber* c = ref.get();
    if (!c || c->characterNumber != model) continue;
    if (auto* custom = c->gameObject().GetComponent<CharacterCustomize>())
      for (auto& part : custom->myAllChild)
        if (part) part->SetActive(false);
  }
  Switch(beam, false);
  // AllButLocalPlayer masks this layer out, so the owner's tests pass over their own body. Remote
  // copies go on "Character" and stay in that mask.
  gameObject().SetLayer("Player");
  if (playerItemInfo) playerItemInfo->showedItemInfo = "me";
  Switch(characterController, true);
  Settings& s = world().settings();
  // If both settings reach the threshold, both calls are sent, with the girl call second.
  if (s.GetInt("isselectedboy", 0) >= kGenderKeyThreshold) net::Rpc(*this, &PlayerSetup::SetCharacterGender, false);
  if (s.GetInt("isselectedgirl", 0) >= kGenderKeyThreshold) net::Rpc(*this, &PlayerSetup::SetCharacterGender, true);
}

void PlayerSetup::SetUpRemote() {
  Switch(playerRay, false);
  Switch(camController, false);
  if (cam) cam->gameObject().SetTag("Untagged");
  Switch(fpsController, false);
  Switch(inputHandler, false);
  if (camObj) camObj->SetActive(false);
  if (characterLight) characterLight->transform().SetParent(transform().root(), true);
  for (auto& h : girlHand)
    if (h) h->SetActive(isGirl);
  for (auto& h : manHand)
    if (h) h->SetActive(!isGirl);
  // The delay gives the model call time to arrive before unshown models are destroyed.
  Invoke("CheckCharactersSituation", 1.0f, [this] { CheckCharactersSituation(); });
  // With no model found yet this only sets waitingForModel_, and the rest of the set-up carries
  // on.
  FitShownModel();
  net::NetworkView* v = view();
  const net::NetPlayer* owner = v ? v->Owner() : nullptr;
  if (playerItemInfo) playerItemInfo->showedItemInfo = owner ? owner->nickname : std::string();
  gameObject().SetLayer("Character");
  if (mySource) mySource->volume = kRemoteVoiceVolume;
  Switch(characterController, false);
  for (auto& obj : closedCanvasObjects)
    if (obj) obj->SetActive(false);
  Switch(canvasRaycaster, false);
}

// Steps 5, 6 and 12 of the remote set-up need the shown model. When the model call has not
// arrived yet they wait for it (CharacterModelRpc runs them then).
void PlayerSetup::FitShownModel() {
  characterCustomize = gameObject().GetComponentInChildren<CharacterCustomize>();
  CharacterCustomize* custom = characterCustomize.get();
  // Written on every call, so a successful fit also ends the wait and later model calls do not fit
  // again.
  waitingForModel_ = custom == nullptr;
  if (!custom) return;
  for (auto& part : custom->myAllChild) {
    if (!part || !IsFlashlightPart(part->name())) continue;
    if (beam) beam->transform().SetParent(&part->transform(), true);
    // The beam follows the first flashlight part found; any further ones are ignored.
    break;
  }
  if (revolverGun) AttachToHand(*revolverGun, false);
  if (horrorAxe) AttachToHand(*horrorAxe, true);
}

// Parents the item first and then sets its pose, because pos, rot and scale are relative to the
// hand. Without a right hand the item stays where it is. Passing false for castShadows leaves the
// renderers' own setting alone rather than turning shadows off.
void PlayerSetup::AttachToHand(HandObject& item, bool castShadows) {
  GameObject* hand = characterCustomize ? characterCustomize->rightHand.get() : nullptr;
  if (!hand) return;
  item.transform().SetParent(&hand->transform(), true);
  item.transform().SetLocalEulerAngles(item.rot);
  item.transform().SetLocalPosition(item.pos);
  item.transform().SetLocalScale(item.scale);
  if (castShadows)
    for (auto* mr : item.gameObject().GetComponentsInChildren<MeshRenderer>(true)) mr->castShadows = true;
}

// Shows every listed model with this number and leaves the others as they are. An unknown number
// does nothing unless a remote copy can rebuild the model.
void PlayerSetup::CharacterModelRpc(int32_t _id) {
  bool found = false;
  for (auto& ref : allCharacters) {
    SelectedCharacterNumber* c = ref.get();
    if (!c || c->characterNumber != _id) continue;
    found = true;
    ShowModel(*c);
  }
  if (!found && rebuildModel && setUpDone_ && !(view() && view()->isMine())) {
    // The one-second clean-up already removed this model on a remote copy: build it again.
    if (SelectedCharacterNumber* c = rebuildModel(_id, transform())) {
      // Listed again so that later model calls and the clean-up can find it. The loop over the
      // list has ended by now, so growing the vector cannot invalidate its iterator.
      allCharacters.emplace_back(c);
      ShowModel(*c);
      found = true;
    }
  }
  // Before set-up is done SetUpRemote will fit the model itself; afterwards this is the only place
  // that ends the wait.
  if (found && waitingForModel_ && setUpDone_) FitShownModel();
}

// The shown model's animator drives the third-person animation and is what the animation
// replication sends (owner) or sets (remote copies).
void PlayerSetup::ShowModel(SelectedCharacterNumber& model) {
  // The animator is handed both to the controller, where PlayerFootsteps also reads it, and to the
  // replicator, so the two always change together here.
  model.gameObject().SetActive(true);
  auto* anim = model.gameObject().GetComponent<Animator>();
  if (fpsController) fpsController->tpsAnim = anim;
  if (auto* rep = gameObject().GetComponent<net::AnimatorReplicator>()) rep->animator = anim;
}

// Only stores the flag; SetUpRemote reads it when it picks which hands to show.
void PlayerSetup::SetCharacterGender(bool _isGirl) {
  isGirl = _isGirl;
  ++genderCalls_;
}

void PlayerSetup::CheckCharactersSituation() {
  bool anyShown = false;
  for (auto& ref : allCharacters)
    if (ref && ref->gameObject().activeInHierarchy()) anyShown = true;
  if (!anyShown) {
    // No model call has arrived yet: keep every model so the coming call still finds its own.
    Invoke("CheckCharactersSituation", 1.0f, [this] { CheckCharactersSituation(); });
    return;
  }
  // With three models and one shown, the other two are destroyed. Their entries stay in the list,
  // which is why the loops test each reference before using it.
  for (auto& ref : allCharacters)
    if (ref && !ref->gameObject().activeInHierarchy()) world().Destroy(&ref->gameObject());
}

}  // namespace hb
