#pragma once
// The bodies the scares show, built from primitives: a limp-able figure of seven rigid bodies
// (pelvis, torso, head, two arms, two legs) held together by joints, in the look of the crawling
// woman, the corpse, the dead man or the thrown creature. The figure stands with its feet at the
// root's origin and faces +Z; its pelvis is the root object's own body.
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Color.h"

namespace hb {
class Rigidbody;
}

namespace hb::content {

struct ScareFigureLook {
  Color skin, clothes, hair;
  /// Limb length and thinness against a grown person's.
  float limbScale = 1;
  float thinness = 1;
  bool longHair = false;
};

ScareFigureLook CrawlerWomanLook();
ScareFigureLook CorpseLook();
ScareFigureLook DeadManLook();
ScareFigureLook CreatureLook();

struct ScareFigure {
  /// The pelvis's body, on the root object.
  Rigidbody* pelvis = nullptr;
  /// Torso, head, arms and legs, each a child of the root.
  std::vector<Rigidbody*> limbs;
};

/// Builds the figure on `root` (which must carry no body yet). Every body starts kinematic when
/// `held`, else simulated.
ScareFigure BuildScareFigure(World& w, GameObject& root, const ScareFigureLook& look, bool held);

}  // namespace hb::content
