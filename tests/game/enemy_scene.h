#pragma once
// A small level for the enemies on one or more peers: a floor with a real navigation mesh, a
// wall, a door, patrol points, players built as the level sees them (tag, capsule, camera pivot,
// PlayerRay, nickname) and Granny with her manager and the player list. Each peer builds the same
// scene with the same view ids, as a level does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/RpcEvent.h"

#include "content/characters/GrannyFigure.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/EnemyFootsteps.h"
#include "game/enemies/EvilDollControllerManager.h"
#include "game/enemies/Granny.h"
#include "game/enemies/GrannyManager.h"
#include "game/enemies/PlayerList.h"
#include "game/interaction/Door.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/CameraPivot.h"
#include "game/player/PlayerSetup.h"
#include "net/Network.h"
#include "net/NetworkView.h"
#include "net/loopback/LoopbackHub.h"

namespace hb::test {

/// Records the damage calls that reach a player object, as the health side will receive them.
// The damage calls this peer applied to one player (sent from here or received), as the
// player's own damage call sees them.
class DamageRecorder : public Behaviour {
  HB_COMPONENT(DamageRecorder)
 public:
  std::vector<int> damage;
};

struct EnemyLevel {
  static constexpr uint32_t kGrannyManagerView = 40;
  static constexpr uint32_t kDollManagerView = 41;
  static constexpr uint32_t kFirstPlayerView = 100;

  explicit EnemyLevel(World& w) : world(w) {
    World::Scope scope(w);
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    Box("Wall", {0, 1.5f, 6}, {6, 3, 0.3f});
    GameObject* dollObj = w.CreateObject("EvilDoll");
    list = dollObj->AddComponent<PlayerList>();
    dollObj->AddComponent<net::NetworkView>(kDollManagerView);
    dollManager = dollObj->AddComponent<EvilDollControllerManager>();
    dollManager->playerList = list;
    for (Vec3 p : {Vec3{-10, 0, -10}, Vec3{10, 0, -10}}) {
      GameObject* point = w.CreateObject("grannyPoint");
      point->transform().SetPosition(p);
      points.push_back(point);
    }
    BuildGranny();
    EXPECT_TRUE(w.navigation().Bake());
  }

  GameObject* Box(const std::string& name, Vec3 at, Vec3 size) {
    GameObject* g = world.CreateObject(name);
    g->transform().SetPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetStatic(true);
    return g;
  }

  /// A closed door leaf across the way at `at`, facing along z.
  Door* AddDoor(Vec3 at, bool locked) {
    World::Scope scope(world);
    GameObject* leaf = Box("door", at, {1.2f, 2.2f, 0.1f});
    leaf->SetLayer("Door");
    auto* door = leaf->AddComponent<Door>();
    door->anim = leaf->AddComponent<Animator>();
    door->doorLocked = locked;
    return door;
  }

  /// A player object named `name`, standing at `at` and facing +z.
  PlayerSetup* AddPlayer(const std::string& name, Vec3 at) {
    World::Scope scope(world);
    GameObject* root = world.CreateObject("Player");
    root->SetTag("Player");
    root->SetLayer("Player");
    root->transform().SetPosition(at);
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    capsule->SetRadius(0.35f);
    capsule->SetHeight(2);
    root->AddComponent<net::NetworkView>(kFirstPlayerView + static_cast<uint32_t>(players.size()));
    auto* ray = root->AddComponent<PlayerRay>();
    recorders.push_back(root->AddComponent<DamageRecorder>());
    RecordDamage();
    auto* setup = root->AddComponent<PlayerSetup>();
    setup->SetEnabled(false);  // its set-up names the player after this peer; here each is named as placed
    setup->playerName = name;
    setup->playerRay = ray;
    GameObject* pivot = world.CreateObject("CamPivot", &root->transform());
    pivot->transform().SetLocalPosition({0, 1.6f, 0});
    pivot->AddComponent<CameraPivot>()->playerSetup = setup;
    ray->myCamPivot = pivot;
    players.push_back(setup);
    return setup;
  }

  void RecordDamage() {
    net::Network* n = net::Network::Of(world);
    if (!n) return;
    n->rpcObserver = [this](const net::RpcEvent& e) {
      if (e.method != "DamageRPC" || e.viewId < kFirstPlayerView || e.args.empty()) return;
      size_t i = e.viewId - kFirstPlayerView;
      if (i < recorders.size()) recorders[i]->damage.push_back(std::get<int32_t>(e.args[0]));
    };
  }

  void BuildGranny() {
    GameObject* light = world.CreateObject("grannyLight");
    light->SetActive(false);
    content::GrannyObjects g = content::BuildGranny(world, {.patrolPoints = points, .players = list,
                                                             .managerViewId = kGrannyManagerView, .lights = {light}});
    granny = g.granny;
    manager = g.manager;
  }

  /// Turns Granny to look at `at` from where she stands.
  void Face(Vec3 at) {
    Vec3 d = at - granny->transform().position();
    granny->transform().SetRotation(Quat::LookRotation({d.x, 0, d.z}));
  }

  World& world;
  PlayerList* list = nullptr;
  EvilDollControllerManager* dollManager = nullptr;
  Granny* granny = nullptr;
  GrannyManager* manager = nullptr;
  std::vector<GameObject*> points;
  std::vector<PlayerSetup*> players;
  std::vector<DamageRecorder*> recorders;
};

/// Peers on one loopback hub, in one room, each with the same enemy level.
class EnemyPeers {
 public:
  static constexpr float kDt = 0.02f;
  explicit EnemyPeers(std::vector<std::string> names, float delay = 0.06f, float jitter = 0.04f) {
    net::LoopbackHubOptions o;
    o.conditions.delaySeconds = delay;
    o.conditions.jitterSeconds = jitter;
    hub = std::make_unique<net::LoopbackHub>(o);
    for (size_t i = 0; i < names.size(); ++i) {
      WorldOptions wo;
      wo.name = names[i];
      wo.seed = 31 + i;
      wo.echoLog = false;
      worlds.push_back(std::make_unique<World>(wo));
      net::Network& n = net::Network::Install(*worlds.back(), hub->Connector());
      n.SetNickname(names[i]);
      n.ConnectUsingSettings();
    }
    Run(0.5f);
    Net(0).CreateRoom("123456", {4, false, true});
    Run(0.5f);
    for (size_t i = 1; i < worlds.size(); ++i) Net(i).JoinRoom("123456");
    Run(0.5f);
    for (auto& w : worlds) levels.push_back(std::make_unique<EnemyLevel>(*w));
  }
  ~EnemyPeers() {
    levels.clear();
    worlds.clear();
    hub.reset();
  }
  net::Network& Net(size_t i) { return *net::Network::Of(*worlds[i]); }
  EnemyLevel& Level(size_t i) { return *levels[i]; }
  /// Every peer places the same players and rebuilds its list.
  void AddPlayers(const std::vector<std::pair<std::string, Vec3>>& placed) {
    for (auto& l : levels) {
      for (auto& [name, at] : placed) l->AddPlayer(name, at);
      World::Scope scope(l->world);
      l->list->PlayerConnected();
    }
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) Frame();
  }
  void Frame() {
    for (auto& w : worlds) w->Tick(kDt);
    hub->Advance(kDt);
  }

  std::unique_ptr<net::LoopbackHub> hub;
  std::vector<std::unique_ptr<World>> worlds;
  std::vector<std::unique_ptr<EnemyLevel>> levels;
};

}  // namespace hb::test
