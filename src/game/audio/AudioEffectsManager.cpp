/*
 * Plays one clip from one source for a given index pair, checking both indices before either list
 * is read.
 */
#include "game/audio/AudioEffectsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace hb {

void AudioEffectsManager::PlaySfx(int _sourceNumber, int _clipsNumber) {
  if (_sourceNumber < 0 || _sourceNumber >= sourceCount() || _clipsNumber < 0 || _clipsNumber >= clipCount()) {
    world().log().Write("AMBIENT SOUND OUT OF RANGE: " + std::to_string(_sourceNumber) + " " + std::to_string(_clipsNumber));
    return;
  }
  // An unset source is skipped without a word, unlike a bad index, which is logged.
  if (AudioSource* s = allEffectsSources[static_cast<size_t>(_sourceNumber)].get())
    s->PlayOneShot(allClips[static_cast<size_t>(_clipsNumber)], 1);
}

}  // namespace hb
