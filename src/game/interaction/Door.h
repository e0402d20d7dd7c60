#pragma once
// A door, cabinet door, safe door or cage door: its number in the door list that every peer
// shares, whether it is locked, which sounds it takes, and its hinged swing. The door's state is
// its animator's bool "open"; whoever sets it (a player's toggle, an enemy, a level event) makes
// the leaf swing on that peer, with its collider moving along and the sound from the door.
// While at rest the leaf's colliders are static, so a resting door costs the physics nothing.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/math/Quat.h"

namespace hb {

class Collider;

class Door : public Behaviour {
  HB_COMPONENT(Door)
 public:
  /// After each toggle players cannot operate the door for this long.
  static constexpr float kDelaySeconds = 0.6f;

  /// The door's animation; its bool "open" is the door's state.
  Ref<Animator> anim;
  bool doorLocked = false;
  /// Set for kDelaySeconds after each toggle.
  bool doorDelay = false;
  /// The door's place in DoorManager::allDoors, from 1.
  int doorNumber = 0;
  Ref<AudioSource> doorSource;
  bool isMetalDoor = false;
  bool isSafe = false;
  bool isMetalCabinet = false;
  /// Fired the first time the door is opened through DoorInteract.
  EventList<> DoorEvents;

  // ---- the swing ----
  /// The object that turns about the hinge; this door's own object when unset.
  Ref<GameObject> swingObject;
  /// From the swing object's position to the hinge axis, in its parent's space, while shut.
  Vec3 hingeOffset;
  /// Degrees about the parent's up axis from shut to open.
  float openAngle = -100;
  /// Seconds a full swing takes.
  float swingSeconds = 0.7f;

  /// Toggles the door on this peer: shuts an open one, opens a shut one (firing DoorEvents the
  /// first time), and holds off players for kDelaySeconds.
  void DoorInteract();
  void LockedSfx();
  void Unlock();
  void OpenDoorSfx();
  void CloseDoorSfx();
  void doordelaycloser() { doorDelay = false; }
  /// Takes `anim` and `doorSource` from the door's own object.
  void Reset();
  void GetMySource();

  bool isOpen() const { return anim && anim->GetBool("open"); }
  /// 0 shut, 1 fully open; in between while swinging.
  float openness() const { return openness_; }
  bool swinging() const { return moving_; }

  static void Declare(ComponentCalls& calls);
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Transform& Swing() const;
  void ApplyPose();
  void SetCollidersMoving(bool moving);
  void PlayClip(const AudioClip& clip, float volume);
  bool eventTrigged = false;
  float openness_ = 0;
  // Where the leaf is heading (0 or 1): a change of it starts the sound.
  float heading_ = 0;
  bool moving_ = false;
  Vec3 shutPosition_;
  Quat shutRotation_;
  std::vector<Ref<Collider>> colliders_;
  const Animator* watched_ = nullptr;
  const bool* openFlag_ = nullptr;
};

}  // namespace hb
