/*
 * Each frame copies every window's own active flag to its patch, writing only on a difference.
 */
#include "game/lobby/LaptopScreenMirror.h"

#include "engine/core/GameObject.h"

namespace hb {

void LaptopScreenMirror::Update() {
  for (auto& [window, patch] : windows)
    if (window && patch && patch->activeSelf() != window->activeSelf()) patch->SetActive(window->activeSelf());
}

}  // namespace hb
