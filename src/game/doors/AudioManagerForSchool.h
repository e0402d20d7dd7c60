#pragma once
// The school's shared sounds of doors, cabinets and the safe; each door plays them on its own
// source, so they come from where the door is.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"

namespace hb {

class AudioManagerForSchool : public Behaviour,
                              public SingleInstance<AudioManagerForSchool, InstanceRule::KeepFirst> {
  HB_COMPONENT(AudioManagerForSchool)
 public:
  std::vector<AudioClip> closedoors{{"door_shut_1", 0.6f}, {"door_shut_2", 0.6f}, {"door_shut_3", 0.6f}};
  AudioClip openDoor{"door_open_creak", 1.2f};
  AudioClip openMetalDoor{"metal_door_open", 1.2f};
  AudioClip closeMetalDoor{"metal_door_shut", 0.8f};
  AudioClip doorLocked{"locked_door_rattle", 0.6f};
  AudioClip unlockDoor{"unlock_latch", 0.5f};
  AudioClip opensafesfx{"safe_door_open", 1.2f};
  AudioClip openmetalcabinet{"metal_cabinet_open", 0.9f};
  AudioClip closeMetalCabinet{"metal_cabinet_shut", 0.6f};

  /// One per level: a second one removes its own object.
  void Awake() override;
};

}  // namespace hb
