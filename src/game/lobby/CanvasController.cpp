#include "game/lobby/CanvasController.h"

#include "engine/core/World.h"

namespace hb {

void CanvasController::OnLeftRoom(net::LeftRoomCause) { world().scenes().Load(kMainMenuScene); }

}  // namespace hb
