#pragma once
// In the game scenes: a peer that is no longer in its room (it left through the pause menu, was
// removed, or lost the connection) goes back to the main menu alone; the others stay. It brings
// the scene's pointer rule (PlayPointer) along, so every game scene locks the pointer in play.
#include "engine/core/Behaviour.h"
#include "net/NetworkCallbacks.h"

namespace hb {

class CanvasController : public Behaviour, public net::NetworkCallbacks {
  HB_COMPONENT(CanvasController)
 public:
  static constexpr int kMainMenuScene = 0;
  static void Declare(ComponentCalls& calls);
  /// Leaves the room from a game scene (the pause menu's leave); the left-room event below then
  /// takes this peer back to the menu.
  void LeaveRoom();
  void Awake() override;
  void OnLeftRoom(net::LeftRoomCause cause) override;
};

}  // namespace hb
