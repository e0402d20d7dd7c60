#include "content/school/SchoolScene.h"

#include "content/build/Blocks.h"
#include "content/player/PlayerTemplate.h"
#include "game/lobby/CanvasController.h"
#include "game/lobby/SchoolPlayerSpawner.h"

namespace hb::content {

void BuildSchoolScene(World& w) {
  RenderSettings& rs = w.scenes().renderSettings();
  rs.ambientLight = {0.25f, 0.25f, 0.28f};
  Patterned(Box(w, "School yard", {{0, -0.1f, 0}}, {40, 0.2f, 40}, Color::Hex(0x505a48)), Pattern::Tiles);
  Lamp(w, "Yard light", {{0, 6, 0}}, Color{1, 0.95f, 0.85f, 1}, 1.5f, 30);
  w.CreateObject("CanvasController")->AddComponent<CanvasController>();
  GameObject* spawner = w.CreateObject("SchoolPlayerSpawner");
  auto* s = spawner->AddComponent<SchoolPlayerSpawner>();
  s->playerPrefab = kPlayerTemplate;
  s->spawnPoints = {{-2, 0.05f, -2}, {2, 0.05f, -2}, {-2, 0.05f, 2}, {2, 0.05f, 2}};
}

}  // namespace hb::content
