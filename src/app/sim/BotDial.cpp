/*
 * Each call compares the dial's two flags and touches the button only when they disagree.
 */
#include "app/sim/BotDial.h"

#include "engine/input/Input.h"
#include "game/cage/RotateCircle.h"

namespace hb::sim {

bool PlayDial(World& w) {
  RotateCircle* dial = w.FindObjectOfType<RotateCircle>();
  Input& in = w.input();
  if (!dial) {
    // A press still held when the dial goes away would otherwise stay down.
    in.Release("jailclick");
    return false;
  }
  if (dial->isInsideCircle && !dial->pressed) in.Press("jailclick");
  else if (dial->pressed && !dial->isInsideCircle) in.Release("jailclick");
  return true;
}

}  // namespace hb::sim
