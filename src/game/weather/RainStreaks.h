#pragma once
// Falling rain drawn cheaply: each sheet is a group of thin streaks at fixed places inside it, and
// only the sheets move. Every sheet has a twin one fall height above it with the same streaks;
// both fall together and jump back up by that height at once, which leaves the picture the same,
// so the rain falls without end at the cost of a few moved objects per frame.
#include <vector>

#include "engine/core/Behaviour.h"

namespace hb {

class RainStreaks : public Behaviour {
  HB_COMPONENT(RainStreaks)
 public:
  /// The sheets (each with its twin among them); their local height at offset 0 is kept.
  std::vector<Ref<GameObject>> sheets;
  float fallHeight = 8;
  float fallSpeed = 11;

  float offset() const { return offset_; }
  void Start() override;
  void Update() override;

 private:
  std::vector<float> baseHeights_;
  float offset_ = 0;
};

}  // namespace hb
