// The parts of the weapons that stand apart from the player: numbering of pick-ups across peers,
// the axe blade's contact gate, the target table against players and Granny, and Closer.
#include <algorithm>
#include <map>

#include "enemy_scene.h"
#include "game/interaction/Closer.h"
#include "game/interaction/HorrorAxe.h"
#include "game/interaction/PlayerRay.h"
#include "game/interaction/PickupManagers.h"
#include "game/interaction/WeaponTargets.h"
#include "game/weapons/WeaponMotion.h"

namespace hb::test {
namespace {

// A dropped weapon is made on each peer when its drop call arrives; calls of different players
// arrive in different orders on different peers, yet every peer must number the pick-ups alike.
TEST(WeaponPickups, DropsArrivingInAnyOrderAreNumberedAlikeOnThreePeers) {
  struct Drop {
    const char* kind;
    Vec3 at;
  };
  const std::vector<Drop> level = {{"revolver", {3, 1, 0}}, {"axe", {-2, 1, 4}}, {"revolver", {0, 1, -6}}};
  const std::vector<Drop> drops = {{"axe", {1.5f, 0.8f, 2}}, {"revolver", {-4, 0.8f, 1}}, {"axe", {1.5f, 0.8f, -3}}};
  const std::vector<std::vector<int>> arrival = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
  std::vector<std::map<std::string, int>> numbers(3);
  for (size_t peer = 0; peer < 3; ++peer) {
    World w({.echoLog = false});
    World::Scope scope(w);
    auto* manager = w.CreateObject("RevolverManager")->AddComponent<RevolverManager>();
    auto place = [&](const Drop& d) {
      GameObject* g = w.CreateObject(d.kind);
      g->transform().SetPosition(d.at);
      g->AddComponent<ItemInfo>()->itemTag = d.kind;
      return g->AddComponent<Revolver>();
    };
    std::vector<Revolver*> placed;
    for (const Drop& d : level) placed.push_back(place(d));
    manager->GetRevolvers();
    const int takenNumber = placed[0]->number;
    manager->CloseRevolver(takenNumber);  // taken before the drops
    for (int i : arrival[peer]) {
      place(drops[i]);
      manager->GetRevolvers();
    }
    EXPECT_EQ(placed[0]->number, takenNumber) << "a taken pick-up keeps its number";
    EXPECT_EQ(manager->revolvers.size(), 5u);
    for (Revolver* r : w.FindObjectsOfType<Revolver>()) {
      Vec3 p = r->transform().position();
      numbers[peer][std::to_string(p.x) + "," + std::to_string(p.z)] = r->number;
    }
    manager->CloseRevolver(99);  // no pick-up has that number
    EXPECT_EQ(w.FindObjectsOfType<Revolver>().size(), 5u);
  }
  EXPECT_EQ(numbers[0], numbers[1]);
  EXPECT_EQ(numbers[0], numbers[2]);
}

TEST(WeaponTargets, OnlyTheAxeHurtsGrannyAndFiveBlowsKillHer) {
  EnemyPeers peers({"Ann", "Bob"});
  {
    World::Scope scope(*peers.worlds[0]);
    peers.Level(0).manager->Trigger();
  }
  peers.Run(0.3f);
  EnemyLevel& l = peers.Level(0);
  ItemInfo* granny = l.granny->GetComponent<ItemInfo>();
  World::Scope scope(l.world);
  EXPECT_EQ(ApplyWeaponHit(Weapon::Revolver, *granny, 20), 0);
  peers.Run(0.3f);
  EXPECT_FLOAT_EQ(peers.Level(1).manager->Health, 100);
  for (int blow = 1; blow <= 6; ++blow) {
    EXPECT_EQ(ApplyWeaponHit(Weapon::Axe, *granny, 10), blow <= 5 ? 1 : 0) << blow;
    peers.Run(0.3f);
  }
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(peers.Level(i).granny->die);
    EXPECT_FLOAT_EQ(peers.Level(i).manager->Health, 0);
  }
}

TEST(WeaponTargets, APlayerIsHurtByAShotButNeverByAnAxeOnItsOwnPeer) {
  EnemyPeers peers({"Ann", "Bob"});
  peers.AddPlayers({{"Ann", {0, 0, 3}}, {"Bob", {2, 0, 3}}});
  // On Ann's peer Bob is a remote copy: his PlayerRay is switched off there.
  peers.Level(0).players[1]->playerRay->SetEnabled(false);
  for (auto& l : peers.levels)
    for (PlayerSetup* p : l->players) p->gameObject().AddComponent<ItemInfo>()->itemTag = "player";
  World::Scope scope(*peers.worlds[0]);
  auto info = [&](size_t player) { return peers.Level(0).players[player]->GetComponent<ItemInfo>(); };
  EXPECT_EQ(ApplyWeaponHit(Weapon::Axe, *info(0), 10), 0) << "Ann's own axe against Ann";
  EXPECT_EQ(ApplyWeaponHit(Weapon::Axe, *info(1), 10), 1);
  EXPECT_EQ(ApplyWeaponHit(Weapon::Revolver, *info(1), 20), 1);
  peers.Run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(peers.Level(i).recorders[0]->damage.empty());
    EXPECT_EQ(peers.Level(i).recorders[1]->damage, (std::vector<int>{10, 20})) << i;
  }
}

TEST(HorrorAxeBlade, TwoTargetsWithinHalfASecondCountOnceThenTheBladeIsOpenAgain) {
  World w({.echoLog = false});
  World::Scope scope(w);
  auto target = [&](const char* name) {
    GameObject* g = w.CreateObject(name);
    g->AddComponent<ItemInfo>()->itemTag = name;
    return g->AddComponent<BoxCollider>();
  };
  BoxCollider* first = target("first");
  BoxCollider* second = target("second");
  BoxCollider* wall = w.CreateObject("wall")->AddComponent<BoxCollider>();
  auto* axe = w.CreateObject("axe")->AddComponent<HorrorAxe>();
  std::vector<std::string> hits;
  axe->onHit = [&](ItemInfo& i) { hits.push_back(i.itemTag); };
  w.Tick(0.02f);
  axe->OnTriggerEnter(*wall);  // nothing to hit: the blade stays open
  axe->OnTriggerEnter(*first);
  axe->OnTriggerEnter(*second);
  for (int i = 0; i < 20; ++i) w.Tick(0.02f);
  axe->OnTriggerEnter(*second);
  EXPECT_EQ(hits, std::vector<std::string>{"first"});
  for (int i = 0; i < 6; ++i) w.Tick(0.02f);
  axe->OnTriggerEnter(*second);
  EXPECT_EQ(hits, (std::vector<std::string>{"first", "second"}));
}

// The edge is swept from frame to frame, so a blade moving through a body strikes it; every peer
// moves its copy of each axe, and only the holder's peer may act, or a blow counts once per peer.
TEST(HorrorAxeBlade, TheSweptEdgeStrikesWhatItPassesThroughOnlyOnTheHoldersPeer) {
  for (bool holdersPeer : {true, false}) {
    SCOPED_TRACE(holdersPeer ? "holder's peer" : "another peer's copy");
    World w({.echoLog = false});
    World::Scope scope(w);
    GameObject* body = w.CreateObject("body");
    body->transform().SetPosition({0, 1, 1});
    body->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.1f});
    body->AddComponent<ItemInfo>()->itemTag = "body";
    auto* ray = w.CreateObject("holder")->AddComponent<PlayerRay>();
    ray->SetEnabled(holdersPeer);
    GameObject* axeObj = w.CreateObject("axe");
    auto* axe = axeObj->AddComponent<HorrorAxe>();
    axe->playerRay = ray;
    axe->edgeFrom = w.CreateObject("from", &axeObj->transform());
    axe->edgeTo = w.CreateObject("to", &axeObj->transform());
    axe->edgeTo->transform().SetLocalPosition({0.1f, 0, 0});
    std::vector<std::string> hits;
    axe->onHit = [&](ItemInfo& i) { hits.push_back(i.itemTag); };
    // In three frames the edge passes from in front of the body to behind it, never resting in it.
    for (float z : {0.5f, 0.9f, 1.3f, 1.7f}) {
      axeObj->transform().SetPosition({0, 1, z});
      w.Tick(0.02f);
    }
    EXPECT_EQ(hits, holdersPeer ? std::vector<std::string>{"body"} : std::vector<std::string>{});
  }
}

// The arm holding a weapon moves with it as one piece: the hand keeps its place on the grip all
// through the chop, and both are back at rest afterwards.
TEST(WeaponMotion, TheArmKeepsItsHoldThroughTheChopAndBothComeBackToRest) {
  World w({.echoLog = false});
  World::Scope scope(w);
  GameObject* hands = w.CreateObject("Hands");
  GameObject* axe = w.CreateObject("axe", &hands->transform());
  axe->transform().SetLocalPosition({0.25f, -0.2f, 0.45f});
  GameObject* arm = w.CreateObject("arm", &hands->transform());
  arm->transform().SetLocalPosition({0.22f, -0.2f, 0.25f});
  arm->transform().SetLocalEulerAngles({70, 0, 0});
  auto* motion = axe->AddComponent<WeaponMotion>();
  motion->followers = {Ref<GameObject>(arm)};
  motion->pivot = Vec3{0.22f, -0.29f, 0.02f};  // the elbow
  auto gripInArm = [&] {  // where the weapon sits as the arm sees it
    return arm->transform().rotation().Inverse() * (axe->transform().position() - arm->transform().position());
  };
  const Vec3 grip = gripInArm();
  const Vec3 armRest = arm->transform().localPosition();
  motion->Play(WeaponMotion::Kind::Swing);
  float farthest = 0;
  for (int i = 0; i < 40; ++i) {
    w.Tick(0.02f);
    EXPECT_LT((gripInArm() - grip).Magnitude(), 1e-4f) << i;
    farthest = std::max(farthest, (axe->transform().localPosition() - Vec3{0.25f, -0.2f, 0.45f}).Magnitude());
  }
  EXPECT_GT(farthest, 0.1f) << "the chop moved the axe";
  EXPECT_EQ(motion->playing(), WeaponMotion::Kind::None);
  EXPECT_LT((arm->transform().localPosition() - armRest).Magnitude(), 1e-6f);
}

TEST(Closer, HidesItsObjectAfterEachShowing) {
  World w({.echoLog = false});
  World::Scope scope(w);
  GameObject* flash = w.CreateObject("muzzleFlash");
  flash->SetActive(false);
  flash->AddComponent<Closer>()->time = 0.1f;
  for (int shot = 0; shot < 2; ++shot) {
    flash->SetActive(true);
    w.Tick(0.04f);
    EXPECT_TRUE(flash->activeSelf()) << shot;
    for (int i = 0; i < 3; ++i) w.Tick(0.04f);
    EXPECT_FALSE(flash->activeSelf()) << shot;
  }
}

}  // namespace
}  // namespace hb::test
