// PlayerRay's side of downed players: hold-to-help on the rescuer's peer and the waking RPCs,
// being carried off and dropped, and the hidden state.
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Widgets.h"
#include "game/health/PlayerCarrier.h"
#include "game/health/ScreenDamage.h"
#include "game/health/WakeController.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/SchoolGameManager.h"
#include "game/player/FirstPersonController.h"
#include "game/player/MovementInputData.h"
#include "net/Network.h"
#include "net/NetworkView.h"
#include "net/TransformReplicator.h"

namespace hb {

namespace {
// Progress runs from 0 to 100, so a full hold takes 100 / 10 = 10 seconds.
constexpr float kHelpRate = 10;  // progress per second, out of 100

bool Crouched(const FirstPersonController* f) {
  return f && f->movementInputData && f->movementInputData->IsCrouching();
}

// Calls that name a player by nickname use this so that only that player's own peer reacts.
// Without a network it is false.
bool IsOwnNickname(World& w, const std::string& name) {
  net::Network* n = net::Network::Of(w);
  return n && n->nickname() == name;
}

void SetActive(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

// ---- hold-to-help, on the rescuer's peer ----

void PlayerRay::HoldToHelp(PlayerRay& downed) {
  const Input& in = world().input();
  if (in.GetButtonDown("Interact")) {
    // The same call also makes the player stand up again further down, so the crouch state is
    // tested first; a rescuer who is already crouching stays down.
    if (fpsCharacter && !Crouched(fpsCharacter.get())) fpsCharacter->InvokeCrouchRoutine();
    auto* info = downed.GetComponent<ItemInfo>();
    // The name is kept in a member because the release has to cancel the help for the same player
    // it was started for. Without an ItemInfo it is empty.
    diePlayerName = info ? info->showedItemInfo : std::string();
    YouAreWaking(diePlayerName);
    wakeTrigger = true;
  }
  // wakeTrigger demands a press that began on a downed player: a button already held when the ray
  // arrives adds nothing.
  if (in.GetButton("Interact") && wakeTrigger) {
    // Scaled by frame time, so the speed does not depend on the frame rate: a 0.02 s frame adds
    // 0.2, and after 2.5 s the count is 25 and the bar stands at 0.25.
    wakeUpHelperCount += world().time().deltaTime * kHelpRate;
    if (wakeUpImage) wakeUpImage->fillAmount = wakeUpHelperCount * 0.01f;
    SetActive(wakeUpPanel, true);
    // A full bar only ends the display on this peer; no RPC is sent from here. Clearing
    // wakeTrigger keeps a button that is still held from starting a second round.
    if (wakeUpHelperCount >= 100) {
      wakeUpHelperCount = 0;
      SetActive(wakeUpPanel, false);
      wakeTrigger = false;
      if (Crouched(fpsCharacter.get())) fpsCharacter->InvokeCrouchRoutine();
    }
  }
  // Runs on any release, also after the bar has filled. The cancel must go out before
  // diePlayerName is cleared, or it would name nobody.
  if (in.GetButtonUp("Interact")) {
    wakeUpHelperCount = 0;
    if (wakeUpImage) wakeUpImage->fillAmount = 0;
    SetActive(wakeUpPanel, false);
    WakingCanceled(diePlayerName);
    diePlayerName.clear();
    wakeTrigger = false;
  }
}

void PlayerRay::YouAreWaking(const std::string& _playerName) { net::Rpc(*this, &PlayerRay::YouAreWakingRPC, _playerName); }
void PlayerRay::WakingCanceled(const std::string& _playerName) {
  net::Rpc(*this, &PlayerRay::WakingCanceledRPC, _playerName);
}
void PlayerRay::WakingCompleted(const std::string& _playerName) {
  net::Rpc(*this, &PlayerRay::WakingCompletedRPC, _playerName);
}

// These two run on the rescuer's copy: its timer is the one that counts on the downed peer.
void PlayerRay::YouAreWakingRPC(const std::string& _playerName) {
  // Other peers that receive the call fail the nickname test and leave their controller alone.
  if (IsOwnNickname(world(), _playerName) && wakeController) wakeController->wakingauto = true;
}

void PlayerRay::WakingCanceledRPC(const std::string& _playerName) {
  if (IsOwnNickname(world(), _playerName) && wakeController) wakeController->wakingauto = false;
}

void PlayerRay::WakingCompletedRPC(const std::string& _playerName) {
  // Health, flags and capsules change on each peer that receives the call, so the copies of this
  // player agree; the nickname test below limits the crouch change and the screen damage to the
  // revived player's own peer.
  health = 100;
  if (wakeController) wakeController->wakingauto = false;
  if (Animator* tps = ThirdPersonAnimator()) tps->SetTrigger("reset");
  die = false;
  realdie = true;
  freeze = false;
  if (deadCapsule) deadCapsule->SetEnabled(false);
  if (normalCapsule) normalCapsule->SetEnabled(true);
  if (IsOwnNickname(world(), _playerName)) {
    if (fpsCharacter) fpsCharacter->InvokeCrouchRoutine();
    if (screenDamage) screenDamage->SetCurrentHealth(100);
  }
  SetOutline(false);
}

// ---- carried off and dropped ----

void PlayerRay::Carried() {
  // Only the owner swaps cameras and sends the call; on the other peers' copies this does nothing.
  if (!isMine()) return;
  PlayerCarrier* carrier = PlayerCarrier::Instance();
  SetActive(playerCamera, false);
  if (carrier) SetActive(carrier->clownCamera, true);
  net::Rpc(*this, &PlayerRay::CarriedRPC);
}

void PlayerRay::CarriedRPC() {
  if (isMine() && (currentLaptopManager || currentComputerManager)) {
    ReleaseLaptopSeat();
    ReleaseComputerSeat(false);
    // Carried() has already switched this camera off; doing it again after the seats are released
    // makes sure that leaving a seat cannot leave it on.
    SetActive(playerCamera, false);  // the player looks through the clown's camera meanwhile
  }
  jail = true;
  if (SchoolGameManager* director = SchoolGameManager::Instance()) director->someoneinjail = true;
  PlayerCarrier* carrier = PlayerCarrier::Instance();
  // The hand and the carrying position are checked separately, so one works without the other. The
  // pose is set after the parent, which leaves the player exactly at the carrying position.
  if (carrier && carrier->leftHand) transform().SetParent(&carrier->leftHand->transform(), true);
  if (carrier && carrier->playerCarriyingPos) {
    transform().SetPosition(carrier->playerCarriyingPos->transform().position());
    transform().SetRotation(carrier->playerCarriyingPos->transform().rotation());
  }
  freeze = true;
  // While carried, the body follows the clown's hand on each peer. Active capsules could collide
  // on the way, and a running transformSync would compete with the parent for the position.
  if (normalCapsule) normalCapsule->SetEnabled(false);
  if (characterCapsule) characterCapsule->SetEnabled(false);
  if (transformSync) transformSync->SetEnabled(false);
  if (Animator* tps = ThirdPersonAnimator()) tps->SetTrigger("carried");
}

void PlayerRay::DropPlayer() {
  if (!isMine()) return;
  if (PlayerCarrier* carrier = PlayerCarrier::Instance()) SetActive(carrier->clownCamera, false);
  SetActive(playerCamera, true);
  net::Rpc(*this, &PlayerRay::DropPlayerRPC);
  Animator* hands = fpsCharacter ? fpsCharacter->handAnim.get() : nullptr;
  // A weapon object that is still active gets its hand trigger again, the same one that taking it
  // sends.
  if (hands && revolverObj && revolverObj->activeSelf()) hands->SetTrigger("revolver");
  if (hands && horrorAxeObj && horrorAxeObj->activeSelf()) hands->SetTrigger("axe");
}

// `jail` stays set: the player is in the cage until it opens.
void PlayerRay::DropPlayerRPC() {
  // Detaches without moving the player, then gives back what CarriedRPC took: movement, both
  // capsules and the transform sync.
  transform().SetParent(nullptr, true);
  freeze = false;
  if (normalCapsule) normalCapsule->SetEnabled(true);
  if (characterCapsule) characterCapsule->SetEnabled(true);
  if (transformSync) transformSync->SetEnabled(true);
  if (Animator* tps = ThirdPersonAnimator()) tps->SetTrigger("reset");
}

// ---- hidden ----

void PlayerRay::ChangePlayerHideSituation(bool _hide) {
  // hidesavedsituation is the last value sent, so repeated calls cost no traffic: starting from
  // false, the calls true, true, false send two RPCs.
  if (_hide != hidesavedsituation) {
    hidesavedsituation = _hide;
    net::Rpc(*this, &PlayerRay::ChangeHideSituationRPC, _hide);
  }
  // Set even when nothing is sent, so this peer has the value at once.
  hide = _hide;
}

// Leaves hidesavedsituation alone: it records what this peer sent, not what it received.
void PlayerRay::ChangeHideSituationRPC(bool _hide) { hide = _hide; }

}  // namespace hb
