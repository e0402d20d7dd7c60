/*
 * Steers one audio source between a low and a high volume. Inside and Outside only set a flag, and
 * Update moves the volume a little each frame, so a change halfway turns the fade round from where
 * it stands.
 */
#include "game/weather/CharacterInsideManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/weather/VolumeFade.h"

namespace hb {

void CharacterInsideManager::Declare(ComponentCalls& calls) {
  calls.Operation("Inside", &CharacterInsideManager::Inside);
  calls.Operation("Outside", &CharacterInsideManager::Outside);
}

void CharacterInsideManager::Inside() { characterisInside = true; }
void CharacterInsideManager::Outside() { characterisInside = false; }

void CharacterInsideManager::Update() {
  if (AudioSource* s = mySource.get())
    FadeVolumeTowards(*s, characterisInside ? minVolume : maxVolume, audioChangeSpeed, world().time().deltaTime);
}

}  // namespace hb
