#pragma once
// The evil doll, its three rats and the tricycle as the school places them, the rats' icons on the
// game canvas, the way out that the doll's death opens, and their cues from the level director.
#include "content/school/SchoolBuilder.h"

namespace hb {
class EvilDoll;
class GameCanvas;
class PlayerList;
class RatManager;
class SchoolGameManager;
class Tricycle;
}  // namespace hb

namespace hb::content {

inline constexpr uint32_t kRatManagerViewId = 42;
inline constexpr uint32_t kTricycleViewId = 43;

struct DollObjects {
  EvilDoll* doll = nullptr;
  RatManager* rats = nullptr;
  Tricycle* tricycle = nullptr;
};

/// Places them where the plan marks their starts, walking their own patrol points.
DollObjects PlaceDoll(World& w, PlayerList& players, const school::SchoolObjects& level, GameCanvas* canvas,
                      SchoolGameManager& director);

}  // namespace hb::content
