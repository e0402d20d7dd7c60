// Head messages and the bottom caption sequences.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/text/BottomTxt.h"
#include "game/text/GameCanvas.h"

namespace hb {
namespace {

struct HudFixture : ::testing::Test {
  World w{{.echoLog = false}};
  // RunUntil takes absolute world time and adds half a step when comparing, so that rounding in
  // the summed time can't cost an extra frame. For a target of 1 it ticks at 0.95, since 0.975 is
  // less, and stops at about 1.0 even if the sum is slightly below.
  static constexpr float kStep = 0.05f;
  /// Runs frames until `seconds` of world time have passed since the fixture's clock started.
  void RunUntil(float seconds) {
    while (w.time().time + kStep * 0.5f < seconds) w.Tick(kStep);
  }
};

struct HeadMessage : HudFixture {
  GameCanvas* canvas = nullptr;
  Text* text = nullptr;
  Animator* anim = nullptr;
  void SetUp() override {
    // The canvas gets its text and animator while the batch is open, so both are in place by the
    // time the batch closes.
    World::BuildBatch batch(w);
    auto* root = w.CreateObject("GameCanvas");
    canvas = root->AddComponent<GameCanvas>();
    auto* head = w.CreateObject("headMessageTxt", &root->transform());
    text = head->AddComponent<Text>();
    anim = head->AddComponent<Animator>();
    canvas->headMessageTxt = text;
    canvas->headMesageAnimator = anim;
  }
  // Whether a message is showing is read from the animator's "open" flag. The text itself stays
  // after closing, so it can't be used for that.
  bool open() const { return anim->GetBool("open"); }
};

TEST_F(HeadMessage, TheInstanceIsTheCurrentWorldsCanvas) {
  World::Scope scope(w);
  EXPECT_EQ(GameCanvas::Instance(), canvas);
  World other{{.echoLog = false}};
  // The inner scope takes over from the outer one. The other world has no canvas, so the result
  // must be null and not the first world's canvas.
  World::Scope otherScope(other);
  EXPECT_EQ(GameCanvas::Instance(), nullptr);
}

TEST_F(HeadMessage, AMessageClosesThreeSecondsLater) {
  RunUntil(1);
  canvas->ShowHeadMessage("Red key found!");
  EXPECT_EQ(text->text, "Red key found!");
  EXPECT_TRUE(open());
  // Shown at 1 s, the message must close at 4 s. The checks at 3.9 and 4.1 lie two steps of 0.05
  // on either side.
  RunUntil(3.9f);
  EXPECT_TRUE(open());
  RunUntil(4.1f);
  EXPECT_FALSE(open());
}

TEST_F(HeadMessage, ASecondMessageOneSecondLaterClosesWithTheFirstOnesTime) {
  RunUntil(1);
  EXPECT_TRUE(w.CallOperation("GameCanvas.ShowHeadMessage", {std::string("Red key found!")}));
  RunUntil(2);
  // A new message doesn't cancel the closes already waiting: those of 1 s and 2 s fall due at 4 s
  // and 5 s. The third message, shown at about 4.1 s, is therefore closed after 0.9 s by the
  // second one's close.
  EXPECT_TRUE(w.CallOperation("GameCanvas.ShowHeadMessage", {std::string("Rituel candle found!")}));
  EXPECT_EQ(text->text, "Rituel candle found!");
  RunUntil(3.9f);
  EXPECT_TRUE(open());
  RunUntil(4.1f);
  EXPECT_FALSE(open()) << "2 s after the second message";
  EXPECT_EQ(text->text, "Rituel candle found!");
  canvas->ShowHeadMessage("Blue key found!");  // a third one, after the first close but before the second's
  RunUntil(5.1f);
  EXPECT_FALSE(open()) << "the second message's own close at 5 s";
}

TEST_F(HeadMessage, AWrongArgumentIsLoggedAndChangesNothing) {
  // CallOperation returns true even though the argument is an int, so its result doesn't tell
  // whether a message was shown; the log does.
  EXPECT_TRUE(w.CallOperation("GameCanvas.ShowHeadMessage", {5}));
  EXPECT_FALSE(open());
  EXPECT_TRUE(w.log().Contains("GameCanvas.ShowHeadMessage takes one string"));
}

struct Captions : HudFixture {
  BottomTxt* bottom = nullptr;
  Text* left = nullptr;
  Text* right = nullptr;
  void Build(std::vector<std::string> leftLines, std::vector<std::string> rightLines, bool shown) {
    World::BuildBatch batch(w);
    auto* g = w.CreateObject("BottomTxt");
    // The object is hidden before the component is added, so with `shown` false the sequences
    // don't start until a test activates it.
    g->SetActive(shown);
    bottom = g->AddComponent<BottomTxt>();
    left = w.CreateObject("leftTxt")->AddComponent<Text>();
    right = w.CreateObject("rightTxt")->AddComponent<Text>();
    bottom->leftTxt = left;
    bottom->rightTxt = right;
    bottom->allLeftTxts = std::move(leftLines);
    bottom->allRightTxts = std::move(rightLines);
  }
};

TEST_F(Captions, LeftLinesEveryTwoSecondsRightLinesAfterTenThenEverySecond) {
  Build({"L1", "L2", "L3"}, {"R1", "R2"}, true);
  const float start = w.time().time;
  struct Expect { float at; const char* left; const char* right; };
  // The left lines are due at 2, 4 and 6 s. The right side waits 10 s and then 1 s before each
  // line, which gives 11 and 12 s. Both last lines stay up, as the entry at 20 s checks.
  const Expect timeline[] = {
      {1.9f, "", ""},  {2.1f, "L1", ""},  {3.9f, "L1", ""},   {4.1f, "L2", ""},    {6.1f, "L3", ""},
      {10.9f, "L3", ""}, {11.1f, "L3", "R1"}, {12.1f, "L3", "R2"}, {20.f, "L3", "R2"},
  };
  for (const Expect& e : timeline) {
    RunUntil(start + e.at);
    EXPECT_EQ(left->text, e.left) << "at " << e.at;
    EXPECT_EQ(right->text, e.right) << "at " << e.at;
  }
}

TEST_F(Captions, EmptyListsShowNothing) {
  Build({}, {}, true);
  RunUntil(15);
  EXPECT_EQ(left->text, "");
  EXPECT_EQ(right->text, "");
}

TEST_F(Captions, HidingEmptiesBothTextsAndShowingStartsOver) {
  Build({"L1", "L2", "L3"}, {"R1", "R2"}, false);
  RunUntil(3);
  EXPECT_EQ(left->text, "") << "nothing runs while hidden";
  bottom->gameObject().SetActive(true);
  // Shown at 3 s, the left lines come at 5, 7 and 9 s and R1 at 14 s. R2 would follow at 15 s, so
  // hiding at 14.5 s interrupts a sequence that is still running.
  RunUntil(14.5f);  // L3 and R1 are up
  EXPECT_EQ(left->text, "L3");
  EXPECT_EQ(right->text, "R1");
  bottom->gameObject().SetActive(false);
  // The texts are checked without a tick, so hiding has to empty them at once.
  EXPECT_EQ(left->text, "");
  EXPECT_EQ(right->text, "");
  RunUntil(20);
  EXPECT_EQ(right->text, "") << "stopped sequences add nothing later";
  bottom->gameObject().SetActive(true);
  // Both sequences restart from 20 s: L1 is due at 22 s and R1 at 31 s.
  RunUntil(22.1f);
  EXPECT_EQ(left->text, "L1") << "from the first line again";
  EXPECT_EQ(right->text, "");
  RunUntil(31.1f);
  EXPECT_EQ(right->text, "R1");
}

TEST_F(Captions, DisablingTheComponentAlsoStopsAndEmpties) {
  Build({"L1", "L2"}, {"R1"}, true);
  RunUntil(2.1f);
  EXPECT_EQ(left->text, "L1");
  bottom->SetEnabled(false);
  EXPECT_EQ(left->text, "");
  // L2 would have been due at 4 s, so an empty text at 5 s shows that the sequence has stopped and
  // not merely been blanked.
  RunUntil(5);
  EXPECT_EQ(left->text, "");
}

}  // namespace
}  // namespace hb
