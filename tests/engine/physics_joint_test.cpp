// Joints: a body hangs from a held one, a joint between two held bodies stays out of the solver,
// a joint lets go when either body leaves, and switching a body's mode keeps the hold.
#include <gtest/gtest.h>

#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "physics_fixture.h"

namespace hb::test {
namespace {

class Joints : public PhysicsWorldFixture, public ::testing::Test {
 protected:
  Rigidbody* Body(const std::string& name, Vec3 at, bool kinematic) {
    auto* rb = Box(name, at, {0.2f, 0.5f, 0.2f})->AddComponent<Rigidbody>();
    rb->SetKinematic(kinematic);
    return rb;
  }
  /// `lower` hangs from the bottom of `upper` at its own top.
  Joint* Hang(Rigidbody* lower, Rigidbody* upper) {
    auto* j = lower->gameObject().AddComponent<Joint>();
    j->connectedBody = upper;
    j->anchor = {0, 0.25f, 0};
    return j;
  }
};

TEST_F(Joints, ABodyHangsFromAHeldOneAndFallsOnceTheJointGoes) {
  Rigidbody* top = Body("top", {0, 5, 0}, true);
  Rigidbody* low = Body("low", {0, 4.5f, 0}, false);
  Joint* j = Hang(low, top);
  Frames(100);
  EXPECT_TRUE(j->IsActing());
  EXPECT_NEAR(low->transform().position().y, 4.5f, 0.05f);
  world.Destroy(j);
  Frames(20);
  EXPECT_LT(low->transform().position().y, 4.0f);
}

TEST_F(Joints, TwoHeldBodiesLeaveTheSolverAloneUntilOneIsLetGo) {
  Rigidbody* top = Body("top", {0, 5, 0}, true);
  Rigidbody* low = Body("low", {0, 4.5f, 0}, true);
  Joint* j = Hang(low, top);
  Frames(3);
  EXPECT_FALSE(j->IsActing());
  low->SetKinematic(false);
  Frames(50);
  EXPECT_TRUE(j->IsActing());
  EXPECT_NEAR(low->transform().position().y, 4.5f, 0.05f);
  // Caught again: both held, out of the solver again, and the pose kept.
  low->SetKinematic(true);
  Frames(2);
  EXPECT_FALSE(j->IsActing());
}

TEST_F(Joints, AChainOfLetGoBodiesFallsTogetherAndABodyLeavingEndsItsJointsSafely) {
  Floor();
  Rigidbody* a = Body("a", {0, 3, 0}, false);
  Rigidbody* b = Body("b", {0, 2.5f, 0}, false);
  Rigidbody* c = Body("c", {0, 2.0f, 0}, false);
  Joint* ab = Hang(b, a);
  Joint* bc = Hang(c, b);
  Frames(150);
  EXPECT_TRUE(ab->IsActing());
  EXPECT_LT(Distance(a->transform().position(), b->transform().position()), 0.6f);
  EXPECT_LT(Distance(b->transform().position(), c->transform().position()), 0.6f);
  b->gameObject().SetActive(false);
  Frames(5);
  EXPECT_FALSE(ab->IsActing());
  EXPECT_FALSE(bc->IsActing());
  world.Destroy(&c->gameObject());
  Frames(5);
  b->gameObject().SetActive(true);
  Frames(5);
  EXPECT_TRUE(ab->IsActing());
}

}  // namespace
}  // namespace hb::test
