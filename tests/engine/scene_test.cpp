// Scenes: registration, asynchronous loading with progress, fresh state on every load.
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace hb {
namespace {

// Drives scene loading through a World that registers two scenes as build callbacks. A test
// requests a scene by name or index, then ticks the world, since loading advances with the ticks.
// The outcome is read from the load operation, from the objects that can be found by name, and
// from a count of Garage builds.
struct Counter : Behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

struct SceneFixture : ::testing::Test {
  World w{{.echoLog = false}};
  int builds = 0;
  void SetUp() override {
    w.scenes().Register(0, "Menu", [](World& world) { world.CreateObject("menuRoot")->AddComponent<Counter>(); });
    w.scenes().Register(1, "Garage", [this](World& world) {
      ++builds;
      world.CreateObject("garageRoot")->AddComponent<Counter>();
    });
  }
};

TEST_F(SceneFixture, AsyncLoadReportsProgressOverAtLeastOneFrameThenActivates) {
  w.scenes().minimumLoadSeconds = 0.5f;
  auto op = w.scenes().LoadAsync("Garage");
  ASSERT_TRUE(op);
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
  std::vector<float> seen;
  // The cap of 100 ticks turns a load that never finishes into a failed check instead of an
  // endless loop.
  while (!op->isDone && seen.size() < 100) {
    w.Tick(0.1f);
    seen.push_back(op->progress);
  }
  ASSERT_GE(seen.size(), 5u);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  // The value before the last is still short of 1, so completion shows no earlier than the tick
  // that sets isDone.
  EXPECT_LT(seen[seen.size() - 2], 1.0f);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  EXPECT_EQ(w.scenes().activeName(), "Garage");
  EXPECT_EQ(w.scenes().activeIndex(), 1);
  EXPECT_NE(w.Find("garageRoot"), nullptr);
}

TEST_F(SceneFixture, EveryLoadStartsFromTheScenesOwnStateAndKeepsPersistentObjects) {
  w.scenes().Load(1);
  w.Tick(0.1f);
  w.Tick(0.1f);
  // A Ref tests false once its object is destroyed, where a raw pointer would dangle after the
  // scene change.
  Ref<GameObject> first(w.Find("garageRoot"));
  ASSERT_TRUE(first);
  first->SetName("changed");
  auto* keeper = w.CreateObject("keeper");
  w.DontDestroyOnLoad(keeper);
  w.scenes().Load("Menu");
  w.Tick(0.1f);
  w.Tick(0.1f);
  w.scenes().Load(1);
  w.Tick(0.1f);
  w.Tick(0.1f);
  EXPECT_FALSE(first) << "the old scene's objects are gone";
  EXPECT_NE(w.Find("garageRoot"), nullptr);
  EXPECT_EQ(w.Find("menuRoot"), nullptr);
  EXPECT_EQ(w.Find("keeper"), keeper);
  EXPECT_EQ(builds, 2);
}

TEST_F(SceneFixture, UnknownScenesAreRefusedWithALogLine) {
  EXPECT_EQ(w.scenes().LoadAsync("SchoolSun"), nullptr);
  EXPECT_EQ(w.scenes().LoadAsync(7), nullptr);
  EXPECT_EQ(w.log().CountAtLeast(LogLevel::Error), 2u);
  EXPECT_FALSE(w.scenes().isLoading());
}

}  // namespace
}  // namespace hb
