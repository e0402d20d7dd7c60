#pragma once
// Moves an audio source's volume towards a target by at most `rate` per second: the fade that the
// rain and the outdoor ambience share.
namespace hb {

class AudioSource;

void FadeVolumeTowards(AudioSource& source, float target, float rate, float dt);

}  // namespace hb
