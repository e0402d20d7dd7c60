/*
 * Keeps the level's progress on each peer and starts the level once everybody is in. An arrival
 * enters at UpdateConnectedPlayerCount, which raises the count and runs CheckAllPlayerIsLoading
 * for each player; when the count reaches the room size, the room host goes on to StartLevel and
 * GameStartNow. TakeKey, TakeRitualItem and PlaceObject look a name up in a table of member
 * pointers and switch the level object and the inventory icon together. For the ritual items those
 * active states are the progress record, read back by RitualComplete and, every frame, by
 * UpdateAltarZone.
 */
#include "game/level/SchoolGameManager.h"

#include <algorithm>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "engine/ui/Widgets.h"
#include "game/computer/ComputerManager.h"
#include "game/interaction/Paper.h"
#include "game/interaction/PlayerRay.h"
#include "game/interaction/Safe.h"
#include "game/level/LevelObjectKinds.h"
#include "game/level/QuestPanel.h"
#include "game/text/GameCanvas.h"
#include "game/weather/RainParticles.h"
#include "net/Network.h"

namespace hb {

namespace {

// The member pointers let one loop serve every pickup: levelObject and flag are applied to the
// manager, icon to its canvas. Another key needs a row in the table, not a branch in TakeKey.
struct KeyRow {
  const char* name;
  Ref<GameObject> SchoolGameManager::*levelObject;
  bool SchoolGameManager::*flag;
  Ref<GameObject> GameCanvas::*icon;
  const char* message;
};

const std::array<KeyRow, 4> kKeys = {{
    {"red", &SchoolGameManager::redKeyObj, &SchoolGameManager::hasRedKey, &GameCanvas::redKeyIcon, "Red key found!"},
    {"blue", &SchoolGameManager::blueKeyObj, &SchoolGameManager::hasBlueKey, &GameCanvas::blueKeyIcon, "Blue key found!"},
    {"yellow", &SchoolGameManager::yellowkeyObj, &SchoolGameManager::hasYellowKey, &GameCanvas::yellowKeyIcon, "Yellow key found!"},
    {"cd", &SchoolGameManager::formatCdObj, &SchoolGameManager::hasFormatCd, &GameCanvas::formatCd, "Format cd found!"},
}};

void SetActive(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
// Reads the object's own active flag, so an inactive parent makes no difference here. A null
// reference counts as not shown.
bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }

// Players in the room, or 1 for a peer that plays without one.
int RoomPlayerCount(World& w) {
  net::Network* n = net::Network::Of(w);
  return n && n->InRoom() ? static_cast<int>(n->PlayerList().size()) : 1;
}

// A peer without a network or outside a room counts as its own host, so playing alone still starts
// the level and moves the quest on.
bool IsRoomHost(World& w) {
  net::Network* n = net::Network::Of(w);
  return !n || !n->InRoom() || n->IsRoomHost();
}

}  // namespace

// The order of the rows matters: UpdateAltarZone stops at the first carried item. The names are
// the keys that TakeRitualItem and PlaceObject compare, so they must stay unique and match what
// the callers send.
const std::array<SchoolGameManager::RitualRow, 7>& SchoolGameManager::RitualTable() {
  using M = SchoolGameManager;
  static const std::array<RitualRow, 7> rows = {{
      {"candle1", &M::objCandle1, &M::rituelCandle1, &GameCanvas::candle1, "Rituel candle found!"},
      {"candle2", &M::objCandle2, &M::rituelCandle2, &GameCanvas::candle2, "Rituel candle found!"},
      {"candle3", &M::objCandle3, &M::rituelCandle3, &GameCanvas::candle3, "Rituel candle found!"},
      {"candle4", &M::objCandle4, &M::rituelCandle4, &GameCanvas::candle4, "Rituel candle found!"},
      {"knife", &M::objKnife, &M::rituelKnife, &GameCanvas::horrorKnife, "Rituel knife found!"},
      {"book", &M::objBook, &M::rituelBook, &GameCanvas::horrorBook, "Rituel book found!"},
      {"dollmask", &M::objDollMask, &M::rituelDollMask, &GameCanvas::DollMask, "Rituel Mask found!"},
  }};
  return rows;
}

void SchoolGameManager::Declare(ComponentCalls& calls) {
  calls.Operation("showquestpanel", &SchoolGameManager::showquestpanel);
  calls.Operation("opengamebell", &SchoolGameManager::opengamebell);
  calls.Operation("OpenSafe", &SchoolGameManager::OpenSafe);
  calls.Operation("LoadGarageSceneEndGame", &SchoolGameManager::LoadGarageSceneEndGame);
}

void SchoolGameManager::Awake() {
  ObjectKindTable& kinds = ObjectKindTable::Of(world());
  for (ObjectKind& k : LevelObjectKinds()) kinds.Add(std::move(k));
}

void SchoolGameManager::Start() {
  Invoke("showquestpanel", kQuestPanelDelay, [this] { showquestpanel(); });
  // Only the exact text "true" turns hardcore on; "True" or "1" leaves the normal game.
  hardcoreMode = world().settings().GetString("hardcoremode") == "true";
  if (hardcoreMode) HardcoreEvents();
}

void SchoolGameManager::HardcoreEvents() {
  hardcoreEvents.Invoke();
  for (const Ref<GameObject>& g : closeHardcoreObjects) SetActive(g, false);
  SetActive(yellowLight1, false);
  SetActive(redLight1, true);
}

void SchoolGameManager::showquestpanel() {
  if (questPanelAnimator) questPanelAnimator->SetBool("open", true);
}

// The enemies and the computer start here as they come into the level.
void SchoolGameManager::GameStartNow() {
  if (ComputerManager* computer = ComputerManager::Instance()) computer->GenerateSerialKeyTime();
  gameStartEvents.Invoke();
}

void SchoolGameManager::opengamebell() {
  if (schoolBell) {
    schoolBell->SetEnabled(true);
    schoolBell->Play();
  }
  // Fired even when no bell source is set, so the listeners do not depend on the sound.
  gameBellRang.Invoke();
}

void SchoolGameManager::OpenRainEffect() {
  if (rainManager) rainManager->OpenRain();
}

void SchoolGameManager::CloseRainEffect() {
  if (rainManager) rainManager->CloseRain();
}

// The same digits go to the safe and to the readable text, so the two cannot differ. No zeros are
// padded: 42 would become "42". DrawSafeCode starts at 1000, which gives its codes four digits.
void SchoolGameManager::SetNewSafeCode(int _code) {
  std::string digits = std::to_string(_code);
  if (safe) safe->safeCode = digits;
  if (horroSafetxt) horroSafetxt->text = digits;
}

void SchoolGameManager::OpenSafe() {
  if (safe) safe->openSafeEvents.Invoke();
}

int SchoolGameManager::DrawSafeCode() { return world().random().Range(1000, 9999); }

// An unknown name changes nothing. The object and the flag change even without a canvas; only the
// icon and the message need one.
void SchoolGameManager::TakeKey(const std::string& takeType) {
  for (const KeyRow& k : kKeys) {
    if (takeType != k.name) continue;
    SetActive(this->*k.levelObject, false);
    this->*k.flag = true;
    if (gameCanvas) {
      SetActive(gameCanvas.get()->*k.icon, true);
      gameCanvas->ShowHeadMessage(k.message);
    }
  }
}

void SchoolGameManager::OpenLock(const std::string& lockColor) {
  if (lockColor == "red") redLockEvents.Invoke();
  else if (lockColor == "blue") blueLockEvents.Invoke();
  else if (lockColor == "yellow") yellowLockEvents.Invoke();
}

void SchoolGameManager::ReleaseBodies(const std::vector<Ref<Rigidbody>>& bodies) {
  for (const Ref<Rigidbody>& rb : bodies)
    if (rb) rb->SetKinematic(false);
}
void SchoolGameManager::OpenedRedLock() { ReleaseBodies(redLockRbs); }
void SchoolGameManager::OpenedBlueLock() { ReleaseBodies(blueLockRbs); }
void SchoolGameManager::OpenedYellowLock() { ReleaseBodies(yellowLockRbs); }

// Unlike a key, a ritual item sets no flag. Its lit icon is what marks it as carried, and
// UpdateAltarZone looks for that.
void SchoolGameManager::TakeRitualItem(const std::string& _itemName) {
  for (const RitualRow& r : RitualTable()) {
    if (_itemName != r.name) continue;
    SetActive(this->*r.levelObject, false);
    if (gameCanvas) {
      SetActive(gameCanvas.get()->*r.icon, true);
      gameCanvas->ShowHeadMessage(r.message);
    }
  }
}

// A row whose altar object is not assigned counts as not placed and holds the result at false.
bool SchoolGameManager::RitualComplete() const {
  return std::all_of(RitualTable().begin(), RitualTable().end(), [this](const RitualRow& r) { return Shown(this->*r.altarObject); });
}

// The altar object is switched on before the completion test, so the placement that fills the last
// gap completes the ritual within the same call, whatever the order of the items. Clearing the
// icon lets UpdateAltarZone move on to the next carried item.
void SchoolGameManager::PlaceObject(const std::string& objectName) {
  for (const RitualRow& r : RitualTable()) {
    if (objectName != r.name) continue;
    SetActive(this->*r.altarObject, true);
    if (gameCanvas) SetActive(gameCanvas.get()->*r.icon, false);
  }
  // Each peer sees the seventh item arrive once: the ritual completes once however often the
  // last name is sent again.
  if (ritualCompleted_ || !RitualComplete()) return;
  // Set before the events fire, so a listener that places an item again stops at the test above.
  ritualCompleted_ = true;
  ritualCompleteEvents.Invoke();
  // The quest calls below are sent to every peer, so one sender is enough; without this test each
  // peer would send its own copy.
  if (!IsRoomHost(world())) return;
  if (QuestPanel* quests = QuestPanel::Instance()) {
    quests->ObjectiveCompleted(3);
    quests->OpenObjective(4);
  }
}

// Each call counts as one arrival, whoever the receiver is, so an arrival must be announced only
// once. The receiver is listed first and skipped in the search, so it is checked exactly once even
// if the search does not return it.
void SchoolGameManager::UpdateConnectedPlayerCount(PlayerRay& receiver) {
  ++connectedPlayerCount;
  std::vector<PlayerRay*> players = {&receiver};
  for (PlayerRay* p : world().FindObjectsOfType<PlayerRay>(true))
    if (p != &receiver) players.push_back(p);
  for (PlayerRay* p : players) CheckAllPlayerIsLoading(*p);
}

void SchoolGameManager::CheckAllPlayerIsLoading(PlayerRay& component) {
  // The player's own panel when its template has one, else the level's.
  GameObject* panel = component.waitingPanel ? component.waitingPanel.get() : waitingPanel.get();
  // In a room of three, counts 1 and 2 freeze the player and show the panel; count 3 releases. The
  // count may exceed the room size after somebody leaves, and that still reads as complete.
  if (connectedPlayerCount < RoomPlayerCount(world())) {
    component.freeze = true;
    gameisStarted = false;
    if (panel) panel->SetActive(true);
  } else {
    component.freeze = false;
    gameisStarted = true;
    if (panel)
      if (auto* anim = panel->GetComponent<Animator>()) anim->SetBool("close", true);
  }
  // Among the players checked in one pass, only the host's own component gets through. While
  // playerRay is unset nothing matches, and the start waits for a later check.
  if (gameisStarted && IsRoomHost(world()) && playerRay.get() == &component) StartLevel(component);
}

// The check runs for every player on every announcement, and again when a player leaves, so the
// host would pass it many times: the level starts once.
void SchoolGameManager::StartLevel(PlayerRay& own) {
  if (levelStarted_) return;
  levelStarted_ = true;
  world().log().Write("GAME IS START NOW");
  // Queued first but due second: the rain delay is 4 and this one 6. GameStartNow below does not
  // wait for either.
  own.Invoke("generatesavecode", kSafeCodeDelay, [p = &own] { p->generatesavecode(); });
  own.Invoke("openraineffects", kRainDelay, [p = &own] { p->openraineffects(); });
  GameStartNow();
}

// A departure can complete the count without a new arrival: with 2 of 3 in, the room shrinking to
// 2 makes the test 2 < 2 false, and the waiting players are released.
void SchoolGameManager::OnPlayerLeftRoom(const net::NetPlayer&) {
  for (PlayerRay* p : world().FindObjectsOfType<PlayerRay>(true)) CheckAllPlayerIsLoading(*p);
}

void SchoolGameManager::Update() {
  UpdateAltarZone();
  // The animator's bool is the record of whether the panel is open; reading it back keeps the
  // toggle right after showquestpanel has opened it.
  if (world().input().GetButtonDown("closequestpanel") && !Shown(laptopCamera) && questPanelAnimator)
    questPanelAnimator->SetBool("open", !questPanelAnimator->GetBool("open"));
  UpdateNoteHighlights();
}

// The zone takes carried items: it is on while the first carried item (in the altar's order) has
// left the level.
void SchoolGameManager::UpdateAltarZone() {
  if (!_satanTriggerZone) return;
  bool on = false;
  if (gameCanvas)
    for (const RitualRow& r : RitualTable())
      if (Shown(gameCanvas.get()->*r.icon)) {
        // Example: with candle2 and the knife carried, candle2 is the first lit icon, so the zone
        // is on once objCandle2 is gone and the knife is not looked at. With no icon lit the zone
        // is off.
        on = !Shown(this->*r.levelObject);
        break;
      }
  if (_satanTriggerZone->enabled() != on) _satanTriggerZone->SetEnabled(on);
}

// Unassigned notes stay in the array as null, so a caller has to test each entry.
std::array<Paper*, 9> SchoolGameManager::Papers() const {
  return {paper1.get(), paper2.get(), paper3.get(), paper4.get(), paper5.get(), paper6.get(), paper7.get(), paper8.get(), paper9.get()};
}

void SchoolGameManager::UpdateNoteHighlights() {
  if (!playerRay) return;
  Vec3 me = playerRay->transform().position();
  for (Paper* p : Papers()) {
    if (!p || !p->outlinable) continue;
    // A note exactly 7 units away is still highlighted. A note that has been read loses its
    // highlight on the next pass, however near the player stands.
    bool on = !p->readed && Distance(me, p->transform().position()) <= kNoteHighlightDistance;
    if (p->outlinable->enabled() != on) p->outlinable->SetEnabled(on);
  }
}

void SchoolGameManager::LoadGarageSceneEndGame() {
  if (playerRay) playerRay->LoadGarageSceneMethod();
}

}  // namespace hb
