#pragma once
// The garage laptop: its seat, the camera that looks at its screen, and the terminal's windows
// (database, school content, dll) that every peer shows alike. Its controls run on the seated
// player's peer and announce each change to all peers.
#include "engine/core/Behaviour.h"
#include "net/NetworkCalls.h"

namespace hb {

class Button;
class PlayerRay;

class LaptopManager : public Behaviour, public SingleInstance<LaptopManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(LaptopManager)
 public:
  static void Declare(net::NetworkCalls& calls);

  /// A player sits here; set and cleared on every peer by the seat calls.
  bool laptopisUsed = false;
  Ref<GameObject> sitPosition;
  Ref<GameObject> laptopCamera;
  Ref<GameObject> databasePanel;
  Ref<GameObject> schoolContent;
  /// The seated player's ray, set when the player sits.
  Ref<PlayerRay> playerRay;
  Ref<Button> startSchoolOperationButton;
  Ref<GameObject> dllPanel;

  void OpenDatabase();
  void CloseDatabase();
  void OpenSchoolContent();
  /// Starts the move to the school once: the start button is off afterwards.
  void StartSchoolOperation();
  void OpenDllPanel();
  void CloseDllPanel();
  /// The terminal's stand-up control.
  void ExitLaptop();
  void OpenDllPanelRPC();
  void CloseDllPanelRPC();
};

}  // namespace hb
