// Waking a downed player across peers (hold-to-help on the rescuer's peer, the timer on the
// downed player's peer, every way it is cancelled), being carried off and dropped, and the
// hidden state.
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Widgets.h"
#include "game/health/PlayerCarrier.h"
#include "game/health/ScreenDamage.h"
#include "net/TransformReplicator.h"
#include "game/player/FirstPersonController.h"
#include "game/player/MovementInputData.h"
#include "health_fixture.h"

namespace hb::testing {
namespace {

// Ann (peer 0) is down; Bob (peer 1) points at her.
class Waking : public ::testing::Test {
 public:
  // Leaves Ann down on both peers with Bob's ray resting on her. The prompt check is fatal, so a
  // test body does not run from a wrong starting state.
  void SetUp() override {
    p.Damage(0, 100);
    p.peers.Run(0.6f);
    p.AimAtDowned(1, "Ann");
    p.peers.Run(0.1f);
    ASSERT_EQ(InteractionPeers::Ray(p.world(1)).shownPrompt(), "Hold the key to help");
  }
  PlayerRay& Bob() { return InteractionPeers::Ray(p.world(1)); }
  // Checks Ann's copy on both peers, since each keeps its own flags. In these tests realdie is the
  // opposite of die: it is false while she can still be helped and becomes true once she has been
  // woken.
  void ExpectDown(bool down) {
    for (size_t i = 0; i < 2; ++i) {
      PlayerRay& ann = p.Copy(i, "Ann");
      EXPECT_EQ(ann.die, down) << i;
      EXPECT_EQ(ann.realdie, !down) << i;
      EXPECT_EQ(ann.health, down ? 0 : 100) << i;
    }
  }
  HealthPeers p{2};
};

TEST_F(Waking, TenSecondsOfHoldingWakeThePlayerOnEveryPeerAndTheLateCancelChangesNothing) {
  p.Hold(1, "Interact");
  p.peers.Run(0.1f);
  EXPECT_TRUE(Bob().fpsCharacter->movementInputData->IsCrouching()) << "the rescuer kneels";
  EXPECT_TRUE(Bob().wakeUpPanel->activeSelf());
  EXPECT_TRUE(p.TimerOf(0, "Bob").wakingauto);
  p.peers.Run(5.0f);
  // The rescuer's bar has run for 0.1 + 5.0 s of the ten, hence 0.51. The timer on Ann's peer
  // starts only when the hold has reached it, so its bar is expected slightly behind.
  EXPECT_NEAR(Bob().wakeUpImage->fillAmount, 0.51f, 0.02f);
  EXPECT_NEAR(p.TimerOf(0, "Bob").wakeUpImageFake->fillAmount, 0.5f, 0.02f);
  ExpectDown(true);
  // Brings the hold to 10.1 s, just past the full ten seconds.
  p.peers.Run(5.0f);
  ExpectDown(false);
  EXPECT_FALSE(Bob().wakeUpPanel->activeSelf());
  EXPECT_FALSE(p.TimerOf(0, "Bob").wakingauto);
  EXPECT_FALSE(Bob().fpsCharacter->movementInputData->IsCrouching()) << "the rescuer stands up";
  EXPECT_FALSE(p.Copy(0, "Ann").fpsCharacter->movementInputData->IsCrouching()) << "the woken player gets up";
  EXPECT_FALSE(p.Copy(0, "Ann").freeze);
  EXPECT_EQ(p.Copy(0, "Ann").screenDamage->CurrentHealth(), 100);
  EXPECT_FALSE(HealthPeers::Outlined(p.Copy(1, "Ann")));
  EXPECT_EQ(p.Received(1, "WakingCompletedRPC"), 1);
  // The key is released only after the waking. The release still sends a cancel, which Ann's peer
  // receives, and it must not put her down again or undo her health.
  p.Let(1, "Interact");
  p.peers.Run(0.3f);
  EXPECT_EQ(p.Received(0, "WakingCanceledRPC"), 1);
  ExpectDown(false);
  EXPECT_EQ(Bob().shownPrompt(), "") << "a woken player cannot be helped again";
}

TEST_F(Waking, ReleasingAfterSixSecondsResetsBothBarsAndANewPressStartsFromZero) {
  p.Hold(1, "Interact");
  p.peers.Run(6.0f);
  p.Let(1, "Interact");
  p.peers.Run(0.1f);
  EXPECT_EQ(Bob().wakeUpImage->fillAmount, 0);
  EXPECT_FALSE(Bob().wakeUpPanel->activeSelf());
  EXPECT_FALSE(p.TimerOf(0, "Bob").wakingauto);
  // The timer itself must go back to zero, not just the bar, or the next hold would finish early.
  EXPECT_EQ(p.TimerOf(0, "Bob").fakeTimer, 0);
  p.Hold(1, "Interact");
  p.peers.Run(6.0f);
  // Both holds together make 12 s. If the first six seconds still counted, Ann would be up by now.
  ExpectDown(true);
  // The timer counts ten units a second, so 6 s gives about 60. The tolerance of 1.5 covers 0.15 s
  // of travel and frame steps.
  EXPECT_NEAR(p.TimerOf(0, "Bob").fakeTimer, 60, 1.5);
  // The second hold alone now lasts 10.5 s, which is enough to wake her.
  p.peers.Run(4.5f);
  ExpectDown(false);
}

TEST_F(Waking, TurningAwayOrFreezingWhileHoldingCancelsAtOnce) {
  struct Case {
    const char* name;
    std::function<void(Waking&)> interrupt;
  };
  // The downed case has to stay last. The loop restores Bob's aim and clears his freeze before
  // each case, but it does not revive him.
  const Case cases[] = {
      {"turning away", [](Waking& t) { t.p.AimAtDowned(1, "Ann", {0, 1, 0}); }},
      {"frozen", [](Waking& t) { t.Bob().freeze = true; }},
      {"downed", [](Waking& t) { t.p.Damage(1, 100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.AimAtDowned(1, "Ann");
    Bob().freeze = false;
    p.Hold(1, "Interact");
    // Six seconds in, so a timer that survived the interruption would complete during the 5 s run
    // further down, at 11.2 s in total.
    p.peers.Run(6.0f);
    c.interrupt(*this);
    p.peers.Run(0.2f);
    // The key is still held here. The cancel has to come from the interruption itself, not from a
    // release.
    EXPECT_FALSE(p.TimerOf(0, "Bob").wakingauto);
    EXPECT_EQ(p.TimerOf(0, "Bob").wakeUpImageFake->fillAmount, 0);
    EXPECT_FALSE(Bob().wakeUpPanel->activeSelf());
    EXPECT_EQ(Bob().helperProgress(), 0);
    EXPECT_EQ(Bob().helpedPlayer(), "");
    p.peers.Run(5.0f);
    EXPECT_TRUE(p.Copy(0, "Ann").die) << "no waking after a cancel";
    // Releasing at the end of the round makes the next Hold a new press.
    p.Let(1, "Interact");
    p.peers.Run(0.1f);
  }
}

// Two timers run on the downed player's peer. Started together they complete together and the
// woken steps run twice; started a second apart, the first waking closes the second rescuer's
// prompt, whose cancel stops the second timer.
TEST(WakingTwoRescuers, TwoTimersRunOnTheDownedPeerAndTheFirstWakingEndsTheOther) {
  // The delay before the second rescuer presses, and how many completed wakings Bob's peer should
  // receive.
  struct Case {
    float secondAfter;
    int completions;
  };
  for (Case c : {Case{0, 2}, Case{1, 1}}) {
    SCOPED_TRACE(c.secondAfter);
    HealthPeers p(3);
    p.Damage(0, 100);
    p.peers.Run(0.6f);
    p.AimAtDowned(1, "Ann", {0, -1, 0});
    p.AimAtDowned(2, "Ann", {1, 0, 0});
    p.Hold(1, "Interact");
    if (c.secondAfter > 0) p.peers.Run(c.secondAfter);
    p.Hold(2, "Interact");
    p.peers.Run(0.5f);
    EXPECT_TRUE(p.TimerOf(0, "Bob").wakingauto);
    EXPECT_TRUE(p.TimerOf(0, "Cid").wakingauto);
    // With the half second before it, this makes 11.5 s after the second press, over the ten a
    // timer needs. A second completion would therefore show up in the count.
    p.peers.Run(11.0f);  // past where an uncancelled second timer would complete
    EXPECT_EQ(p.Received(1, "WakingCompletedRPC"), c.completions);
    // Running the woken steps twice must leave the same state as running them once.
    for (size_t i = 0; i < 3; ++i) {
      PlayerRay& ann = p.Copy(i, "Ann");
      EXPECT_FALSE(ann.die) << i;
      EXPECT_TRUE(ann.realdie) << i;
      EXPECT_EQ(ann.health, 100) << i;
    }
    EXPECT_FALSE(p.TimerOf(0, "Bob").wakingauto);
    EXPECT_FALSE(p.TimerOf(0, "Cid").wakingauto);
  }
}

TEST(Carrying, TheOwnerAnnouncesTheCarryAndTheDropAndEveryPeerHangsThePlayerFromTheHand) {
  HealthPeers p(2);
  std::vector<PlayerCarrier*> carriers;
  // Each peer needs its own clown with the same hierarchy, because the carry is applied locally in
  // each world. With the clown unrotated at (5, 0, 5), the hand is at (5.4, 1.5, 5) and the
  // carrying point at (5.4, 1, 5.3).
  for (size_t i = 0; i < 2; ++i) {
    World& w = p.world(i);
    GameObject* clown = w.CreateObject("clown");
    clown->transform().SetPosition({5, 0, 5});
    auto* c = clown->AddComponent<PlayerCarrier>();
    c->clownCamera = w.CreateObject("clownCamera", &clown->transform());
    // Starts off, so that finding it on later proves the carry switched it.
    c->clownCamera->SetActive(false);
    c->leftHand = w.CreateObject("leftHand", &clown->transform());
    c->leftHand->transform().SetLocalPosition({0.4f, 1.5f, 0});
    c->playerCarriyingPos = w.CreateObject("carryPos", &c->leftHand->transform());
    c->playerCarriyingPos->transform().SetLocalPosition({0, -0.5f, 0.3f});
    carriers.push_back(c);
  }
  {
    World::Scope scope(p.world(1));
    p.Copy(1, "Ann").Carried();  // not Ann's peer: nothing
  }
  p.peers.Run(0.2f);
  EXPECT_EQ(p.Received(0, "CarriedRPC"), 0);
  EXPECT_FALSE(p.Copy(0, "Ann").jail);
  {
    World::Scope scope(p.world(0));
    // The same call on Ann's own peer is the one that counts, and both peers then apply it.
    p.Copy(0, "Ann").Carried();
  }
  p.peers.Run(0.2f);
  for (size_t i = 0; i < 2; ++i) {
    PlayerRay& ann = p.Copy(i, "Ann");
    SCOPED_TRACE(i);
    EXPECT_TRUE(ann.jail);
    EXPECT_TRUE(ann.freeze);
    // The parent is the hand, while the position comes from the carrying point below it, so Ann
    // follows the hand at that offset.
    EXPECT_EQ(ann.transform().parent(), &carriers[i]->leftHand->transform());
    Vec3 at = ann.transform().position(), want = carriers[i]->playerCarriyingPos->transform().position();
    EXPECT_LT((at - want).Magnitude(), 1e-3f);
    EXPECT_FALSE(ann.normalCapsule->enabled());
    // Replicated positions would otherwise compete with the parent for where Ann is.
    EXPECT_FALSE(ann.transformSync->enabled());
  }
  // Only the carried player's own peer swaps its view to the clown's camera. Bob's peer hangs Ann
  // from the hand and leaves its cameras alone.
  EXPECT_TRUE(carriers[0]->clownCamera->activeSelf());
  EXPECT_FALSE(p.Copy(0, "Ann").playerCamera->activeSelf());
  EXPECT_FALSE(carriers[1]->clownCamera->activeSelf());
  p.Damage(0, 50);  // an enemy cannot hurt a jailed player
  {
    World::Scope scope(p.world(0));
    p.Copy(0, "Ann").DropPlayer();
  }
  p.peers.Run(0.2f);
  for (size_t i = 0; i < 2; ++i) {
    PlayerRay& ann = p.Copy(i, "Ann");
    SCOPED_TRACE(i);
    EXPECT_EQ(ann.transform().parent(), nullptr);
    EXPECT_FALSE(ann.freeze);
    EXPECT_TRUE(ann.jail) << "in the cage until it opens";
    EXPECT_TRUE(ann.normalCapsule->enabled());
    EXPECT_TRUE(ann.transformSync->enabled());
    // Shows that the 50 damage dealt while jailed was dropped. The 0.2 s since then is far too
    // short for healing to hide it.
    EXPECT_EQ(ann.health, 100);
  }
  EXPECT_TRUE(p.Copy(0, "Ann").playerCamera->activeSelf());
  EXPECT_FALSE(carriers[0]->clownCamera->activeSelf());
}

TEST(Hiding, AChangeIsAnnouncedOncePerPeerWhateverHowOftenItIsReported) {
  HealthPeers p(2);
  // Both peers report the same state in five frames running, ten reports in all, yet each peer may
  // receive just one call.
  for (int step = 0; step < 5; ++step) {
    for (size_t i = 0; i < 2; ++i) {
      World::Scope scope(p.world(i));
      p.Copy(i, "Ann").ChangePlayerHideSituation(true);
    }
    p.peers.Run(0.02f);
  }
  p.peers.Run(0.2f);
  EXPECT_EQ(p.Received(0, "ChangeHideSituationRPC"), 1);
  EXPECT_EQ(p.Received(1, "ChangeHideSituationRPC"), 1);
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(p.Copy(i, "Ann").hide);
  // Looked up through the local player, so this is the icon on Ann's own screen.
  EXPECT_TRUE(InteractionPeers::Ray(p.world(0)).hideIcon->activeSelf());
  {
    // The change back is reported by Bob's peer alone, on its copy of Ann, and still has to reveal
    // her on both.
    World::Scope scope(p.world(1));
    p.Copy(1, "Ann").ChangePlayerHideSituation(false);
  }
  p.peers.Run(0.2f);
  for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(p.Copy(i, "Ann").hide);
  // One call for hiding and one for coming out.
  EXPECT_EQ(p.Received(0, "ChangeHideSituationRPC"), 2);
}

}  // namespace
}  // namespace hb::testing
