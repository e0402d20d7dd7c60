// Players who draw the same spawn point stand beside each other, not inside: the same places on
// every peer, whether they spawned in the same moment or one arrived later.
#include <gtest/gtest.h>

#include <cmath>

#include "content/garage/GarageScene.h"
#include "game/lobby/GarageSceneNetworkManager.h"
#include "game/lobby/PlayerSpawn.h"
#include "garage_fixture.h"

namespace hb::testing {
namespace {

constexpr int kOnePointScene = 57;
const Vec3 kPoint{2.8f, 0.05f, -0.3f};

// The garage with one spawn point, so that every player draws it.
void RegisterOnePointGarage(World& w) {
  w.scenes().Register(kOnePointScene, "OnePointGarage", [](World& world) {
    content::BuildGarageScene(world);
    world.FindObjectOfType<GarageSceneNetworkManager>(true)->playerSpawnPoints = {kPoint};
  });
}

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vec3 PositionOf(World& w, const std::string& name) {
  for (PlayerSetup* p : GaragePeers::Players(w))
    if (p->playerName == name) return p->transform().position();
  ADD_FAILURE() << "no " << name << " on " << w.name();
  return {};
}

TEST(GarageSpawn, PlayersOnOnePointStandApartAndAlikeOnEveryPeer) {
  GaragePeers peers;
  for (const char* name : {"Ann", "Bob", "Cid"}) RegisterOnePointGarage(peers.Add({name}));
  for (auto& w : peers.worlds) GaragePeers::Net(*w).ConnectUsingSettings();
  peers.Run(0.5f);
  GaragePeers::Net(*peers.worlds[0]).CreateRoom("123456", {4, false, true});
  peers.Run(0.5f);
  for (size_t i = 1; i < peers.worlds.size(); ++i) GaragePeers::Net(*peers.worlds[i]).JoinRoom("123456");
  peers.Run(0.5f);
  GaragePeers::Net(*peers.worlds[0]).LoadLevel("OnePointGarage");  // all three spawn in the same moment
  peers.Run(4);
  // A late joiner sees the others' bodies already standing there.
  World& dee = peers.Add({"Dee"});
  RegisterOnePointGarage(dee);
  GaragePeers::Net(dee).ConnectUsingSettings();
  peers.Run(0.5f);
  GaragePeers::Net(dee).JoinRoom("123456");
  peers.Run(4);

  const std::vector<std::string> names = {"Ann", "Bob", "Cid", "Dee"};
  World& ann = *peers.worlds[0];
  EXPECT_LT(Flat(PositionOf(ann, "Ann"), kPoint), 0.05f) << "the first actor keeps the point";
  for (auto& w : peers.worlds) {
    ASSERT_EQ(GaragePeers::Players(*w).size(), names.size()) << w->name();
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_LT(Flat(PositionOf(*w, names[i]), PositionOf(ann, names[i])), 0.1f)
          << names[i] << " stands elsewhere on " << w->name();
      EXPECT_LT(Flat(PositionOf(*w, names[i]), kPoint), 3 * kSpawnSpacing) << names[i] << " stays beside the point";
      for (size_t j = i + 1; j < names.size(); ++j)
        EXPECT_GE(Flat(PositionOf(*w, names[i]), PositionOf(*w, names[j])), kSpawnSpacing - 0.05f)
            << names[i] << " inside " << names[j] << " on " << w->name();
    }
  }
}

}  // namespace
}  // namespace hb::testing
