/*
 * Gives each sound event to the listener first, then queues it when keeping is on, until Take.
 */
#include "engine/audio/AudioEvents.h"

#include "engine/audio/AudioSource.h"

namespace hb {

void AudioEvents::Emit(SoundEvent e) {
  if (listener_) listener_(e);
  if (keep_) pending_.push_back(std::move(e));
}

std::vector<SoundEvent> AudioEvents::Take() {
  std::vector<SoundEvent> out;
  out.swap(pending_);
  return out;
}

}  // namespace hb
