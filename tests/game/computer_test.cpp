// The school computer on its own, on a small rig of screens: the boot's three ways, the serial
// key's entry, the formatting and the repaired state, the drive tray and its lock, the mail
// before and after repair, the host's timers, and the escaping yes button.
#include <gtest/gtest.h>

#include <regex>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/computer/ComputerManager.h"
#include "game/computer/YesButton.h"
#include "game/level/SchoolGameManager.h"

namespace hb::testing {
namespace {

constexpr float kDt = 0.02f;

// Every panel starts hidden, so a panel found showing was opened by the manager or by the test
// itself. The tests call the manager's methods and move time by hand with Run.
class ComputerTest : public ::testing::Test {
 protected:
  ComputerTest() : scope(w) {
    GameObject* monitor = w.CreateObject("computer");
    c = monitor->AddComponent<ComputerManager>();
    c->bootPanel = Panel("bootPanel");
    c->LoadingPanel = Panel("LoadingPanel");
    c->mainPanel = Panel("mainPanel");
    c->blueScreenErrorPanel = Panel("blueScreenErrorPanel");
    GameObject* format = Panel("formatScreen");
    c->formatScreen = format;
    // The installation's panels are children of formatScreen, so hiding that one hides them all
    // from view, yet their own active flags stay as they were. The tests read those own flags
    // through On.
    c->buildWindowsPanel = Panel("buildWindowsPanel", format);
    c->SerialPanel = Panel("SerialPanel", format);
    c->FormatLoadingPanel = Panel("FormatLoadingPanel", format);
    c->ComputerIsFixedPanel = Panel("ComputerIsFixedPanel", format);
    c->wrongSerial = Panel("wrongSerial", c->SerialPanel.get());
    c->mailPanel = Panel("mailPanel");
    c->xxxButton = Panel("xxxButton");
    c->cdInDrive = Panel("cdInDrive");
    c->cdRoom = w.CreateObject("cdRom")->AddComponent<Animator>();
    c->serialInputfield = w.CreateObject("serialInputfield")->AddComponent<InputField>();
    c->percentTxt = w.CreateObject("percentTxt")->AddComponent<Text>();
    c->computerFormatLoadingImage = w.CreateObject("bar")->AddComponent<Image>();
    for (int i = 0; i < 2; ++i) c->messagesPanel.emplace_back(Panel("message" + std::to_string(i)));
    // The first tick comes after all the references are set, so the manager does not run a frame
    // half wired.
    Run(kDt);
  }
  GameObject* Panel(const std::string& name, GameObject* parent = nullptr) {
    GameObject* g = w.CreateObject(name, parent ? &parent->transform() : nullptr);
    g->SetActive(false);
    return g;
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest tick. Without it a quotient such as 54.99999 for 1.1 s
    // would be cut to 54 ticks instead of 55.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) w.Tick(kDt);
  }
  static bool On(const Ref<GameObject>& g) { return g && g->activeSelf(); }
  // Boots with the CD in the closed tray and waits for the serial entry.
  void ToSerialEntry() {
    c->serial = "ABCD-2345";
    c->DropCDRPC();
    c->OpenComputer();
    Run(ComputerManager::kBootSeconds + ComputerManager::kInstallSeconds + 0.1f);
    ASSERT_TRUE(On(c->SerialPanel));
  }
  void Type(const std::string& text) {
    c->serialInputfield->SetText(text);
    c->NextButton();
  }
  World w{{.echoLog = false}};
  // The scope is declared after the world and therefore built after it and destroyed before it.
  // The constructor's initializer relies on that order.
  World::Scope scope;
  ComputerManager* c = nullptr;
};

TEST_F(ComputerTest, BootEndsOnTheDesktopOrTheInstallationByTheDriveAndTheRepair) {
  struct Case {
    const char* name;
    bool cd, trayOpen, fixed, installs;
  };
  // The installation needs three things together: a CD, a closed tray and a computer not yet
  // repaired. The other rows each break one of them and must end on the desktop.
  for (Case k : {Case{"no CD", false, false, false, false}, Case{"CD, tray closed", true, false, false, true},
                 Case{"CD, tray open when the boot ends", true, true, false, false},
                 Case{"CD, repaired", true, false, true, false}}) {
    SCOPED_TRACE(k.name);
    // The cases share one computer, so what the previous case left showing must be cleared before
    // the next boot is judged.
    for (const Ref<GameObject>& g : {c->bootPanel, c->LoadingPanel, c->mainPanel, c->formatScreen, c->buildWindowsPanel,
                                     c->SerialPanel})
      g->SetActive(false);
    c->cdInDrive->SetActive(k.cd);
    c->computerIsFixed = k.fixed;
    c->cdRoom->SetBool("open", false);
    c->OpenComputer();
    EXPECT_TRUE(On(c->bootPanel));
    EXPECT_EQ(On(c->xxxButton), k.fixed);
    // The boot is stopped one second before its end to move the tray, then run 0.1 s past its end.
    Run(ComputerManager::kBootSeconds - 1);
    c->cdRoom->SetBool("open", k.trayOpen);  // set while booting, read when the boot ends
    Run(1.1f);
    EXPECT_FALSE(On(c->bootPanel));
    EXPECT_EQ(On(c->LoadingPanel), !k.installs);
    EXPECT_EQ(On(c->buildWindowsPanel), k.installs);
    // One wait serves both ways: it completes the installation and is also long enough for the
    // loading screen to give way to the desktop.
    Run(ComputerManager::kInstallSeconds);
    EXPECT_EQ(On(c->mainPanel), !k.installs);
    EXPECT_EQ(On(c->SerialPanel), k.installs);
    EXPECT_TRUE(c->computerIsOpened);
  }
}

TEST_F(ComputerTest, OnlyTheExactKeyStartsTheFormattingAndAWrongOneLocksTheButtonForTwoSeconds) {
  ToSerialEntry();
  // The typed texts differ from the key by case, by a space before or after it, or by the missing
  // hyphen. Each must fail, so the entry is neither trimmed nor normalised.
  for (const char* typed : {"abcd-2345", " ABCD-2345", "ABCD-2345 ", "ABCD2345"}) {
    SCOPED_TRACE(typed);
    Type(typed);
    EXPECT_TRUE(On(c->wrongSerial));
    EXPECT_EQ(c->serialInputfield->text(), typed);
    Type("ABCD-2345");  // ignored while the notice shows
    EXPECT_TRUE(On(c->SerialPanel));
    Run(ComputerManager::kWrongSerialSeconds + 0.05f);
    EXPECT_FALSE(On(c->wrongSerial));
  }
  // A second wrong key restarts the notice's two seconds.
  Type("WRONG");
  Run(1.5f);
  // The wrong key arrives through the call itself, because the button does nothing while the
  // notice shows. It comes 1.5 s after the first one, so the check at 2.5 s still finds the
  // notice, and the one at 3.6 s, which is 2.1 s after the second key, does not.
  c->NextButtonSerialWrongRpc("AGAIN");
  Run(1.0f);
  EXPECT_TRUE(On(c->wrongSerial));
  Run(1.1f);
  EXPECT_FALSE(On(c->wrongSerial));
  Type("");
  EXPECT_FALSE(On(c->wrongSerial)) << "an empty field sends nothing";
  Type("ABCD-2345");
  EXPECT_FALSE(On(c->SerialPanel));
  EXPECT_TRUE(On(c->FormatLoadingPanel));
}

TEST_F(ComputerTest, FormattingRunsAtThreePerSecondThenTheComputerRebootsRepaired) {
  ToSerialEntry();
  Type("ABCD-2345");
  Run(10);
  // Ten seconds at 3 per second give 30, and the bar fills to 30 / 100 = 0.3.
  EXPECT_NEAR(c->loadingTimer, 30, 0.1f);
  // The percent sign stands before the number, which has exactly one decimal, as in %30.0.
  EXPECT_TRUE(std::regex_match(c->percentTxt->text, std::regex(R"(%\d+\.\d)"))) << c->percentTxt->text;
  EXPECT_NEAR(c->computerFormatLoadingImage->fillAmount, 0.3f, 0.01f);
  // Reaching 100 takes 100 / 3, or about 33.3 s. The clock now stands at 33.2 s and 0.2 s later at
  // 33.4 s, on either side of the end.
  Run(23.2f);
  EXPECT_TRUE(On(c->FormatLoadingPanel));
  Run(0.2f);
  EXPECT_FALSE(On(c->FormatLoadingPanel));
  EXPECT_TRUE(On(c->ComputerIsFixedPanel));
  EXPECT_EQ(c->percentTxt->text, "%100.0");
  // The finished panel comes first and the repaired state follows after its own delay. A crash or
  // boot in between would still see an unrepaired computer.
  EXPECT_FALSE(c->computerIsFixed);
  Run(ComputerManager::kRepairedSeconds);
  EXPECT_TRUE(c->computerIsFixed);
  EXPECT_FALSE(On(c->formatScreen));
  EXPECT_TRUE(On(c->bootPanel)) << "it boots again, the CD still in the drive";
  EXPECT_TRUE(On(c->xxxButton));
  Run(ComputerManager::kBootSeconds + ComputerManager::kLoadingSeconds + 0.1f);
  EXPECT_TRUE(On(c->mainPanel));
}

TEST_F(ComputerTest, OpeningTheTrayCrashesTheInstallationTheKeyEntryAndTheFormattingOnly) {
  // The order of the stages matters, since the check for typing text below compares them with >=.
  enum Stage { Booting, Installing, SerialEntry, Formatting, Desktop };
  for (Stage stage : {Booting, Installing, SerialEntry, Formatting, Desktop}) {
    SCOPED_TRACE(stage);
    // The boot starts before the panels are cleared. bootPanel is missing from that list because
    // this call has just shown it.
    c->OpenComputer();  // a fresh start of the computer
    for (const Ref<GameObject>& g : {c->blueScreenErrorPanel, c->formatScreen, c->buildWindowsPanel, c->SerialPanel,
                                     c->FormatLoadingPanel, c->mainPanel})
      g->SetActive(false);
    c->cdRoom->SetBool("open", false);
    c->serial = "ABCD-2345";
    c->cdInDrive->SetActive(stage != Desktop);
    // The waits land inside the wanted stage: 5 s in the boot, 15 s in the installation, 23 s at
    // the key entry. Without a CD, 15 s is enough to reach the desktop.
    float until = stage == Booting ? 5 : stage == Installing ? 15 : stage == Desktop ? 15 : 23;
    Run(until);
    // At the key entry the text is typed but not submitted, so the check after the crash can show
    // that the field was emptied.
    if (stage >= SerialEntry && stage != Desktop) c->serialInputfield->SetText("ABCD-2345");
    if (stage == Formatting) c->NextButton();
    c->ROMINTERACT();
    const bool crash = stage == Installing || stage == SerialEntry || stage == Formatting;
    EXPECT_EQ(On(c->blueScreenErrorPanel), crash);
    EXPECT_EQ(c->computerIsOpened, !crash);
    if (crash) {
      EXPECT_FALSE(On(c->formatScreen));
      EXPECT_EQ(c->serialInputfield->text(), "");
      // This is as long as a whole boot and installation, so a sequence that had survived the
      // crash would have reached the key entry by now.
      Run(ComputerManager::kInstallSeconds + ComputerManager::kBootSeconds);
      EXPECT_FALSE(On(c->SerialPanel)) << "the stopped boot does not come back";
    }
    // The tray's lock must run out here, or the next stage's command would be ignored and would
    // crash nothing.
    Run(ComputerManager::kTrayLockSeconds + 0.05f);
  }
}

TEST_F(ComputerTest, ATrayCommandWithinItsLockIsIgnored) {
  c->OpenComputer();
  c->ROMINTERACT();
  EXPECT_TRUE(c->trayOpen());
  EXPECT_FALSE(c->interactable);
  Run(1.0f);
  c->ROMINTERACT();
  EXPECT_TRUE(c->trayOpen()) << "1 s after the last command";
  // The clock is now about 1.25 s past the accepted command. The ignored one at 1 s must not have
  // started the lock again, or this third command would be refused too.
  Run(0.25f);
  c->ROMINTERACT();
  EXPECT_FALSE(c->trayOpen());
}

TEST_F(ComputerTest, TheMailCrashesTheComputerUntilItIsRepaired) {
  c->OpenComputer();
  Run(15);
  ASSERT_TRUE(On(c->mainPanel));
  c->ClickedMailButton();
  EXPECT_TRUE(On(c->blueScreenErrorPanel));
  EXPECT_FALSE(On(c->mainPanel));
  EXPECT_FALSE(c->computerIsOpened);
  c->OpenComputer();
  EXPECT_FALSE(On(c->blueScreenErrorPanel)) << "starting it again hides the blue screen";
  Run(15);
  c->ClickedMailButton();
  EXPECT_TRUE(On(c->blueScreenErrorPanel)) << "every time";
  // The flag is set directly, which skips the formatting; the mail depends on this flag and not on
  // how it was reached.
  c->computerIsFixed = true;
  c->OpenComputer();
  Run(15);
  c->ClickedMailButton();
  EXPECT_TRUE(On(c->mailPanel));
  EXPECT_FALSE(On(c->blueScreenErrorPanel));
  c->OpenMessagePanel(1);
  EXPECT_TRUE(On(c->messagesPanel[1]));
  c->OpenMessagePanel(0);
  EXPECT_TRUE(On(c->messagesPanel[0]));
  EXPECT_FALSE(On(c->messagesPanel[1]));
  // The rig has two messages, so index 7 lies outside the list and must leave the open message as
  // it was.
  c->OpenMessagePanelRPC(7);  // from a peer with another list: dropped
  EXPECT_TRUE(On(c->messagesPanel[0]));
}

// A crash that arrives while this peer's copy of the boot still runs ends that boot.
TEST_F(ComputerTest, ACrashDuringThisPeersBootKeepsTheDesktopAway) {
  c->OpenComputer();
  // The desktop shows by 15 s in an undisturbed boot without a CD. The crash comes at 11 s and the
  // check at 16 s, when the desktop would have been up.
  Run(11);
  c->OpenBlueScreenError();
  Run(5);
  EXPECT_FALSE(On(c->mainPanel));
  EXPECT_TRUE(On(c->blueScreenErrorPanel));
}

TEST(ComputerSerialKey, HasFourCharactersAHyphenAndFourFromTheAlphabet) {
  Random r(5);
  // An alphabet of three characters makes a character from anywhere else stand out at once. The
  // length is asserted first because key[4] is read straight after.
  const std::string alphabet = "AB7";
  for (int i = 0; i < 50; ++i) {
    std::string key = ComputerManager::DrawSerialKey(r, alphabet);
    ASSERT_EQ(key.size(), 9u);
    EXPECT_EQ(key[4], '-');
    for (size_t k = 0; k < key.size(); ++k) {
      if (k != 4) {
        EXPECT_NE(alphabet.find(key[k]), std::string::npos) << key;
      }
    }
  }
}

TEST(ComputerTimers, TheHostDrawsTheKeyAndCodeThenWakesTheDollsAndRingsTheBellByTheMode) {
  for (bool hardcore : {false, true}) {
    SCOPED_TRACE(hardcore);
    World w{{.echoLog = false}};
    World::Scope scope(w);
    auto* level = w.CreateObject("SchoolGameManager")->AddComponent<SchoolGameManager>();
    level->hardcoreMode = hardcore;
    int rang = 0;
    level->gameBellRang.AddListener([&rang] { ++rang; });
    auto* c = w.CreateObject("computer")->AddComponent<ComputerManager>();
    GameObject* doll = w.CreateObject("doll");
    doll->SetActive(false);
    // Of the objects the computer can refer to, the timers are given just a doll and the text for
    // the code.
    c->allDolls.emplace_back(doll);
    c->labkeyCodeTxt = w.CreateObject("labkeyCodeTxt")->AddComponent<Text>();
    w.Tick(kDt);
    level->hardcoreMode = hardcore;  // the level reads the stored mode when it starts
    c->GenerateSerialKeyTime();
    auto run = [&w](float s) {
      for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) w.Tick(kDt);
    };
    run(1.9f);
    EXPECT_FALSE(doll->activeSelf());
    run(0.2f);
    EXPECT_TRUE(doll->activeSelf());
    // At 2.1 s the dolls are awake but no key exists yet. It must be there by 3.6 s, so the two
    // events have separate delays.
    EXPECT_TRUE(c->serial.empty());
    run(1.5f);
    EXPECT_EQ(c->serial.size(), 9u);
    EXPECT_GE(c->labKeyCode, 100000);
    EXPECT_LT(c->labKeyCode, 999999);
    EXPECT_EQ(c->labkeyCodeTxt->text, std::to_string(c->labKeyCode));
    const float bell = hardcore ? 30 : 180;
    // 3.6 s have already gone by, so this stops 0.1 s before the bell: at 29.9 s in hardcore mode
    // and at 179.9 s otherwise. The next run goes 0.1 s past it.
    run(bell - 3.6f - 0.1f);
    EXPECT_EQ(rang, 0);
    run(0.2f);
    EXPECT_EQ(rang, 1);
  }
}

TEST(ComputerYesButton, EscapesThePointerAndThePromptClosesSixSecondsAfterItShows) {
  World w{{.echoLog = false}};
  World::Scope scope(w);
  GameObject* prompt = w.CreateObject("doYouWantPanel");
  GameObject* face = w.CreateObject("jumpscarePanel");
  GameObject* yesObj = w.CreateObject("yesBtn", &prompt->transform());
  GameObject* noObj = w.CreateObject("noBtn", &prompt->transform());
  auto* yesRect = yesObj->AddComponent<RectTransform>();
  auto* noRect = noObj->AddComponent<RectTransform>();
  yesRect->anchoredPosition = {-120, 0};
  noRect->anchoredPosition = {120, 0};
  prompt->SetActive(false);
  // The component is added and wired while its prompt is hidden, so its six seconds cannot begin
  // before the prompt is shown below.
  auto* yes = yesObj->AddComponent<YesButton>();
  yes->yesBtn = yesObj;
  yes->noBtn = noObj;
  yes->jumpscarePanel = face;
  yes->doyouwantpanel = prompt;
  prompt->SetActive(true);
  w.Tick(kDt);
  // Each entry of the pointer swaps the places of the two buttons, so a second one brings them
  // back to where they began.
  yes->OnPointerEnter();
  EXPECT_EQ(yesRect->anchoredPosition.x, 120);
  EXPECT_EQ(noRect->anchoredPosition.x, -120);
  yes->OnPointerEnter();
  EXPECT_EQ(yesRect->anchoredPosition.x, -120);
  // With the tick taken above this comes to about 5.9 s since the prompt was shown, and the next
  // loop carries it past 6 s.
  for (int i = 0; i < static_cast<int>(5.9f / kDt); ++i) w.Tick(kDt);
  EXPECT_TRUE(prompt->activeSelf());
  for (int i = 0; i < static_cast<int>(0.2f / kDt); ++i) w.Tick(kDt);
  EXPECT_FALSE(prompt->activeSelf());
  // The test itself does not hide this panel, so the button's component must have done it.
  EXPECT_FALSE(face->activeSelf());
}

}  // namespace
}  // namespace hb::testing
