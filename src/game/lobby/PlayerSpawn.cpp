/*
 * Places the local player's body in the scene and keeps it out of other bodies. SpawnLocalPlayer
 * draws a point, lets FreeSpotNear shift it to a clear spot, instantiates the template over the
 * network and starts a routine on the spawner. That routine repeats KeepSpawnApart, which compares
 * the owners' actor numbers and may send the body through FreeSpotNear again. The bodies are
 * searched afresh on each call.
 */
#include "game/lobby/PlayerSpawn.h"

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/player/PlayerSetup.h"
#include "net/Network.h"
#include "net/NetworkView.h"

namespace hb {

namespace {

constexpr int kRingSpots = 8;
constexpr int kRings = 3;
constexpr float kEyeHeight = 1.0f;  // the wall test runs at chest height, above steps and floor
// Long enough for the bodies of players who spawned in the same moment to reach every peer.
constexpr int kApartChecks = 30;
constexpr float kApartCheckSeconds = 0.1f;

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::vector<const GameObject*> Bodies(World& world, const GameObject* except) {
  std::vector<const GameObject*> out;
  for (PlayerSetup* p : world.FindObjectsOfType<PlayerSetup>())
    if (&p->gameObject() != except && !p->gameObject().destroyed()) out.push_back(&p->gameObject());
  return out;
}

bool Clear(Vec3 spot, const std::vector<const GameObject*>& bodies) {
  for (const GameObject* b : bodies)
    if (FlatDistance(b->transform().position(), spot) < kSpawnSpacing) return false;
  return true;
}

// Gives 0 for a body without a view or an owner, which ranks it below every positive actor number,
// so the local player makes way for it.
int OwnerActor(const GameObject& g) {
  const auto* v = g.GetComponent<net::NetworkView>();
  const net::NetPlayer* owner = v ? v->Owner() : nullptr;
  return owner ? owner->actorNumber : 0;
}

}  // namespace

Vec3 FreeSpotNear(World& world, Vec3 point, const GameObject* except) {
  const std::vector<const GameObject*> bodies = Bodies(world, except);
  if (Clear(point, bodies)) return point;
  // Players and characters are masked out because Clear already deals with bodies; the line could
  // otherwise stop at the very body being avoided.
  const LayerMask walls = ~world.layers().GetMask({"Player", "Character"});
  const Vec3 up{0, kEyeHeight, 0};
  for (int ring = 1; ring <= kRings; ++ring) {
    // The rings lie at 0.9, 1.8 and 2.7 with spots 45 degrees apart; i = 2 on the first ring gives
    // the point plus 0.9 along z.
    const float radius = kSpawnSpacing * static_cast<float>(ring);
    for (int i = 0; i < kRingSpots; ++i) {
      // The same order on every peer: right of the point first, then around.
      const float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / kRingSpots;
      const Vec3 spot{point.x + radius * std::cos(a), point.y, point.z + radius * std::sin(a)};
      if (!Clear(spot, bodies)) continue;
      // The body's own radius past the spot must be clear of walls too.
      const Vec3 beyond = spot + (spot - point).Normalized() * (kSpawnSpacing * 0.5f);
      // For a spot 0.9 away the line ends 1.35 from the point, so a wall just behind the spot
      // rules it out too.
      if (Physics::Linecast(point + up, beyond + up, walls)) continue;
      return spot;
    }
  }
  return point;  // nowhere free: standing inside another beats standing inside a wall
}

namespace {

Routine KeepApartAfterSpawn(Ref<GameObject> body) {
  // Thirty checks 0.1 seconds apart cover about three seconds; the Ref turns false once the body
  // is gone, which ends the routine early.
  for (int i = 0; i < kApartChecks && body; ++i) {
    if (World* w = World::Current()) KeepSpawnApart(*w, body.get());
    co_await Wait(kApartCheckSeconds);
  }
}

}  // namespace

GameObject* SpawnLocalPlayer(Behaviour& spawner, const std::string& templateName, const std::vector<Vec3>& points) {
  World& world = spawner.world();
  net::Network* netw = net::Network::Of(world);
  if (!netw || !netw->IsConnectedAndReady() || !netw->InRoom() || points.empty()) return nullptr;
  int index = world.random().Range(0, static_cast<int>(points.size()));
  GameObject* body =
      netw->Instantiate(templateName, FreeSpotNear(world, points[static_cast<size_t>(index)]), Quat::Identity());
  if (body) spawner.StartRoutine(KeepApartAfterSpawn(Ref<GameObject>(body)));
  return body;
}

bool KeepSpawnApart(World& world, GameObject* localPlayer) {
  if (!localPlayer || localPlayer->destroyed()) return false;
  const int mine = OwnerActor(*localPlayer);
  const Vec3 at = localPlayer->transform().position();
  for (const GameObject* other : Bodies(world, localPlayer)) {
    // With actors 2 and 5 on one point, 5 finds a lower number and moves, while 2 skips 5 and
    // stays; if both moved, they could land together again.
    if (OwnerActor(*other) >= mine || FlatDistance(other->transform().position(), at) >= kSpawnSpacing) continue;
    localPlayer->transform().SetPosition(FreeSpotNear(world, at, localPlayer));
    return true;
  }
  return false;
}

}  // namespace hb
