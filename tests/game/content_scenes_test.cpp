// Every scene of the game loads cleanly: a wiring mistake in content (an operation no component
// offers, an unknown layer, a missing template, a navigation mesh that does not bake) is logged as
// a warning or an error, and shows here at once.
#include <gtest/gtest.h>

#include <string>

#include "content/garage/GarageScene.h"
#include "content/school/SchoolScene.h"
#include "content/school/TestScene.h"
#include "game/garage_fixture.h"

namespace hb {
namespace {

std::string Problems(const Log& log) {
  std::string all;
  for (const auto& l : log.LinesAtLeast(LogLevel::Warning)) all += "\n  " + l;
  return all;
}

TEST(ContentScenes, EverySceneLoadsWithoutAWarningOrAnError) {
  testing::GaragePeers peers;
  World& w = peers.Add({"Ann"});
  EXPECT_EQ(w.scenes().activeIndex(), 0);
  EXPECT_EQ(w.log().CountAtLeast(LogLevel::Warning), 0u) << "main menu:" << Problems(w.log());
  peers.IntoGarage();
  EXPECT_EQ(w.scenes().activeName(), content::kGarageSceneName);
  EXPECT_EQ(w.log().CountAtLeast(LogLevel::Warning), 0u) << "garage:" << Problems(w.log());
  for (const char* scene : {content::kSchoolSceneName, content::kTestSceneName}) {
    SCOPED_TRACE(scene);
    w.log().Clear();
    ASSERT_TRUE(testing::GaragePeers::Net(w).LoadLevel(scene));
    peers.Run(2.0f);
    EXPECT_EQ(w.scenes().activeName(), scene);
    EXPECT_EQ(w.log().CountAtLeast(LogLevel::Warning), 0u) << Problems(w.log());
  }
}

}  // namespace
}  // namespace hb
