#include "content/school/SchoolScene.h"

#include "content/build/Blocks.h"
#include "content/player/PlayerTemplate.h"
#include "content/school/SchoolBuilder.h"
#include "game/interaction/DoorManager.h"
#include "game/lobby/CanvasController.h"
#include "game/lobby/SchoolPlayerSpawner.h"

namespace hb::content {

void BuildSchoolScene(World& w) {
  RenderSettings& rs = w.scenes().renderSettings();
  rs.ambientLight = {0.035f, 0.035f, 0.045f};
  rs.fog = true;
  rs.fogColor = {0.015f, 0.015f, 0.02f};
  rs.fogDensity = 0.045f;
  school::SchoolObjects level = school::BuildSchoolLevel(w);

  auto* doors = w.CreateObject("DoorManager")->AddComponent<DoorManager>();
  for (Door* d : level.doors) doors->allDoors.emplace_back(d);

  w.CreateObject("CanvasController")->AddComponent<CanvasController>();
  GameObject* spawner = w.CreateObject("SchoolPlayerSpawner");
  auto* s = spawner->AddComponent<SchoolPlayerSpawner>();
  s->playerPrefab = kPlayerTemplate;
  s->spawnPoints = level.spawnPoints;
}

}  // namespace hb::content
