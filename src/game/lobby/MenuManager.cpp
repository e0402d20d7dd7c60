/*
 * Releases the pointer once at start; the exit operation only raises the world's QuitRequest flag,
 * and nothing here ends the process.
 */
#include "game/lobby/MenuManager.h"

#include "engine/core/World.h"
#include "game/lobby/QuitRequest.h"

namespace hb {

void MenuManager::Declare(ComponentCalls& calls) {
  calls.Operation("ExitGameButton", &MenuManager::ExitGameButton);
}

void MenuManager::Start() {
  world().input().pointerLocked = false;
  world().input().pointerVisible = true;
}

void MenuManager::ExitGameButton() {
  world().log().Write("EXIT GAME");
  world().Asset<QuitRequest>().requested = true;
}

}  // namespace hb
