#pragma once
// The garage's spawner and its loading display: spawns this peer's player when the garage loads,
// and shows the level-loading progress once the move to the school has begun.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace hb {

class Text;
class Slider;

class GarageSceneNetworkManager : public Behaviour,
                                  public SingleInstance<GarageSceneNetworkManager, InstanceRule::LastWins> {
  HB_COMPONENT(GarageSceneNetworkManager)
 public:
  /// The player template, spawned by its name.
  std::string playerObj = "PlayerObj";
  std::vector<Vec3> playerSpawnPoints;
  Ref<Text> loadingPercentTxt;
  Ref<Slider> loadingSlider;
  bool loadingPanelOn = false;

  /// Takes over the loading screen's text and slider as the progress display and switches it on.
  void OpenSchoolScene(Text* _txt, Slider* _loadingSlider);

  void Start() override;
  void Update() override;
};

/// Shows a loading progress (0 to 1) as "%" and the percentage with no decimals, and the slider at
/// the percentage. The menu's loading panel shows it the same way.
void ShowLoadingProgress(float progress, Text* text, Slider* slider);

}  // namespace hb
