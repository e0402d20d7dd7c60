#pragma once
// The menu's second component: frees and shows the pointer when the menu starts, and quits.
#include "engine/core/Behaviour.h"

namespace hb {

class MenuManager : public Behaviour {
  HB_COMPONENT(MenuManager)
 public:
  static void Declare(ComponentCalls& calls);
  void Start() override;
  /// Quits the application.
  void ExitGameButton();
};

}  // namespace hb
