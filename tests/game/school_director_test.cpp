// The school level's director and the objectives panel, on peers that arrive in the real level
// through a loopback room: arrival and the level start, hardcore set-up, keys and locks, ritual
// items and the altar, note highlights, the quest panel's opening, completion and layouts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioEvents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/ObjectKinds.h"
#include "game/interaction/Paper.h"
#include "game/interaction/PlayerRay.h"
#include "game/interaction/Safe.h"
#include "game/level/QuestPanel.h"
#include "game/level/SchoolGameManager.h"
#include "game/text/GameCanvas.h"
#include "garage_fixture.h"

namespace hb::testing {
namespace {

// Searches afresh on each call, since loading a level replaces its objects. Do not keep the
// pointer across a scene change.
SchoolGameManager* Director(World& w) { return w.FindObjectOfType<SchoolGameManager>(); }
QuestPanel* Quests(World& w) { return w.FindObjectOfType<QuestPanel>(); }

// Every world holds a copy of each player, and only the one whose view is owned by this peer is
// its local player. The result is null until that player exists, which the arrival test checks
// while the level loads.
PlayerRay* LocalRay(World& w) {
  for (PlayerSetup* p : GaragePeers::Players(w))
    if (p->gameObject().GetComponent<net::NetworkView>()->isMine()) return p->gameObject().GetComponent<PlayerRay>();
  return nullptr;
}

// Counts lines that match exactly. The tests use it to prove that the level was started once, and
// on the host alone.
int LogCount(World& w, const std::string& line) {
  return static_cast<int>(std::count(w.log().lines().begin(), w.log().lines().end(), line));
}

// A panel that has been told to close can still be active while its animation plays, so it counts
// as shown only if it is active and its "close" flag is not set.
bool WaitingShown(World& w) {
  GameObject* panel = Director(w)->waitingPanel.get();
  return panel->activeSelf() && !panel->GetComponent<Animator>()->GetBool("close");
}

// Peers in a room, moved through the garage into the school by the room host.
struct SchoolPeers : GaragePeers {
  // The names array has four entries, so count must be at most 4. The first peer acts as the room
  // host in these tests, and it is the one that loads the school.
  explicit SchoolPeers(int count, const std::string& hardcore = "false") {
    const char* names[] = {"Ann", "Bob", "Cid", "Dee"};
    for (int i = 0; i < count; ++i) Add({names[i]}).settings().SetString("hardcoremode", hardcore);
    IntoGarage();
  }
  void IntoSchool(float settle = 3.0f) {
    // The mode is written to every peer's settings just before the level loads, so a test chooses
    // hardcore by setting hardcore_ before calling this.
    for (auto& w : worlds) w->settings().SetString("hardcoremode", hardcore_);
    // Only the first peer loads the level; the others follow through the room's scene syncing. The
    // settle time has to cover both the loading and the players' announcements.
    Net(*worlds[0]).LoadLevel("SchoolSun");
    Run(settle);
  }
  std::string hardcore_ = "false";
};

TEST(SchoolArrival, AlonePlayerIsCountedAtOnceAndTheLevelStartsWithItsSafeCode) {
  SchoolPeers peers(1);
  peers.IntoSchool(2.0f);
  World& ann = *peers.worlds[0];
  SchoolGameManager* d = Director(ann);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->connectedPlayerCount, 1);
  EXPECT_TRUE(d->gameisStarted);
  EXPECT_FALSE(LocalRay(ann)->freeze);
  EXPECT_FALSE(WaitingShown(ann));
  EXPECT_EQ(LogCount(ann, "GAME IS START NOW"), 1);
  // Two seconds after loading the code is still empty, and five more pass the 6 s delay. Reading
  // the code as a number only makes sense after that, because std::stoi throws on an empty string.
  EXPECT_TRUE(d->safe->safeCode.empty()) << "the code comes 6 s after the start";
  peers.Run(5.0f);
  int code = std::stoi(d->safe->safeCode);
  EXPECT_GE(code, 1000);
  // The upper bound is exclusive, so the accepted codes run from 1000 to 9998.
  EXPECT_LT(code, 9999);
  EXPECT_EQ(d->horroSafetxt->text, d->safe->safeCode);
}

TEST(SchoolArrival, HostWaitsFrozenForTheSecondPlayerAndDrawsTheCodeOnce) {
  SchoolPeers peers(2);
  World& ann = *peers.worlds[0];
  World& bob = *peers.worlds[1];
  GaragePeers::Net(ann).LoadLevel("SchoolSun");
  // Until Bob's announcement arrives, Ann stands frozen behind the waiting panel.
  bool sawWaiting = false;
  // The waiting state is short, so it is polled every 0.02 s for 4 s instead of being checked at
  // one chosen moment.
  for (int i = 0; i < 200; ++i) {
    peers.Run(0.02f);
    // The director is looked up only once the school is the active scene; before that there is
    // none to ask. A count of 1 means Ann has announced herself and Bob has not.
    SchoolGameManager* d = ann.scenes().activeName() == "SchoolSun" ? Director(ann) : nullptr;
    if (d && d->connectedPlayerCount == 1 && LocalRay(ann)) {
      sawWaiting = true;
      EXPECT_TRUE(LocalRay(ann)->freeze);
      EXPECT_TRUE(WaitingShown(ann));
      EXPECT_FALSE(d->gameisStarted);
    }
  }
  // Without this check the test would pass even if the loop had not once met the waiting state,
  // since the expectations inside it would simply not run.
  EXPECT_TRUE(sawWaiting);
  peers.Run(8.0f);
  for (World* w : {&ann, &bob}) {
    EXPECT_EQ(Director(*w)->connectedPlayerCount, 2) << w->name();
    EXPECT_FALSE(LocalRay(*w)->freeze) << w->name();
    EXPECT_FALSE(WaitingShown(*w)) << w->name();
    // The code is compared with the host's, which shows that the second peer received the drawn
    // value and did not draw its own.
    EXPECT_EQ(Director(*w)->safe->safeCode, Director(ann)->safe->safeCode);
  }
  EXPECT_FALSE(Director(ann)->safe->safeCode.empty());
  EXPECT_EQ(LogCount(ann, "GAME IS START NOW"), 1);
  EXPECT_EQ(LogCount(bob, "GAME IS START NOW"), 0) << "only the host starts the level";
}

TEST(SchoolArrival, APlayerWhoLeavesBeforeArrivingFreesTheOthers) {
  SchoolPeers peers(3);
  World& ann = *peers.worlds[0];
  World& cid = *peers.worlds[2];
  // Must come before LoadLevel, or Cid would follow the host into the school and be counted as
  // arrived.
  GaragePeers::Net(cid).SetAutomaticallySyncScene(false);  // Cid stays behind in the garage
  GaragePeers::Net(ann).LoadLevel("SchoolSun");
  peers.Run(4.0f);
  // Two of three players have arrived, so the level is still held back. When Cid leaves, the room
  // has two players and the count already matches, so the start must follow without a new arrival.
  ASSERT_EQ(Director(ann)->connectedPlayerCount, 2);
  EXPECT_TRUE(LocalRay(ann)->freeze);
  EXPECT_EQ(LogCount(ann, "GAME IS START NOW"), 0);
  GaragePeers::Net(cid).LeaveRoom();
  peers.Run(1.0f);
  for (World* w : {&ann, peers.worlds[1].get()}) {
    EXPECT_FALSE(LocalRay(*w)->freeze) << w->name();
    EXPECT_TRUE(Director(*w)->gameisStarted) << w->name();
    EXPECT_FALSE(WaitingShown(*w)) << w->name();
  }
  EXPECT_EQ(LogCount(ann, "GAME IS START NOW"), 1);
}

TEST(SchoolSetup, HardcoreShowsTheRedLightAndRemovesItsObjects) {
  for (const char* mode : {"true", "false"}) {
    SchoolPeers peers(1);
    peers.hardcore_ = mode;
    peers.IntoSchool(1.0f);
    SchoolGameManager* d = Director(*peers.worlds[0]);
    bool hard = std::string(mode) == "true";
    EXPECT_EQ(d->hardcoreMode, hard);
    EXPECT_EQ(d->redLight1->activeSelf(), hard) << mode;
    EXPECT_EQ(d->yellowLight1->activeSelf(), !hard) << mode;
    // An empty list would let the loop below pass without checking anything, so it is ruled out
    // first.
    ASSERT_FALSE(d->closeHardcoreObjects.empty());
    for (const Ref<GameObject>& g : d->closeHardcoreObjects) EXPECT_EQ(g->activeSelf(), !hard) << g->name();
  }
}

// Both players in the running level.
class SchoolRunning : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test in this fixture starts with a fresh room of two players, Ann at index 0 as host
    // and Bob at index 1, four seconds after the load was ordered.
    peers = std::make_unique<SchoolPeers>(2);
    peers->IntoSchool(4.0f);
  }
  World& W(size_t i) { return *peers->worlds[i]; }
  template <typename F>
  void As(size_t i, F&& f) {
    // Makes peer i's world current while f runs, so calls made through the ray are sent as that
    // player's. The player must already be in the level, because the result of LocalRay is used
    // without a null check.
    World::Scope scope(W(i));
    f(*LocalRay(W(i)));
  }
  std::unique_ptr<SchoolPeers> peers;
};

TEST_F(SchoolRunning, KeysAndTheCdAreSharedAndLocksOpenOnlyWithTheirKey) {
  for (const char* tag : {"redkey", "yellowlock", "candle3", "dollmask", "satan", "cd"})
    EXPECT_NE(ObjectKindTable::Of(W(0)).Find(tag), nullptr) << "the ray knows " << tag;
  As(1, [](PlayerRay& bob) { bob.InteractLock("red"); });  // nobody holds the red key yet
  // The warning is read with no time run, as it is shown on Bob's own peer straight away. The wait
  // that follows gives a wrongly sent unlock time to reach Ann before her chains are checked.
  EXPECT_EQ(LocalRay(W(1))->shownWarning(), "You have to find the red key");
  peers->Run(0.5f);
  EXPECT_TRUE(W(0).Find("redLockChains") != nullptr);
  As(1, [](PlayerRay& bob) { bob.InteractKey("red"); });
  peers->Run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    SchoolGameManager* d = Director(W(i));
    EXPECT_TRUE(d->hasRedKey);
    EXPECT_FALSE(d->redKeyObj->activeSelf());
    EXPECT_TRUE(d->gameCanvas->redKeyIcon->activeSelf());
    EXPECT_EQ(d->gameCanvas->headMessageTxt->text, "Red key found!");
  }
  // Any player may open the lock once someone holds its key; its padlock drops on every peer.
  As(0, [](PlayerRay& ann) { ann.InteractLock("red"); });
  peers->Run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(W(i).Find("redLockChains"), nullptr);
    for (const Ref<Rigidbody>& rb : Director(W(i))->redLockRbs) EXPECT_FALSE(rb->isKinematic());
    // The blue lock's bodies must stay kinematic, which shows that opening the red lock releases
    // its own padlock only.
    for (const Ref<Rigidbody>& rb : Director(W(i))->blueLockRbs) EXPECT_TRUE(rb->isKinematic());
  }
  // Unknown names change nothing but the take sound.
  As(0, [](PlayerRay& ann) {
    net::Rpc(ann, &PlayerRay::TakeKey, std::string("green"));
    net::Rpc(ann, &PlayerRay::OpenLock, std::string("green"));
  });
  peers->Run(0.5f);
  EXPECT_FALSE(Director(W(1))->hasBlueKey || Director(W(1))->hasYellowKey);
  // The CD moves the objectives: 5 completed (it was never opened), 6 opened.
  As(0, [](PlayerRay& ann) { ann.InteractCd(); });
  peers->Run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(Director(W(i))->hasFormatCd);
    EXPECT_TRUE(W(i).Find("objective 6") != nullptr);
  }
}

TEST_F(SchoolRunning, TwoFoundMessagesCloseThreeSecondsAfterTheFirst) {
  As(0, [](PlayerRay& ann) { ann.InteractKey("blue"); });
  peers->Run(1.0f);
  As(1, [](PlayerRay& bob) { bob.InteractRitualItem("knife"); });
  peers->Run(0.5f);
  GameCanvas* canvas = Director(W(0))->gameCanvas.get();
  EXPECT_EQ(canvas->headMessageTxt->text, "Rituel knife found!");
  EXPECT_TRUE(canvas->headMesageAnimator->GetBool("open"));
  // At this point the knife message is just 2.2 s old, so the closing is timed from the key
  // message, 1.0 + 0.5 + 1.7 = 3.2 s earlier. A later message replaces the text but does not
  // extend the display.
  peers->Run(1.7f);  // 3.2 s after the first message reached Ann
  EXPECT_FALSE(canvas->headMesageAnimator->GetBool("open"));
}

TEST_F(SchoolRunning, SixItemsLeaveTheRitualOpenTheSeventhCompletesObjectiveThreeOnce) {
  const auto& table = SchoolGameManager::RitualTable();
  SchoolGameManager* ann = Director(W(0));
  EXPECT_FALSE(ann->_satanTriggerZone->enabled()) << "no item carried";
  As(1, [](PlayerRay& bob) { bob.InteractRitualItem("book"); });
  peers->Run(0.3f);
  EXPECT_TRUE(ann->_satanTriggerZone->enabled()) << "an item carried";
  // The players take turns, Ann with rows 0, 2 and 4 and Bob with 1, 3 and 5. Ann alone then goes
  // to the altar, and the zone going off afterwards shows that what is carried belongs to the
  // room, not to one player.
  for (size_t i = 0; i < 6; ++i) As(i % 2, [&](PlayerRay& p) { p.InteractRitualItem(table[i].name); });
  peers->Run(0.5f);
  As(0, [](PlayerRay& p) { p.InteractAltar(); });
  peers->Run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(Director(W(i))->RitualComplete());
    EXPECT_TRUE(W(i).Find("objective 3") != nullptr) << "six items leave objective 3 open";
  }
  EXPECT_FALSE(ann->_satanTriggerZone->enabled()) << "everything carried has been placed";
  // The listener is added only now and only on Bob's peer, so sounds from the first six items are
  // not in the count.
  std::vector<std::string> sounds;
  W(1).audio().SetListener([&](const SoundEvent& e) {
    if (e.clip == "objective_completed") sounds.push_back(e.object);
  });
  As(1, [&](PlayerRay& bob) {
    bob.InteractRitualItem(table[6].name);
    bob.InteractAltar();
  });
  peers->Run(0.5f);
  // Sends the placing call again for an item that already lies on the altar. The ritual stays
  // complete, and the completion sound must not play a second time.
  As(1, [&](PlayerRay& bob) { net::Rpc(bob, &PlayerRay::PutRitualObjectRPC, std::string(table[6].name)); });
  peers->Run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(Director(W(i))->RitualComplete());
    EXPECT_EQ(W(i).Find("objective 3"), nullptr);
    EXPECT_TRUE(W(i).Find("objective 4") != nullptr);
    // Each table row names its icon as a pointer to a GameCanvas member, so the loop reads the
    // icon from each peer's own canvas. After the last placing, no icon may remain visible.
    for (const auto& row : table) EXPECT_FALSE((Director(W(i))->gameCanvas.get()->*row.icon)->activeSelf()) << row.name;
  }
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(SchoolRunning, UnreadNotesGlowWithinSevenUnitsAndReadOnesNever) {
  SchoolGameManager* d = Director(W(0));
  Paper* note = d->paper1.get();
  Transform& me = LocalRay(W(0))->transform();
  Vec3 at = note->transform().position();
  struct Case {
    float distance;
    bool read;
    bool glows;
  } cases[] = {{7.0f, false, true}, {7.01f, false, false}, {2.0f, true, false}};
  // The limit of 7 units is inclusive: at 7.0 an unread note glows, at 7.01 it does not. A note
  // that has been read stays dark even at 2 units.
  for (const Case& c : cases) {
    note->readed = c.read;
    // The body is moved along x at the note's height, so the distance is exactly c.distance.
    me.SetPosition({at.x + c.distance, at.y, at.z});
    // A tick of zero length runs the update without letting time pass, so the player does not move
    // away from the exact distance just set.
    W(0).Tick(0.0f);
    EXPECT_EQ(note->outlinable->enabled(), c.glows) << c.distance << (c.read ? " read" : "");
  }
}

TEST_F(SchoolRunning, TheQuestPanelOpensAfterLoadingAndTheButtonFlipsItUnlessSeated) {
  SchoolGameManager* d = Director(W(0));
  peers->Run(1.0f);
  EXPECT_TRUE(d->questPanelAnimator->GetBool("open")) << "opened 4 s after the level loaded";
  W(0).input().Press("closequestpanel");
  // The button is held for one short step and then released, so the panel sees one press and flips
  // once.
  peers->Run(0.02f);
  W(0).input().Release("closequestpanel");
  EXPECT_FALSE(d->questPanelAnimator->GetBool("open"));
  // The panel is already closed here, so a press that was not ignored would open it and fail the
  // check.
  d->laptopCamera->SetActive(true);
  W(0).input().Press("closequestpanel");
  peers->Run(0.02f);
  W(0).input().Release("closequestpanel");
  EXPECT_FALSE(d->questPanelAnimator->GetBool("open")) << "ignored while the computer's camera is on";
}

TEST_F(SchoolRunning, ObjectiveCompletedFromEveryPeerSoundsOnceEachAndLayoutFollowsTheLines) {
  // One counter for each peer. The listener copies i, because the loop variable is gone by the
  // time a sound arrives.
  std::vector<int> sounds(2, 0);
  for (size_t i = 0; i < 2; ++i)
    W(i).audio().SetListener([&sounds, i](const SoundEvent& e) { sounds[i] += e.clip == "objective_completed"; });
  {
    World::Scope scope(W(0));
    // Ann opens the objective and the layout is then read on Bob's panel, so the check also covers
    // the call between peers.
    Quests(W(0))->OpenObjective(6);
  }
  peers->Run(0.5f);
  QuestPanel* q = Quests(W(1));
  EXPECT_EQ(q->questPanel->sizeDelta.y, q->bigHeightSize) << "objectives 3 and 6 shown";
  EXPECT_EQ(q->questPanel->anchoredPosition.y, q->bigY);
  // Looks a line up by its object name, so it must be used only while that line is shown; Find
  // gives null for a completed one.
  auto lineY = [&](int n) { return W(1).Find("objective " + std::to_string(n))->GetComponent<RectTransform>()->anchoredPosition.y; };
  EXPECT_EQ(lineY(6), lineY(3) - q->lineStep) << "the second shown line stands right below the first";
  // Each player completes the objective twice before any call can arrive, so four requests are in
  // play, yet each peer must hear the sound once.
  for (size_t i = 0; i < 2; ++i) {
    World::Scope scope(W(i));
    Quests(W(i))->ObjectiveCompleted(6);
    Quests(W(i))->ObjectiveCompleted(6);
  }
  peers->Run(0.5f);
  EXPECT_EQ(sounds, std::vector<int>(2, 1));
  EXPECT_EQ(q->questPanel->sizeDelta.y, q->normalHeightSize);
  EXPECT_EQ(q->questPanel->anchoredPosition.y, q->normalY);
  // A number no line carries changes nothing; opening a shown line only opens the panel again.
  q->questPanelAnim->SetBool("open", false);
  // Calls the receiving method directly on Bob's panel, so the effect is local and can be checked
  // without running the peers.
  q->ObjectiveCompletedRPC(42);
  EXPECT_TRUE(W(1).Find("objective 3") != nullptr);
  q->OpenObjectiveRPC(3);
  EXPECT_TRUE(q->questPanelAnim->GetBool("open"));
  EXPECT_EQ(q->questPanel->sizeDelta.y, q->normalHeightSize);
  // A completed line is never opened again by the panel's own call.
  {
    World::Scope scope(W(1));
    q->OpenObjective(6);
  }
  peers->Run(0.5f);
  EXPECT_EQ(W(1).Find("objective 6"), nullptr);
}

TEST_F(SchoolRunning, TheEndOfTheLevelTakesTheWholeRoomBackToTheGarage) {
  {
    World::Scope scope(W(1));
    Director(W(1))->LoadGarageSceneEndGame();  // the end fires on Bob's peer; the host moves the room
  }
  // Three seconds cover the request from Bob to the host, the load and the other peer following
  // it.
  peers->Run(3.0f);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(W(i).scenes().activeName(), "Garage") << W(i).name();
}

}  // namespace
}  // namespace hb::testing
