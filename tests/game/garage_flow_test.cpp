// The garage's shared state and the moves between scenes: hardcore switch, radio, loading
// progress, the move to the school, leaving, offline play.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/PlayerRay.h"
#include "game/lobby/GarageManager.h"
#include "game/lobby/GarageSceneNetworkManager.h"
#include "garage_fixture.h"

namespace hb::testing {
namespace {

PlayerRay* LocalRay(World& w) {
  for (PlayerSetup* p : GaragePeers::Players(w))
    if (p->gameObject().GetComponent<net::NetworkView>()->isMine()) return p->gameObject().GetComponent<PlayerRay>();
  return nullptr;
}

GarageManager* Garage(World& w) { return w.FindObjectOfType<GarageManager>(); }

TEST(GarageFlow, HardcoreChosenInTheGarageHoldsInTheSchoolAndResetsOnTheNextGarage) {
  GaragePeers peers;
  peers.Add({"Ann"});
  peers.Add({"Bob", 70});
  peers.IntoGarage();
  for (auto& w : peers.worlds) EXPECT_EQ(w->settings().GetString("hardcoremode"), "false");
  // Bob flips the switch on his screen; every peer applies it.
  World& bob = *peers.worlds[1];
  {
    World::Scope scope(bob);
    Garage(bob)->hardcoreSwitch->SetIsOn(true);
  }
  peers.Run(0.5f);
  for (auto& w : peers.worlds) {
    EXPECT_EQ(w->settings().GetString("hardcoremode"), "true") << w->name();
    EXPECT_TRUE(Garage(*w)->hardcoreSwitch->isOn());
    EXPECT_TRUE(Garage(*w)->_hardcoreIcon->activeSelf());
    EXPECT_EQ(Garage(*w)->hardcoreSwitchAnimator->currentState(), "Switch On");
  }
  {
    World::Scope scope(*peers.worlds[0]);
    LocalRay(*peers.worlds[0])->gameObject().GetComponent<net::NetworkView>()->Rpc("StartSchoolOperationRPC",
                                                                                   net::RpcTarget::All);
  }
  // Every peer shows its loading panel when the call reaches it, then loads the school by itself.
  std::vector<bool> sawPanel(peers.worlds.size(), false);
  for (int frame = 0; frame < 150; ++frame) {
    peers.Run(0.02f);
    for (size_t i = 0; i < peers.worlds.size(); ++i)
      if (GameObject* panel = peers.worlds[i]->FindIncludingInactive("loadingPanel"); panel && panel->activeSelf())
        sawPanel[i] = true;
  }
  EXPECT_EQ(sawPanel, std::vector<bool>(peers.worlds.size(), true));
  for (auto& w : peers.worlds) {
    EXPECT_EQ(w->scenes().activeName(), "SchoolSun") << w->name();
    EXPECT_EQ(w->settings().GetString("hardcoremode"), "true");
    EXPECT_EQ(GaragePeers::Players(*w).size(), 2u) << "each peer spawns again in the school";
  }
  GaragePeers::Net(*peers.worlds[0]).LoadLevel(1);
  peers.Run(3.0f);
  for (auto& w : peers.worlds) {
    EXPECT_EQ(w->scenes().activeName(), "Garage");
    EXPECT_EQ(w->settings().GetString("hardcoremode"), "false");
    EXPECT_FALSE(Garage(*w)->hardcoreSwitch->isOn());
  }
}

TEST(GarageFlow, TwoTogglesInOneMomentEndInOneModeOnEveryPeer) {
  GaragePeers peers;
  peers.Add({"Ann"});
  peers.Add({"Bob", 70});
  peers.IntoGarage();
  World& ann = *peers.worlds[0];
  World& bob = *peers.worlds[1];
  {
    World::Scope s(ann);
    Garage(ann)->OpenHardcoreMode();
  }
  {
    World::Scope s(bob);
    Garage(bob)->CloseHardcoreMode();
  }
  peers.Run(0.5f);
  // Both calls come back from the relay in its one order, to their senders too: the two peers end
  // in the same mode, and their switches show it.
  EXPECT_EQ(ann.settings().GetString("hardcoremode"), bob.settings().GetString("hardcoremode"));
  EXPECT_EQ(Garage(ann)->hardcoreSwitch->isOn(), ann.settings().GetString("hardcoremode") == "true");
  EXPECT_EQ(Garage(bob)->hardcoreSwitch->isOn(), bob.settings().GetString("hardcoremode") == "true");
}

// Bob flips the switch less than a round trip before Ann (the host), Cid, or both at once start the
// school from the laptop: the starters and any peer that begins loading before the toggle arrives
// still apply it to the garage they are leaving, so every peer plays the run in the mode Bob saw.
// A negative lead flips it after the start, before Bob has heard of it: whatever the relay makes
// of that flip, every peer plays the same mode, and it is the one Bob's switch showed last.
TEST(GarageFlow, AToggleJustBeforeTheStartHoldsOnEveryPeer) {
  for (std::vector<size_t> starters : {std::vector<size_t>{0}, {2}, {0, 2}}) {
    for (float lead : {0.02f, 0.06f, -0.03f, -0.07f}) {
      SCOPED_TRACE(::testing::Message() << "started by " << starters.size() << " peer(s) from peer " << starters.back()
                                        << ", toggled " << lead * 1000 << " ms before");
      GaragePeers peers(0.05f);
      peers.Add({"Ann"});
      peers.Add({"Bob", 70});
      peers.Add({"Cid", 9});
      peers.IntoGarage();
      World& bob = *peers.worlds[1];
      auto flip = [&] {
        World::Scope scope(bob);
        Garage(bob)->hardcoreSwitch->SetIsOn(true);
      };
      auto start = [&] {
        for (size_t i : starters) {
          World::Scope scope(*peers.worlds[i]);
          LocalRay(*peers.worlds[i])->StartSchoolOperation();
        }
      };
      if (lead > 0) {
        flip();
        peers.Run(lead);
        start();
      } else {
        start();
        peers.Run(-lead);
        flip();
      }
      bool bobSaw = false;
      std::vector<float> progress(peers.worlds.size(), 0);
      for (int frame = 0; frame < 150; ++frame) {
        if (GarageManager* g = Garage(bob)) bobSaw = g->hardcoreSwitch->isOn();
        peers.Run(0.02f);
        for (size_t i = 0; i < peers.worlds.size(); ++i) {
          if (!peers.worlds[i]->scenes().isLoading()) continue;
          float now = GaragePeers::Net(*peers.worlds[i]).levelLoadingProgress();
          EXPECT_GE(now, progress[i]) << peers.worlds[i]->name() << ": a second start does not restart the load";
          progress[i] = now;
        }
      }
      for (auto& w : peers.worlds) {
        EXPECT_EQ(w->scenes().activeName(), "SchoolSun") << w->name();
        EXPECT_EQ(w->settings().GetString("hardcoremode"), bobSaw ? "true" : "false") << w->name();
        if (lead > 0) {
          EXPECT_TRUE(bobSaw) << "a flip before the start holds";
        }
        EXPECT_EQ(GaragePeers::Players(*w).size(), 3u) << w->name() << ": every peer's scene is the room's";
      }
    }
  }
}

TEST(GarageFlow, RadioTogglesBetweenItsVolumeAndSilenceOnEveryPeer) {
  GaragePeers peers;
  peers.Add({"Ann"});
  peers.Add({"Bob", 70});
  peers.IntoGarage();
  World& ann = *peers.worlds[0];
  EXPECT_FLOAT_EQ(Garage(ann)->radioSource->volume, 0.3f);
  {
    World::Scope s(ann);
    LocalRay(ann)->gameObject().GetComponent<net::NetworkView>()->Rpc("ChangeGarageRadio", net::RpcTarget::All, false);
  }
  peers.Run(0.3f);
  for (auto& w : peers.worlds) EXPECT_FLOAT_EQ(Garage(*w)->radioSource->volume, 0.0f) << w->name();
}

TEST(GarageFlow, LoadingProgressShowsPercentWithoutDecimals) {
  struct Case { float progress; const char* text; float slider; };
  const Case cases[] = {{0.5f, "%50", 50}, {0.0f, "%0", 0}, {1.0f, "%100", 100}, {0.333f, "%33", 33.3f}};
  for (const Case& c : cases) {
    Text text;
    Slider slider;
    slider.maxValue = 100;
    ShowLoadingProgress(c.progress, &text, &slider);
    EXPECT_EQ(text.text, c.text);
    EXPECT_NEAR(slider.value(), c.slider, 1e-3);
  }
}

TEST(GarageFlow, OfflineSinglePlayerSpawnsInTheGarage) {
  GaragePeers peers;
  World& w = peers.Add({"Solo", 80, 0, 50});
  peers.IntoGarageOffline();
  auto players = GaragePeers::Players(w);
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(ShownModels(*players[0]), std::vector<int>{80});
  EXPECT_TRUE(players[0]->gameObject().GetComponent<net::NetworkView>()->isMine());
}

TEST(GarageFlow, APeerThatLeavesFromTheGarageIsBackInTheMenuWhileTheOthersStay) {
  GaragePeers peers;
  peers.Add({"Ann"});
  peers.Add({"Bob", 70});
  peers.Add({"Cid", 12});
  peers.IntoGarage();
  GaragePeers::Net(*peers.worlds[1]).LeaveRoom();
  peers.Run(2.0f);
  EXPECT_EQ(peers.worlds[1]->scenes().activeIndex(), 0);
  for (size_t i : {0u, 2u}) {
    World& w = *peers.worlds[i];
    EXPECT_EQ(w.scenes().activeName(), "Garage");
    EXPECT_EQ(GaragePeers::Players(w).size(), 2u) << "Bob's player object left with him";
  }
}

TEST(GarageFlow, ASpawnerWithoutAConnectionSpawnsNothing) {
  World w({.echoLog = false});
  content::RegisterContent(w);
  w.scenes().Load("Garage");
  for (int i = 0; i < 60; ++i) w.Tick(0.02f);
  EXPECT_EQ(w.scenes().activeName(), "Garage");
  EXPECT_TRUE(GaragePeers::Players(w).empty());
}

}  // namespace
}  // namespace hb::testing
