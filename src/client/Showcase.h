#pragma once
// A small scene that shows what the front end draws: a room lit by two lamps on its left half and
// dark on its right, a few primitives with patterns, an outlined figure, a flashlight with its
// beam, and an interface panel with a text in each of the ten languages, a slider, a button, a
// text input, a switch and a drop-down. The game starts here until the menu scene exists; tests and
// the benchmark render it.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace hb {
class World;
class Text;
}  // namespace hb

namespace hb::client {

inline constexpr const char* kShowcaseScene = "Showcase";

/// The language names of the "language" setting with a message of the game in each.
struct LanguageLine {
  const char* language;
  const char* text;
};
const std::vector<LanguageLine>& ShowcaseLanguageLines();

/// The operations the showcase's widgets are bound to.
class ShowcaseActions : public Behaviour {
  HB_COMPONENT(ShowcaseActions)
 public:
  static void Declare(ComponentCalls& calls);
  int bellRings = 0;
  Text* status = nullptr;
  void RingBell();
  void SetFlashlight(bool on);
  void SetLampsOn(bool on);
};

void BuildShowcase(World& world);
/// Registers the showcase under `index` (the game uses 0 until the menu exists).
void RegisterShowcase(World& world, int index);

}  // namespace hb::client
