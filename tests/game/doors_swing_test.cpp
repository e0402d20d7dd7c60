// Doors in the built school: the leaf follows its "open" bool on its hinge, its collider with it
// (so a shut door stops a ray that an open one lets through), with the sound from the door.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/school/SchoolScene.h"
#include "engine/audio/AudioEvents.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/interaction/Door.h"
#include "game/interaction/DoorManager.h"

namespace hb {
namespace {

class SchoolDoors : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<World>(WorldOptions{.name = "school", .echoLog = false});
    content::RegisterContent(*world);
    world->scenes().Load(content::kSchoolSceneName);
    for (int i = 0; i < 200 && world->scenes().activeName() != content::kSchoolSceneName; ++i) world->Tick(0.02f);
    world->audio().SetListener([this](const SoundEvent& e) { sounds.push_back(e.object + ":" + e.clip); });
    Run(0.1f);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) world->Tick(0.02f);
  }
  Door& Number(int n) {
    World::Scope scope(*world);
    return *DoorManager::Instance()->GetMyDoor(n);
  }
  // What a ray straight across the doorway of a structure door, at hand height, hits first.
  std::string AcrossDoorway(Door& d) {
    World::Scope scope(*world);
    Transform& root = *d.swingObject->transform().parent();
    Vec3 at = root.TransformPoint({0, 1.0f, 0});
    Vec3 across = root.TransformDirection({0, 0, 1});
    RaycastHit hit;
    if (!Physics::Raycast(at - across * 1.5f, across, hit, 3.0f)) return "";
    return hit.gameObject()->name();
  }
  // Declared first so it outlives the world, whose looping sounds stop as it is torn down.
  std::vector<std::string> sounds;
  std::unique_ptr<World> world;
};

TEST_F(SchoolDoors, ALeafSwingsWithItsBoolAndItsColliderGoesAlong) {
  Door& door = Number(10);
  ASSERT_TRUE(door.isOpen());
  EXPECT_EQ(door.openness(), 1.0f);
  EXPECT_EQ(AcrossDoorway(door), "") << "an open doorway lets the ray through";
  door.anim->SetBool("open", false);  // as an enemy or level event does it
  Run(0.3f);
  EXPECT_TRUE(door.swinging());
  EXPECT_GT(door.openness(), 0.0f);
  EXPECT_LT(door.openness(), 1.0f);
  Run(1.0f);
  EXPECT_FALSE(door.swinging());
  EXPECT_EQ(door.openness(), 0.0f);
  EXPECT_EQ(AcrossDoorway(door), "door 10") << "a shut door stops it";
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].rfind("door 10:door_shut_", 0), 0u) << sounds[0];
  door.anim->SetBool("open", true);
  Run(1.2f);
  EXPECT_EQ(AcrossDoorway(door), "");
  EXPECT_EQ(sounds.back(), "door 10:door_open_creak");
}

// The safe is hollow: its shut door hides the CD, its open door lets the player's ray reach it.
TEST_F(SchoolDoors, TheSafesDoorStandsBetweenThePlayerAndTheCd) {
  World::Scope scope(*world);
  GameObject* cd = world->Find("formatCdObj");
  GameObject* door = world->Find("safeDoor");
  ASSERT_TRUE(cd && door);
  Vec3 eye = cd->transform().position() + door->transform().parent()->parent()->TransformDirection({0, 0, 1}) * 1.2f +
             Vec3{0, 1.1f, 0};
  auto firstHit = [&] {
    RaycastHit hit;
    Vec3 to = cd->transform().position() - eye;
    return Physics::Raycast(eye, to.Normalized(), hit, to.Magnitude() + 0.1f) ? hit.gameObject()->name() : "";
  };
  EXPECT_EQ(firstHit(), "safeDoor");
  door->GetComponent<Door>()->anim->SetBool("open", true);
  Run(1.0f);
  EXPECT_EQ(firstHit(), "formatCdObj");
}

// A change and its undo in one frame leave the door where it was, without a sound.
TEST_F(SchoolDoors, ABoolFlippedTwiceInOneFrameDoesNotMoveTheDoor) {
  Door& door = Number(10);
  door.anim->SetBool("open", false);
  door.anim->SetBool("open", true);
  Run(0.5f);
  EXPECT_FALSE(door.swinging());
  EXPECT_EQ(door.openness(), 1.0f);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(SchoolDoors, EachKindOfDoorOpensWithItsOwnSound) {
  World::Scope scope(*world);
  struct Case {
    bool Door::*kind;
    const char* open;
    const char* shut;
  } cases[] = {{&Door::isSafe, "safe_door_open", "door_shut_"},
               {&Door::isMetalDoor, "metal_door_open", "metal_door_shut"},
               {&Door::isMetalCabinet, "metal_cabinet_open", "metal_cabinet_shut"}};
  for (const Case& c : cases) {
    Door* door = nullptr;
    for (const Ref<Door>& d : DoorManager::Instance()->allDoors)
      if ((d.get()->*c.kind) && !d->isOpen()) door = d.get();
    ASSERT_NE(door, nullptr) << c.open;
    sounds.clear();
    door->anim->SetBool("open", true);
    Run(1.0f);
    door->anim->SetBool("open", false);
    Run(1.0f);
    // The level's rats squeak and its doll and tricycle make their own sounds meanwhile.
    std::erase_if(sounds, [](const std::string& s) { return s.find("_open") == s.npos && s.find("_shut") == s.npos; });
    ASSERT_EQ(sounds.size(), 2u) << c.open;
    EXPECT_NE(sounds[0].find(c.open), std::string::npos) << sounds[0];
    EXPECT_NE(sounds[1].find(c.shut), std::string::npos) << sounds[1];
  }
}

}  // namespace
}  // namespace hb
