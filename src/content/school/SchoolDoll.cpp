/*
 * Places the evil doll, its rats and the tricycle, and ties them to the level director's events.
 * PlaceDoll builds the doll first, then gives it the icon holder, the tricycle and the end
 * trigger, while PlaceRats fills the rat manager and the icon list. Cue comes last and subscribes
 * to the start, hardcore and ritual events using the finished set.
 */
#include "content/school/SchoolDoll.h"

#include <string>

#include "content/build/Blocks.h"
#include "content/build/UiBuilder.h"
#include "content/characters/EvilDollFigure.h"
#include "content/characters/RatFigure.h"
#include "content/characters/TricycleFigure.h"
#include "engine/ui/Widgets.h"
#include "game/enemies/EvilDoll.h"
#include "game/enemies/EvilDollControllerManager.h"
#include "game/enemies/PlayerList.h"
#include "game/enemies/Rat.h"
#include "game/enemies/RatIcons.h"
#include "game/enemies/RatManager.h"
#include "game/enemies/Tricycle.h"
#include "game/level/EndGameTrigger.h"
#include "game/level/SchoolGameManager.h"
#include "game/text/GameCanvas.h"
#include "net/NetworkView.h"

namespace hb::content {

namespace {

// Also sets which names are looked up: patrols "rat1" to "rat3" and starts "Rat1 start" to "Rat3
// start".
constexpr int kRats = 3;

// An enemy without a patrol entry gets an empty list, and the callers here still build it.
std::vector<GameObject*> Points(const school::SchoolObjects& level, const std::string& enemy) {
  std::vector<GameObject*> points;
  auto it = level.patrols.find(enemy);
  if (it != level.patrols.end())
    for (Transform* t : it->second->transform().children()) points.push_back(&t->gameObject());
  return points;
}

// When the marker is missing, yaw is left untouched, so the caller's own default facing stands,
// and a default position is returned.
Vec3 StartOf(World& w, const std::string& name, float& yaw) {
  GameObject* start = w.Find(name + " start");
  if (!start) return {};
  yaw = start->transform().eulerAngles().y;
  return start->transform().position();
}

// One small grey mark per live rat, top right of the game canvas.
GameObject* RatIcon(World& w, GameCanvas* canvas, int i) {
  if (!canvas) return nullptr;
  UiBuilder ui(w, nullptr);
  // Counts leftwards from the top right corner: x is -46, -90 and -134, so 36-unit icons have 8
  // units between them.
  GameObject* icon = ui.Node("ratIcon" + std::to_string(i + 1), &canvas->transform(), {1, 1},
                             {-46.0f - 44.0f * static_cast<float>(i), -46}, {36, 36});
  ui.Picture(icon, Color::Hex(0x8a8480), "ratIcon", 18);
  return icon;
}

RatManager* PlaceRats(World& w, const school::SchoolObjects& level, GameCanvas* canvas, RatIcons& icons) {
  GameObject* m = Empty(w, "RatManager");
  m->AddComponent<net::NetworkView>(kRatManagerViewId);
  auto* manager = m->AddComponent<RatManager>();
  for (int i = 0; i < kRats; ++i) {
    const std::string id = "rat" + std::to_string(i + 1);
    RatPlacement at{.ratNumber = i + 1, .points = Points(level, id), .icon = RatIcon(w, canvas, i)};
    at.position = StartOf(w, "Rat" + std::to_string(i + 1), at.yawDegrees);
    manager->rats.emplace_back(BuildRat(w, at));
    // Both lists grow in the same pass, so index i means the same rat in each. A null icon is
    // still added, which keeps them aligned when there is no canvas.
    icons.ratIcons.emplace_back(at.icon);
  }
  return manager;
}

// Copies each pointer into a Ref, since the events may fire after an object is gone; each listener
// tests its Ref first.
void Cue(SchoolGameManager& director, const DollObjects& o, EvilDollControllerManager* dolls) {
  Ref<EvilDoll> doll = o.doll;
  Ref<RatManager> rats = o.rats;
  Ref<Tricycle> trike = o.tricycle;
  Ref<EvilDollControllerManager> manager = dolls;
  director.gameStartEvents.AddListener([manager, rats, trike] {
    if (manager) manager->EvilDollStarted();
    if (rats) rats->RatStartNow();
    if (trike) trike->TricyleStartNow();
  });
  director.hardcoreEvents.AddListener([doll] {
    if (doll) doll->OpenEvilEye();
  });
  director.ritualCompleteEvents.AddListener([doll] {
    if (doll) doll->OpenEvilDollCanvasMethod();
  });
}

}  // namespace

DollObjects PlaceDoll(World& w, PlayerList& players, const school::SchoolObjects& level, GameCanvas* canvas,
                      SchoolGameManager& director) {
  // The manager sits on the same object as the player list, where PlacePlayerList adds it.
  auto* dolls = players.GetComponent<EvilDollControllerManager>();
  DollPlacement at{.patrolPoints = Points(level, "evildoll"), .players = &players, .manager = dolls};
  at.position = StartOf(w, "EvilDoll", at.yawDegrees);
  DollObjects o;
  o.doll = BuildEvilDoll(w, at);
  auto* icons = Empty(w, "RatIcons")->AddComponent<RatIcons>();
  // The doll receives the holder while it is still empty; PlaceRats then fills that same
  // component.
  o.doll->ratIcons = icons;
  o.rats = PlaceRats(w, level, canvas, *icons);
  TricyclePlacement trike{.points = Points(level, "tricycle"), .players = &players, .viewId = kTricycleViewId};
  trike.position = StartOf(w, "Tricycle", trike.yawDegrees);
  o.tricycle = BuildTricycle(w, trike);
  o.doll->tricycle = &o.tricycle->gameObject();
  // Without an end trigger in the level, the doll's field is left alone and the rest is placed as
  // usual.
  if (GameObject* end = level.endGameTrigger) {
    end->AddComponent<EndGameTrigger>();
    o.doll->endGameTrigger = end;
  }
  // Cue copies the pointers out of o, so calling it earlier would capture those not yet set.
  Cue(director, o, dolls);
  return o;
}

}  // namespace hb::content
