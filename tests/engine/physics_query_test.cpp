// Ray casts, line tests and sphere casts: reach, masks, triggers, disabled and inactive colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "physics_fixture.h"

namespace hb {
namespace {

class PhysicsQuery : public ::testing::Test, public test::PhysicsWorldFixture {};

TEST_F(PhysicsQuery, RayReachesBoxOnlyWithinMaxDistance) {
  struct Case {
    float faceDistance;
    bool hit;
  };
  for (Case c : {Case{1.9f, true}, Case{2.5f, false}, Case{1.99f, true}, Case{2.01f, false}}) {
    GameObject* box = Box("box", {0, 0, c.faceDistance + 0.5f}, {1, 1, 1});
    RaycastHit hit;
    bool got = physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 2.0f);
    EXPECT_EQ(got, c.hit) << "face at " << c.faceDistance;
    if (got) {
      EXPECT_NEAR(hit.distance, c.faceDistance, 1e-4f);
      EXPECT_NEAR(hit.point.z, c.faceDistance, 1e-4f);
      EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
      EXPECT_EQ(hit.gameObject(), box);
    }
    world.Destroy(box);
    Frame();
  }
}

TEST_F(PhysicsQuery, NearestOfSeveralHitsWinsAndRotatedScaledShapesAreExact) {
  GameObject* far = Box("far", {0, 0, 10}, {1, 1, 1});
  // A box turned 45 degrees about Y and scaled 2x: its corner points at the ray.
  GameObject* turned = Box("turned", {0, 0, 5}, {1, 1, 1}, {0, 45, 0});
  turned->transform().SetLocalScale({2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), turned);
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-3f);
  (void)far;

  GameObject* ball = world.CreateObject("ball");
  ball->transform().SetPosition({0, 0, 2});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), ball);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

  // A lying capsule (axis X), hit on its rounded end.
  GameObject* pill = world.CreateObject("pill");
  pill->transform().SetPosition({3, 0, 0});
  auto* cap = pill->AddComponent<CapsuleCollider>();
  cap->SetDirection(0);
  cap->SetHeight(2);
  cap->SetRadius(0.25f);
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject(), pill);
  EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
}

TEST_F(PhysicsQuery, LayerMaskExcludesLayers) {
  int enemy = world.layers().NameToLayer("Enemy");
  int door = world.layers().NameToLayer("Door");
  GameObject* near = Box("near", {0, 0, 2}, {1, 1, 1});
  near->SetLayer(enemy);
  GameObject* far = Box("far", {0, 0, 5}, {1, 1, 1});
  far->SetLayer(door);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, kAllLayers));
  EXPECT_EQ(hit.gameObject(), near);
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, ~(1u << enemy)));
  EXPECT_EQ(hit.gameObject(), far);
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, world.layers().GetMask({"Player", "Ground"})));
  // A layer change is seen at once.
  far->SetLayer("Ground");
  EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, world.layers().GetMask({"Ground"})));
}

TEST_F(PhysicsQuery, LinecastBlockedByWallButNotByDisabledOrInactiveColliders) {
  Vec3 eye{0, 1.5f, 0}, target{0, 1.5f, 10};
  GameObject* wall = Box("wall", {0, 1.5f, 5}, {4, 3, 0.2f});
  RaycastHit hit;
  ASSERT_TRUE(physics().Linecast(eye, target, hit));
  EXPECT_EQ(hit.gameObject(), wall);
  EXPECT_NEAR(hit.distance, 4.9f, 1e-4f);

  wall->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(physics().Linecast(eye, target));
  wall->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(physics().Linecast(eye, target));
  wall->SetActive(false);
  EXPECT_FALSE(physics().Linecast(eye, target));
  wall->SetActive(true);
  EXPECT_TRUE(physics().Linecast(eye, target));
  // The wall ends before the line does not matter; a line that stops short of it is clear.
  EXPECT_FALSE(physics().Linecast(eye, {0, 1.5f, 4.8f}));
}

TEST_F(PhysicsQuery, TriggersAreHitOnlyWhenAsked) {
  GameObject* volume = Box("volume", {0, 0, 3}, {2, 2, 2});
  volume->GetComponent<BoxCollider>()->SetTrigger(true);
  GameObject* wall = Box("wall", {0, 0, 6}, {2, 2, 0.5f});
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.gameObject(), wall);
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, kAllLayers, QueryTriggers::Collide));
  EXPECT_EQ(hit.gameObject(), volume);
  // Moved while only queries that ignore triggers ran, it is where it now is when one asks.
  volume->transform().SetPosition({4, 0, 3});
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.gameObject(), wall);
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, kAllLayers, QueryTriggers::Collide));
  EXPECT_EQ(hit.gameObject(), wall);
  ASSERT_TRUE(physics().Raycast({4, 0, 0}, {0, 0, 1}, hit, 10, kAllLayers, QueryTriggers::Collide));
  EXPECT_EQ(hit.gameObject(), volume);
}

TEST_F(PhysicsQuery, RayStartingInsideAColliderSeesPastIt) {
  // An eye inside its own body's collider: the line reaches what is beyond.
  GameObject* body = world.CreateObject("body");
  body->AddComponent<CapsuleCollider>();
  GameObject* other = Box("other", {0, 0, 4}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(physics().Linecast({0, 0.5f, 0}, {0, 0.5f, 10}, hit));
  EXPECT_EQ(hit.gameObject(), other);
}

TEST_F(PhysicsQuery, MovedObjectsAreSeenWithoutAPhysicsStep) {
  GameObject* box = Box("box", {0, 0, 3}, {1, 1, 1});
  EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 10));
  box->transform().SetPosition({5, 0, 3});
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 10));
  EXPECT_TRUE(physics().Raycast({5, 0, 0}, {0, 0, 1}, 10));
  // Moving a parent moves its child's collider too; so does resizing.
  GameObject* parent = world.CreateObject("parent");
  box->transform().SetParent(&parent->transform());
  parent->transform().SetPosition({-5, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.gameObject(), box);
  box->GetComponent<BoxCollider>()->SetSize({1, 1, 3});
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  // A child follows a move anywhere up its chain of parents, and a move to another parent that
  // keeps its local pose.
  GameObject* grand = world.CreateObject("grand");
  parent->transform().SetParent(&grand->transform());
  EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 10));
  grand->transform().SetPosition({0, 5, 0});
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 10));
  EXPECT_TRUE(physics().Raycast({0, 5, 0}, {0, 0, 1}, 10));
  GameObject* other = world.CreateObject("other");
  other->transform().SetPosition({-5, -5, 0});
  box->transform().SetParent(&other->transform(), false);
  EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, 0, 1}, 10));
  EXPECT_TRUE(physics().Raycast({0, -5, 0}, {0, 0, 1}, 10));
}

TEST_F(PhysicsQuery, SphereCastFindsGroundBelowAndSkipsWhatItStartsIn) {
  Floor();
  GameObject* self = world.CreateObject("self");
  self->transform().SetPosition({0, 1, 0});
  self->AddComponent<CapsuleCollider>();  // the caster's own body, around the start point
  RaycastHit hit;
  ASSERT_TRUE(physics().SphereCast({0, 1, 0}, 0.1f, {0, -1, 0}, hit, 1.2f));
  EXPECT_EQ(hit.gameObject()->name(), "floor");
  EXPECT_NEAR(hit.distance, 0.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_FALSE(physics().SphereCast({0, 1, 0}, 0.1f, {0, -1, 0}, hit, 0.85f));
  // A sphere that would graze a box's side hits it; one that passes clear does not.
  Box("post", {2, 1, 0}, {0.2f, 2, 0.2f});
  EXPECT_TRUE(physics().SphereCast({0, 1, 0.25f}, 0.3f, {1, 0, 0}, hit, 5));
  EXPECT_FALSE(physics().SphereCast({0, 1, 0.45f}, 0.3f, {1, 0, 0}, hit, 5));
}

TEST_F(PhysicsQuery, MeshColliderIsHitFromBothSides) {
  GameObject* ramp = world.CreateObject("ramp");
  auto* mesh = ramp->AddComponent<MeshCollider>();
  mesh->SetTriangles({{-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}, {1, 0, 1}}, {0, 1, 2, 2, 1, 3});
  ramp->transform().SetPosition({0, 2, 0});
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0.2f, 5, 0.1f}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  ASSERT_TRUE(physics().Raycast({0.2f, 0, 0.1f}, {0, 1, 0}, hit));
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
  // Bad indices are dropped, not read.
  mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
  EXPECT_FALSE(physics().Raycast({0.2f, 5, 0.1f}, {0, -1, 0}, 10));
}

// Distance at which a ray from outside enters an axis-aligned box, or -1.
float EnterBox(Vec3 o, Vec3 d, Vec3 c, Vec3 size) {
  float lo = 0, hi = 1e9f;
  const float oc[3] = {o.x - c.x, o.y - c.y, o.z - c.z}, dd[3] = {d.x, d.y, d.z}, h[3] = {size.x / 2, size.y / 2, size.z / 2};
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    inside = inside && std::fabs(oc[i]) < h[i];
    if (std::fabs(dd[i]) < 1e-9f) {
      if (std::fabs(oc[i]) > h[i]) return -1;
      continue;
    }
    float a = (-h[i] - oc[i]) / dd[i], b = (h[i] - oc[i]) / dd[i];
    lo = std::max(lo, std::min(a, b));
    hi = std::min(hi, std::max(a, b));
  }
  return inside || lo > hi ? -1 : lo;
}

TEST_F(PhysicsQuery, NearestHitAmongManyStaticAndMovingBoxesMatchesBruteForce) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-30, 30), size(0.2f, 3), dir(-1, 1);
  struct Placed {
    GameObject* g;
    Vec3 size;
  };
  std::vector<Placed> boxes;
  for (int i = 0; i < 400; ++i) {
    Vec3 sz{size(rng), size(rng), size(rng)};
    GameObject* g = Box("b", {pos(rng), pos(rng) * 0.2f, pos(rng)}, sz);
    g->GetComponent<BoxCollider>()->SetStatic(i % 10 != 0);  // every tenth one may move
    boxes.push_back({g, sz});
  }
  // Boxes sharing one centre cannot be split by position; the index must still hold them all.
  for (int i = 0; i < 9; ++i) {
    Vec3 sz{0.5f + i * 0.3f, 0.4f + i * 0.2f, 3.0f - i * 0.25f};
    boxes.push_back({Box("stack", {4, 0, -6}, sz), sz});
  }
  auto check = [&](const char* when) {
    for (int r = 0; r < 300; ++r) {
      Vec3 o{pos(rng), pos(rng) * 0.2f, pos(rng)}, d = Vec3{dir(rng), dir(rng) * 0.3f, dir(rng)}.Normalized();
      float best = -1;
      GameObject* expected = nullptr;
      for (const Placed& b : boxes) {
        if (!b.g->activeSelf()) continue;
        float t = EnterBox(o, d, b.g->transform().position(), b.size);
        if (t >= 0 && t <= 25 && (best < 0 || t < best)) {
          best = t;
          expected = b.g;
        }
      }
      RaycastHit hit;
      bool got = physics().Raycast(o, d, hit, 25);
      ASSERT_EQ(got, expected != nullptr) << when << " ray " << r;
      if (got) {
        ASSERT_NEAR(hit.distance, best, 1e-3f) << when << " ray " << r;
      }
    }
  };
  check("first");
  // Statics leave, movers move: the index follows.
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (i % 10 == 0) boxes[i].g->transform().SetPosition({pos(rng), pos(rng) * 0.2f, pos(rng)});
    else if (i % 7 == 0) boxes[i].g->SetActive(false);
  }
  check("after changes");
  // Movers leave from the middle of their list; the ones left must keep their own boxes.
  for (size_t i = 0; i < 400; i += 30) boxes[i].g->SetActive(false);
  check("after movers left");
  for (size_t i = 10; i < 400; i += 10) boxes[i].g->transform().SetPosition({pos(rng), pos(rng) * 0.2f, pos(rng)});
  check("after the rest moved");
}

TEST_F(PhysicsQuery, FacadeUsesTheCurrentWorldAndDegenerateQueriesMiss) {
  Box("box", {0, 0, 3}, {1, 1, 1});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}));
  EXPECT_EQ(Physics::gravity(), world.physics().gravity());
}

}  // namespace
}  // namespace hb
