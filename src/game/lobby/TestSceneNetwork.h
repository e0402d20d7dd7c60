#pragma once
// The test scene's spawner, the same as the garage's: this peer's player at a random spawn point.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace hb {

class TestSceneNetwork : public Behaviour {
  HB_COMPONENT(TestSceneNetwork)
 public:
  std::string playerObj = "PlayerObj";
  std::vector<Vec3> playerSpawnPoint;
  void Start() override;
};

}  // namespace hb
