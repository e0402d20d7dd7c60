#pragma once
// A character figure lies down on its animator's "fall" or "die" trigger and gets up again on
// "reset": the whole figure turns onto its back about its hips, eased over 0.6 s, so a downed
// team-mate lies along the lying capsule. Every peer runs it on every figure, because each peer
// sets the triggers itself when the death or waking reaches it.
#include "engine/core/Behaviour.h"

namespace hb::content {

class FigurePose : public Behaviour {
  HB_COMPONENT(FigurePose)
 public:
  /// Height of the hips above the feet: the point the figure turns about.
  float hipHeight = 0.9f;
  /// Where the hips rest above the floor when lying.
  float lyingHipHeight = 0.15f;

  void LateUpdate() override;

  /// 0 standing, 1 lying.
  float lying() const { return lying_; }

 private:
  void TakeTriggers();
  void Apply();

  float lying_ = 0;
  bool down_ = false;
};

}  // namespace hb::content
