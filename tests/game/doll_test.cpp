// The evil doll, its rats and the tricycle on one or two peers with 60 to 100 ms between them:
// hits before and after the ritual, the strike, what it ignores, the tricycle's call and horn,
// hardcore gaits, the rats' deaths and the doors it closes behind itself.
#include <gtest/gtest.h>

#include "doll_scene.h"
#include "engine/audio/AudioEvents.h"
#include "engine/ui/Widgets.h"
#include "game/enemies/RotateBicycleWheel.h"
#include "game/interaction/WeaponTargets.h"
#include "game/level/SchoolGameManager.h"

namespace hb::test {
namespace {

// Gives the number of hits that took effect on the firing peer: 1 when the doll could be struck, 0
// when it is out of reach.
int Hit(DollPeers& peers, size_t from) {
  int applied = 0;
  peers.On(from, [&](DollLevel& d) { applied = ApplyWeaponHit(Weapon::Revolver, *d.doll->GetComponent<ItemInfo>(), 0); });
  return applied;
}

/// Names of the calls peer i received, with the time they arrived.
struct Received {
  std::vector<std::pair<float, std::string>> calls;
  // The observer keeps a pointer to this object, so the object must stay where it is while the
  // peers run. An observer installed earlier is still called first, which lets several listeners
  // share one peer.
  Received(DollPeers& peers, size_t i) {
    net::Network& n = peers.Net(i);
    auto before = n.rpcObserver;
    World* w = peers.worlds[i].get();
    n.rpcObserver = [this, before, w](const net::RpcEvent& e) {
      if (before) before(e);
      if (!e.sent) calls.emplace_back(w->time().time, std::string(e.method));
    };
  }
  int Count(const std::string& method) const {
    int n = 0;
    for (auto& c : calls) n += c.second == method;
    return n;
  }
};

/// Counts the one-shots of a clip on one world.
struct Heard {
  int count = 0;
  // The listener holds a pointer to this counter, so the counter must stay in place while its
  // world plays sounds. The clip and the kind must both match to add 1.
  Heard(World& w, std::string clip) {
    w.audio().SetListener([this, clip](const SoundEvent& e) { count += e.kind == SoundEvent::Kind::OneShot && e.clip == clip; });
  }
};

TEST(EvilDoll, AfterTheRitualEachHitCostsTheDamageLessOnePerLiveRatAndTwoMoreWithoutRats) {
  struct Case {
    int ratsAlive, damage;
    float loss;
  };
  // The loss is the damage minus the live rats, or plus 2 when none is left: 7 - 3 = 4, 10 - 1 = 9
  // and 13 + 2 = 15.
  for (Case c : {Case{3, 7, 4}, Case{3, 13, 10}, Case{1, 10, 9}, Case{0, 7, 9}, Case{0, 13, 15}}) {
    DollPeers peers({"Ann"});
    peers.On(0, [&](DollLevel& d) {
      // The rats are counted by their visible icons. For one live rat this hides the icons 1 and 2
      // and leaves icon 0.
      for (int i = c.ratsAlive; i < 3; ++i) d.icons->ratIcons[i]->SetActive(false);
      // The canvas has to be open before the hit, or the doll would just be knocked down and lose
      // no health.
      d.doll->OpenEvilDollCanvasMethod();
      d.doll->DeadMethod(c.damage);
    });
    peers.Run(0.1f);
    EvilDoll& doll = *peers.Doll(0).doll;
    EXPECT_FLOAT_EQ(doll.health, 100 - c.loss) << c.ratsAlive << " " << c.damage;
    EXPECT_FALSE(doll.fall);
    EXPECT_FLOAT_EQ(doll.healthBarImage->fillAmount, (100 - c.loss) * 0.01f);
    EXPECT_TRUE(doll.evilDollCanvas->activeSelf());
  }
}

TEST(EvilDoll, TheKillingBlowEndsItForGoodOnEveryPeerAndOpensTheWayOut) {
  DollPeers peers({"Ann", "Bob"});
  peers.On(0, [](DollLevel& d) { d.level.dollManager->OpenEvilDollCanvas(); });
  peers.Run(0.3f);
  // With 5 left, a single hit is enough to kill. Health and bar must then read exactly 0, so the
  // excess damage is cut off and not carried below zero.
  for (auto& d : peers.dolls) d->doll->health = 5;
  EXPECT_EQ(Hit(peers, 1), 1);
  peers.Run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    DollLevel& d = peers.Doll(i);
    EXPECT_TRUE(d.doll->dead) << i;
    EXPECT_TRUE(d.doll->fall);
    EXPECT_FLOAT_EQ(d.doll->health, 0);
    EXPECT_FLOAT_EQ(d.doll->healthBarImage->fillAmount, 0);
    EXPECT_EQ(d.doll->healthBarTxt->text, "0");
    EXPECT_TRUE(d.doll->endGameTrigger->activeSelf());
    EXPECT_TRUE(d.Line(4).completed);
    EXPECT_TRUE(d.Line(7).gameObject().activeSelf());
    // The colliders change places when it falls, and that is why the next shot no longer counts.
    EXPECT_FALSE(d.doll->normalCollider->enabled());
    EXPECT_TRUE(d.doll->deadCollider->enabled());
  }
  EXPECT_EQ(Hit(peers, 0), 0);  // the body is out of reach
  // An ordinary knock-down ends after 17.75 s, so 20 s show that this fall is a different one.
  peers.Run(20);
  for (auto& d : peers.dolls) {
    EXPECT_TRUE(d->doll->fall);
    EXPECT_FLOAT_EQ(d->doll->health, 0);
  }
}

TEST(EvilDoll, BeforeTheRitualAHitOnlyKnocksItDownForSeventeenAndThreeQuarterSeconds) {
  DollPeers peers({"Ann", "Bob"});
  Received host(peers, 0);
  ASSERT_EQ(Hit(peers, 1), 1);
  // Timing starts once both peers show the fall, and the clock of peer 1 is used for the start and
  // the end alike.
  ASSERT_TRUE(peers.RunUntil([&] { return peers.Doll(0).doll->fall && peers.Doll(1).doll->fall; }, 0.5f));
  const float fell = peers.worlds[1]->time().time;
  EXPECT_EQ(Hit(peers, 0), 0);  // out of reach while it lies
  EXPECT_TRUE(peers.Doll(0).doll->deadCollider->enabled());
  peers.Run(17.5f);
  EXPECT_TRUE(peers.Doll(1).doll->fall);
  ASSERT_TRUE(peers.RunUntil([&] { return !peers.Doll(0).doll->fall && !peers.Doll(1).doll->fall; }, 0.6f));
  EXPECT_NEAR(peers.worlds[1]->time().time - fell, 17.75f, 0.2f);
  for (auto& d : peers.dolls) {
    EXPECT_EQ(d->doll->myEnum, EvillDollEnum::Idle);
    // The knock-down cost no health, unlike a hit after the ritual.
    EXPECT_FLOAT_EQ(d->doll->health, 100);
    EXPECT_TRUE(d->doll->normalCollider->enabled());
  }
  const float stood = peers.worlds[0]->time().time;
  peers.Run(1.5f);
  // One second after standing the room host screams or sends it on to a new point.
  const size_t decided = host.calls.size();
  ASSERT_GT(decided, 0u);
  auto& [at, method] = host.calls.back();
  EXPECT_TRUE(method == "EvilDollScreamRPC" || method == "NewRandPosRPC") << method;
  // The 0.1 s is added for the message's journey, and the tolerance takes up the varying delay
  // between the peers.
  EXPECT_NEAR(at - stood, 1.0f + 0.1f, 0.15f);
  // Scream or new point is a choice made on one peer, so the other must end in the same state and
  // not choose for itself.
  EXPECT_EQ(peers.Doll(1).doll->myEnum, peers.Doll(0).doll->myEnum);
}

TEST(EvilDoll, TheStrikeShowsAtOnceOnTheVictimAndHurtsOneSecondLaterByItsType) {
  for (auto [type, damage] : {std::pair{1, 40}, std::pair{2, 50}}) {
    DollPeers peers({"Ann", "Bob"});
    peers.AddPlayers({{"Ann", {-5, 0, -5}}, {"Bob", {5, 0, -5}}});
    peers.On(1, [type = type](DollLevel& d) { d.level.dollManager->AttackEvillDoll(type, "Bob"); });
    ASSERT_TRUE(peers.RunUntil([&] { return peers.Doll(1).doll->anim->GetInteger("attacktype") == type; }, 0.5f));
    PlayerRay& bob = *peers.Level(1).players[1]->playerRay;
    // The hit look belongs to the victim's own screen: Bob freezes on peer 1, while his copy on
    // peer 0 does not.
    EXPECT_TRUE(bob.freeze);  // the hit look has begun
    EXPECT_FALSE(peers.Level(0).players[1]->playerRay->freeze);
    // The strike has been showing for 0.9 s, so no damage is due yet. The next run ends at 1.3 s,
    // past the one second mark.
    peers.Run(0.9f);
    EXPECT_TRUE(peers.Level(1).recorders[1]->damage.empty());
    peers.Run(0.4f);
    EXPECT_EQ(peers.Level(1).recorders[1]->damage, std::vector<int>{damage}) << type;
    // The damage is first checked on Bob's own peer and then given time to travel before both
    // peers are compared.
    peers.Run(0.3f);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(peers.Level(i).recorders[1]->damage, std::vector<int>{damage}) << i;
      EXPECT_TRUE(peers.Level(i).recorders[0]->damage.empty());
      EXPECT_EQ(peers.Doll(i).doll->anim->GetInteger("attacktype"), type);
    }
  }
}

TEST(EvilDoll, AChaseEndsInAStrikeAndTwoSecondsLaterItLaughsAndDashesAway) {
  DollPeers peers({"Ann", "Bob"});
  // Ann stands four units in front of the doll and Bob in a far corner, so the doll can be
  // expected to choose her.
  peers.AddPlayers({{"Ann", {0, 0, 4}}, {"Bob", {-15, 0, -15}}});
  Heard laugh(*peers.worlds[1], "dollLaugh");
  ASSERT_TRUE(peers.RunUntil([&] { return peers.Doll(1).doll->myEnum == EvillDollEnum::Follow; }, 1));
  EXPECT_EQ(peers.Doll(0).doll->TargetName(), "Ann");
  // hitDelayed turning false marks the strike, and the two seconds are counted from here.
  ASSERT_TRUE(peers.RunUntil([&] { return !peers.Doll(0).doll->hitDelayed; }, 5));
  const float struck = peers.worlds[0]->time().time;
  EXPECT_EQ(peers.Doll(0).doll->speed, 0);
  ASSERT_TRUE(peers.RunUntil([&] { return peers.Doll(1).doll->speed == peers.Doll(1).doll->fastSpeed; }, 3));
  // The dash is watched on peer 1 and the strike on peer 0, so 0.1 s is allowed for the message
  // between them.
  EXPECT_NEAR(peers.worlds[0]->time().time - struck, 2.0f + 0.1f, 0.2f);
  EXPECT_EQ(laugh.count, 1);
  peers.Run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    // The type of strike varies, so either damage is accepted. An empty record gives 0 and fails.
    int dealt = peers.Level(i).recorders[0]->damage.empty() ? 0 : peers.Level(i).recorders[0]->damage[0];
    EXPECT_TRUE(dealt == 40 || dealt == 50) << i;
    EXPECT_EQ(peers.Doll(i).doll->randomCount, peers.Doll(0).doll->randomCount);
  }
}

TEST(EvilDoll, ACagedPlayerInFullViewIsIgnoredAndAHidingTargetEndsTheChase) {
  DollPeers peers({"Ann"});
  peers.AddPlayers({{"Ann", {0, 0, 5}}});
  DollLevel& d = peers.Doll(0);
  PlayerRay& ann = *peers.Level(0).players[0]->playerRay;
  // A speed of 0.2 covers 0.4 units in two seconds, so the five units to Ann stay too long for a
  // strike to end the chase early.
  d.doll->walkSpeed = d.doll->runSpeed = 0.2f;  // it never gets close enough to strike
  ann.jail = true;
  peers.Run(2);
  EXPECT_EQ(d.doll->myEnum, EvillDollEnum::Waiting);
  ann.jail = false;
  ASSERT_TRUE(peers.RunUntil([&] { return d.doll->myEnum == EvillDollEnum::Follow; }, 0.5f));
  // Into a hiding place: out of sight behind the wall.
  ann.hide = true;
  ann.transform().SetPosition({0, 0, 8});
  peers.Run(0.05f);
  EXPECT_EQ(d.doll->myEnum, EvillDollEnum::Waiting);
  EXPECT_EQ(d.doll->speed, 0);
  // The recorder is attached after the chase has ended, so the one new point it counts is the
  // doll's return to its patrol.
  Received patrol(peers, 0);
  peers.Run(1.2f);
  EXPECT_EQ(patrol.Count("NewRandPosRPC"), 1);
}

TEST(EvilDoll, TheTricycleCallsItOnlyWhilePatrolling) {
  enum class State { Patrolling, Chasing, Standing, Lying };
  for (State s : {State::Patrolling, State::Chasing, State::Standing, State::Lying}) {
    DollPeers peers({"Ann"});
    // Ann is far off in a corner, so that no sighting changes the state that is set up below.
    peers.AddPlayers({{"Ann", {-15, 0, 15}}});
    DollLevel& d = peers.Doll(0);
    peers.On(0, [&](DollLevel& dl) {
      if (s == State::Patrolling) dl.doll->EvilDollStart(2);
      if (s == State::Chasing) dl.doll->FollowPlayerMethod("Ann");
      if (s == State::Lying) dl.doll->DeadMethod(7);
    });
    peers.Run(0.1f);
    // Destination and speed are kept from before the call, because in the three states that ignore
    // it both must come out unchanged.
    const Vec3 before = d.doll->myAgent->destination();
    const float speedBefore = d.doll->speed;
    peers.On(0, [](DollLevel& dl) { dl.level.dollManager->CallDollTricylePosition(); });
    peers.Run(0.2f);
    const bool called = s == State::Patrolling;
    EXPECT_EQ(Distance(d.doll->myAgent->destination(), d.tricycle->transform().position()) < 0.6f, called) << int(s);
    EXPECT_EQ(d.doll->speed, called ? d.doll->runSpeed : speedBefore) << int(s);
    if (called) {
      EXPECT_EQ(d.doll->anim->GetInteger("runvalue"), 2);
    } else {
      EXPECT_EQ(d.doll->myAgent->destination(), before);
    }
  }
}

TEST(EvilDoll, AHardcoreGameRunsOnlyThePatrolMovesThatWouldWalk) {
  struct Case {
    const char* move;
    bool hardcore, runs;
  };
  // The start of a patrol and the chase keep walking even in a hardcore game. Of these moves just
  // the ordinary patrol one speeds up, and without hardcore it walks too.
  for (Case c : {Case{"start", true, false}, Case{"patrol", false, false}, Case{"patrol", true, true},
                 Case{"chase", true, false}}) {
    DollPeers peers({"Ann"});
    peers.AddPlayers({{"Ann", {-15, 0, 15}}});
    peers.On(0, [&](DollLevel& d) {
      d.level.world.CreateObject("SchoolGameManager")->AddComponent<SchoolGameManager>();
    });
    // The level needs to start before the mode is set in the next step, since it reads the stored
    // mode when it starts and would overwrite an earlier value.
    peers.Run(0.05f);
    peers.On(0, [&](DollLevel& d) {
      SchoolGameManager::Instance()->hardcoreMode = c.hardcore;
      std::string move = c.move;
      if (move == "start") d.doll->EvilDollStart(0);
      if (move == "patrol") d.doll->NewRandomPos(1, 1, 2, 3);
      if (move == "chase") d.doll->FollowPlayerMethod2("Ann", 1, 1, 1);
    });
    EvilDoll& doll = *peers.Doll(0).doll;
    EXPECT_EQ(doll.speed, c.runs ? doll.runSpeed : doll.walkSpeed) << c.move << c.hardcore;
  }
}

TEST(EvilDoll, TheDoorItOpensCloseBehindItTwoSecondsLaterAndALockedOneStaysShut) {
  for (bool locked : {false, true}) {
    DollPeers peers({"Ann"});
    Door* door = peers.Level(0).AddDoor({0, 1.1f, 1.2f}, locked);
    peers.Run(0.1f);
    Animator& a = *door->anim;
    EXPECT_EQ(a.GetBool("open"), !locked);
    // A locked door did not open, so there is no closing to wait for.
    if (locked) continue;
    peers.Doll(0).Face({0, 0, -10});  // it turns away, so the ray no longer finds the door
    // The door is still open 1.8 s after the doll turned away and must be shut at 2.1 s, on either
    // side of the two seconds.
    peers.Run(1.8f);
    EXPECT_TRUE(a.GetBool("open"));
    peers.Run(0.3f);
    EXPECT_FALSE(a.GetBool("open"));
    // The opener must be ready again once the door has closed, or the doll could not open the next
    // one.
    EXPECT_TRUE(peers.Doll(0).doll->doorOpener.youcanopendoor);
  }
}

TEST(Rats, EachDiesOnceToItsNumberAndAllDeadLeavesNoneToCount) {
  DollPeers peers({"Ann", "Bob"});
  peers.On(0, [](DollLevel& d) { d.rats->RatStartNow(); });
  peers.Run(3.5f);
  for (auto& d : peers.dolls) EXPECT_EQ(d->icons->GetRatCount(), 3);
  peers.On(1, [](DollLevel& d) { d.rats->KillRat(9); });  // no such rat
  peers.Run(0.3f);
  for (auto& d : peers.dolls) EXPECT_EQ(d->icons->GetRatCount(), 3);
  // Rats 1 and 3 are killed from peer 1 and rat 2 from peer 0, so the kills have to travel both
  // ways.
  for (int n = 1; n <= 3; ++n) peers.On(n % 2, [n](DollLevel& d) { d.rats->KillRat(n); });
  peers.Run(0.3f);
  for (auto& d : peers.dolls) {
    EXPECT_EQ(d->icons->GetRatCount(), 0);
    for (const Ref<Rat>& r : d->rats->rats) {
      EXPECT_TRUE(r->dead);
      EXPECT_FALSE(r->myAgent->enabled());
      EXPECT_EQ(r->ratAnimation->currentState(), "death");
    }
  }
  // A dead rat takes no more orders.
  peers.On(0, [](DollLevel& d) { d.rats->StartWalkingRat(1, 2); });
  peers.Run(0.3f);
  // The order went to number 2, which is rats[1], and is judged on the peer that did not send it.
  EXPECT_EQ(peers.Doll(1).rats->rats[1]->walk.speed, 0);
}

TEST(Rats, OfTwoRatsWithOneNumberBothWalkButOnlyTheFirstDies) {
  DollPeers peers({"Ann"});
  DollLevel& d = peers.Doll(0);
  // The second rat now shares number 1. The walking order reaches both rats with that number,
  // while the kill stops at the first match in the list.
  d.rats->rats[1]->ratNumber = 1;
  peers.On(0, [](DollLevel& dl) { dl.rats->StartWalkingRat(0, 1); });
  peers.Run(0.1f);
  EXPECT_EQ(d.rats->rats[0]->walk.speed, d.rats->rats[0]->walk.walkSpeed);
  EXPECT_EQ(d.rats->rats[1]->walk.speed, d.rats->rats[1]->walk.walkSpeed);
  peers.On(0, [](DollLevel& dl) { dl.rats->KillRat(1); });
  peers.Run(0.4f);
  EXPECT_TRUE(d.rats->rats[0]->dead);
  EXPECT_FALSE(d.rats->rats[1]->dead);
}

TEST(Tricycle, TwoPlayersSeenInOneFrameSoundTwoHornsAndOnlyTheHostCallsTheDollThenItIsDeafForAMinute) {
  DollPeers peers({"Ann", "Bob"});
  Heard hostHorn(*peers.worlds[0], "tricycleBellHorn");
  Heard guestHorn(*peers.worlds[1], "tricycleBellHorn");
  // Both players stand ahead of the tricycle at (8, 0, 0), 0.4 to either side of its line, so one
  // look finds them both.
  peers.AddPlayers({{"Ann", {7.6f, 0, 4}}, {"Bob", {8.4f, 0, 5}}});
  Received calls(peers, 1);
  peers.Run(0.5f);
  EXPECT_EQ(hostHorn.count, 2);
  EXPECT_EQ(guestHorn.count, 2);
  // The two calls on peer 1 match the two players seen, one call for each horn.
  EXPECT_EQ(calls.Count("CallDollTricylePositionRPC"), 2);
  // This ends at 59.5 s with the players still in view, and the next run at 60.5 s. The silence
  // between them is therefore the pause and not a lack of anyone to see.
  peers.Run(59);
  EXPECT_EQ(hostHorn.count, 2);
  peers.Run(1);
  EXPECT_GT(hostHorn.count, 2);
}

TEST(Tricycle, RidesBetweenItsPointsWithTheWheelsTurningAndStandsStillBetweenThem) {
  DollPeers peers({"Ann"});
  Tricycle& t = *peers.Doll(0).tricycle;
  peers.On(0, [](DollLevel& d) { d.tricycle->TricyleStartNow(); });
  // The first ride starts about 4 s after the order: at 3.9 s it still stands and at 4.2 s it
  // moves.
  peers.Run(3.9f);
  EXPECT_EQ(t.walk.speed, 0);
  peers.Run(0.3f);
  EXPECT_EQ(t.walk.speed, t.walk.walkSpeed);
  EXPECT_TRUE(t.frontWheel->enabled());
  EXPECT_TRUE(t.bicycleloop->enabled());
  // The wheel's turn is compared over 0.2 s, since an enabled component alone would not prove that
  // it moves.
  const Quat before = t.frontWheel->transform().localRotation();
  peers.Run(0.2f);
  EXPECT_FALSE(t.frontWheel->transform().localRotation() == before);
  // The speed is checked along with the state, so the wheel and the loop are judged once the ride
  // has really stopped.
  ASSERT_TRUE(peers.RunUntil([&] { return t.ratEnum() == TricyleEnum::Waiting && t.walk.speed == 0; }, 20));
  EXPECT_FALSE(t.frontWheel->enabled());
  EXPECT_FALSE(t.bicycleloop->enabled());
  // A new ride must begin within 3.5 s, which shows that the stop was a pause and not the end.
  ASSERT_TRUE(peers.RunUntil([&] { return t.walk.speed != 0; }, 3.5f));
}

}  // namespace
}  // namespace hb::test
