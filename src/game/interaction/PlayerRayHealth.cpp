// PlayerRay's health: damage on every peer, death, the doll form, the evil doll's strike with its
// forced look, the local health bar, and the game over.
#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render.h"
#include "engine/ui/Widgets.h"
#include "game/health/DownedPlayers.h"
#include "game/health/ScreenDamage.h"
#include "game/interaction/PlayerRay.h"
#include "game/lobby/CharacterCustomize.h"
#include "game/lobby/LaptopManager.h"
#include "game/player/CameraController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/MovementInputData.h"
#include "game/player/PlayerSetup.h"
#include "net/Network.h"
#include "net/AnimatorReplicator.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
// Delays in seconds, timed against each other. A final death freezes the player at 0.5 s, and the
// doll conversion that clears the freeze waits at least 1 s. With kDollDelay below kFreezeDelay
// the late freeze would lock the finished doll in place.
constexpr float kFreezeDelay = 0.5f, kDieAnimDelay = 0.25f;
constexpr float kDollDelay = 1, kGarageDelay = 3;
constexpr float kHitLookSeconds = 1.25f, kBackLookSeconds = 0.7f;
constexpr float kHitLookHealth = 30;
constexpr int kGarageScene = 1;

void Enable(const Ref<Collider>& c, bool on) {
  if (c) c->SetEnabled(on);
}

bool Crouched(const FirstPersonController* f) {
  return f && f->movementInputData && f->movementInputData->IsCrouching();
}
}  // namespace

// Each handler runs on every peer, on that peer's copy of the sending player. State such as health
// is therefore changed inside the handlers and not by the methods that send them.
void PlayerRay::DeclareHealth(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Rpc("DamageRPC", &PlayerRay::DamageRPC, All, PlayerObject);
  calls.Rpc("ConvertToDollRPC", &PlayerRay::ConvertToDollRPC, All, PlayerObject);
  calls.Rpc("loadgaragesceneRPC", &PlayerRay::loadgaragesceneRPC, All, PlayerObject);
  calls.Rpc("YouAreWakingRPC", &PlayerRay::YouAreWakingRPC, All, PlayerObject);
  calls.Rpc("WakingCanceledRPC", &PlayerRay::WakingCanceledRPC, All, PlayerObject);
  calls.Rpc("WakingCompletedRPC", &PlayerRay::WakingCompletedRPC, All, PlayerObject);
  calls.Rpc("CarriedRPC", &PlayerRay::CarriedRPC, All, PlayerObject);
  calls.Rpc("DropPlayerRPC", &PlayerRay::DropPlayerRPC, All, PlayerObject);
  calls.Rpc("ChangeHideSituationRPC", &PlayerRay::ChangeHideSituationRPC, All, PlayerObject);
}

// An object without a network view counts as the local player's own.
bool PlayerRay::isMine() const {
  auto* v = GetComponent<net::NetworkView>();
  return !v || v->isMine();
}

// ---- damage and death ----

void PlayerRay::Damage(int _damage, bool playerisShotYou) { net::Rpc(*this, &PlayerRay::DamageRPC, _damage, playerisShotYou); }

// Each peer subtracts the damage from its own copy; the resulting health is not sent. The seat and
// the damage overlay concern the owner's screen only, while the pain sound plays on every peer,
// even when jail kept the health unchanged.
void PlayerRay::DamageRPC(int _damage, bool _playerisShotYou) {
  net::Network* n = net::Network::Of(world());
  const net::RoomInfo* room = n ? n->CurrentRoom() : nullptr;
  // A hit of 25 costs 12 offline, and a hit of 1 costs nothing.
  if (room && room->offline) _damage /= 2;  // integer division truncates toward zero
  // In jail only another player's shot takes health.
  if (_playerisShotYou || !jail) health -= static_cast<float>(_damage);
  if (isMine()) {
    if (_playerisShotYou && currentLaptopManager) ReleaseLaptopSeat();
    if (_playerisShotYou && currentComputerManager) ReleaseComputerSeat(true);
    if (screenDamage) screenDamage->SetCurrentHealth(health);
  }
  if (health <= 0) {
    health = 0;
    Die();
  }
  PlaySound(playerSetup && playerSetup->isGirl ? femalePain : malePain, 1);
}

// Runs on every peer from DamageRPC. With realdie unset the player is downed: "fall" animation and
// an outline for the others. With realdie set the player plays "die" and becomes the doll.
void PlayerRay::Die() {
  die = true;
  Invoke("FreezeForDie", kFreezeDelay, [this] { FreezeForDie(); });
  Enable(deadCapsule, true);
  Enable(normalCapsule, false);
  if (isMine()) {
    // InvokeCrouchRoutine is also what DollConversion calls to end a crouch, so a player already
    // crouching must be left alone here.
    if (fpsCharacter && !Crouched(fpsCharacter.get())) fpsCharacter->InvokeCrouchRoutine();
  } else if (!realdie) {
    SetOutline(true);
  }
  Invoke("dieanimtrigged", kDieAnimDelay, [this] { dieanimtrigged(); });
  if (realdie) ConvertToDoll();
  if (AllPlayerDie(world())) net::Rpc(*this, &PlayerRay::loadgaragesceneRPC);
}

void PlayerRay::FreezeForDie() { freeze = true; }

void PlayerRay::dieanimtrigged() {
  // realdie is read when the delay ends, not when the player died.
  if (Animator* tps = ThirdPersonAnimator()) tps->SetTrigger(realdie ? "die" : "fall");
}

// Team-mates see a player downed for the first time through walls.
void PlayerRay::SetOutline(bool on) {
  CharacterCustomize* model = playerSetup ? playerSetup->characterCustomize.get() : nullptr;
  if (!model) return;
  Outline* outline = model->GetComponent<Outline>();
  // The outline is created on first need; switching off a missing one adds nothing.
  if (!outline && on) outline = model->gameObject().AddComponent<Outline>();
  if (outline) outline->SetEnabled(on);
}

// ---- the doll form ----

// The doll body takes over the third-person animation, and the player's animation replication
// now carries the doll's parameters instead of the fallen body's. The owner's camera sits in the
// doll's head, so the owner does not draw it.
void PlayerRay::ShowDollBody() {
  GameObject* doll = myDolls.get();
  if (!doll) return;
  auto* anim = doll->GetComponent<Animator>();
  if (fpsCharacter) fpsCharacter->tpsAnim = anim;
  if (auto* sync = GetComponent<net::AnimatorReplicator>()) sync->animator = anim;
  doll->SetActive(true);
  if (!isMine()) return;
  // Only the renderers go off. The doll object stays active on the owner because its animator
  // feeds the replication.
  for (auto* mr : doll->GetComponentsInChildren<MeshRenderer>(true)) mr->SetEnabled(false);
}

void PlayerRay::ConvertToDoll() {
  // Die reaches this on every peer, so the owner check keeps it to one announcement per death.
  if (isMine()) net::Rpc(*this, &PlayerRay::ConvertToDollRPC);
}

void PlayerRay::ConvertToDollRPC() { StartRoutine(DollConversion()); }

Routine PlayerRay::DollConversion() {
  co_await Wait(kDollDelay);
  // Tested after the wait, so of two conversions overlapping within that second only the first
  // goes on. A second pass would halve the speeds again, to a quarter.
  if (dollconverted) co_return;
  dollconverted = true;
  FirstPersonController* f = fpsCharacter.get();
  // Comes before ShowDollBody, which points tpsAnim at the doll.
  if (Animator* body = ThirdPersonAnimator()) body->transform().SetParent(nullptr, true);  // it stays where it lies
  ShowDollBody();
  // The doll still counts as dead but may move again.
  die = true;
  freeze = false;
  Enable(deadCapsule, false);
  Enable(normalCapsule, false);
  Enable(dollCapsule, true);
  if (f && f->handAnim) f->handAnim->gameObject().SetActive(false);
  if (myCamPivot) myCamPivot->transform().SetLocalPosition(kDollCamPivot);
  if (!f) co_return;
  f->m_crouchCamHeight = -0.4f;
  f->settings.jumpSpeed *= 0.75f;
  f->settings.runSpeed *= 0.5f;
  f->settings.walkSpeed *= 0.5f;
  f->settings.crouchSpeed *= 0.5f;
  f->dollActive = true;
  // Die made the owner crouch; the doll starts upright.
  if (isMine() && Crouched(f)) f->InvokeCrouchRoutine();
}

// ---- the evil doll's strike ----

void PlayerRay::DollIsHitYou() {
  if (currentLaptopManager) ReleaseLaptopSeat();
  if (currentComputerManager) ReleaseComputerSeat(true);
  // Seats are left at any health, but at exactly 30 the look is already skipped.
  if (health > kHitLookHealth) StartRoutine(HitLookRoutine());
}

// Sets the phases that HitLook acts on: 1.25 s towards the head, then 0.7 s back to the rotation
// saved before the turn. The camera controller is off throughout, leaving the pivot to HitLook.
Routine PlayerRay::HitLookRoutine() {
  freeze = true;
  if (camController) camController->SetEnabled(false);
  if (myCamPivot) hittedSavedRotation = myCamPivot->transform().rotation();
  hitLook = true;
  co_await Wait(kHitLookSeconds);
  hitLook = false;
  backLook = true;
  co_await Wait(kBackLookSeconds);
  backLook = false;
  if (camController) camController->SetEnabled(true);
  // A player who died during the look stays frozen.
  if (!die) freeze = false;
}

// Turns by a share of the remaining angle, so it starts fast and slows down. At 0.02 s per frame
// and speed 5 the share is 0.2 towards the head and 0.125 on the way back.
void PlayerRay::HitLook() {
  GameObject* pivot = myCamPivot.get();
  if (!pivot || (!hitLook && !backLook)) return;
  float dt = world().time().deltaTime;
  Transform& t = pivot->transform();
  if (hitLook) {
    if (!evilDollHead) return;
    Vec3 to = evilDollHead->transform().position() - t.position();
    // At zero distance there is no direction to normalize.
    if (to.Magnitude() <= 0) return;
    t.SetRotation(Slerp(t.rotation(), Quat::LookRotation(to.Normalized()), dt * hitLookSpeed * 2));
  } else {
    t.SetRotation(Slerp(t.rotation(), hittedSavedRotation, dt * hitLookSpeed * 1.25f));
  }
}

// ---- the health bar ----

void PlayerRay::HealthBar() {
  float dt = world().time().deltaTime;
  // The bar eases by a share of the gap, capped at 1 so that a long frame cannot overshoot.
  if (healthBarImage)
    healthBarImage->fillAmount += (health * 0.01f - healthBarImage->fillAmount) * std::min(dt * 1.5f, 1.0f);
  float step = dt * 100;
  // The number moves at a steady 100 points per second and stops exactly at health: from 100 to 60
  // takes 0.4 s.
  showingHealth = showingHealth < health ? std::min(showingHealth + step, health) : std::max(showingHealth - step, health);
  if (healthBarTxt) healthBarTxt->text = std::to_string(static_cast<int>(std::lround(showingHealth)));
}

// ---- game over ----

void PlayerRay::loadgaragesceneRPC() {
  // This runs on the copy of the player whose death ended the game, so the panel is taken from the
  // local player first and from this copy only as a fallback.
  PlayerRay* own = OwnPlayerRay(world());
  if (GameObject* panel = own && own->gameOverPanel ? own->gameOverPanel.get() : gameOverPanel.get())
    panel->SetActive(true);
  Invoke("loadgaragescene", kGarageDelay, [this] { loadgaragescene(); });
}

// Every peer's game-over call lands here, so the host may be asked more than once: a load already
// under way is left to finish.
void PlayerRay::loadgaragescene() {
  net::Network* n = net::Network::Of(world());
  // Asked after the 3 s wait, so whoever is host by then does the load. Without a network the
  // scene is loaded directly.
  if (n && !n->IsRoomHost()) return;
  if (world().scenes().isLoading()) return;
  if (n) n->LoadLevel(kGarageScene);
  else world().scenes().Load(kGarageScene);
}

}  // namespace hb
