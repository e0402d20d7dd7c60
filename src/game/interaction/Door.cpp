#include "game/interaction/Door.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/doors/AudioManagerForSchool.h"
#include "game/doors/SpatialSource.h"

namespace hb {

namespace {
const std::string kOpen = "open";
}  // namespace

void Door::Declare(ComponentCalls& calls) {
  calls.Operation("DoorInteract", &Door::DoorInteract);
  calls.Operation("LockedSfx", &Door::LockedSfx);
  calls.Operation("Unlock", &Door::Unlock);
  calls.Operation("OpenDoorSfx", &Door::OpenDoorSfx);
  calls.Operation("CloseDoorSfx", &Door::CloseDoorSfx);
  calls.Operation("doordelaycloser", &Door::doordelaycloser);
}

void Door::DoorInteract() {
  if (!anim) return;
  if (anim->GetBool(kOpen)) {
    anim->SetBool(kOpen, false);
  } else {
    anim->SetBool(kOpen, true);
    // Only the first opening counts, and only when the level bound something to it.
    if (DoorEvents.size() > 0 && !eventTrigged) {
      eventTrigged = true;
      DoorEvents.Invoke();
    }
  }
  doorDelay = true;
  Invoke("doordelaycloser", kDelaySeconds, [this] { doordelaycloser(); });
}

void Door::PlayClip(const AudioClip& clip, float volume) {
  if (doorSource && !clip.empty()) doorSource->PlayOneShot(clip, volume);
}

void Door::LockedSfx() {
  if (AudioManagerForSchool* a = AudioManagerForSchool::Instance()) PlayClip(a->doorLocked, 1);
}

void Door::Unlock() {
  doorLocked = false;
  if (isSafe) return;
  if (AudioManagerForSchool* a = AudioManagerForSchool::Instance()) PlayClip(a->unlockDoor, 1);
}

void Door::OpenDoorSfx() {
  AudioManagerForSchool* a = AudioManagerForSchool::Instance();
  if (!a) return;
  if (isSafe) PlayClip(a->opensafesfx, 1);
  else if (isMetalDoor) PlayClip(a->openMetalDoor, 0.7f);
  else if (isMetalCabinet) PlayClip(a->openmetalcabinet, 1);
  else PlayClip(a->openDoor, 1);
}

void Door::CloseDoorSfx() {
  AudioManagerForSchool* a = AudioManagerForSchool::Instance();
  if (!a) return;
  if (isMetalDoor) PlayClip(a->closeMetalDoor, 0.7f);
  else if (isMetalCabinet) PlayClip(a->closeMetalCabinet, 0.6f);
  else if (!a->closedoors.empty())
    PlayClip(a->closedoors[static_cast<size_t>(world().random().Range(0, static_cast<int>(a->closedoors.size())))], 1);
}

void Door::Reset() {
  anim = GetComponent<Animator>();
  GetMySource();
}

void Door::GetMySource() { doorSource = GetComponent<AudioSource>(); }

void Door::Awake() {
  if (!anim) anim = GetComponent<Animator>();
}

Transform& Door::Swing() const { return swingObject ? swingObject->transform() : transform(); }

// The door takes the pose its "open" bool gives from the start, without a sound; its leaf's
// colliders are re-read once there.
void Door::Start() {
  if (!doorSource) doorSource = SpatialSource(gameObject());
  Transform& t = Swing();
  shutPosition_ = t.localPosition();
  shutRotation_ = t.localRotation();
  for (Collider* c : t.gameObject().GetComponentsInChildren<Collider>(true))
    if (!c->isTrigger()) colliders_.emplace_back(c);
  openness_ = isOpen() ? 1.0f : 0.0f;
  heading_ = openness_;
  if (openness_ > 0) {
    ApplyPose();
    SetCollidersMoving(true);
    SetCollidersMoving(false);
  }
}

// Every peer follows the bool on its own: the sound starts with each change of direction, and
// the colliders move only while the leaf does.
void Door::Update() {
  Animator* a = anim.get();
  if (!a) return;
  if (a != watched_) {
    // The bool is read every frame for every door, so its place in the animator is kept: a map's
    // entries stay where they are, and an animator never removes a parameter.
    watched_ = a;
    a->SetBool(kOpen, a->GetBool(kOpen));
    openFlag_ = &a->bools().at(kOpen);
  }
  float target = *openFlag_ ? 1.0f : 0.0f;
  if (target == heading_ && !moving_) return;
  if (target != heading_) {
    heading_ = target;
    if (target > 0) OpenDoorSfx();
    else CloseDoorSfx();
  }
  if (!moving_) {
    moving_ = true;
    SetCollidersMoving(true);
  }
  openness_ = MoveTowards(openness_, target, world().time().deltaTime / std::max(swingSeconds, 0.01f));
  ApplyPose();
  if (openness_ == target) {
    moving_ = false;
    SetCollidersMoving(false);
  }
}

void Door::ApplyPose() {
  float eased = openness_ * openness_ * (3 - 2 * openness_);
  Quat turn = Quat::AngleAxis(openAngle * eased, Vec3::Up());
  Vec3 hinge = shutPosition_ + hingeOffset;
  Transform& t = Swing();
  t.SetLocalPosition(hinge + turn * (shutPosition_ - hinge));
  t.SetLocalRotation(turn * shutRotation_);
}

void Door::SetCollidersMoving(bool moving) {
  for (const Ref<Collider>& c : colliders_)
    if (c) c->SetStatic(!moving);
}

}  // namespace hb
