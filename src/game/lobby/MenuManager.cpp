#include "game/lobby/MenuManager.h"

#include "engine/core/World.h"
#include "game/lobby/QuitRequest.h"

namespace hb {

MenuManager::MenuManager() {
  RegisterMethod("ExitGameButton", [this](const Args&) { ExitGameButton(); });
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
