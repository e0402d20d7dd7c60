/*
 * Builds a bare lit room for trying out the player: a floor, a ramp, a lamp, the canvas controller
 * and a network spawner.
 */
#include "content/school/TestScene.h"

#include "content/build/Blocks.h"
#include "content/player/PlayerTemplate.h"
#include "game/lobby/CanvasController.h"
#include "game/lobby/TestSceneNetwork.h"

namespace hb::content {

void BuildTestScene(World& w) {
  w.scenes().renderSettings().ambientLight = {0.3f, 0.3f, 0.3f};
  Box(w, "Test floor", {{0, -0.1f, 0}}, {20, 0.2f, 20}, Color::Hex(0x606060));
  Box(w, "Test ramp", {{4, 0.5f, 0}, {0, 0, 20}}, {4, 0.2f, 3}, Color::Hex(0x707050));
  Lamp(w, "Test light", {{0, 5, 0}}, Color::White(), 1.2f, 20);
  w.CreateObject("CanvasController")->AddComponent<CanvasController>();
  auto* s = w.CreateObject("TestSceneNetwork")->AddComponent<TestSceneNetwork>();
  s->playerObj = kPlayerTemplate;
  // Two spawn points 1.5 apart, slightly above y = 0, so two players do not start in the same
  // spot.
  s->playerSpawnPoint = {{0, 0.05f, 0}, {1.5f, 0.05f, 0}};
}

}  // namespace hb::content
