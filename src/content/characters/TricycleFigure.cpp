/*
 * Builds the tricycle as one root object with its network view, agent, behaviour and main sound,
 * plus child shapes that are looks only. The wheels hang from hubs that turn, each at a rate
 * matched to its size. Wheel spin and riding loop start disabled, and the tricycle component holds
 * pointers to them along with its eye, walking points and sight limits.
 */
#include "content/characters/TricycleFigure.h"

#include <vector>

#include "content/build/Blocks.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/PlayerList.h"
#include "game/enemies/RotateBicycleWheel.h"
#include "game/enemies/Tricycle.h"
#include "net/NetworkView.h"

namespace hb::content {

namespace {
const Color kPaint = Color::Hex(0x9a1c18);
const Color kTyre = Color::Hex(0x161616);
const Color kChrome = Color::Hex(0xa8aab0);

// One wheel on the axle's middle, or (with `halfTrack`) a pair on one axle.
RotateBicycleWheel* Wheel(World& w, const char* name, Transform* parent, Vec3 at, float diameter, float riding,
                          float halfTrack = 0) {
  GameObject* hub = Empty(w, name, {at, {}, parent});
  Transform* h = &hub->transform();
  // Both branches name the vector type because the two sides of a conditional must agree, and bare
  // braces are not allowed there.
  for (float x : halfTrack > 0 ? std::vector<float>{-halfTrack, halfTrack} : std::vector<float>{0}) {
    Shape(w, "Tricycle tyre", Primitive::Cylinder, {{x, 0, 0}, {0, 0, 90}, h}, {diameter, 0.05f, diameter}, kTyre, false);
    // Two spokes show the turning.
    Box(w, "Tricycle spoke", {{x, 0, 0}, {}, h}, {0.06f, diameter * 0.9f, 0.02f}, kChrome, false);
    // Turned a quarter about the axle, this spoke crosses the first. Both are 0.06 wide against
    // the tyre's 0.05, so they show on either face.
    Box(w, "Tricycle spoke", {{x, 0, 0}, {90, 0, 0}, h}, {0.06f, diameter * 0.9f, 0.02f}, kChrome, false);
  }
  // The rate is in degrees, worked out once from the speed given at build: at 1.1 the 0.4 front
  // wheel gets about 315 and the 0.2 back wheels about 630.
  auto* spin = hub->AddComponent<RotateBicycleWheel>();
  // Rolling without slipping at riding speed.
  spin->speed = 360 * riding / (3.14159f * diameter);
  spin->SetEnabled(false);
  return spin;
}
}  // namespace

Tricycle* BuildTricycle(World& w, const TricyclePlacement& at) {
  GameObject* g = Empty(w, "Tricycle", {at.position, {0, at.yawDegrees, 0}});
  g->SetLayer("Enemy");
  g->AddComponent<net::NetworkView>(at.viewId);
  auto* agent = g->AddComponent<NavMeshAgent>();
  agent->SetSpeed(0);
  auto* trike = g->AddComponent<Tricycle>();
  trike->myAgent = agent;
  trike->walk.walkSpeed = at.walkSpeed;
  for (GameObject* p : at.points) trike->walk.ratRandomWalkingPoints.emplace_back(p);
  trike->evilDoll = at.players;
  trike->sight.playerLookFov = 50;
  trike->sight.playerSeeDistance = 10;
  Transform* t = &g->transform();
  Shape(w, "Tricycle frame", Primitive::Cylinder, {{0, 0.32f, 0.02f}, {70, 0, 0}, t}, {0.06f, 0.6f, 0.06f}, kPaint, false);
  Box(w, "Tricycle axle", {{0, 0.12f, -0.22f}, {}, t}, {0.5f, 0.05f, 0.05f}, kPaint, false);
  Box(w, "Tricycle seat", {{0, 0.4f, -0.12f}, {}, t}, {0.2f, 0.05f, 0.22f}, Color::Hex(0x1a1a1a), false);
  Shape(w, "Tricycle stem", Primitive::Cylinder, {{0, 0.45f, 0.28f}, {}, t}, {0.04f, 0.3f, 0.04f}, kChrome, false);
  Shape(w, "Tricycle handlebar", Primitive::Cylinder, {{0, 0.6f, 0.28f}, {0, 0, 90}, t}, {0.03f, 0.4f, 0.03f}, kChrome, false);
  // Each wheel's height is its radius, 0.2 here and 0.1 at the back, so both touch the ground.
  trike->frontWheel = Wheel(w, "Tricycle front wheel", t, {0, 0.2f, 0.3f}, 0.4f, at.walkSpeed);
  trike->backWheel = Wheel(w, "Tricycle back wheels", t, {0, 0.1f, -0.22f}, 0.2f, at.walkSpeed, 0.22f);
  trike->evilDollRay = Empty(w, "tricycleEye", {{0, 0.6f, 0.4f}, {}, t});
  trike->mySource = g->AddComponent<AudioSource>();
  // The loop has a source of its own, apart from mySource, so it can be switched on and off
  // without touching the other sounds.
  GameObject* loop = Empty(w, "bicycleloop", {{}, {}, t});
  trike->bicycleloop = loop->AddComponent<AudioSource>();
  trike->bicycleloop->clip = {"tricycleChainWhir", 1.2f};
  trike->bicycleloop->loop = true;
  trike->bicycleloop->SetEnabled(false);
  return trike;
}

}  // namespace hb::content
