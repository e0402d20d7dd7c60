// The garage laptop: taking and leaving its seat, its windows on every peer, two players sitting
// down in the same frame, and the start button that moves the room to the school once.
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/lobby/GarageManager.h"
#include "game/lobby/LaptopManager.h"
#include "interaction_fixture.h"

namespace hb::testing {
namespace {

// Returns a reference without a null check, so the world must already hold the garage with its
// laptop.
LaptopManager& Laptop(World& w) { return *w.FindObjectOfType<LaptopManager>(true); }

// Stands behind the chair and looks down over its back at the laptop's screen.
void AimAtLaptop(InteractionPeers& p, World& w) {
  // AimAtPoint normalises the direction to about (-0.86, -0.51, 0), which puts the eye 0.86 to the
  // side of the target and 0.51 above it.
  p.AimAtPoint(w, Laptop(w).transform().position() + Vec3{0, 0.2f, 0}, 1.0f, {-1, -0.6f, 0});
}

void Sit(InteractionPeers& p, World& w) {
  AimAtLaptop(p, w);
  // The ray needs a frame to find the laptop before the press, or Interact would have no target.
  p.peers.Run(0.05f);
  p.Press(w, "Interact");
}

// Counts the calls of one name that a peer sends.
struct SentCalls {
  SentCalls(World& w, std::string method) : method_(std::move(method)) {
    // Takes over the peer's single observer slot. The lambda keeps a pointer to this object, so
    // the counter must not be copied or moved while the peer sends calls.
    GaragePeers::Net(w).rpcObserver = [this](const net::RpcEvent& e) {
      // The observer also gets events that are not sends. Without the sent check, received calls
      // of the same name would be counted too.
      if (e.sent && e.method == method_) ++count;
    };
  }
  int count = 0;

 private:
  std::string method_;
};

TEST(LaptopSeat, SittingHandsTheViewToTheLaptopAndStandingUpGivesItBack) {
  InteractionPeers p(2);
  World& ann = p.world(0);
  PlayerRay& ray = InteractionPeers::Ray(ann);
  // Kept to check that standing up puts the player back where they were.
  Vec3 before = ray.transform().position();
  AimAtLaptop(p, ann);
  p.peers.Run(0.05f);
  EXPECT_EQ(ray.shownPrompt(), "Press to use the computer");
  p.Press(ann, "Interact");
  LaptopManager& laptop = Laptop(ann);
  // Everything up to the next run is checked in the frame of the press: the seated peer changes
  // its own view without waiting for the network.
  EXPECT_EQ(ray.seatedLaptop(), &laptop);
  EXPECT_EQ(laptop.playerRay.get(), &ray);
  EXPECT_TRUE(ray.freeze);
  EXPECT_FALSE(ray.playerCamera->activeSelf());
  EXPECT_TRUE(laptop.laptopCamera->activeSelf());
  EXPECT_FALSE(ray.characterCapsule->enabled());
  EXPECT_FALSE(ray.cnvs->enabled());
  EXPECT_FALSE(ann.input().pointerLocked);
  EXPECT_TRUE(ann.input().pointerVisible);
  EXPECT_TRUE(ann.FindObjectOfType<GarageManager>()->computerExitInfo->activeSelf());
  p.peers.Run(0.3f);
  // The used flag has to travel, so it is checked only after 0.3 s. It is what makes the laptop
  // refuse a third player in a later test.
  for (auto& w : p.peers.worlds) EXPECT_TRUE(Laptop(*w).laptopisUsed) << w->name();
  EXPECT_FALSE(Laptop(p.world(1)).laptopCamera->activeSelf()) << "only the seated peer looks through it";

  p.Press(ann, "exitcomputer");
  EXPECT_EQ(ray.seatedLaptop(), nullptr);
  EXPECT_FALSE(ray.freeze);
  EXPECT_TRUE(ray.playerCamera->activeSelf());
  EXPECT_FALSE(laptop.laptopCamera->activeSelf());
  EXPECT_TRUE(ray.characterCapsule->enabled());
  EXPECT_TRUE(ray.cnvs->enabled());
  EXPECT_TRUE(ann.input().pointerLocked);
  EXPECT_FALSE(ann.FindObjectOfType<GarageManager>()->computerExitInfo->activeSelf());
  // The margin allows for a little movement, such as settling onto the floor, when the capsule
  // comes back.
  EXPECT_LT((ray.transform().position() - before).Magnitude(), 0.2f);
  p.peers.Run(0.3f);
  for (auto& w : p.peers.worlds) EXPECT_FALSE(Laptop(*w).laptopisUsed) << w->name();
}

TEST(LaptopSeat, ExitcomputerWhileNotSeatedDoesNothing) {
  InteractionPeers p(1);
  World& ann = p.world(0);
  SentCalls up(ann, "UpChairRPC");
  PlayerRay& ray = InteractionPeers::Ray(ann);
  Vec3 at = ray.transform().position();
  p.Press(ann, "exitcomputer");
  // Nothing may be sent either, as the other peers would act on a stand-up that never took place.
  EXPECT_EQ(up.count, 0);
  EXPECT_FALSE(ray.freeze);
  EXPECT_TRUE(ray.playerCamera->activeSelf());
  EXPECT_LT((ray.transform().position() - at).Magnitude(), 0.05f);
}

TEST(LaptopSeat, ABusyLaptopWarnsAndTwoPlayersInTheSameFrameBothSit) {
  InteractionPeers p(3);
  World& ann = p.world(0);
  World& bob = p.world(1);
  World& cid = p.world(2);
  AimAtLaptop(p, ann);
  AimAtLaptop(p, bob);
  p.peers.Run(0.05f);
  // Both presses land in one frame: each peer still sees the laptop free, so both sit.
  ann.input().Press("Interact");
  bob.input().Press("Interact");
  p.peers.Run(0.02f);
  ann.input().Release("Interact");
  bob.input().Release("Interact");
  EXPECT_NE(InteractionPeers::Ray(ann).seatedLaptop(), nullptr);
  EXPECT_NE(InteractionPeers::Ray(bob).seatedLaptop(), nullptr);
  // By now the used flag has reached Cid's peer, which is what turns her attempt down.
  p.peers.Run(0.3f);
  // A later try finds it in use.
  Sit(p, cid);
  EXPECT_EQ(InteractionPeers::Ray(cid).seatedLaptop(), nullptr);
  // A refused player must stay free to move, so the freeze may only come with a seat that was
  // really taken.
  EXPECT_FALSE(InteractionPeers::Ray(cid).freeze);
  EXPECT_EQ(InteractionPeers::Ray(cid).shownWarning(), "The laptop is currently in use.");
}

TEST(LaptopSeat, TheWindowsOpenAndCloseOnEveryPeer) {
  InteractionPeers p(2);
  World& ann = p.world(0);
  Sit(p, ann);
  LaptopManager& laptop = Laptop(ann);
  // Closed windows are inactive objects, which an ordinary search could miss.
  auto window = [](World& w, const char* name) { return w.FindIncludingInactive(name); };
  // Each row is one operation and the state its window must then have on both peers. The rows
  // build on each other, since the windows are not reset in between.
  struct Case { void (LaptopManager::*op)(); const char* window; bool open; };
  const Case cases[] = {{&LaptopManager::OpenDatabase, "databasePanel", true},
                        {&LaptopManager::OpenDatabase, "databasePanel", true},  // opening it again changes nothing
                        {&LaptopManager::OpenSchoolContent, "schoolContent", true},
                        {&LaptopManager::OpenDllPanel, "dllPanel", true},
                        {&LaptopManager::CloseDatabase, "databasePanel", false},
                        {&LaptopManager::CloseDllPanel, "dllPanel", false}};
  for (const Case& c : cases) {
    {
      // The operation runs in Ann's world only. The other peer has to learn of it through the
      // network run that follows.
      World::Scope inner(ann);
      (laptop.*c.op)();
    }
    p.peers.Run(0.3f);
    for (auto& w : p.peers.worlds) {
      EXPECT_EQ(window(*w, c.window)->activeSelf(), c.open) << c.window << " on " << w->name();
      // The lit patch on the 3D screen shows the others what the seated player opened.
      EXPECT_EQ(window(*w, (std::string(c.window) + " on screen").c_str())->activeSelf(), c.open) << c.window;
    }
  }
  // No row closes this window, so it also shows that opening or closing the others leaves it
  // alone.
  EXPECT_TRUE(window(p.world(1), "schoolContent")->activeSelf()) << "the school file stays open alongside";
}

TEST(LaptopSeat, TheStartButtonWorksOnceAndTheRoomMovesToTheSchool) {
  InteractionPeers p(2);
  World& ann = p.world(0);
  Sit(p, ann);
  // Watches Ann's peer, the only one that presses start, so the count is the number of starts
  // announced to the room.
  SentCalls start(ann, "StartSchoolOperationRPC");
  LaptopManager& laptop = Laptop(ann);
  PlayerRay& ray = InteractionPeers::Ray(ann);
  {
    World::Scope s(ann);
    laptop.OpenSchoolContent();
    laptop.StartSchoolOperation();
    // Standing up came first: capsule and camera are back before the school loads.
    EXPECT_EQ(ray.seatedLaptop(), nullptr);
    EXPECT_TRUE(ray.characterCapsule->enabled());
    EXPECT_TRUE(ray.playerCamera->activeSelf());
    // Switched off in the same call, before a frame runs, so a quick second click finds it
    // disabled.
    EXPECT_FALSE(laptop.startSchoolOperationButton->interactable);
    // Repeats the start in both possible ways, by direct call and by a click on the button.
    // Neither may send the call again.
    laptop.StartSchoolOperation();
    UiSystem::Click(laptop.startSchoolOperationButton->gameObject());
  }
  EXPECT_EQ(start.count, 1);
  bool panelShown = false;
  // The loading panel is visible only for a while, so it is looked for after each of the 200
  // frames, 4 s in all. It can also be absent, hence the null check.
  for (int i = 0; i < 200; ++i) {
    p.peers.Run(0.02f);
    if (GameObject* panel = p.world(1).FindIncludingInactive("loadingPanel"); panel && panel->activeSelf()) panelShown = true;
  }
  EXPECT_TRUE(panelShown);
  for (auto& w : p.peers.worlds) EXPECT_EQ(w->scenes().activeName(), "SchoolSun") << w->name();
  // Looked up again after the scene change, because the reference taken in the garage may no
  // longer point to the current player.
  PlayerRay& inSchool = InteractionPeers::Ray(ann);
  // The player must arrive able to move and see, with nothing left over from sitting at the
  // laptop.
  EXPECT_FALSE(inSchool.freeze);
  EXPECT_TRUE(inSchool.characterCapsule->enabled());
  EXPECT_TRUE(inSchool.playerCamera->activeSelf());
}

}  // namespace
}  // namespace hb::testing
