// The gagged clown and the creature in the real school on two peers 30 ms apart: the carry and the
// shot that ends it, the respawn that only the bell's release brings, a chase that neither a fall
// nor a hiding place ends, a sighting on a peer that knows of a caged player, the weapons' table,
// and the creature's swing and arm.
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/enemies/BallgagClown.h"
#include "game/enemies/BallgagClownManager.h"
#include "game/enemies/Creature.h"
#include "game/enemies/CreatureHitArm.h"
#include "game/enemies/CreatureManager.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/WeaponTargets.h"
#include "game/level/SchoolGameManager.h"
#include "health_fixture.h"

namespace hb::testing {
namespace {

// The true argument matters: the tests also look the clown up while its object is inactive, as it
// is after a shot.
BallgagClown& Clown(World& w) { return *w.FindObjectOfType<BallgagClown>(true); }
BallgagClownManager& ClownManager(World& w) { return *w.FindObjectOfType<BallgagClownManager>(); }
Creature& TheCreature(World& w) { return *w.FindObjectOfType<Creature>(true); }
SchoolGameManager& Director(World& w) { return *w.FindObjectOfType<SchoolGameManager>(); }

// The condition is tried before each 0.02 s step and once more after the last, so a change made by
// the final step still counts. A limit of 6 means about 300 steps of both peers.
template <typename F>
bool RunUntil(HealthPeers& p, F done, float limit) {
  for (float t = 0; t < limit; t += 0.02f) {
    if (done()) return true;
    p.peers.Run(0.02f);
  }
  return done();
}

struct SchoolClown : HealthPeers {
  SchoolClown() : HealthPeers(2) { IntoSchool(); }

  enum class Release { Bell, Trigger };
  // The bell is rung on both peers' directors, but the trigger is pulled on peer 1 alone, so that
  // release has to reach peer 0 over the network within the 0.3 s that follow.
  void Let(Release how) {
    for (size_t i = 0; i < 2; ++i) {
      World::Scope scope(world(i));
      if (how == Release::Bell) Director(world(i)).opengamebell();
      else if (i == 1) ClownManager(world(i)).Trigger();
    }
    peers.Run(0.3f);
  }
  // Every peer's copy stands `gap` in front of its copy of the player, facing it.
  void StandBy(const std::string& player, float gap) {
    for (size_t i = 0; i < 2; ++i) {
      World::Scope scope(world(i));
      Transform& target = Copy(i, player).transform();
      BallgagClown& c = Clown(world(i));
      // With the player at the origin facing (0, 0, 1) and a gap of 2, the clown is put at (0, 0,
      // 2) and look becomes (0, 0, -2), back toward the player. Placing both copies by hand lets
      // the peers agree on the start without waiting for messages.
      const Vec3 at = target.position() + target.forward() * gap;
      c.myAgent->Warp(at);
      Vec3 look = target.position() - at;
      // Dropping y keeps the clown upright when it and the player stand at different heights.
      c.transform().SetRotation(Quat::LookRotation({look.x, 0, look.z}));
    }
  }
  void Chase(const std::string& player, size_t from = 1) {
    World::Scope scope(world(from));
    ClownManager(world(from)).FollowPlayer(player);
  }
  bool Everywhere(const std::function<bool(World&)>& holds) {
    for (size_t i = 0; i < 2; ++i)
      if (World::Scope scope(world(i)); !holds(world(i))) return false;
    return true;
  }
  // The clown's state and the player's jail flag are awaited on both peers, because a test that
  // went on after one peer's pick-up could find the other still chasing.
  void Carry(const std::string& player) {
    StandBy(player, 2.0f);
    Chase(player);
    ASSERT_TRUE(RunUntil(*this, [&] { return Clown(world(0)).carriying() && Clown(world(1)).carriying() &&
                                             Copy(0, player).jail && Copy(1, player).jail; }, 6));
  }
};

TEST(BallgagClown, AShotDuringACarryFreesThePlayerEverywhereAndOnlyTheBellsReleaseBringsItBack) {
  for (auto how : {SchoolClown::Release::Bell, SchoolClown::Release::Trigger}) {
    // A new pair of peers for each kind of release keeps the death and the timers of the first
    // round out of the second.
    SchoolClown p;
    p.Let(how);
    p.Carry("Ann");
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_TRUE(Director(p.world(i)).someoneinjail) << i;
      EXPECT_TRUE(p.Copy(i, "Ann").transform().IsChildOf(Clown(p.world(i)).transform())) << i;
    }
    {
      // One peer fires, so what peer 0 shows a second later must have come over the network.
      World::Scope scope(p.world(1));
      EXPECT_EQ(ApplyWeaponHit(Weapon::Revolver, *Clown(p.world(1)).GetComponent<ItemInfo>(), 0), 1);
    }
    p.peers.Run(1.0f);
    for (size_t i = 0; i < 2; ++i) {
      BallgagClown& c = Clown(p.world(i));
      PlayerRay& ann = p.Copy(i, "Ann");
      EXPECT_TRUE(c.die && !c.gameObject().activeSelf() && !c.carriying()) << i;
      EXPECT_FALSE(ann.jail) << i;
      EXPECT_FALSE(Director(p.world(i)).someoneinjail) << i;
      // The carry made the player a child of the clown. Left there, the player would be switched
      // off together with the clown's object, which the check after this one would catch.
      EXPECT_EQ(ann.transform().parent(), nullptr) << i;
      EXPECT_TRUE(ann.gameObject().activeInHierarchy()) << i;
    }
    // One second has passed since the shot, so this run ends at 89 s and the next at 91 s, one on
    // either side of the respawn.
    p.peers.Run(88.0f);
    EXPECT_FALSE(Clown(p.world(0)).gameObject().activeSelf()) << "not before 90 s";
    p.peers.Run(2.0f);
    const bool back = how == SchoolClown::Release::Bell;
    for (size_t i = 0; i < 2; ++i) {
      BallgagClown& c = Clown(p.world(i));
      EXPECT_EQ(c.gameObject().activeSelf(), back) << i;
      EXPECT_EQ(c.die, !back) << i;
    }
    if (back) {
      // The two copies come back on separate peers and must agree on the place to within half a
      // unit.
      EXPECT_LT(Distance(Clown(p.world(0)).transform().position(), Clown(p.world(1)).transform().position()), 0.5f);
    }
  }
}

TEST(BallgagClown, NeitherAFallNorAHidingPlaceEndsTheChaseAndASightingDuringACarryChangesNobody) {
  SchoolClown p;
  p.Let(SchoolClown::Release::Bell);
  // Four units leave a stretch to run, so the flags set 0.2 s later fall into the chase and not
  // after the pick-up.
  p.StandBy("Ann", 4.0f);
  p.Chase("Ann");
  p.peers.Run(0.2f);
  for (size_t i = 0; i < 2; ++i) {
    PlayerRay& ann = p.Copy(i, "Ann");
    ann.die = true;
    ann.hide = true;
  }
  ASSERT_TRUE(RunUntil(p, [&] { return p.Everywhere([](World& w) { return Clown(w).carriying(); }); }, 6));
  p.Chase("Bob", 0);  // a sighting sent before that peer heard of the pick-up
  p.peers.Run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    BallgagClown& c = Clown(p.world(i));
    EXPECT_EQ(c.myEnum, BallgagClownEnums::Carried) << i;
    // The pointer is compared with the peer's own copy of Ann, so a target taken from the other
    // world would fail as surely as Bob would.
    EXPECT_EQ(c.targetPlayer(), &p.Copy(i, "Ann").gameObject()) << i;
  }
}

TEST(BallgagClown, APeerThatKnowsOfACagedPlayerStartsNoChase) {
  SchoolClown p;
  p.Let(SchoolClown::Release::Trigger);
  std::map<size_t, int> sent;
  for (size_t i = 0; i < 2; ++i)
    GaragePeers::Net(p.world(i)).rpcObserver = [&sent, i](const net::RpcEvent& e) {
      // Counting sent events alone separates what a peer decided itself from what it heard from
      // the other.
      if (e.sent && e.method == "FollowPlayerRPC") ++sent[i];
    };
  // The flag is raised on one peer, which makes the two disagree about the cage while both have
  // Bob in front of the clown.
  Director(p.world(1)).someoneinjail = true;
  p.StandBy("Bob", 4.0f);
  // A clown that cannot move stays four units from Bob, so no pick-up can interfere with the
  // sightings.
  for (size_t i = 0; i < 2; ++i) Clown(p.world(i)).myAgent->SetSpeed(0);
  p.peers.Run(0.3f);
  EXPECT_GE(sent[0], 1) << "the peer without a caged player sees Bob";
  EXPECT_EQ(sent[1], 0);
}

TEST(WeaponsOnTheNewEnemies, TheRevolverKillsTheCreatureTheAxeDoesNotAndBothMakeTheClownVanish) {
  struct Case {
    Weapon weapon;
    bool creature;  // else the clown
    bool dies;
  };
  for (Case c : {Case{Weapon::Revolver, true, true}, Case{Weapon::Axe, true, false}, Case{Weapon::Revolver, false, true},
                 Case{Weapon::Axe, false, true}}) {
    SchoolClown p;
    {
      World::Scope scope(p.world(1));
      if (c.creature) p.world(1).FindObjectOfType<CreatureManager>()->Trigger();
      else ClownManager(p.world(1)).Trigger();
    }
    p.peers.Run(0.5f);
    {
      World::Scope scope(p.world(1));
      GameObject& struck = c.creature ? TheCreature(p.world(1)).gameObject() : Clown(p.world(1)).gameObject();
      // The return value is the number of hits that took effect. The axe on the creature gives 0,
      // and the die flags below must then stay false on both peers.
      EXPECT_EQ(ApplyWeaponHit(c.weapon, *struck.GetComponent<ItemInfo>(), 0), c.dies ? 1 : 0);
    }
    p.peers.Run(0.5f);
    for (size_t i = 0; i < 2; ++i) {
      const bool dead = c.creature ? TheCreature(p.world(i)).die : Clown(p.world(i)).die;
      EXPECT_EQ(dead, c.dies) << (c.creature ? "creature " : "clown ") << i;
    }
  }
}

TEST(Creature, TheSwingStopsItArmsTheStrikeVolumeOnlyWhileTheArmComesDownThenWalksOn) {
  SchoolClown p;
  {
    World::Scope scope(p.world(1));
    p.world(1).FindObjectOfType<CreatureManager>()->Trigger();
  }
  ASSERT_TRUE(RunUntil(p, [&] { return TheCreature(p.world(0)).myAgent->speed() != 0; }, 5));
  Creature& c = TheCreature(p.world(0));
  EXPECT_FALSE(c.hitCollider->enabled()) << "walking past it is safe";
  {
    World::Scope scope(p.world(0));
    p.world(0).FindObjectOfType<CreatureManager>()->Attack();
  }
  std::vector<std::pair<float, bool>> armed;
  // About 225 samples are taken, one after each step. Each is stamped with the time before its
  // step, so a change can be recorded up to 0.02 s early.
  for (float t = 0; t < 4.5f; t += 0.02f) {
    p.peers.Run(0.02f);
    armed.push_back({t, c.hitCollider->enabled()});
    // The margins leave out the moment before the attack takes hold and the moment near the end
    // when walking resumes.
    if (t > 0.1f && t < 4.2f) {
      EXPECT_EQ(c.myAgent->speed(), 0) << t;
    }
  }
  // Both values stay at -1 if the volume was never armed, and the two range checks then fail
  // instead of passing on no data.
  float first = -1, last = -1;
  for (auto [t, on] : armed)
    if (on) {
      if (first < 0) first = t;
      last = t;
    }
  // The tolerance of 0.06 s is three steps, so the arming may fall between 0.79 s and 0.91 s.
  EXPECT_NEAR(first, 0.85f, 0.06f);
  EXPECT_NEAR(last, 1.35f, 0.06f);
  EXPECT_EQ(c.myAgent->speed(), c.walkSpeed);
}

TEST(Creature, EachPeersArmHurtsOnlyItsOwnPlayerAndAtMostOnceASecond) {
  SchoolClown p;
  std::map<size_t, std::vector<std::string>> dealt;  // peer -> victims of the damage it sent
  for (size_t i = 0; i < 2; ++i)
    GaragePeers::Net(p.world(i)).rpcObserver = [&dealt, &p, i](const net::RpcEvent& e) {
      // The event tells its victim by view id and not by name, so the id is matched against this
      // peer's copies of the two players.
      if (!e.sent || e.method != "DamageRPC") return;
      for (const char* name : {"Ann", "Bob"})
        if (p.Copy(i, name).GetComponent<net::NetworkView>()->viewId() == e.viewId) dealt[i].push_back(name);
    };
  // The handler is called directly with both players on both peers, which makes four touches per
  // swing. Each peer has to turn down the touch of the player that is not its own.
  auto swingThroughBoth = [&] {
    for (size_t i = 0; i < 2; ++i) {
      World::Scope scope(p.world(i));
      CreatureHitArm& arm = *TheCreature(p.world(i)).hitCollider->GetComponent<CreatureHitArm>();
      for (const char* name : {"Ann", "Bob"}) arm.OnTriggerEnter(*p.Copy(i, name).GetComponent<Collider>());
    }
  };
  swingThroughBoth();
  p.peers.Run(0.5f);
  swingThroughBoth();  // within the second: nothing more
  EXPECT_EQ(dealt[0], (std::vector<std::string>{"Ann"}));
  EXPECT_EQ(dealt[1], (std::vector<std::string>{"Bob"}));
  // This brings the third swing to 1.1 s after the first, just past the one second pause.
  p.peers.Run(0.6f);
  swingThroughBoth();
  EXPECT_EQ(dealt[0].size(), 2u);
  EXPECT_EQ(dealt[1].size(), 2u);
  p.peers.Run(0.5f);
  // Two hits per player bring the health to 0, and each peer must also show the damage that the
  // other one dealt.
  for (size_t i = 0; i < 2; ++i)
    for (const char* name : {"Ann", "Bob"}) EXPECT_EQ(p.Copy(i, name).health, 0) << name << " on " << i;
}

}  // namespace
}  // namespace hb::testing
