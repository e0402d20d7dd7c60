#include "app/sim/BotBody.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/Door.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/CameraController.h"
#include "game/player/InputHandler.h"
#include "game/player/PlayerSetup.h"
#include "net/NetworkView.h"

namespace hb::sim {

namespace {

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Horizontal distance from p to the segment a-b; a point on another storey is never near.
float SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
  if (std::fabs(p.y - a.y) > 1.8f && std::fabs(p.y - b.y) > 1.8f) return 1e9f;
  float dx = b.x - a.x, dz = b.z - a.z;
  float len2 = dx * dx + dz * dz;
  float t = len2 > 1e-6f ? Clamp01(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2) : 0.0f;
  return std::hypot(p.x - (a.x + dx * t), p.z - (a.z + dz * t));
}

constexpr const char* kLockChains[] = {"redLockChains", "blueLockChains", "yellowLockChains"};
// How near the way must pass a barrier for it to bar the way: within a doorway's half width.
constexpr float kBarrierReach = 0.6f;

}  // namespace

PlayerSetup* BotBody::Self() const {
  if (self_ && self_->gameObject().activeInHierarchy()) return self_.get();
  if (lookedAmong_ == world_.objects().size() && lookedInScene_ == world_.scenes().generation()) return nullptr;
  lookedAmong_ = world_.objects().size();
  lookedInScene_ = world_.scenes().generation();
  self_ = nullptr;
  for (PlayerSetup* p : world_.FindObjectsOfType<PlayerSetup>()) {
    auto* v = p->gameObject().GetComponent<net::NetworkView>();
    if (v && v->isMine()) {
      self_ = p;
      break;
    }
  }
  return self_.get();
}

PlayerRay* BotBody::Ray() const {
  PlayerSetup* p = Self();
  return p ? p->playerRay.get() : nullptr;
}

PlayerSetup* BotBody::PlayerNamed(const std::string& name) const {
  for (PlayerSetup* s : world_.FindObjectsOfType<PlayerSetup>())
    if (s->playerName == name) return s;
  return nullptr;
}

GameObject* BotBody::Find(const std::string& name) const {
  static constexpr std::string_view kPlayer = "player:";
  if (!name.starts_with(kPlayer)) return world_.Find(name);
  PlayerSetup* s = PlayerNamed(name.substr(kPlayer.size()));
  return s ? &s->gameObject() : nullptr;
}

Vec3 BotBody::Position() const {
  PlayerSetup* p = Self();
  return p ? p->transform().position() : Vec3{};
}

bool BotBody::Held() const {
  PlayerRay* r = Ray();
  return !r || r->freeze || r->die;
}

float BotBody::LookTowards(Vec3 point, bool pitchToo) {
  PlayerSetup* p = Self();
  CameraController* cam = p ? p->camController.get() : nullptr;
  InputHandler* ih = p ? p->inputHandler.get() : nullptr;
  if (!cam || !ih) return 180;
  Vec3 eye = p->cam ? p->cam->transform().position() : p->transform().position();
  Vec3 d = point - eye;
  float desiredYaw = std::atan2(d.x, d.z) * kRad2Deg;
  float yawError = DeltaAngle(cam->yaw(), desiredYaw);
  float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
  float pitchError = pitchToo ? -std::atan2(d.y, horizontal) * kRad2Deg - cam->desiredPitch() : 0;
  // Close the error over about a fifth of a second, as a steady hand on the stick would.
  auto axisFor = [&](float error, float sensitivity) {
    float look = error / (std::max(sensitivity, 1e-3f) * 0.2f);
    return Clamp(look / (std::max(ih->settings.sens, 1e-3f) * 0.025f), -3.0f, 3.0f);
  };
  world_.input().SetAxis("MouseX", axisFor(yawError, cam->settings.sensitivity.x));
  world_.input().SetAxis("MouseY", pitchToo ? -axisFor(pitchError, cam->settings.sensitivity.y) : 0.0f);
  return std::fabs(yawError) + std::fabs(pitchError);
}

const std::vector<Ref<Door>>& BotBody::Doors() const {
  if (doorsOfScene_ != world_.scenes().generation()) {
    doorsOfScene_ = world_.scenes().generation();
    doors_.clear();
    for (Door* d : world_.FindObjectsOfType<Door>(true)) doors_.emplace_back(d);
  }
  return doors_;
}

// What a player sees barring a doorway: the chains of a lock not yet opened, and a closed door
// that does not open for a player (locked).
std::vector<BotBody::Barrier> BotBody::Barriers() const {
  std::vector<Barrier> out;
  for (const char* name : kLockChains)
    if (GameObject* chains = world_.Find(name)) out.push_back({name, chains->transform().position()});
  for (const Ref<Door>& door : Doors()) {
    Door* d = door.get();
    if (!d || !d->gameObject().activeInHierarchy()) continue;
    bool open = d->anim && d->anim->GetBool("open");
    auto* info = d->GetComponent<ItemInfo>();
    if (open || !d->doorLocked || !info || (info->itemTag != "door" && info->itemTag != "safe")) continue;
    GameObject* root = d->transform().parent() && d->transform().parent()->parent()
                           ? &d->transform().parent()->parent()->gameObject()
                           : &d->gameObject();
    out.push_back({root->name(), d->transform().position()});
  }
  return out;
}

// A barrier at the very end of the way is what the player walks up to (a lock to open), not one
// that bars it.
std::string BotBody::FirstBarrierOn(const std::vector<Vec3>& corners) const {
  if (corners.size() < 2) return "";
  std::vector<Barrier> barriers = Barriers();
  for (size_t i = 1; i < corners.size(); ++i)
    for (const Barrier& b : barriers)
      if (SegmentDistance(b.at, corners[i - 1], corners[i]) < kBarrierReach && Flat(b.at, corners.back()) > 1.2f)
        return b.name;
  return "";
}

GameObject* BotBody::ClosedDoorAhead(const std::vector<Vec3>& corners) const {
  Vec3 at = Position();
  for (const Ref<Door>& door : Doors()) {
    Door* d = door.get();
    if (!d || !d->gameObject().activeInHierarchy()) continue;
    // Doorways only: cabinet and safe doors stand beside the way, never across it.
    auto* info = d->GetComponent<ItemInfo>();
    if (d->doorLocked || !d->anim || d->anim->GetBool("open") || !info || info->itemTag != "door") continue;
    Vec3 leaf = d->transform().position();
    if (Flat(leaf, at) > 2.5f) continue;
    for (size_t i = 1; i < corners.size(); ++i)
      if (SegmentDistance(leaf, corners[i - 1], corners[i]) < kBarrierReach) return &d->gameObject();
  }
  return nullptr;
}

// A player opens a closed door in the way: stops, points at it and presses; the door's own delay
// keeps a second press from shutting it again at once.
void BotBody::OpenDoorAhead(GameObject& leaf) {
  Input& in = world_.input();
  in.SetAxis("Vertical", 0);
  in.SetAxis("Horizontal", 0);
  LookTowards(leaf.transform().position(), true);
  if (doorPressedAgo_ > 1.5f && Shows(leaf)) {
    Tap("Interact");
    doorPressedAgo_ = 0;
    ++doorPresses_;
  }
}

std::string BotBody::BlockerTowards(Vec3 goal) {
  NavMeshPath path;
  if (!NavMesh::CalculatePath(Position(), goal, path) || path.corners.empty()) return "";
  return FirstBarrierOn(path.corners);
}

float BotBody::WayLength(Vec3 goal) {
  NavMeshPath path;
  if (!NavMesh::CalculatePath(Position(), goal, path) || path.status != NavMeshPathStatus::Complete) return -1;
  if (!FirstBarrierOn(path.corners).empty()) return -1;
  return path.Length();
}

void BotBody::Stop() {
  Input& in = world_.input();
  for (const char* axis : {"Horizontal", "Vertical", "MouseX", "MouseY"}) in.SetAxis(axis, 0);
  path_.Clear();
  doorAhead_ = nullptr;
  doorPresses_ = 0;
  repathIn_ = 0;
  checkIn_ = 0;
  stuckCount_ = 0;
  sidestep_ = 0;
}

// A player that has not moved for a while steps sideways for a moment, then tries the way again;
// after a few tries it gives up.
bool BotBody::Unstick(float dt) {
  Vec3 at = Position();
  if ((checkIn_ -= dt) > 0) return true;
  checkIn_ = 2.0f;
  bool moved = Flat(at, lastCheck_) > 0.4f;
  lastCheck_ = at;
  if (moved) {
    stuckCount_ = 0;
    return true;
  }
  if (++stuckCount_ > 4) return false;
  sidestep_ = 0.6f;
  repathIn_ = 0;
  return true;
}

BotBody::Walk BotBody::WalkTowards(Vec3 goal, float within, bool heedBarriers) {
  Vec3 at = Position();
  Input& in = world_.input();
  float dt = world_.time().deltaTime;
  if (Flat(at, goal) < within && std::fabs(at.y - goal.y) < 2.5f) {
    in.SetAxis("Vertical", 0);
    in.SetAxis("Horizontal", 0);
    return Walk::Arrived;
  }
  if (Held()) {  // frozen or down: inputs do nothing, and standing still is not being stuck
    checkIn_ = 2.0f;
    lastCheck_ = at;
    return Walk::Going;
  }
  if (Flat(goal, pathGoal_) > 3.0f) repathIn_ = 0;  // a new goal, not one that moves on
  if ((repathIn_ -= dt) <= 0) {
    repathIn_ = 0.5f;
    pathGoal_ = goal;
    if (!NavMesh::CalculatePath(at, goal, path_) || path_.corners.empty()) path_.corners = {at, goal};
    blocker_ = heedBarriers ? FirstBarrierOn(path_.corners) : "";
    doorAhead_ = ClosedDoorAhead(path_.corners);
    if (!blocker_.empty()) {
      Stop();
      return Walk::Blocked;
    }
  }
  doorPressedAgo_ += dt;
  if (GameObject* door = doorAhead_.get()) {
    Door* d = door->GetComponent<Door>();
    if (d && d->anim && !d->anim->GetBool("open") && Flat(door->transform().position(), at) < 1.6f) {
      if (doorPresses_ >= 3 && doorPressedAgo_ > 1.5f) {  // it does not open for this player
        blocker_ = door->name();
        Stop();
        return Walk::Blocked;
      }
      OpenDoorAhead(*door);
      lastCheck_ = at;  // waiting at a door is not being stuck
      checkIn_ = 2.0f;
      return Walk::Going;
    }
  }
  if (!Unstick(dt)) {
    Stop();
    return Walk::Stuck;
  }
  // The first corner is where the path began: behind the player once it walks.
  Vec3 next = goal;
  for (size_t i = 1; i < path_.corners.size(); ++i)
    if (Flat(path_.corners[i], at) > 0.4f) {
      next = path_.corners[i];
      break;
    }
  PlayerSetup* p = Self();
  float error = LookTowards({next.x, p && p->cam ? p->cam->transform().position().y : at.y, next.z}, false);
  in.SetAxis("Vertical", error < 35.0f ? 1.0f : 0.0f);
  sidestep_ -= dt;
  in.SetAxis("Horizontal", sidestep_ > 0 ? (stuckCount_ % 2 ? 1.0f : -1.0f) : 0.0f);
  return Walk::Going;
}

bool BotBody::Shows(GameObject& target) const {
  PlayerRay* ray = Ray();
  auto* info = target.GetComponent<ItemInfo>();
  return ray && info && ray->itemTag == info->itemTag && ray->itemInfoTxt &&
         ray->itemInfoTxt->text == info->showedItemInfo;
}

void BotBody::Tap(const std::string& button) {
  world_.input().Press(button);
  world_.input().Release(button);
}
void BotBody::Hold(const std::string& button) { world_.input().Press(button); }
void BotBody::Let(const std::string& button) { world_.input().Release(button); }

}  // namespace hb::sim
