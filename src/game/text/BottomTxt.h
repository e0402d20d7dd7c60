#pragma once
// Two timed sequences of caption lines at the bottom of a screen: the left lines one every 2 s,
// the right lines one a second after a 10 s pause. Both start when the object is shown and stop
// (emptying both texts) when it is hidden.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Widgets.h"

namespace hb {

class BottomTxt : public Behaviour {
  HB_COMPONENT(BottomTxt)
 public:
  static constexpr float kLeftStepSeconds = 2;
  static constexpr float kRightPauseSeconds = 10;
  static constexpr float kRightStepSeconds = 1;

  std::vector<std::string> allLeftTxts, allRightTxts;
  Ref<Text> leftTxt, rightTxt;
  RoutineId routine1 = 0, routine2 = 0;

  static void Declare(ComponentCalls& calls);
  void OnEnable() override;
  void OnDisable() override;
  /// Empties both texts.
  void ResetTXt();

 private:
  Routine LeftSequence();
  Routine RightSequence();
};

}  // namespace hb
