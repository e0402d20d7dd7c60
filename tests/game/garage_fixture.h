#pragma once
// Peers with the game's real content on one loopback hub, moved into the garage the way the
// lobby does: connect, make or join a room, the host loads the garage and the others follow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/World.h"
#include "game/player/PlayerSetup.h"
#include "net/Network.h"
#include "net/NetworkView.h"
#include "net/loopback/LoopbackHub.h"

namespace hb::testing {

struct PeerConfig {
  std::string nickname;
  int model = 5;             // "playerselectionmodel"
  int isselectedboy = 50;    // settings keys the menu writes
  int isselectedgirl = 0;
};

class GaragePeers {
 public:
  explicit GaragePeers(float delay = 0.03f) {
    net::LoopbackHubOptions o;
    o.conditions.delaySeconds = delay;
    hub = std::make_unique<net::LoopbackHub>(o);
  }
  ~GaragePeers() {
    worlds.clear();
    hub.reset();
  }

  World& Add(const PeerConfig& config) {
    WorldOptions wo;
    wo.name = config.nickname;
    wo.seed = 11 + worlds.size();
    wo.echoLog = false;
    auto w = std::make_unique<World>(wo);
    w->settings().SetInt("isselectedboy", config.isselectedboy);
    w->settings().SetInt("isselectedgirl", config.isselectedgirl);
    content::RegisterContent(*w);
    net::Network& n = net::Network::Install(*w, hub->Connector());
    n.SetAutomaticallySyncScene(true);
    n.SetNickname(config.nickname);
    n.SetLocalPlayerProperties({{"playerselectionmodel", Value(int32_t{config.model})}});
    w->scenes().Load(0);
    // Let the menu finish loading, as a player sees it before doing anything.
    for (int i = 0; i < 50 && w->scenes().isLoading(); ++i) w->Tick(0.02f);
    worlds.push_back(std::move(w));
    return *worlds.back();
  }

  static net::Network& Net(World& w) { return *net::Network::Of(w); }

  void Run(float seconds, float dt = 0.02f) {
    for (float t = 0; t < seconds; t += dt) {
      for (auto& w : worlds) w->Tick(dt);
      hub->Advance(dt);
    }
  }

  /// The first peer makes room "123456", the others join it, and the host takes the room to the
  /// garage.
  void IntoGarage(float settle = 3.0f) {
    for (auto& w : worlds) Net(*w).ConnectUsingSettings();
    Run(0.5f);
    Net(*worlds[0]).CreateRoom("123456", {4, false, true});
    Run(0.5f);
    for (size_t i = 1; i < worlds.size(); ++i) Net(*worlds[i]).JoinRoom("123456");
    Run(0.5f);
    Net(*worlds[0]).LoadLevel("Garage");
    Run(settle);
  }

  /// The only peer, alone in an offline room, taken to the garage.
  void IntoGarageOffline() {
    net::Network& n = Net(*worlds.front());
    n.SetOfflineMode(true);
    n.CreateRoom("offline", {1, false, false});
    Run(0.2f);
    n.LoadLevel("Garage");
    Run(2.0f);
  }

  static std::vector<PlayerSetup*> Players(World& w) { return w.FindObjectsOfType<PlayerSetup>(); }

  std::unique_ptr<net::LoopbackHub> hub;
  std::vector<std::unique_ptr<World>> worlds;
};

/// The numbers of the character models that are shown (active) under a player object.
std::vector<int> ShownModels(PlayerSetup& p);

}  // namespace hb::testing
