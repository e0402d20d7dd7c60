// Damage, death, the doll form, the evil doll's hit look, the health bar and the game over, on
// peers in the real garage and school.
#include <gtest/gtest.h>

#include "engine/audio/AudioEvents.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Widgets.h"
#include "game/health/ScreenDamage.h"
#include "game/player/CameraController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/MovementInputData.h"
#include "health_fixture.h"

namespace hb::testing {
namespace {

// Each case starts with fresh peers at 100 health. Jail blocks a hit of 50 from an enemy, while a
// weapon's hit of 20 still brings a jailed player to 80.
TEST(HealthDamage, HitsAreAppliedOnEveryPeerWithJailOnlyStoppingEnemies) {
  struct Case {
    const char* name;
    bool jailed;
    std::vector<std::pair<int, bool>> hits;  // amount, shot by a player's weapon
    float health;
    bool down;
  };
  const Case cases[] = {
      {"one enemy hit", false, {{50, false}}, 50, false},
      {"50 then a 50 hit", false, {{50, false}, {50, false}}, 0, true},
      {"overkill stays at 0", false, {{50, false}, {40, false}, {50, false}}, 0, true},
      {"jailed, enemy", true, {{50, false}}, 100, false},
      {"jailed, revolver", true, {{20, true}}, 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HealthPeers p(2);
    int pains = 0;
    // The listener sits on the peer that does not own Ann, so a pain sound there shows that the
    // hit crossed over.
    p.world(1).audio().SetListener([&](const SoundEvent& e) {
      if (e.kind == SoundEvent::Kind::OneShot && e.clip.rfind("pain", 0) == 0) ++pains;
    });
    // The flag is set on both copies, since each peer applies the hit to its own.
    for (size_t i = 0; i < 2; ++i) p.Copy(i, "Ann").jail = c.jailed;
    // The hits follow one another with no frame between them. In the overkill case health goes 50,
    // 10, 0 and not to -40.
    for (auto [amount, shot] : c.hits) p.Damage(0, amount, shot);
    p.peers.Run(0.2f);
    for (size_t i = 0; i < 2; ++i) {
      PlayerRay& ann = p.Copy(i, "Ann");
      EXPECT_EQ(ann.health, c.health) << i;
      EXPECT_EQ(ann.die, c.down) << i;
      // A first death sets `die` alone; `realdie` comes up once she has been woken, as the doll
      // test shows.
      EXPECT_FALSE(ann.realdie) << i;
    }
    EXPECT_EQ(pains, static_cast<int>(c.hits.size())) << "every hit is heard, even one that changes nothing";
  }
}

// Half of 7 is 3.5 and costs 3 points; half of 1 is 0.5 and costs nothing, so health stays at 100.
TEST(HealthDamage, AnOfflineRoomHalvesEveryHitTruncatingTowardZero) {
  const std::pair<int, float> cases[] = {{50, 25}, {40, 20}, {20, 10}, {10, 5}, {7, 3}, {1, 0}};
  for (auto [amount, lost] : cases) {
    SCOPED_TRACE(amount);
    GaragePeers peers;
    World& w = peers.Add({"Solo"});
    peers.IntoGarageOffline();
    PlayerRay& solo = InteractionPeers::Ray(w);
    {
      World::Scope scope(w);
      // The hit of 20 is passed as a weapon's shot, so the halving is checked for both kinds of
      // damage.
      solo.Damage(amount, amount == 20);
    }
    EXPECT_EQ(solo.health, 100 - lost);
  }
}

TEST(HealthDamage, DeathFreezesAfterHalfASecondCrouchesTheOwnerAndOutlinesTheOthersCopy) {
  HealthPeers p(2);
  p.Damage(0, 50);
  p.peers.Run(0.1f);
  p.Damage(0, 50);
  // Long enough for the death to reach the other peer, yet short of the 0.5 s after which the
  // freeze sets in. The later run of 0.5 s brings the time to 0.6 s.
  p.peers.Run(0.1f);
  PlayerRay& own = p.Copy(0, "Ann");
  PlayerRay& copy = p.Copy(1, "Ann");
  for (PlayerRay* r : {&own, &copy}) {
    EXPECT_TRUE(r->die);
    EXPECT_FALSE(r->freeze) << "frozen only 0.5 s after the death";
    EXPECT_TRUE(r->deadCapsule->enabled());
    EXPECT_FALSE(r->normalCapsule->enabled());
    EXPECT_FALSE(r->dollCapsule->enabled());
  }
  // The outline is for the others to find the body by; the owner's own model has none.
  EXPECT_TRUE(HealthPeers::Outlined(copy));
  EXPECT_FALSE(HealthPeers::Outlined(own));
  p.peers.Run(0.5f);
  EXPECT_TRUE(own.freeze);
  EXPECT_TRUE(copy.freeze);
  EXPECT_TRUE(own.fpsCharacter->movementInputData->IsCrouching());
  EXPECT_EQ(own.screenDamage->CurrentHealth(), 0);
  EXPECT_TRUE(own.helpPanel->activeSelf());
}

TEST(HealthDamage, AWokenPlayerKilledAgainBecomesTheSlowDollOneSecondLater) {
  HealthPeers p(2);
  p.Damage(0, 100);
  p.peers.Run(0.6f);
  {
    World::Scope scope(p.world(0));
    InteractionPeers::Ray(p.world(0)).WakingCompleted("Ann");
  }
  p.peers.Run(0.5f);
  // Read before the second death, because the conversion changes these settings in place.
  float walk = p.Copy(0, "Ann").fpsCharacter->settings.walkSpeed;
  float run = p.Copy(0, "Ann").fpsCharacter->settings.runSpeed;
  float jump = p.Copy(0, "Ann").fpsCharacter->settings.jumpSpeed;
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(p.Copy(i, "Ann").die);
    // Waking restores the health and clears `die`, but `realdie` remembers the first death, and
    // the next one then leads to the doll.
    EXPECT_TRUE(p.Copy(i, "Ann").realdie);
    EXPECT_EQ(p.Copy(i, "Ann").health, 100);
    EXPECT_FALSE(HealthPeers::Outlined(p.Copy(i, "Ann")));
  }
  p.Damage(0, 100);
  p.peers.Run(0.5f);
  EXPECT_FALSE(HealthPeers::Outlined(p.Copy(1, "Ann"))) << "a second death shows no outline";
  EXPECT_FALSE(p.Copy(0, "Ann").dollConverted()) << "the doll comes 1 s later";
  // Now 1.2 s after the second death; at 0.5 s the conversion had not yet happened.
  p.peers.Run(0.7f);
  for (size_t i = 0; i < 2; ++i) {
    PlayerRay& ann = p.Copy(i, "Ann");
    SCOPED_TRACE(i);
    EXPECT_TRUE(ann.dollConverted());
    EXPECT_TRUE(ann.die);
    EXPECT_FALSE(ann.freeze) << "a doll walks";
    EXPECT_TRUE(ann.dollCapsule->enabled());
    EXPECT_FALSE(ann.deadCapsule->enabled());
    EXPECT_FALSE(ann.normalCapsule->enabled());
    Vec3 cam = ann.myCamPivot->transform().localPosition();
    EXPECT_NEAR(cam.x, 0, 1e-4);
    EXPECT_NEAR(cam.y, 0.6931f, 1e-4);
    EXPECT_NEAR(cam.z, 0.1728f, 1e-4);
    EXPECT_TRUE(ann.fpsCharacter->dollActive);
  }
  FirstPersonController& f = *p.Copy(0, "Ann").fpsCharacter;
  EXPECT_FLOAT_EQ(f.settings.walkSpeed, walk * 0.5f);
  EXPECT_FLOAT_EQ(f.settings.runSpeed, run * 0.5f);
  EXPECT_FLOAT_EQ(f.settings.jumpSpeed, jump * 0.75f);
  EXPECT_FLOAT_EQ(f.m_crouchCamHeight, -0.4f);
  EXPECT_FALSE(p.Copy(0, "Ann").helpPanel->activeSelf()) << "a doll is not waiting for help";
  // More damage to the doll changes nothing more: the conversion happens once.
  p.Damage(0, 50);
  // Longer than the 1 s before a conversion, so a second one would show here as a quarter of the
  // walking speed.
  p.peers.Run(1.5f);
  EXPECT_FLOAT_EQ(f.settings.walkSpeed, walk * 0.5f);
}

// The limit is strict: 31 turns the look and 30 does not. At 30 nothing starts, so the rest of the
// timeline is skipped.
TEST(HealthDamage, TheEvilDollsStrikeTurnsTheLookAboveThirtyHealthOnly) {
  struct Case {
    float health;
    bool look;
  };
  for (Case c : {Case{100, true}, Case{31, true}, Case{30, false}}) {
    SCOPED_TRACE(c.health);
    HealthPeers p(1);
    World& w = p.world(0);
    PlayerRay& ray = InteractionPeers::Ray(w);
    GameObject* head = w.CreateObject("doll head");
    // The head is put 3 m along x at the height of the camera pivot, so a completed turn gives a
    // forward vector with x close to 1.
    head->transform().SetPosition(ray.myCamPivot->transform().position() + Vec3{3, 0, 0});
    ray.evilDollHead = head;
    ray.health = c.health;
    {
      World::Scope scope(w);
      ray.DollIsHitYou();
    }
    EXPECT_EQ(ray.hitLook, c.look);
    EXPECT_EQ(ray.freeze, c.look);
    if (!c.look) continue;
    EXPECT_FALSE(ray.camController->enabled());
    // The look is still held at 1 s, has changed to the way back by 1.3 s, and by 2 s movement and
    // camera control are returned.
    p.peers.Run(1.0f);
    Vec3 looking = ray.myCamPivot->transform().forward();
    EXPECT_GT(looking.x, 0.9f) << "turned to the doll's head";
    p.peers.Run(0.3f);
    EXPECT_FALSE(ray.hitLook);
    EXPECT_TRUE(ray.backLook);
    p.peers.Run(0.7f);
    EXPECT_FALSE(ray.backLook);
    EXPECT_FALSE(ray.freeze);
    EXPECT_TRUE(ray.camController->enabled());
  }
}

TEST(HealthDamage, TheHealthBarCountsDownAtAHundredASecondAndEasesTheFill) {
  HealthPeers p(1);
  PlayerRay& ray = InteractionPeers::Ray(p.world(0));
  p.Damage(0, 40);
  p.peers.Run(0.02f);
  float fill = ray.healthBarImage->fillAmount;
  // The fill closes 1.5 times the frame time of its remaining gap: 0.4 * 0.02 * 1.5 = 0.012, which
  // leaves 0.988. The number falls in a straight line instead, 100 * 0.02 = 2 points a frame.
  EXPECT_NEAR(fill, 1 - 0.4f * 0.02f * 1.5f, 1e-3);
  EXPECT_NEAR(ray.shownHealth(), 98, 0.01);
  for (int frame = 0; frame < 10; ++frame) p.peers.Run(0.02f);
  EXPECT_NEAR(ray.shownHealth(), 78, 0.01) << "two points a frame of 0.02 s";
  // At this rate 0.4 s would take off 40 more points and reach 38, so the count must stop at the
  // real health of 60. The fill slows as it nears 0.6 and is still above it.
  p.peers.Run(0.4f);
  EXPECT_EQ(ray.shownHealth(), 60);
  EXPECT_EQ(ray.healthBarTxt->text, "60");
  EXPECT_GT(ray.healthBarImage->fillAmount, 0.6f);
  p.peers.Run(4.0f);
  EXPECT_NEAR(ray.healthBarImage->fillAmount, 0.6f, 0.01);
}

TEST(HealthGameOver, EveryoneDownInTheSchoolShowsThePanelAndTheHostLoadsTheGarageThreeSecondsLater) {
  HealthPeers p(2);
  p.IntoSchool();
  ASSERT_EQ(p.world(1).scenes().activeName(), "SchoolSun");
  p.Damage(0, 100);
  p.peers.Run(0.5f);
  EXPECT_EQ(p.Received(1, "loadgaragesceneRPC"), 0) << "one player is still up";
  p.Damage(1, 100);
  p.peers.Run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(InteractionPeers::Ray(p.world(i)).gameOverPanel->activeSelf()) << i;
    // The fixture counts incoming calls and not sent ones, so each peer shows one.
    EXPECT_EQ(p.Received(i, "loadgaragesceneRPC"), 1) << "the other peer's call";
  }
  // Two seconds after the last death the school must still be loaded; the next run goes to five,
  // which leaves time for the load itself.
  p.peers.Run(1.5f);
  EXPECT_EQ(p.world(0).scenes().activeName(), "SchoolSun") << "not before 3 s";
  p.peers.Run(3.0f);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(p.world(i).scenes().activeName(), "Garage") << i;
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(InteractionPeers::Ray(p.world(i)).health, 100) << "a new scene starts from the template";
    EXPECT_FALSE(InteractionPeers::Ray(p.world(i)).die);
  }
}

// Both players are down as in the school test, and 4 s is longer than the 3 s wait there, so a
// game over would have shown itself by now.
TEST(HealthGameOver, InTheGarageADownedPlayerJustWaits) {
  HealthPeers p(2);
  p.Damage(0, 100);
  p.Damage(1, 100);
  p.peers.Run(4.0f);
  EXPECT_EQ(p.Received(0, "loadgaragesceneRPC"), 0);
  EXPECT_FALSE(InteractionPeers::Ray(p.world(0)).gameOverPanel->activeSelf());
}

}  // namespace
}  // namespace hb::testing
