#pragma once
// The school level's spawner: spawns this peer's player at one of the level's spawn points when it loads.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace hb {

class SchoolPlayerSpawner : public Behaviour {
  HB_COMPONENT(SchoolPlayerSpawner)
 public:
  std::string playerPrefab = "PlayerObj";
  std::vector<Vec3> spawnPoints;
  void Start() override;
};

}  // namespace hb
