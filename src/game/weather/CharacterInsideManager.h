#pragma once
// The outdoor ambience (wind, distant noise): loud in the yard, faint indoors, following the local
// player through the doorways.
#include "engine/core/Behaviour.h"

namespace hb {

class AudioSource;

class CharacterInsideManager : public Behaviour {
  HB_COMPONENT(CharacterInsideManager)
 public:
  bool characterisInside = false;
  Ref<AudioSource> mySource;
  float maxVolume = 0.6f, minVolume = 0.1f;
  float audioChangeSpeed = 0.5f;

  static void Declare(ComponentCalls& calls);
  void Inside();
  void Outside();
  void Update() override;
};

}  // namespace hb
