/*
 * Assembles the school scene by building the level and the HUD, then joining them through one
 * SchoolGameManager. BuildSchoolScene passes the handles returned in SchoolObjects and SchoolHud
 * to WireDirector, which copies them into the director's fields and subscribes the lock listeners.
 * Order matters: the level comes first because later steps use its doors, objects and spawn
 * points, and the director and player list must exist before the weather, enemies and doll that
 * receive them.
 */
#include "content/school/SchoolScene.h"

#include "content/player/PlayerTemplate.h"
#include "content/school/SchoolBuilder.h"
#include "content/school/SchoolComputer.h"
#include "content/school/SchoolDoll.h"
#include "content/school/SchoolClown.h"
#include "content/school/SchoolEnemies.h"
#include "content/school/SchoolScares.h"
#include "content/school/SchoolHud.h"
#include "content/school/SchoolWeapons.h"
#include "content/school/SchoolWeather.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/DoorManager.h"
#include "game/interaction/Paper.h"
#include "game/interaction/Safe.h"
#include "game/level/QuestPanel.h"
#include "game/level/SchoolGameManager.h"
#include "game/lobby/CanvasController.h"
#include "game/lobby/SchoolPlayerSpawner.h"
#include "engine/ui/Widgets.h"
#include "game/text/GameCanvas.h"

namespace hb::content {

namespace {

// BuildStructure gives each lock two bodies, the padlock and its shackle, both kinematic at first;
// the director gets references to those same bodies.
std::vector<Ref<Rigidbody>> Bodies(const school::LockParts& lock) { return {lock.bodies.begin(), lock.bodies.end()}; }

// What each lock's event list does: the chains come off the doorway and the padlock drops.
void BindLocks(SchoolGameManager& d, const school::SchoolObjects& level) {
  // Both arrays share the index of level.locks, where Lock() stores red at 0, blue at 1 and yellow
  // at 2. Reordering one alone would make a key open another colour's doorway.
  EventList<>* lists[] = {&d.redLockEvents, &d.blueLockEvents, &d.yellowLockEvents};
  void (SchoolGameManager::*opened[])() = {&SchoolGameManager::OpenedRedLock, &SchoolGameManager::OpenedBlueLock,
                                           &SchoolGameManager::OpenedYellowLock};
  for (size_t i = 0; i < 3; ++i) {
    Ref<GameObject> chains = level.locks[i].barrier;
    Ref<SchoolGameManager> director = &d;
    auto open = opened[i];
    // Captures are by value because the listener runs long after this loop's locals are gone; the
    // reference is tested again at that moment.
    lists[i]->AddListener([chains] {
      if (chains) chains->SetActive(false);
    });
    lists[i]->AddListener([director, open] {
      if (director) (director.get()->*open)();
    });
  }
}

// Needs a finished level and HUD: level.safe and hud.questPanel are dereferenced without a null
// test.
void WireDirector(SchoolGameManager& d, const school::SchoolObjects& level, const school::SchoolHud& hud) {
  d.redKeyObj = level.redKeyObj;
  d.blueKeyObj = level.blueKeyObj;
  d.yellowkeyObj = level.yellowkeyObj;
  d.formatCdObj = level.formatCdObj;
  d.redLockRbs = Bodies(level.locks[0]);
  d.blueLockRbs = Bodies(level.locks[1]);
  d.yellowLockRbs = Bodies(level.locks[2]);
  BindLocks(d, level);
  d.safe = level.safe->GetComponent<Safe>();
  d.horroSafetxt = level.horroSafetxt;
  const auto& table = SchoolGameManager::RitualTable();
  // Each table row holds pointers to director members, so row i fills its own pair of fields from
  // ritualObjs[i] and altarObjs[i]. Both level lists must follow the table's order and be at least
  // as long.
  for (size_t i = 0; i < table.size(); ++i) {
    d.*table[i].levelObject = level.ritualObjs[i];
    d.*table[i].altarObject = level.altarObjs[i];
  }
  d._satanTriggerZone = level.satanTriggerZone;
  d.gameCanvas = hud.gameCanvas;
  d.questPanelAnimator = hud.questPanel->questPanelAnim;
  Ref<Paper>* papers[] = {&d.paper1, &d.paper2, &d.paper3, &d.paper4, &d.paper5, &d.paper6, &d.paper7, &d.paper8, &d.paper9};
  for (size_t i = 0; i < 9; ++i) *papers[i] = level.papers[i];
  d.laptopCamera = level.laptopCamera;
  d.waitingPanel = hud.waitingPanel;
  d.thunderstormLightEffect = level.thunderstormLightEffect;
  d.schoolBell = level.schoolBell;
  for (GameObject* g : level.closeHardcoreObjects) d.closeHardcoreObjects.emplace_back(g);
  d.yellowLight1 = level.yellowLight1;
  d.redLight1 = level.redLight1;
  // Matched to hud.notePanels purely by position: index 0 is rituelPanel, index 8
  // rituelCandleInfoPanel.
  Ref<GameObject>* panels[] = {&d.rituelPanel, &d.ratPanel, &d.serialPanel, &d.computerInfoPanel, &d.redKeyInfoPanel,
                               &d.blueKeyInfoPanel, &d.evilDollInfoPanel, &d.suicideInfoPane, &d.rituelCandleInfoPanel};
  for (size_t i = 0; i < 9; ++i) *panels[i] = hud.notePanels[i];
  d.openCageLockPanel = hud.openCageLockPanel;
  d.exitComputerInfo = hud.exitComputerInfo;
}

}  // namespace

void BuildSchoolScene(World& w) {
  RenderSettings& rs = w.scenes().renderSettings();
  rs.ambientLight = {0.06f, 0.06f, 0.075f};
  rs.fog = true;
  rs.fogColor = {0.015f, 0.015f, 0.02f};
  rs.fogDensity = 0.045f;
  school::SchoolObjects level = school::BuildSchoolLevel(w);
  school::SchoolHud hud = school::BuildSchoolHud(w);

  auto* doors = w.CreateObject("DoorManager")->AddComponent<DoorManager>();
  // DoorLeaf numbers a door as the list size plus one, so the first is door 1; copying in order
  // keeps that sequence.
  for (Door* d : level.doors) doors->allDoors.emplace_back(d);
  auto* director = w.CreateObject("SchoolGameManager")->AddComponent<SchoolGameManager>();
  WireDirector(*director, level, hud);
  PlacePickupManagers(w);
  BuildSchoolComputer(w, level.serialKey1Txt, level.serialKey2Txt, level.labkeyCodeTxt);
  BuildSchoolWeather(w, *director, level.rainEffects, level.thunderstormLightEffect);

  w.CreateObject("CanvasController")->AddComponent<CanvasController>();
  GameObject* spawner = w.CreateObject("SchoolPlayerSpawner");
  auto* s = spawner->AddComponent<SchoolPlayerSpawner>();
  s->playerPrefab = kPlayerTemplate;
  s->spawnPoints = level.spawnPoints;
  PlayerList* players = PlacePlayerList(w);
  GameObject* grannyStart = w.Find("Granny start");
  // The count test comes first because at() throws on a missing key; no "granny" route gives null.
  GameObject* grannyPatrol = level.patrols.count("granny") ? level.patrols.at("granny") : nullptr;
  // Both objects are passed by reference, so without a start point or a route she is left out and
  // the rest of the scene still builds.
  if (grannyStart && grannyPatrol) PlaceGranny(w, players, *grannyStart, *grannyPatrol, level.doors);
  school::PlaceScares(w, level.doors);
  PlaceDoll(w, *players, level, hud.gameCanvas, *director);
  PlaceClownAndCreature(w, players, level, hud, *director);
}

}  // namespace hb::content
