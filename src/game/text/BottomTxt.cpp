#include "game/text/BottomTxt.h"

namespace hb {

void BottomTxt::Declare(ComponentCalls& calls) {
  calls.Operation("ResetTXt", &BottomTxt::ResetTXt);
}

void BottomTxt::OnEnable() {
  routine1 = StartRoutine(LeftSequence());
  routine2 = StartRoutine(RightSequence());
}

void BottomTxt::OnDisable() {
  StopRoutine(routine1);
  StopRoutine(routine2);
  routine1 = routine2 = 0;
  ResetTXt();
}

void BottomTxt::ResetTXt() {
  if (leftTxt) leftTxt->text.clear();
  if (rightTxt) rightTxt->text.clear();
}

// Lines are read by index each step, so a list edited meanwhile is never walked past its end.
Routine BottomTxt::LeftSequence() {
  for (size_t i = 0; i < allLeftTxts.size(); ++i) {
    co_await Wait(kLeftStepSeconds);
    if (i < allLeftTxts.size() && leftTxt) leftTxt->text = allLeftTxts[i];
  }
}

Routine BottomTxt::RightSequence() {
  co_await Wait(kRightPauseSeconds);
  for (size_t i = 0; i < allRightTxts.size(); ++i) {
    co_await Wait(kRightStepSeconds);
    if (i < allRightTxts.size() && rightTxt) rightTxt->text = allRightTxts[i];
  }
}

}  // namespace hb
