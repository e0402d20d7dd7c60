// Hand sway from the pointer, the hand state selector's keys, and the random pose.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "game/player/HandAnimatorManager.h"
#include "game/player/Sway.h"
#include "game/player/poses.h"

namespace hb {
namespace {

// Checks the sway, the hand state selector and the random pose, each on a bare World without the
// player rig. Input is set on the world, a frame of 0.02 s is run, and the result is read from the
// transform, the animator parameters or the active flags of the state objects. The selector tests
// share a fixture and carry state from one case to the next, so the order of their cases matters.
TEST(PlayerHands, SwayLagsAgainstThePointerClampedAndIgnoresTheLookStick) {
  struct Case {
    const char* axis;
    float value;
    Vec3 offset;  // settled offset from the rest position
  };
  // The hands move against the pointer, by 0.055 per unit. A value of 5 would give 0.275 and is
  // held at 0.09.
  const Case cases[] = {
      {"Mouse X", 1, {-0.055f, 0, 0}},
      {"Mouse Y", -1, {0, 0.055f, 0}},
      {"Mouse X", 5, {-0.09f, 0, 0}},  // clamped to maxAmount
      {"Mouse Y", -5, {0, 0.09f, 0}},
      {"MouseX", 5, {0, 0, 0}},        // the touch joystick's look axis is not the pointer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.axis << " " << c.value);
    World w({.echoLog = false});
    GameObject* hands = w.CreateObject("Hands");
    hands->transform().SetLocalPosition({0.2f, -0.3f, 0.5f});
    auto* sway = hands->AddComponent<Sway>();
    w.input().SetAxis(c.axis, c.value);
    w.Tick(0.02f);
    Vec3 first = hands->transform().localPosition() - sway->restPosition();
    // One frame moves dt x 3 of the way.
    EXPECT_NEAR(first.x, c.offset.x * 0.06f, 1e-5f);
    // Each frame leaves 94% of the remaining gap, so after 301 frames about 1e-8 of it is left,
    // well inside the tolerances.
    for (int i = 0; i < 300; ++i) w.Tick(0.02f);
    Vec3 settled = hands->transform().localPosition() - sway->restPosition();
    EXPECT_NEAR(settled.x, c.offset.x, 1e-4f);
    EXPECT_NEAR(settled.y, c.offset.y, 1e-4f);
    EXPECT_NEAR(settled.z, 0, 1e-6f);
  }
}

// The members are built in the order they are declared: the manager must exist before the Model
// calls, which add to its list.
struct HandStateSelector : ::testing::Test {
  World w{{.echoLog = false}};
  GameObject* model = w.CreateObject("HandsModel");
  Animator* anim = model->AddComponent<Animator>();
  HandAnimatorManager* manager = model->AddComponent<HandAnimatorManager>();
  GameObject* empty = Model(100, false);
  GameObject* revolver = Model(1, false);
  GameObject* axe = Model(2, true);  // left visible in the template
  GameObject* torch = Model(10, false);

  GameObject* Model(int state, bool active) {
    GameObject* g = w.CreateObject("state" + std::to_string(state));
    g->SetActive(active);
    manager->stateModels.push_back({state, g});
    return g;
  }
  // Lists the visible states in list order, each followed by a space, so "1 " means that only
  // state 1 is shown and an empty result means none is.
  std::string Shown() const {
    std::string out;
    for (const StateModel& m : manager->stateModels)
      if (m.go->activeSelf()) out += std::to_string(m.stateNumber) + " ";
    return out;
  }
};

TEST_F(HandStateSelector, FirstFrameShowsState100AndKeysPickStates) {
  w.Tick(0.02f);
  EXPECT_EQ(anim->GetInteger("State"), 100);
  // The axe was left visible, so this also shows that the first frame hides the objects of other
  // states.
  EXPECT_EQ(Shown(), "100 ");
  struct Case {
    std::string keys;  // pressed in the same frame
    int state;
    std::string shown;
  };
  // Each case starts from the state the one before it left: "x" expects 1 because "2 1" chose it.
  // States 0 and 9 have no object here, so choosing them leaves nothing visible. The space only
  // separates keys.
  const Case cases[] = {
      {"1", 1, "1 "}, {"2", 2, "2 "}, {"0", 10, "10 "}, {"`", 0, ""}, {"i", 100, "100 "},
      {"9", 9, ""},   {"2 1", 1, "1 "},  // the first key in selector order wins
      {"x", 1, "1 "},                    // not a selector key: the state stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("keys " + c.keys);
    for (char k : c.keys)
      if (k != ' ') w.input().PressKey(std::string(1, k));
    w.Tick(0.02f);
    // Released before the next case, which would otherwise see this key held beside its own.
    for (char k : c.keys)
      if (k != ' ') w.input().ReleaseKey(std::string(1, k));
    EXPECT_EQ(manager->currentState, c.state);
    EXPECT_EQ(anim->GetInteger("State"), c.state);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(HandStateSelector, ChoosingAStateWhoseObjectIsAlreadyShownHidesIt) {
  w.Tick(0.02f);
  // Choosing the state flips its object rather than switching it on, so one that is already
  // visible goes dark, and state 100's object is hidden as well.
  revolver->SetActive(true);  // shown by something other than the selector
  w.input().PressKey("1");
  w.Tick(0.02f);
  EXPECT_EQ(manager->currentState, 1);
  EXPECT_EQ(Shown(), "");
}

TEST_F(HandStateSelector, PointerButtonsDriveActionAndHold) {
  struct Case {
    bool primary, secondary;
  };
  // The last two cases press both buttons and then release both, so each parameter must also fall
  // back to false.
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
    if (c.primary) w.input().PressMouse(0);
    else w.input().ReleaseMouse(0);
    if (c.secondary) w.input().PressMouse(1);
    else w.input().ReleaseMouse(1);
    w.Tick(0.02f);
    EXPECT_EQ(anim->GetBool("Action"), c.primary);
    EXPECT_EQ(anim->GetBool("Hold"), c.secondary);
  }
}

TEST(PlayerPoses, EveryEnableDrawsAPoseFrom1To11) {
  World w({.echoLog = false});
  GameObject* figure = w.CreateObject("Figure");
  Animator* anim = figure->AddComponent<Animator>();
  auto* p = figure->AddComponent<poses>();
  std::set<int> seen;
  // If the eleven poses are equally likely, the chance that 400 draws miss one is about 3e-16.
  for (int i = 0; i < 400; ++i) {
    // The object is already active, so it has to go off first for the next line to count as a new
    // enable.
    figure->SetActive(false);
    figure->SetActive(true);
    EXPECT_EQ(anim->GetInteger("pose"), p->pose);
    seen.insert(p->pose);
  }
  // Eleven different whole numbers with 1 as the lowest and 11 as the highest leave no gap between
  // them.
  EXPECT_EQ(seen.size(), 11u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 11);
}

}  // namespace
}  // namespace hb
