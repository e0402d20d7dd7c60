/*
 * Copies stored preferences into the local rig, at start and after each revision change seen in
 * Update. The volumes and fullscreen are read but not used here.
 */
#include "game/lobby/PreferencesApplier.h"

#include "engine/core/World.h"
#include "game/lobby/PlayerPreferences.h"
#include "game/player/CameraController.h"
#include "game/player/InputHandler.h"

namespace hb {

void PreferencesApplier::Start() { Apply(true); }

void PreferencesApplier::Update() {
  if (world().Asset<PreferencesState>().revision != appliedRevision_) Apply(false);
}

// Rejected values are logged once, when the player first starts; later passes read quietly.
void PreferencesApplier::Apply(bool logRejected) {
  // Recorded before the read, so the next Update compares against the revision these values belong
  // to.
  appliedRevision_ = world().Asset<PreferencesState>().revision;
  PlayerPreferences p = PlayerPreferences::Read(world().settings(), [this, logRejected](const std::string& line) {
    if (logRejected) world().log().Warn(line);
  });
  if (InputHandler* in = inputHandler.get()) {
    in->settings.sens = p.sensitivity;
    in->settings.invertY = p.invertY;
  }
  if (CameraController* cam = camController.get()) cam->cameraZoom.SetInitFOV(p.fieldOfView);
}

}  // namespace hb
