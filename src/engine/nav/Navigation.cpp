#include "engine/nav/Navigation.h"

namespace hb {

Navigation::Navigation(World& world) : world_(world) {}
Navigation::~Navigation() = default;
void Navigation::SceneActivated() {}
void Navigation::SceneUnloading() {}

}  // namespace hb
