#pragma once
// The level's ambient sounds: sources placed around the school and the clips they may play. The
// room host's ambient timer picks a source and a clip and every peer plays that pair, so the same
// sound comes from the same place for everyone.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/interaction/AmbientSounds.h"

namespace hb {

class AudioSource;

class AudioEffectsManager : public Behaviour,
                            public AmbientSounds,
                            public SingleInstance<AudioEffectsManager, InstanceRule::LastWins> {
  HB_COMPONENT(AudioEffectsManager)
 public:
  std::vector<Ref<AudioSource>> allEffectsSources;
  std::vector<AudioClip> allClips;

  int sourceCount() const override { return static_cast<int>(allEffectsSources.size()); }
  int clipCount() const override { return static_cast<int>(allClips.size()); }
  /// Indices from another peer: a pair outside the arrays is dropped with a log line.
  void PlaySfx(int _sourceNumber, int _clipsNumber) override;
};

}  // namespace hb
