// What team-mates see of a downed player: the body lying where it fell, standing again when woken,
// and after a second death the fallen body left behind while a small doll walks on.
#include <gtest/gtest.h>

#include "content/characters/FigurePose.h"
#include "engine/animation/Animator.h"
#include "engine/render/Render.h"
#include "game/player/FirstPersonController.h"
#include "health_fixture.h"
#include "net/AnimatorReplicator.h"

namespace hb::testing {
namespace {

using content::FigurePose;

// The shown third-person body of a peer's copy of a player.
GameObject& Body(PlayerRay& copy) { return copy.playerSetup->characterCustomize->gameObject(); }

float Lying(PlayerRay& copy) { return Body(copy).GetComponent<FigurePose>()->lying(); }

TEST(HealthBodies, ADownedBodyLiesAlongItsLyingCapsuleAndStandsWhenWoken) {
  HealthPeers p(2);
  p.Damage(0, 100);
  p.peers.Run(1.0f);
  PlayerRay& ann = p.Copy(1, "Ann");
  EXPECT_FLOAT_EQ(Lying(ann), 1);
  Transform& body = Body(ann).transform();
  const Vec3 up = body.rotation() * Vec3::Up();
  EXPECT_NEAR(up.y, 0, 1e-3) << "flat on the floor";
  EXPECT_NEAR(std::abs(up.z), 1, 1e-3) << "head and feet along the lying capsule";
  const Vec3 hips = body.TransformPoint(Vec3{0, Body(ann).GetComponent<FigurePose>()->hipHeight, 0});
  EXPECT_NEAR(hips.y - ann.transform().position().y, 0.15f, 0.02f);
  {
    World::Scope scope(p.world(0));
    InteractionPeers::Ray(p.world(0)).WakingCompleted("Ann");
  }
  p.peers.Run(1.0f);
  EXPECT_FLOAT_EQ(Lying(ann), 0);
  EXPECT_NEAR((body.rotation() * Vec3::Up()).y, 1, 1e-4) << "standing again";
  EXPECT_NEAR(body.localPosition().y, 0, 1e-4);
}

TEST(HealthBodies, AfterASecondDeathTheBodyStaysBehindAndTheDollCarriesTheAnimation) {
  HealthPeers p(2);
  p.Damage(0, 100);
  p.peers.Run(0.6f);
  {
    World::Scope scope(p.world(0));
    InteractionPeers::Ray(p.world(0)).WakingCompleted("Ann");
  }
  p.peers.Run(0.5f);
  GameObject& fallen = Body(p.Copy(1, "Ann"));
  p.Damage(0, 100);
  p.peers.Run(2.0f);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    PlayerRay& ann = p.Copy(i, "Ann");
    ASSERT_TRUE(ann.dollConverted());
    GameObject* doll = ann.myDolls.get();
    ASSERT_TRUE(doll && doll->activeInHierarchy());
    auto* dollAnim = doll->GetComponent<Animator>();
    EXPECT_EQ(ann.fpsCharacter->tpsAnim.get(), dollAnim);
    EXPECT_EQ(ann.GetComponent<net::AnimatorReplicator>()->animator.get(), dollAnim)
        << "the replication feeds the doll, not the body left behind";
    int drawn = 0;
    for (auto* mr : doll->GetComponentsInChildren<MeshRenderer>(true)) drawn += mr->enabled() ? 1 : 0;
    if (i == 0) EXPECT_EQ(drawn, 0) << "the owner's camera is inside the doll";
    else EXPECT_GT(drawn, 0);
  }
  // The doll walks away; the fallen body does not follow.
  const Vec3 lyingAt = fallen.transform().position();
  PlayerRay& remote = p.Copy(1, "Ann");
  EXPECT_EQ(fallen.transform().parent(), nullptr);
  remote.transform().SetPosition(remote.transform().position() + Vec3{3, 0, 0});
  p.peers.Run(0.1f);
  EXPECT_NEAR((fallen.transform().position() - lyingAt).Magnitude(), 0, 1e-4);
  EXPECT_FLOAT_EQ(fallen.GetComponent<FigurePose>()->lying(), 1);
}

}  // namespace
}  // namespace hb::testing
