/*
 * Spawns this peer's player once at start, then copies the network's level-loading progress into
 * the display every frame from the moment OpenSchoolScene has handed over its text and slider.
 */
#include "game/lobby/GarageSceneNetworkManager.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/lobby/PlayerSpawn.h"
#include "net/Network.h"

namespace hb {


void GarageSceneNetworkManager::Start() { SpawnLocalPlayer(*this, playerObj, playerSpawnPoints); }

void GarageSceneNetworkManager::OpenSchoolScene(Text* _txt, Slider* _loadingSlider) {
  loadingPercentTxt = _txt;
  loadingSlider = _loadingSlider;
  loadingPanelOn = true;
}

void GarageSceneNetworkManager::Update() {
  if (!loadingPanelOn) return;
  net::Network* netw = net::Network::Of(world());
  // A world without a network counts as fully loaded and shows "%100".
  ShowLoadingProgress(netw ? netw->levelLoadingProgress() : 1.0f, loadingPercentTxt.get(), loadingSlider.get());
}

void ShowLoadingProgress(float progress, Text* text, Slider* slider) {
  float percent = progress * 100.0f;
  if (slider) slider->SetValue(percent);
  // A progress of 0.456 puts the slider at 45.6 and the text at "%46".
  if (text) text->text = "%" + std::to_string(static_cast<long>(std::lround(percent)));
}

}  // namespace hb
