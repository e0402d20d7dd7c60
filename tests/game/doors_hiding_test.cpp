// Hiding places on their own: a player body walks in and out of a cabinet's or a barrel's volume,
// crouches and stands, while the cabinet's doors open and shut; the volume decides every physics
// step whether the player is hidden.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/doors/Cabinet.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/FirstPersonController.h"

namespace hb {
namespace {

// Builds a tiny world with one trigger volume, two door animators, four inactive walls and a bare
// player body, then checks when the player's hide flag and the walls change. Tests drive it only
// through positions and animator bools; Walk, Crouch and Door each change one input and then tick
// the world through Run, so an expectation placed after them sees the settled result. The place
// starts as a cabinet, and a test wanting a barrel sets isBarrel before the player walks in.
class HidingPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Scope scope(world);
    GameObject* volume = world.CreateObject("hiding place");
    volume->transform().SetPosition({0, 1, 0});
    auto* box = volume->AddComponent<BoxCollider>();
    // Centred at height 1, the box spans 0.1 to 1.9 vertically and 0.4 to each side of the origin.
    box->SetSize({0.8f, 1.8f, 0.8f});
    box->SetTrigger(true);
    place = volume->AddComponent<Cabinet>();
    for (Ref<Animator>* door : {&place->doorOne, &place->doorTwo}) *door = world.CreateObject("cabinet door")->AddComponent<Animator>();
    for (int k = 0; k < 4; ++k) {
      GameObject* wall = world.CreateObject("barrel wall", &volume->transform());
      wall->AddComponent<BoxCollider>()->SetSize({0.9f, 1, 0.05f});
      wall->SetActive(false);
      place->barrelColliders.emplace_back(wall);
    }
    GameObject* body = world.CreateObject("player");
    body->AddComponent<CharacterController>();
    ray = body->AddComponent<PlayerRay>();
    // Both player components are disabled, as the tests set the position and the crouch bool
    // themselves.
    ray->SetEnabled(false);
    auto* move = body->AddComponent<FirstPersonController>();
    move->SetEnabled(false);
    move->tpsAnim = world.CreateObject("model", &body->transform())->AddComponent<Animator>();
    // Crouch reaches the model's animator through this link, so it must be set before any test
    // crouches.
    ray->fpsCharacter = move;
    Walk(kOutside);
  }
  // At x = 3 the body is well beyond the box's side at 0.4.
  static constexpr Vec3 kInside{0, 0, 0}, kOutside{3, 0, 0};
  void Walk(Vec3 to) {
    World::Scope scope(world);
    ray->transform().SetPosition(to);
    Run();
  }
  void Run() {
    World::Scope scope(world);
    // Five ticks of 0.02 give 0.1 seconds of game time.
    for (int i = 0; i < 5; ++i) world.Tick(0.02f);
  }
  void Crouch(bool on) {
    ray->fpsCharacter->tpsAnim->SetBool("crouch", on);
    Run();
  }
  void Door(const Ref<Animator>& door, bool open) {
    door->SetBool("open", open);
    Run();
  }
  // Reads the first wall only; the barrel test checks all of them after the player leaves.
  bool WallsUp() const { return place->barrelColliders.front()->activeSelf(); }

  World world{{.name = "hiding", .echoLog = false}};
  Cabinet* place = nullptr;
  PlayerRay* ray = nullptr;
};

TEST_F(HidingPlace, ACabinetHidesOnlyWhileBothDoorsAreShut) {
  Walk(kInside);
  EXPECT_TRUE(ray->hide);
  Door(place->doorTwo, true);  // one door ajar
  EXPECT_FALSE(ray->hide);
  Door(place->doorTwo, false);
  EXPECT_TRUE(ray->hide);
  Door(place->doorOne, true);
  EXPECT_FALSE(ray->hide);
  Door(place->doorOne, false);
  // Both doors are shut again by now, so only leaving can clear the flag.
  Walk(kOutside);
  EXPECT_FALSE(ray->hide) << "leaving unhides";
  EXPECT_FALSE(WallsUp()) << "a cabinet has no walls to raise";
}

TEST_F(HidingPlace, ABarrelHidesACrouchedPlayerAndClosesAroundThem) {
  place->isBarrel = true;
  Walk(kInside);
  EXPECT_FALSE(ray->hide) << "standing in a barrel hides nobody";
  EXPECT_FALSE(WallsUp());
  Crouch(true);
  EXPECT_TRUE(ray->hide);
  EXPECT_TRUE(WallsUp());
  Crouch(false);
  EXPECT_FALSE(ray->hide) << "standing up inside unhides at once";
  EXPECT_TRUE(WallsUp()) << "the walls stay until the player leaves";
  Crouch(true);
  EXPECT_TRUE(ray->hide);
  Walk(kOutside);
  EXPECT_FALSE(ray->hide);
  for (const Ref<GameObject>& wall : place->barrelColliders) EXPECT_FALSE(wall->activeSelf());
}

// The crate has a CharacterController like the player but no PlayerRay, while the real player
// stays at kOutside.
TEST_F(HidingPlace, SomethingThatIsNoPlayerChangesNothing) {
  World::Scope scope(world);
  GameObject* crate = world.CreateObject("crate");
  crate->AddComponent<CharacterController>();
  place->isBarrel = true;
  Run();
  EXPECT_FALSE(WallsUp());
  EXPECT_FALSE(ray->hide);
}

}  // namespace
}  // namespace hb
