// PlayerRay's weapons and consumables: taking the revolver or the axe, firing and swinging on
// "hit", dropping on "drop", bullet boxes and bandages. The owning peer decides; every peer shows
// the weapon in the player's hand, the shot and the swing through the calls below.
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/interaction/HorrorAxe.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/PickupManagers.h"
#include "game/interaction/PlayerRay.h"
#include "game/interaction/WeaponTargets.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HandObject.h"
#include "game/player/MovementInputData.h"
#include "game/player/PlayerSetup.h"
#include "game/weapons/WeaponMotion.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
constexpr float kEmptyClickVolume = 0.5f, kDropVolume = 0.5f, kSwingSoundDelay = 0.2f;
constexpr float kFullHealth = 100;
// How far below the drop point the floor is looked for.
constexpr float kDropFloorSearch = 3;

void Show(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}

// The motion is optional: an item without a WeaponMotion simply does not move.
void PlayMotion(const Ref<GameObject>& item, WeaponMotion::Kind kind) {
  if (GameObject* o = item.get())
    if (auto* motion = o->GetComponent<WeaponMotion>()) motion->Play(kind);
}
}  // namespace

void PlayerRay::DeclareWeapons(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Rpc("TakeRevolverRPC", &PlayerRay::TakeRevolverRPC, AllBuffered, PlayerObject);
  calls.Rpc("TakeAxeRPC", &PlayerRay::TakeAxeRPC, AllBuffered, PlayerObject);
  // These go to All, the sender included, and the code relies on that: InteractBandage, for
  // instance, leaves the healing of its own player to CloseBandageRPC.
  calls.Rpc("CloseRevolverRPC", &PlayerRay::CloseRevolverRPC, All, PlayerObject);
  calls.Rpc("CloseBulletRPC", &PlayerRay::CloseBulletRPC, All, PlayerObject);
  calls.Rpc("CloseBandageRPC", &PlayerRay::CloseBandageRPC, All, PlayerObject);
  calls.Rpc("ShootRpc", &PlayerRay::ShootRpc, All, PlayerObject);
  calls.Rpc("AxeHitRpc", &PlayerRay::AxeHitRpc, All, PlayerObject);
  calls.Rpc("DropItem", &PlayerRay::DropItem, All, PlayerObject);
}

// The active state of the hand object is the only record of holding a weapon, so showing or hiding
// that object also arms or disarms the player.
bool PlayerRay::RevolverHeld() const { return revolverObj && revolverObj->activeSelf(); }
bool PlayerRay::AxeHeld() const { return horrorAxeObj && horrorAxeObj->activeSelf(); }

void PlayerRay::HandTrigger(const char* trigger) {
  if (Animator* hands = fpsCharacter ? fpsCharacter->handAnim.get() : nullptr) hands->SetTrigger(trigger);
}

// ---- picking up ----

void PlayerRay::InteractWeapon(GameObject& pickUp, bool axe) {
  if (WeaponHeld()) return ShowWarning("You already have a weapon");
  // Revolver is the numbered marker on both kinds of pick-up, axes too. Without one the weapon is
  // still taken, but no pick-up is closed.
  auto* marker = pickUp.GetComponent<Revolver>();
  if (axe) TakeAxe();
  else TakeRevolver();
  if (marker) net::Rpc(*this, &PlayerRay::CloseRevolverRPC, marker->number);
}

void PlayerRay::InteractBullet(GameObject& box) {
  // Refused before anything is sent, so the box stays for others. The count itself is kept on this
  // peer and not sent.
  if (bulletCount >= kMaxBullets) return ShowWarning("I can't carry any more bullets");
  ++bulletCount;
  if (auto* marker = box.GetComponent<BulletBox>()) net::Rpc(*this, &PlayerRay::CloseBulletRPC, marker->bulletNumber);
  PlaySound(foundBullet, 1);
}

void PlayerRay::InteractBandage(GameObject& bandage) {
  if (health >= kFullHealth) return ShowWarning("I don't need this");
  auto* marker = bandage.GetComponent<Bandage>();
  // The call goes out even without a marker, with number 0, because it also carries the healing.
  net::Rpc(*this, &PlayerRay::CloseBandageRPC, marker ? marker->bandageCount : 0);
  PlaySound(bandagesfx, 1);
}

void PlayerRay::TakeRevolver() {
  // Shown here before the RPC goes out, so RevolverHeld() is true at once. The revolver UI is
  // switched on for this peer alone, not in the RPC.
  Show(revolverObj, true);
  HandTrigger("revolver");
  net::Rpc(*this, &PlayerRay::TakeRevolverRPC);
  Show(revolverUI, true);
  PlaySound(takeItemSfx, 1);
}

void PlayerRay::TakeAxe() {
  Show(horrorAxeObj, true);
  HandTrigger("axe");
  net::Rpc(*this, &PlayerRay::TakeAxeRPC);
  PlaySound(takeItemSfx, 1);
}

void PlayerRay::TakeRevolverRPC() { Show(revolverObj, true); }
void PlayerRay::TakeAxeRPC() { Show(horrorAxeObj, true); }

void PlayerRay::CloseRevolverRPC(int _number) {
  if (RevolverManager* m = RevolverManager::Instance()) m->CloseRevolver(_number);
}

void PlayerRay::CloseBulletRPC(int _bulletNumber) {
  if (BulletManager* m = BulletManager::Instance()) m->CloseBullet(_bulletNumber);
}

void PlayerRay::CloseBandageRPC(int _number) {
  if (BandageManager* m = BandageManager::Instance()) m->CloseBandage(_number);
  // Runs on every peer's copy of this player. The cap matters near full health: a sum of 120 ends
  // at 100.
  health = std::min(health + kBandageHealth, kFullHealth);
}

// ---- fire, swing and drop ----

void PlayerRay::Weapons() {
  if (freeze) return;
  const Input& in = world().input();
  // Read once, so firing and dropping in the same frame act on the same weapon. Should both be
  // active, the revolver wins in both branches.
  const bool revolver = RevolverHeld(), axe = AxeHeld();
  if (!revolver && !axe) return;
  // One youcanFire serves both weapons, so changing weapon does not shorten the wait. Dropping
  // ignores it.
  if (in.GetButtonDown("hit") && youcanFire) {
    if (revolver) FireRevolver();
    else SwingAxe();
  }
  if (in.GetButtonDown("drop")) {
    // Not null: the check above guarantees that one weapon is held, and held means its object
    // exists. Its position is read here and sent along, so all peers use the same point.
    GameObject* held = revolver ? revolverObj.get() : horrorAxeObj.get();
    net::Rpc(*this, &PlayerRay::DropItem, std::string(revolver ? "revolver" : "axe"), held->transform().position());
  }
}

void PlayerRay::FireRevolver() {
  // An empty click starts no cooldown and sends nothing.
  if (bulletCount < 1) return PlaySound(noammo, kEmptyClickVolume);
  youcanFire = false;
  Invoke("openyoucanfire", kShotCooldown, [this] { openyoucanfire(); });
  HandTrigger("fire");
  --bulletCount;
  // Sent before the ray is cast, so a miss is seen and heard by everyone as well; the bullet is
  // already spent by then.
  net::Rpc(*this, &PlayerRay::ShootRpc);
  GameObject* pivot = myCamPivot.get();
  RaycastHit hit;
  // The ray starts at the camera pivot and follows the view, not the barrel. It is cast on the
  // shooter's peer only, so one shot is judged once.
  if (!pivot || !Physics::Raycast(pivot->transform().position(), pivot->transform().forward(), hit, kShotRange, rayLayer))
    return;
  GameObject* struck = hit.gameObject();
  if (ItemInfo* info = struck ? struck->GetComponent<ItemInfo>() : nullptr)
    ShowHitMarkers(ApplyWeaponHit(Weapon::Revolver, *info, kShotDamage));
}

void PlayerRay::SwingAxe() {
  // A swing looks for no target here. Blows arrive separately through AxeHittedSomething.
  youcanFire = false;
  Invoke("openyoucanfire", kSwingCooldown, [this] { openyoucanfire(); });
  HandTrigger("axehit");
  net::Rpc(*this, &PlayerRay::AxeHitRpc);
}

void PlayerRay::openyoucanfire() { youcanFire = true; }

void PlayerRay::ShowHitMarkers(int count) {
  // The count only decides whether the marker appears: two applied rules look the same as one.
  if (count > 0) Show(hittedbackcrosshair, true);
}

void PlayerRay::AxeHittedSomething(ItemInfo& hittedItemInfo, PlayerRay*) {
  // The target table may refuse the axe, as it does for the creature; the result is then 0 and no
  // marker shows.
  ShowHitMarkers(ApplyWeaponHit(Weapon::Axe, hittedItemInfo, HorrorAxe::kAxeDamage));
}

void PlayerRay::ShootRpc() {
  for (const Ref<GameObject>& flash : muzzleFlashs) Show(flash, true);
  PlaySound(gunshot, 1);
  PlayMotion(revolverObj, WeaponMotion::Kind::Recoil);
  // The stance is read from the animator of this copy, so the choice also works on peers that do
  // not control the player.
  if (Animator* tps = ThirdPersonAnimator()) tps->SetTrigger(tps->GetBool("crouch") ? "crouchshooting" : "shooting");
}

void PlayerRay::AxeHitRpc() {
  PlayMotion(horrorAxeObj, WeaponMotion::Kind::Swing);
  if (Animator* tps = ThirdPersonAnimator()) tps->SetTrigger(tps->GetBool("crouch") ? "crouchaxehit" : "axehit");
  Invoke("axehitrpc", kSwingSoundDelay, [this] { axehitrpc(); });
}

HorrorAxe* PlayerRay::ThirdPersonAxe() const {
  // Goes through the player setup rather than horrorAxeObj, which is the axe shown by TakeAxe. The
  // result is null when a link is missing, and the swing is then silent.
  HandObject* axe = playerSetup ? playerSetup->horrorAxe.get() : nullptr;
  return axe ? axe->GetComponent<HorrorAxe>() : nullptr;
}

void PlayerRay::axehitrpc() {
  if (HorrorAxe* axe = ThirdPersonAxe()) axe->Whoosh();
}

// Every peer puts the pick-up down where the drop call says, so all copies lie in one place and
// number alike. It rests on the level's floor below that point: the floor is the same on every
// peer, where a falling body might not come to rest alike.
void PlayerRay::DropItem(const std::string& _itemName, Vec3 dropPos) {
  const bool revolver = _itemName == "revolver";
  // Leaves before anything is hidden or created.
  if (!revolver && _itemName != "axe") return world().log().Warn("DropItem: unknown weapon \"" + _itemName + "\"");
  Show(revolver ? revolverObj : horrorAxeObj, false);
  if (revolver) Show(revolverUI, false);
  const std::string& pickUp = revolver ? droppedRevolverTemplate : droppedAxeTemplate;
  // Without a template the weapon leaves the hand but no pick-up appears.
  if (world().HasTemplate(pickUp)) {
    RaycastHit floor;
    const LayerMask level = world().layers().GetMask({"Default", "Ground"});
    Vec3 at = dropPos;
    // Dropped 1.2 above the floor, the pick-up is put on the floor; with the floor 5 below, beyond
    // the search length of 3, it stays at dropPos.
    if (Physics::Raycast(dropPos, {0, -1, 0}, floor, kDropFloorSearch, level)) at = floor.point;
    world().Instantiate(pickUp, at, Quat::Identity());
  }
  HandTrigger("reset");
  // Called after Instantiate, when the new pick-up is already in the world, and for a dropped axe
  // as well.
  if (RevolverManager* m = RevolverManager::Instance()) m->GetRevolvers();
  PlaySound(dropSfx, kDropVolume);
}

}  // namespace hb
