#pragma once
// Curves, masks and clips that the player components' designer values are built from.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Layers.h"
#include "engine/math/AnimationCurve.h"

namespace hb {

/// A curve that leaves its start at full speed and settles flat on its end value. Transitions that
/// are restarted every frame (the run field of view) need the steep start to get anywhere.
AnimationCurve EaseOutCurve();
/// A dip from 0 down to -1 and back to 0 over [0, 1]: the landing motion, scaled by the dip.
AnimationCurve LandingDipCurve();
/// One smooth wave over [0, 1] from 0 up to 1, down to -1 and back, repeating.
AnimationCurve LoopingWave();
/// Every layer but "Player", the owning peer's own body: the ground and wall tests start inside the
/// player's capsule, and leaving it out of the mask keeps each test cheap.
LayerMask AllButLocalPlayer();
/// Named step clips "footstep_<surface>_<n>" for the client's sound synthesis.
std::vector<AudioClip> FootstepClips(const std::string& surface, int count);

}  // namespace hb
