// The cage lock's dial on one peer without a network: hits and misses and their bounds, the
// threshold of the door, and holding the button against tapping it.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/cage/RotateCircle.h"
#include "game/cage/RotatorForCircle.h"
#include "game/enemies/BallgagClownManager.h"

namespace hb::test {
namespace {

constexpr float kDt = 0.02f;

// A dial whose marker stands still unless the test turns it; the zone starts at 90 degrees.
struct Dial {
  explicit Dial(uint64_t seed = 5) : world(Options(seed)) {
    World::Scope scope(world);
    manager = world.CreateObject("BallgagClownManager")->AddComponent<BallgagClownManager>();
    GameObject* panel = world.CreateObject("openCageLockPanel");
    panel->SetActive(false);
    GameObject* zone = world.CreateObject("circleTarget", &panel->transform());
    zone->SetTag("circletarget");
    for (int i = 0; i < 3; ++i) world.CreateObject("dot", &zone->transform())->AddComponent<RectTransform>();
    GameObject* markerObj = world.CreateObject("circleMarker", &panel->transform());
    markerObj->AddComponent<RectTransform>();
    marker = markerObj->AddComponent<RotatorForCircle>();
    marker->speed = 0;
    circle = panel->AddComponent<RotateCircle>();
    circle->target = zone;
    circle->marker = marker;
    circle->schoolGameManager = manager;
    circle->TurnTarget(90);
    panel->SetActive(true);
    Frame();
  }
  static WorldOptions Options(uint64_t seed) {
    WorldOptions o;
    o.seed = seed;
    o.echoLog = false;
    return o;
  }
  void Frame() { world.Tick(kDt); }
  void Press() {
    world.input().Press("jailclick");
    Frame();
  }
  void Release() {
    world.input().Release("jailclick");
    Frame();
  }
  void Tap() {
    world.input().Press("jailclick");
    world.input().Release("jailclick");
    Frame();
  }
  /// The marker into the zone, and far from wherever the zone is now.
  void IntoZone() {
    marker->SetAngle(circle->targetAngle);
    Frame();
  }
  void AwayFromZone() {
    marker->SetAngle(circle->targetAngle + 180);
    Frame();
  }

  World world;
  BallgagClownManager* manager = nullptr;
  RotatorForCircle* marker = nullptr;
  RotateCircle* circle = nullptr;
};

TEST(CageDial, AHitNeverPassesAHundredAndAMissNeverFallsBelowNothing) {
  struct Case {
    float start;
    bool hit;
    float lowest, highest;
  };
  for (Case c : {Case{99, true, 100, 100}, Case{50, true, 52, 54}, Case{2, false, 0, 0}, Case{50, false, 44, 47}}) {
    Dial d;
    d.manager->openDoorValue = c.start;
    if (c.hit) d.IntoZone();
    const float zoneBefore = d.circle->targetAngle;
    d.Press();
    EXPECT_GE(d.manager->openDoorValue, c.lowest) << c.start << (c.hit ? " hit" : " miss");
    EXPECT_LE(d.manager->openDoorValue, c.highest) << c.start << (c.hit ? " hit" : " miss");
    EXPECT_NE(d.circle->targetAngle, zoneBefore) << "the zone moves after every press";
  }
}

TEST(CageDial, ThePressThatReachesTwentyFiveMayOpenTheCageAndOneBelowItNever) {
  int openedBelow = 0, openedAtTop = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Dial low(seed), top(seed);
    low.manager->openDoorValue = 20;  // a hit gives 22 to 24
    top.manager->openDoorValue = 97;  // a hit gives 99 or 100, at or over every threshold
    for (Dial* d : {&low, &top}) {
      d->IntoZone();
      d->Press();
    }
    openedBelow += low.world.log().Contains("OPENED DOOR");
    openedAtTop += top.world.log().Contains("OPENED DOOR");
  }
  EXPECT_EQ(openedBelow, 0);
  EXPECT_EQ(openedAtTop, 60);
}

// After a hit the zone jumps; the marker then crosses the moved zone. Still holding the button, that
// costs nothing; released by then, or never pressed, the marker leaving the zone is a miss.
TEST(CageDial, HoldingThroughTheMovedZoneCostsNothingTappingOrLettingItPassCostsAMiss) {
  struct Case {
    const char* name;
    bool press, holdOn;
    bool missed;
  };
  for (Case c : {Case{"held", true, true, false}, Case{"tapped", true, false, true}, Case{"passed", false, false, true}}) {
    Dial d;
    d.manager->openDoorValue = 30;
    d.IntoZone();
    if (c.press) {
      d.Press();
      if (!c.holdOn) d.Release();
    }
    const float before = d.manager->openDoorValue;
    d.IntoZone();  // the zone it is now
    d.AwayFromZone();
    EXPECT_EQ(d.manager->openDoorValue < before, c.missed) << c.name;
    if (c.press) {
      EXPECT_GT(before, 30) << c.name << ": the press was a hit";
    }
  }
}

TEST(CageDial, TheValueShowsAsAPercentInItsShortestForm) {
  EXPECT_EQ(RotateCircle::ValueText(0), "%0");
  EXPECT_EQ(RotateCircle::ValueText(42), "%42");
  EXPECT_EQ(RotateCircle::ValueText(2.5f), "%2.5");
}

}  // namespace
}  // namespace hb::test
