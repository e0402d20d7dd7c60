/*
 * Puts the clown and the creature into the school level and builds the round lock dial on the cage
 * panel. PlaceClownAndCreature handles the clown first because the dial takes the manager that
 * comes out of it; the creature stands apart from both. Each placement needs a named start object
 * and a patrol list from the level data, and gives up before building if either is missing. What
 * happens later hangs on listeners: the bell event reaches the clown's manager, a door's events
 * reach the creature's.
 */
#include "content/school/SchoolClown.h"

#include "content/build/Blocks.h"
#include "content/build/UiBuilder.h"
#include "content/school/SchoolEnemies.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Widgets.h"
#include "game/cage/CageTrigger.h"
#include "game/cage/RotateCircle.h"
#include "game/cage/RotatorForCircle.h"
#include "game/enemies/BallgagClownManager.h"
#include "game/enemies/CreatureManager.h"
#include "game/interaction/Door.h"
#include "game/interaction/ItemInfo.h"
#include "game/level/SchoolGameManager.h"

namespace hb::content {

namespace {

// Sets the path of both marker and target. The dial picture is sized from it, 2 * 180 + 40 = 400
// units, which leaves 20 units outside the path on each side.
constexpr float kDialRadius = 180;
constexpr int kZoneDots = 7;

// Takes the children of the enemy's patrol object in their order there. An enemy with no entry
// gives an empty list, which both callers treat as a reason not to place it.
std::vector<GameObject*> Points(const school::SchoolObjects& level, const std::string& enemy) {
  std::vector<GameObject*> points;
  auto it = level.patrols.find(enemy);
  if (it != level.patrols.end())
    for (Transform* t : it->second->transform().children()) points.push_back(&t->gameObject());
  return points;
}

// The padlock that shows on the cage door once the clown has locked it.
GameObject* CagePadlock(World& w, GameObject& cageDoor) {
  // Parented to the door, so its offset is in the door's space and it moves when the door swings.
  GameObject* lock = Box(w, "doorLocked", {{0.42f, 1.1f, 0.08f}, {}, &cageDoor.transform()}, {0.14f, 0.18f, 0.08f},
                         Color::Hex(0x8a7a30), false);
  Glow(lock, Color::Hex(0x201a08));
  lock->SetActive(false);
  return lock;
}

// The lock's face on the outside of the cage, beside the door, so that a team-mate can work the
// dial for a caged player (the inside face sits behind the door's bars).
void OuterLock(World& w) {
  // Looked up with inactive objects included, so a cage that is switched off at build time still
  // gets its lock.
  GameObject* cage = w.FindIncludingInactive("Cage");
  if (!cage) return;
  GameObject* lock = Box(w, "unlockCageOutside", {{0.72f, 1.1f, 2.09f}, {}, &cage->transform()}, {0.12f, 0.16f, 0.08f},
                         Color::Hex(0x6a6a50));
  auto* info = lock->AddComponent<ItemInfo>();
  info->itemTag = "unlockcage";
  info->showedItemInfo = "Cage lock";
  lock->SetLayer("Interactable");
}

// Reads clown.manager without a check, so it must run after BuildClown has filled it. The outer
// lock goes on first and does not depend on the trigger or the door being found.
void WireCage(World& w, ClownObjects& clown) {
  OuterLock(w);
  GameObject* trigger = w.FindIncludingInactive("doorCageTriggedCollider");
  Door* door = clown.manager->cageDoor.get();
  if (!trigger || !door) return;
  auto* t = trigger->AddComponent<CageTrigger>();
  t->cageDoor = door;
  t->doorLocked = CagePadlock(w, door->gameObject());
}

ClownObjects PlaceClown(World& w, PlayerList* players, const school::SchoolObjects& level, SchoolGameManager& director) {
  GameObject* start = w.Find("BallgagClown start");
  GameObject* cageDoor = w.FindIncludingInactive("cageDoor");
  std::vector<GameObject*> points = Points(level, "clown");
  // Tested before BuildClown, so a level without a clown gets a default ClownObjects and no bell
  // listener.
  if (!start || points.empty()) return {};
  ClownObjects c = BuildClown(w, {.position = start->transform().position(),
                                  .yawDegrees = start->transform().eulerAngles().y,
                                  .patrolPoints = points,
                                  .players = players,
                                  .managerViewId = kClownManagerViewId,
                                  .carriedArea = w.FindIncludingInactive("carriedArea"),
                                  .roofTeleportPos = w.FindIncludingInactive("roofTeleportPos"),
                                  .cageDoor = cageDoor ? cageDoor->GetComponent<Door>() : nullptr,
                                  .doorCageTriggedCollider = w.FindIncludingInactive("doorCageTriggedCollider")});
  WireCage(w, c);
  // The listener outlives this function, so it captures a Ref by value and tests it when the bell
  // rings.
  Ref<BallgagClownManager> manager = c.manager;
  director.gameBellRang.AddListener([manager] {
    if (manager) manager->OpenBallgag();
  });
  return c;
}

void PlaceCreature(World& w, const school::SchoolObjects& level) {
  GameObject* start = w.Find("Creature start");
  std::vector<GameObject*> points = Points(level, "creature");
  if (!start || points.empty()) return;
  const Vec3 at = start->transform().position();
  CreatureObjects c = BuildCreature(w, {.position = at, .yawDegrees = start->transform().eulerAngles().y,
                                        .patrolPoints = points, .managerViewId = kCreatureManagerViewId});
  // The creature is already built here; with no suitable door it stays in the level, but nothing
  // in this function will trigger it.
  if (Door* door = NearestDoor(level.doors, at)) {
    Ref<CreatureManager> manager = c.manager;
    door->DoorEvents.AddListener([manager] {
      if (manager) manager->Trigger();
    });
  }
}

GameObject* Dot(UiBuilder& ui, Transform& parent, const std::string& name, float size, Color color) {
  GameObject* g = ui.Node(name, &parent, {0.5f, 0.5f}, {0, 0}, {size, size});
  ui.Picture(g, color, "dot");
  return g;
}

}  // namespace

void BuildCageDial(World& w, GameObject& panel, BallgagClownManager* manager) {
  UiBuilder ui(w, nullptr);
  Transform& p = panel.transform();
  GameObject* dial = ui.Node("cageDial", &p, {0.5f, 0.5f}, {0, 20}, {2 * kDialRadius + 40, 2 * kDialRadius + 40});
  ui.Picture(dial, Color::Hex(0x6a6458), "ring");
  // The zone has no size of its own. Its seven dots all start at its centre, so their places on
  // the ring are not decided here.
  GameObject* zone = ui.Node("circleTarget", &dial->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  zone->SetTag("circletarget");
  for (int i = 0; i < kZoneDots; ++i) Dot(ui, zone->transform(), "circleTarget dot", 30, Color::Hex(0x48c860));
  GameObject* markerObj = Dot(ui, dial->transform(), "circleMarker", 38, Color::Hex(0xe02828));
  auto* marker = markerObj->AddComponent<RotatorForCircle>();
  marker->radius = kDialRadius;
  marker->SetAngle(0);
  auto* circle = panel.AddComponent<RotateCircle>();
  circle->target = zone;
  circle->marker = marker;
  circle->targetRadius = kDialRadius;
  // Despite the field's name, this is the clown's manager and not the level director.
  circle->schoolGameManager = manager;
  circle->_source = panel.AddComponent<AudioSource>();
  GameObject* label = ui.Node("openDoorValueTxt", &dial->transform(), {0.5f, 0.5f}, {0, 0}, {220, 80});
  auto* txt = label->AddComponent<Text>();
  txt->fontSize = 56;
  txt->bold = true;
  // Uses the dial's own formatter, so the starting text has the same form as any other value it
  // formats.
  txt->text = RotateCircle::ValueText(0);
  circle->openDoorValueTxt = txt;
  // Comes last, after the target, marker, radius and text have been assigned to the circle.
  circle->TurnTarget(135);
}

void PlaceClownAndCreature(World& w, PlayerList* players, const school::SchoolObjects& level,
                           const school::SchoolHud& hud, SchoolGameManager& director) {
  ClownObjects clown = PlaceClown(w, players, level, director);
  // When the clown was skipped the panel still gets its dial, built with the manager of a default
  // ClownObjects.
  if (hud.openCageLockPanel) BuildCageDial(w, *hud.openCageLockPanel, clown.manager);
  PlaceCreature(w, level);
}

}  // namespace hb::content
