// Granny on one to three peers with 60 to 100 ms between them: release, patrol, chase, give-up,
// blindness, the strike and the axe.
#include <cmath>

#include "enemy_scene.h"
#include "engine/audio/AudioEvents.h"
#include "game/enemies/GrannyBody.h"

namespace hb::test {
namespace {

// Trigger runs inside peer `from`'s world scope, so the release starts on that peer and has to
// travel to the others. Callers run some frames afterwards before they look at another peer's
// copy.
void Release(EnemyPeers& peers, size_t from = 0) {
  World::Scope scope(*peers.worlds[from]);
  peers.Level(from).manager->Trigger();
}

// The first patrol move lands 5 s after release and, as on any peer, takes her off a chase; the
// chase tests leave it out.
void WithoutFirstMove(EnemyPeers& peers) {
  // Each peer's Granny holds her own pending Walk, so it is cancelled on all the levels. Call this
  // once the release has had time to arrive (the callers run 0.1 to 0.2 s first), because a Walk
  // queued later would not be cancelled.
  for (auto& l : peers.levels) l->granny->CancelInvoke("Walk");
}

// Steps the peers frame by frame for at most `limit` simulated seconds. A false result means the
// time ran out, so a test can also use it to show that something does not happen for a while.
template <typename F>
bool RunUntil(EnemyPeers& peers, F done, float limit) {
  // The condition is tested before each frame, so one that already holds costs no time.
  for (float t = 0; t < limit; t += EnemyPeers::kDt) {
    if (done()) return true;
    peers.Frame();
  }
  // Catches a condition that became true in the very last frame.
  return done();
}

TEST(Granny, ReleasedOnceEverywhereThenWalksOffAfterThreeSecondsAndSeesOnlyThen) {
  EnemyPeers peers({"Ann", "Bob"});
  Release(peers, 1);
  // No frame runs between the two calls, so both are under way at once, and the release must still
  // take effect once.
  Release(peers, 1);
  peers.Run(0.3f);
  for (size_t i = 0; i < 2; ++i) {
    EnemyLevel& l = peers.Level(i);
    EXPECT_TRUE(l.granny->gameObject().activeSelf());
    EXPECT_FALSE(l.manager->triggerisOn());
    EXPECT_TRUE(l.manager->lightObjs[0]->activeSelf());
    EXPECT_FALSE(l.granny->youcanseeplayer());
  }
  // Now 3.1 s after the release, just past the three seconds for which she is blind.
  peers.Run(2.8f);
  EXPECT_TRUE(peers.Level(1).granny->youcanseeplayer());
  EXPECT_EQ(peers.Level(0).granny->myAgent->speed(), 0);  // the 2 s pause before the first move
  // Now at 5.7 s: 3 s standing, 2 s pause, and time left over for the call to cross to the other
  // peer.
  peers.Run(2.6f);
  for (size_t i = 0; i < 2; ++i) {
    Granny& g = *peers.Level(i).granny;
    EXPECT_EQ(g.myEnum, GrannyEnum::Idle);
    // Either pace is accepted, but the next line demands that both peers have the same one.
    EXPECT_TRUE(g.myAgent->speed() == g.walkSpeed || g.myAgent->speed() == g.runSpeed);
    EXPECT_EQ(g.myAgent->speed(), peers.Level(0).granny->myAgent->speed());
  }
}

// Each leg is sampled when she starts Waiting, and the point she stands nearest to names the one
// visited. With two points, three legs must alternate: 0, 1, 0 or 1, 0, 1.
TEST(Granny, WithTwoPatrolPointsEveryArrivalPicksTheOtherOne) {
  EnemyPeers peers({"Ann"});
  EnemyLevel& l = peers.Level(0);
  Release(peers);
  std::vector<int> visited;
  for (int leg = 0; leg < 3; ++leg) {
    ASSERT_TRUE(RunUntil(peers, [&] { return l.granny->myEnum == GrannyEnum::Waiting; }, 40)) << leg;
    const Vec3 at = l.granny->transform().position();
    int nearest = Distance(at, l.points[0]->transform().position()) < Distance(at, l.points[1]->transform().position()) ? 0 : 1;
    visited.push_back(nearest);
    EXPECT_LT(Distance(at, l.points[nearest]->transform().position()), 0.8f);
    // She has to leave Waiting before the next leg, or the loop would find the same stop again and
    // record one arrival twice. Six seconds outlasts the longest pause tested below, 5.2 s.
    ASSERT_TRUE(RunUntil(peers, [&] { return l.granny->myEnum == GrannyEnum::Idle; }, 6));
  }
  EXPECT_NE(visited[0], visited[1]);
  EXPECT_NE(visited[1], visited[2]);
}

TEST(Granny, TheIdleVariantSetsThePauseBeforeTheNextMove) {
  struct Case {
    int idle;
    float pause;
  };
  // Variant 7 stands for a number without a pause of its own: she must move at once.
  for (Case c : {Case{0, 2.0f}, Case{1, 4.4f}, Case{2, 5.2f}, Case{7, 0.0f}}) {
    EnemyPeers peers({"Ann"});
    EnemyLevel& l = peers.Level(0);
    Release(peers);
    peers.Run(0.1f);
    World::Scope scope(l.world);
    // The Walk queued by the release would otherwise set her speed in the middle of the measured
    // pause.
    l.granny->CancelInvoke("Walk");
    l.manager->ChangeIdleCount(c.idle);
    l.manager->NewRandPos(1, 0, c.idle);
    EXPECT_EQ(l.granny->anim->GetInteger("idlecount"), c.idle);
    // The pause is bracketed by 0.1 s on either side: for variant 2 she still stands at 5.1 s and
    // walks at 5.3 s. With no pause no frame is run, so the speed must already be set when
    // NewRandPos returns.
    if (c.pause > 0) {
      peers.Run(c.pause - 0.1f);
      EXPECT_EQ(l.granny->myAgent->speed(), 0) << c.idle;
      peers.Run(0.2f);
    }
    EXPECT_EQ(l.granny->myAgent->speed(), l.granny->walkSpeed) << c.idle;
  }
}

// Peer 0 names Bob and peer 1 names Ann with no frame in between, so the two calls cross on the
// way. Cid's peer sends nothing and must still settle on the same target.
TEST(Granny, TwoFollowCallsInTheSameFrameEndWithOneTargetOnEveryPeer) {
  EnemyPeers peers({"Ann", "Bob", "Cid"});
  peers.AddPlayers({{"Ann", {-3, 0, -6}}, {"Bob", {3, 0, -6}}, {"Cid", {0, 0, -12}}});
  Release(peers);
  peers.Run(0.3f);
  for (size_t i = 0; i < 2; ++i) {
    World::Scope scope(*peers.worlds[i]);
    peers.Level(i).granny->FollowPlayer(i == 0 ? "Bob" : "Ann");
  }
  peers.Run(0.5f);
  GameObject* target0 = peers.Level(0).granny->targetPlayer();
  ASSERT_NE(target0, nullptr);
  // Either name may win, so peer 0's result serves as the reference and the test asks just for
  // agreement.
  const std::string name = target0->GetComponent<PlayerSetup>()->playerName;
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE(peers.Level(i).granny->targetPlayer(), nullptr);
    EXPECT_EQ(peers.Level(i).granny->targetPlayer()->GetComponent<PlayerSetup>()->playerName, name) << i;
    EXPECT_EQ(peers.Level(i).granny->myEnum, GrannyEnum::Follow);
  }
}

TEST(Granny, AFollowNamingNobodyStartsNoChase) {
  EnemyPeers peers({"Ann"});
  peers.AddPlayers({{"Ann", {0, 0, -8}}});
  Release(peers);
  peers.Run(0.1f);
  EnemyLevel& l = peers.Level(0);
  World::Scope scope(l.world);
  // The receiving method is called directly, as if a peer had sent a name that matches no player
  // here.
  l.manager->FollowPlayerRPC("Nobody");
  EXPECT_EQ(l.granny->targetPlayer(), nullptr);
  EXPECT_NE(l.granny->myEnum, GrannyEnum::Follow);
}

// She sees Bob, runs after him, and the strike lands on Bob alone, once, a second after the
// attack call; every peer plays the same attack variant.
TEST(Granny, TheStrikeHurtsOnlyTheVictimOnItsOwnPeer) {
  EnemyPeers peers({"Ann", "Bob"});
  // Both in view, Bob last in the list: he is the one chased; Ann stands right beside him.
  peers.AddPlayers({{"Ann", {0.8f, 0, -7.5f}}, {"Bob", {0, 0, -8}}});
  Release(peers);
  peers.Run(0.2f);
  WithoutFirstMove(peers);
  // Both copies are turned towards Bob's place, so that each has the players in front of her once
  // she can see.
  for (auto& l : peers.levels) l->Face({0, 0, -8});
  ASSERT_TRUE(RunUntil(peers, [&] { return peers.Level(0).granny->myEnum == GrannyEnum::Follow; }, 5));
  ASSERT_TRUE(RunUntil(peers, [&] { return !peers.Level(1).recorders[1]->damage.empty(); }, 15));
  // Leaves time for the strike to show on both peers, and for a repeated one to turn up in the
  // lists below.
  peers.Run(0.5f);
  int variant = peers.Level(0).granny->anim->GetInteger("attacknumber");
  for (size_t i = 0; i < 2; ++i) {
    EnemyLevel& l = peers.Level(i);
    // The whole list is compared, so exactly one hit of 50 passes; a strike dealt once by each
    // peer would leave two entries.
    EXPECT_EQ(l.recorders[1]->damage, std::vector<int>{50}) << i;
    EXPECT_TRUE(l.recorders[0]->damage.empty()) << i;
    EXPECT_EQ(l.granny->anim->GetInteger("attacknumber"), variant);
  }
}

TEST(Granny, AChaseThatNeverClosesEndsAfterFifteenSecondsAndSheIsBlindForTwenty) {
  EnemyPeers peers({"Ann"});
  peers.AddPlayers({{"Ann", {0, 0, 4}}});
  EnemyLevel& l = peers.Level(0);
  l.granny->runSpeed = 0;  // she never closes in
  // Standing still on patrol as well keeps Ann in the same view throughout, so a missing chase can
  // come only from the blindness.
  l.granny->walkSpeed = 0;
  Release(peers);
  peers.Run(0.1f);
  WithoutFirstMove(peers);
  peers.Run(2.9f);
  ASSERT_TRUE(RunUntil(peers, [&] { return l.granny->myEnum == GrannyEnum::Follow; }, 1.0f));
  peers.Run(14.5f);
  EXPECT_EQ(l.granny->myEnum, GrannyEnum::Follow);
  ASSERT_TRUE(RunUntil(peers, [&] { return l.granny->myEnum != GrannyEnum::Follow; }, 1.0f));
  EXPECT_TRUE(l.granny->hitDelayed);
  // Ann stays in full view: nothing for 20 s after the give-up, then she is seen again.
  EXPECT_FALSE(RunUntil(peers, [&] { return l.granny->myEnum == GrannyEnum::Follow; }, 19.8f));
  EXPECT_TRUE(RunUntil(peers, [&] { return l.granny->myEnum == GrannyEnum::Follow; }, 0.5f));
}

TEST(Granny, FiveAxeHitsKillHerOnEveryPeerAndAHitOnTheCorpseDoesNothing) {
  EnemyPeers peers({"Ann", "Bob"});
  Release(peers);
  peers.Run(0.2f);
  // Odd hits come from peer 1 and even ones from peer 0. Hit 3 leaves 100 - 60 = 40, hit 5 leaves
  // 0 and kills her, and hit 6 strikes the corpse, where health stays at 0 instead of falling to
  // -20.
  for (int hit = 1; hit <= 6; ++hit) {
    World::Scope scope(*peers.worlds[hit % 2]);
    peers.Level(hit % 2).manager->Die();
    peers.Run(0.3f);
    for (size_t i = 0; i < 2; ++i) {
      EnemyLevel& l = peers.Level(i);
      EXPECT_FLOAT_EQ(l.manager->Health, std::max(0, 100 - 20 * hit)) << hit;
      EXPECT_EQ(l.granny->die, hit >= 5) << hit;
    }
  }
  for (size_t i = 0; i < 2; ++i) {
    Granny& g = *peers.Level(i).granny;
    // The corpse trades the standing capsule for the lying one, and with the agent off nothing
    // steers it any more.
    EXPECT_FALSE(g.normalCapsule->enabled());
    EXPECT_TRUE(g.dieCapsule->enabled());
    EXPECT_EQ(g.myEnum, GrannyEnum::Waiting);
    EXPECT_FALSE(g.myAgent->enabled());
  }
}

// One step per period of her pace, at its volume; a dead Granny is silent.
TEST(Granny, FootstepsKeepThePaceOfHerSpeed) {
  struct Case {
    const char* pace;
    bool run, dead;
    int steps;  // in 4 s
    float volume;
  };
  for (Case c : {Case{"walking", false, false, 4, 0.1f}, Case{"running", true, false, 8, 0.07f},
                 Case{"dead", true, true, 0, 0}}) {
    EnemyPeers peers({"Ann"});
    EnemyLevel& l = peers.Level(0);
    std::vector<float> steps;
    l.world.audio().SetListener([&](const SoundEvent& e) {
      // rfind with position 0 is a prefix test, so any clip whose name begins with grannyStep
      // counts as a step.
      if (e.kind == SoundEvent::Kind::OneShot && e.clip.rfind("grannyStep", 0) == 0) steps.push_back(e.volume);
    });
    l.granny->gameObject().SetActive(true);
    peers.Run(0.1f);
    {
      World::Scope scope(l.world);
      // A pending Walk could change her speed while the steps are being counted.
      l.granny->CancelInvoke("Walk");
      l.granny->myEnum = GrannyEnum::Waiting;  // standing: her state logic leaves the speed alone
      // The dead case still gets the running speed on the next line, so the silence has to come
      // from her death and not from standing still.
      if (c.dead) l.granny->Die();
      l.granny->myAgent->SetSpeed(c.run ? l.granny->runSpeed : l.granny->walkSpeed);
    }
    peers.Run(4.0f);
    // The window may open in the middle of a period, hence one step of tolerance. The volumes are
    // checked as well: for the dead case 0 is expected, so an audible step fails.
    EXPECT_NEAR(static_cast<int>(steps.size()), c.steps, 1) << c.pace;
    for (float v : steps) EXPECT_FLOAT_EQ(v, c.volume) << c.pace;
  }
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

// Where an arm points from its shoulder: up (> 0) when raised to strike, down at rest.
float ArmHeight(const Ref<GameObject>& shoulder) { return (shoulder->transform().localRotation() * Vec3{0, -1, 0}).y; }

// Variant 0 raises the right arm, 1 the left and 2 both. Each case gets a fresh Granny, since it
// ends with her death.
TEST(GrannyFigure, HerBodyFollowsTheControllersStrikesAndFall) {
  struct Case {
    int variant;
    bool leftRaised, rightRaised;
  };
  for (Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, true}}) {
    EnemyPeers peers({"Ann"});
    EnemyLevel& l = peers.Level(0);
    l.granny->gameObject().SetActive(true);
    GrannyBody* body = l.granny->GetComponent<GrannyBody>();
    ASSERT_NE(body, nullptr);
    peers.Run(0.1f);
    EXPECT_LT(ArmHeight(body->rightShoulder), 0);
    {
      World::Scope scope(l.world);
      // The strike names nobody, because the test is about the pose and needs no victim.
      l.granny->AttackMethod(c.variant, "Nobody");
    }
    // Samples the middle of the strike. The next run brings the time to one and a half strike
    // lengths, when the arm must be down again.
    peers.Run(GrannyBody::kStrikeSeconds / 2);
    EXPECT_EQ(ArmHeight(body->leftShoulder) > 0.5f, c.leftRaised) << c.variant;
    EXPECT_EQ(ArmHeight(body->rightShoulder) > 0.5f, c.rightRaised) << c.variant;
    peers.Run(GrannyBody::kStrikeSeconds);
    EXPECT_LT(ArmHeight(body->rightShoulder), 0) << "the strike ends";
    {
      World::Scope scope(l.world);
      l.granny->Die();
    }
    peers.Run(1.0f);
    // Her up axis has y = 1 when she stands and about 0 when she lies flat.
    EXPECT_NEAR((body->figure->transform().rotation() * Vec3::Up()).y, 0, 0.05f) << "she lies on the floor";
  }
}

}  // namespace
}  // namespace hb::test
