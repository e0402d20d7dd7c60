// The interaction ray in the real garage: reach, prompts and warnings, the radio, notes and the
// pause menu, the flashlight and the room host's ambient sounds. The local player's ray is aimed
// from a test eye, so each case looks exactly where it means to.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/AmbientSounds.h"
#include "game/interaction/DocumentPanels.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/ObjectKinds.h"
#include "game/interaction/Paper.h"
#include "game/interaction/PlayerRay.h"
#include "game/lobby/GarageManager.h"
#include "interaction_fixture.h"
#include "net/TransformReplicator.h"

namespace hb::testing {
namespace {

// A door until the doors exist: locked, with a counter for its locked sound.
class TestDoor : public Component {
  // The lock gates the action below, and the counter shows how often the action got past it.
  HB_COMPONENT(TestDoor)
 public:
  bool doorLocked = true;
  int lockedSounds = 0;
};

void AddTestDoorKind(World& w) {
  // Adds a kind at run time from its tag, its prompt and the action a press runs. The tag has to
  // equal the itemTag of the object's ItemInfo for the ray to find this entry.
  ObjectKindTable::Of(w).Add({{"door"}, FixedPrompt("Press to interact the door"), [](const RayTarget& t) {
                                auto* door = t.object.GetComponent<TestDoor>();
                                // An object tagged as a door but without the component, or one
                                // that is unlocked, gives neither a warning nor a count.
                                if (!door || !door->doorLocked) return;
                                t.ray.ShowWarning("The door is locked");
                                ++door->lockedSounds;
                              }});
}

TEST(InteractionRay, ReachesTwoUnitsAndNoFurther) {
  struct Case { float distance; bool reached; };
  for (const Case c : {Case{1.9f, true}, Case{2.5f, false}}) {
    InteractionPeers p(1);
    World& w = p.world(0);
    GameObject* thing = p.Thing(w, "Crate", "radio", "Old crate", {3.0f, 2.6f, 1.0f});
    // AimAt measures to the centre of the box, so half its size is added to make the case's
    // distance the gap to its near face. For 1.9 the eye stands 2.0 from the centre.
    p.AimAt(w, *thing, c.distance + InteractionPeers::kThingHalfSize);
    p.peers.Run(0.1f);
    PlayerRay& ray = p.Ray(w);
    // Tag, name, crosshair and prompt have to change together. A miss leaves each of them in its
    // empty state.
    EXPECT_EQ(ray.itemTag, c.reached ? "radio" : "") << c.distance;
    EXPECT_EQ(ray.itemInfoTxt->text, c.reached ? "Old crate" : "") << c.distance;
    EXPECT_EQ(ray.crosshairImage->sprite, c.reached ? ray.crosshairOn : ray.crosshairOff) << c.distance;
    EXPECT_EQ(ray.shownPrompt(), c.reached ? "Press to interact to radio" : "") << c.distance;
  }
}

TEST(InteractionRay, ObjectsWithoutAKnownKindShowTheirNameButNoPrompt) {
  InteractionPeers p(1);
  World& w = p.world(0);
  GameObject* plain = p.Thing(w, "Plain box", "", "", {3.0f, 2.6f, 1.0f});
  plain->GetComponent<ItemInfo>()->showedItemInfo = "Box";
  // No kind is registered for this tag. The name and the crosshair need only the ItemInfo, while
  // the prompt needs a kind.
  plain->GetComponent<ItemInfo>()->itemTag = "nothingknown";
  p.AimAt(w, *plain, 1.5f);
  p.peers.Run(0.1f);
  PlayerRay& ray = p.Ray(w);
  EXPECT_EQ(ray.itemInfoTxt->text, "Box");
  EXPECT_EQ(ray.crosshairImage->sprite, ray.crosshairOn);
  EXPECT_EQ(ray.shownPrompt(), "");
  // A frozen player's ray is off altogether.
  ray.freeze = true;
  p.peers.Run(0.05f);
  EXPECT_EQ(ray.itemInfoTxt->text, "");
  EXPECT_EQ(ray.crosshairImage->sprite, ray.crosshairOff);
}

TEST(InteractionRay, ALockedDoorWarnsForTwoSecondsAfterTheLastPress) {
  InteractionPeers p(1);
  World& w = p.world(0);
  AddTestDoorKind(w);
  GameObject* door = p.Thing(w, "Test door", "door", "Door", {3.0f, 2.6f, 1.0f});
  auto* lock = door->AddComponent<TestDoor>();
  p.AimAt(w, *door, 1.5f);
  PlayerRay& ray = p.Ray(w);
  // Checked frame by frame, because a prompt that is hidden and shown again while the view rests
  // would pass a single check at the end.
  for (int i = 0; i < 10; ++i) {
    p.peers.Run(0.02f);
    EXPECT_EQ(ray.shownPrompt(), "Press to interact the door") << "the prompt stays while the view rests on it";
  }
  p.Press(w, "Interact");
  EXPECT_EQ(ray.shownWarning(), "The door is locked");
  p.peers.Run(1.0f);
  // Presses again while the first warning is still up, which must restart its two seconds and not
  // let the first countdown end it.
  p.Press(w, "Interact");
  p.peers.Run(1.7f);  // 2.7 s after the first press, 1.7 s after the second
  EXPECT_EQ(ray.shownWarning(), "The door is locked");
  // Now about 2.1 s after the second press, just past the limit.
  p.peers.Run(0.4f);
  EXPECT_EQ(ray.shownWarning(), "");
  // Both presses ran the action, even though the second one found the warning already showing.
  EXPECT_EQ(lock->lockedSounds, 2);
}

TEST(InteractionRay, TheRadioTogglesBetweenItsVolumeAndSilenceOnEveryPeer) {
  struct Case { float before, after; };
  // A press silences the radio only from its normal 0.3. The 0.5 case shows that another audible
  // volume goes to 0.3 first, not to silence.
  for (const Case c : {Case{0.3f, 0.0f}, Case{0.0f, 0.3f}, Case{0.5f, 0.3f}}) {
    InteractionPeers p(2);
    World& w = p.world(0);
    // Set directly in each world, so the peers agree before the press and a difference afterwards
    // comes from the toggle.
    for (auto& peer : p.peers.worlds) peer->FindObjectOfType<GarageManager>()->radioSource->volume = c.before;
    GameObject* radio = w.Find("Radio");
    p.AimAt(w, *radio, 1.0f);
    p.peers.Run(0.05f);
    p.Press(w, "Interact");
    // Gives the call time to reach the second peer, which did not press anything.
    p.peers.Run(0.3f);
    for (auto& peer : p.peers.worlds)
      EXPECT_FLOAT_EQ(peer->FindObjectOfType<GarageManager>()->radioSource->volume, c.after)
          << "from " << c.before << " on " << peer->name();
  }
}

TEST(InteractionRay, AStoredLanguageThatIsNoCodeHidesPromptsWhileTheActionStillRuns) {
  struct Case { const char* language; const char* prompt; };
  // The stored code has to match exactly, including case: "english" finds its text and "English"
  // does not.
  for (const Case c : {Case{"english", "Press to interact to radio"}, Case{"turkish", "Radyoyla etkileşim kurmak için basın"},
                       Case{"", ""}, Case{"English", ""}, Case{"klingon", ""}}) {
    InteractionPeers p(1);
    World& w = p.world(0);
    w.settings().SetString("language", c.language);
    AudioSource* radio = w.FindObjectOfType<GarageManager>()->radioSource.get();
    p.AimAt(w, *w.Find("Radio"), 1.0f);
    p.peers.Run(0.05f);
    EXPECT_EQ(p.Ray(w).shownPrompt(), c.prompt) << c.language;
    // The press goes through with no prompt on screen, so the action depends on what the ray hits
    // and not on the text.
    p.Press(w, "Interact");
    p.peers.Run(0.1f);
    EXPECT_FLOAT_EQ(radio->volume, 0.0f) << "the radio still turns off with language " << c.language;
  }
}

TEST(InteractionRay, ReadingANoteFreezesTheReaderAndExitpaperClosesEveryOpenPanel) {
  InteractionPeers p(1);
  World& w = p.world(0);
  PlayerRay& ray = p.Ray(w);
  DocumentPanels* docs = w.FindObjectOfType<DocumentPanels>();
  GameObject* second = w.CreateObject("ratPanel");
  second->SetActive(false);
  docs->ratPanel = second;
  p.AimAt(w, *w.Find("garageNote"), 0.8f);
  p.peers.Run(0.05f);
  EXPECT_EQ(ray.shownPrompt(), "Press to view notes");
  p.Press(w, "Interact");
  EXPECT_TRUE(docs->computerInfoPanel->activeSelf());
  EXPECT_TRUE(ray.freeze);
  EXPECT_TRUE(w.Find("garageNote")->GetComponent<Paper>()->readed);
  EXPECT_FALSE(w.input().pointerLocked) << "the note's close button needs the pointer";
  // The close hint is checked after further frames have run, both here and after closing, since it
  // follows the panels' state.
  p.peers.Run(0.05f);
  EXPECT_TRUE(ray.closeDocumentObj->activeSelf());
  second->SetActive(true);  // two panels open at once
  p.Press(w, "exitpaper");
  EXPECT_FALSE(docs->computerInfoPanel->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_FALSE(ray.freeze);
  // The same key also opens the pause menu. While a document is open, the press must be spent on
  // closing it.
  EXPECT_FALSE(ray.pauseMenuOpen());
  p.peers.Run(0.05f);
  EXPECT_FALSE(ray.closeDocumentObj->activeSelf());
}

TEST(InteractionRay, ExitpaperOpensAndClosesThePauseMenuAndNeverUnfreezesADownPlayer) {
  InteractionPeers p(1);
  World& w = p.world(0);
  PlayerRay& ray = p.Ray(w);
  p.Press(w, "exitpaper");
  EXPECT_TRUE(ray.pauseMenuOpen());
  EXPECT_TRUE(ray.escapeAnim->gameObject().activeSelf());
  EXPECT_TRUE(ray.freeze);
  EXPECT_FALSE(w.input().pointerLocked);
  p.Press(w, "exitpaper");
  EXPECT_FALSE(ray.pauseMenuOpen());
  EXPECT_FALSE(ray.freeze);
  EXPECT_TRUE(w.input().pointerLocked);
  // Down: the menu toggles, the freeze stays as it was (either way).
  for (bool frozen : {false, true}) {
    ray.die = true;
    ray.freeze = frozen;
    p.Press(w, "exitpaper");
    EXPECT_TRUE(ray.pauseMenuOpen());
    EXPECT_EQ(ray.freeze, frozen);
    p.Press(w, "exitpaper");
    EXPECT_FALSE(ray.pauseMenuOpen());
    EXPECT_EQ(ray.freeze, frozen);
  }
  // The resume control of a down player's menu does not unfreeze either.
  ray.freeze = true;
  // The direct calls need this world's scope. PauseMenuClosed flips the menu: with it closed, the
  // first call opens it and the second closes it again.
  World::Scope s(w);
  ray.PauseMenuClosed();
  EXPECT_TRUE(ray.pauseMenuOpen());
  ray.PauseMenuClosed();
  EXPECT_FALSE(ray.pauseMenuOpen());
  EXPECT_TRUE(ray.freeze);
}

TEST(InteractionRay, ThePauseMenuLeaveControlTakesThisPeerAloneBackToTheMenu) {
  InteractionPeers p(2);
  World& w = p.world(0);
  p.Press(w, "exitpaper");
  {
    World::Scope s(w);
    p.Ray(w).PlayerGoMainMenu();
  }
  // Leaves time for the scene change, after which Ann is in scene 0 and Bob is still in the
  // garage.
  p.peers.Run(2.0f);
  EXPECT_EQ(w.scenes().activeIndex(), 0);
  EXPECT_EQ(p.world(1).scenes().activeName(), "Garage");
}

TEST(InteractionRay, TheFlashlightSwitchesOnEveryCopyOfItsPlayer) {
  InteractionPeers p(2);
  World& ann = p.world(0);
  PlayerRay& mine = p.Ray(ann);
  // Ann's player as Bob's peer holds it. With two players there, it is the one whose network view
  // is not that peer's own.
  PlayerRay* copy = nullptr;
  for (PlayerRay* r : p.world(1).FindObjectsOfType<PlayerRay>(true))
    if (!r->gameObject().GetComponent<net::NetworkView>()->isMine()) copy = r;
  ASSERT_NE(copy, nullptr);
  // Fatal, because the checks of the beam object below mean little if the beam component on it is
  // off.
  ASSERT_TRUE(copy->lightBeam->GetComponent<LightBeam>()->enabled()) << "other peers draw the beam";
  // The light starts on, so the first press has to turn it off and the second on again.
  for (bool on : {false, true}) {
    p.Press(ann, "flashlight");
    p.peers.Run(0.3f);
    EXPECT_EQ(mine.characterLight->activeSelf(), on);
    EXPECT_EQ(copy->characterLight->activeSelf(), on);
    EXPECT_EQ(copy->lightBeam->activeSelf(), on);
  }
}

TEST(InteractionRay, PointingAtAnotherPlayerShowsTheNameAndNoPromptUnlessTheyAreDown) {
  InteractionPeers p(2);
  World& ann = p.world(0);
  PlayerRay* bob = nullptr;
  for (PlayerRay* r : ann.FindObjectsOfType<PlayerRay>(true))
    if (!r->gameObject().GetComponent<net::NetworkView>()->isMine()) bob = r;
  ASSERT_NE(bob, nullptr);
  bob->transform().SetPosition({-4.0f, 0.05f, 2.5f});
  // Without this, positions sent by Bob's peer would move the copy out of the ray.
  bob->transformSync->SetEnabled(false);  // stays where the test puts it
  // Aims at body height, since the player's own position is down at the feet.
  p.AimAtPoint(ann, {-4.0f, 1.2f, 2.5f}, 1.5f);
  struct Case { bool die, realdie; const char* prompt; };
  // Help is offered only for die without realdie. The third case is a player for whom help no
  // longer applies.
  for (const Case c : {Case{false, false, ""}, Case{true, false, "Hold the key to help"}, Case{true, true, ""}}) {
    // The flags are set straight on Ann's copy of Bob, which is what her ray reads, so no damage
    // or network call is involved.
    bob->die = c.die;
    bob->realdie = c.realdie;
    p.peers.Run(0.05f);
    EXPECT_EQ(p.Ray(ann).itemInfoTxt->text, "Bob");
    EXPECT_EQ(p.Ray(ann).shownPrompt(), c.prompt) << c.die << c.realdie;
  }
}

// The host's ambient sounds through a stand-in sound manager with two sources and three clips.
class TestAmbientSounds : public Behaviour, public AmbientSounds {
  HB_COMPONENT(TestAmbientSounds)
 public:
  int sourceCount() const override { return 2; }
  int clipCount() const override { return 3; }
  void PlaySfx(int source, int clip) override { played.emplace_back(source, clip); }
  std::vector<std::pair<int, int>> played;
};

TEST(InteractionRay, OnlyTheRoomHostDrawsTheAmbientSoundsAndEveryPeerPlaysThem) {
  InteractionPeers p(2);
  std::vector<TestAmbientSounds*> sounds;
  for (auto& w : p.peers.worlds) sounds.push_back(w->CreateObject("ambient")->AddComponent<TestAmbientSounds>());
  // The wait is drawn at random, so the test reads it and times itself by it. The first one is in
  // the range 60 up to but not including 90 s.
  float first = p.Ray(p.world(0)).ambientTarget();
  EXPECT_GE(first, 60);
  EXPECT_LT(first, 90);
  // Stops half a second short of the target, when nothing may have played yet. The coarser 0.05 s
  // step keeps the long wait to fewer than 1800 frames.
  p.peers.Run(first - 0.5f, 0.05f);
  EXPECT_TRUE(sounds[0]->played.empty());
  // Crosses the target by half a second, so exactly one sound is due, and leaves time for the
  // guest to get it.
  p.peers.Run(1.0f, 0.05f);
  ASSERT_EQ(sounds[0]->played.size(), 1u);
  // Compares source and clip as well as the count, so a guest that drew for itself would be
  // noticed.
  EXPECT_EQ(sounds[1]->played, sounds[0]->played) << "the guest plays what the host drew";
  float next = p.Ray(p.world(0)).ambientTarget();
  // Later waits are drawn from a narrower range than the first, 60 up to 70 s.
  EXPECT_GE(next, 60);
  EXPECT_LT(next, 70);
  EXPECT_EQ(p.Ray(p.world(1)).ambientTimer(), 0) << "the guest's own timer never runs";
}

}  // namespace
}  // namespace hb::testing
