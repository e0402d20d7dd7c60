#pragma once
// The elevator that shuts the players in: its door closes, its lamp goes dark and flickers, an
// apparition stands in the red light for two seconds, then the light comes back and the door
// opens again, about 14 s in all.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "net/NetworkCalls.h"

namespace hb {

class Animator;
class AudioSource;
class MeshRenderer;
struct Color;

class ElevatorJumpscareManager : public Behaviour {
  HB_COMPONENT(ElevatorJumpscareManager)
 public:
  /// The elevator door's animation: its bool "open" is the door's state.
  Ref<Animator> elevatorDoor;
  Ref<AudioSource> elevatorSource;
  Ref<GameObject> elevatorLight, elevatorRedLight, elevatorJumpscareItems;
  AudioClip hitAnvil{"elevatorAnvilThud", 0.8f};
  AudioClip piercing{"piercingShriek", 1.8f};
  AudioClip elevatorOpen{"elevatorDoorOpen", 1.2f};
  AudioClip elevatorClose{"elevatorDoorShut", 1.0f};
  AudioClip lightSwitch{"lightSwitchClick", 0.1f};
  /// The elevator's lamp: its emission is the lamp's glow.
  Ref<MeshRenderer> elevatorMaterial;
  bool jumpscared = false;

  void JumpscareTime();
  void JumpscareTimeRPC();

  static void Declare(net::NetworkCalls& calls);

 private:
  Routine Sequence();
  void Lamp(const Color& glow);
  void Play(const AudioClip& clip);
};

}  // namespace hb
