/*
 * Leaves the room on request and loads the menu only from the left-room callback, so every way out
 * of the room ends in the same place.
 */
#include "game/lobby/CanvasController.h"

#include "engine/core/World.h"
#include "game/lobby/PlayPointer.h"
#include "net/Network.h"

namespace hb {

void CanvasController::Declare(ComponentCalls& calls) { calls.Operation("LeaveRoom", &CanvasController::LeaveRoom); }

void CanvasController::Awake() {
  // A PlayPointer already on the object is kept.
  if (!GetComponent<PlayPointer>()) gameObject().AddComponent<PlayPointer>();
}

void CanvasController::LeaveRoom() {
  if (net::Network* net = net::Network::Of(world())) net->LeaveRoom();
}

void CanvasController::OnLeftRoom(net::LeftRoomCause) { world().scenes().Load(kMainMenuScene); }

}  // namespace hb
