#pragma once
// Applies the player's preferences to the local player's rig: look sensitivity and inverted look
// to the input handler, the field of view to the camera. Runs when the player starts and again
// whenever the Settings panel changes a preference.
#include "engine/core/Behaviour.h"

namespace hb {

class CameraController;
class InputHandler;

class PreferencesApplier : public Behaviour {
  HB_COMPONENT(PreferencesApplier)
 public:
  Ref<InputHandler> inputHandler;
  Ref<CameraController> camController;

  void Start() override;
  void Update() override;

 private:
  void Apply(bool logRejected);
  int appliedRevision_ = -1;
};

}  // namespace hb
