// Doors, the safe and the lab keypad between peers in the real school: the toggle through the
// interaction ray with its delay, locked doors, the once-only door events, two presses in one
// frame, the safe's entries with their verdicts on every peer, and the keypad's shared entry with
// each peer's verdict opening the lab door once per peer.
#include <gtest/gtest.h>

#include "engine/audio/AudioEvents.h"
#include "engine/ui/Widgets.h"
#include "game/computer/ComputerManager.h"
#include "game/doors/Keypad.h"
#include "game/interaction/Door.h"
#include "game/interaction/DoorManager.h"
#include "game/interaction/Safe.h"
#include "game/level/SchoolGameManager.h"
#include "health_fixture.h"

namespace hb::testing {
namespace {

constexpr int kCorridorDoor = 10;  // stands open at the start
constexpr int kLabDoor = 4;        // locked until the keypad opens it

class SchoolDoorPeers : public HealthPeers {
 public:
  explicit SchoolDoorPeers(size_t count) : HealthPeers(count) {
    IntoSchool();
    for (auto& w : peers.worlds) {
      std::string name = w->name();
      w->audio().SetListener([this, name](const SoundEvent& e) { sounds[name].push_back(e.object + ":" + e.clip); });
    }
  }
  // The worlds outlive this fixture's members: the sounds their teardown stops (the tricycle's
  // riding loop) must not reach them.
  ~SchoolDoorPeers() {
    for (auto& w : peers.worlds) w->audio().SetListener(nullptr);
  }
  Door& DoorOf(size_t i, int number) {
    World::Scope scope(world(i));
    Door* d = DoorManager::Instance()->GetMyDoor(number);
    if (!d) throw std::runtime_error("no door " + std::to_string(number));
    return *d;
  }
  template <typename F>
  void As(size_t i, F&& f) {
    World::Scope scope(world(i));
    f(Ray(world(i)));
  }
  /// Peer i's player looks at the door's leaf from 0.8 away and presses "Interact".
  void PressDoor(size_t i, int number) {
    GameObject& leaf = DoorOf(i, number).gameObject();
    Vec3 dir = leaf.transform().TransformDirection({0, 0, 1});
    AimAtPoint(world(i), leaf.transform().position(), 0.8f, {dir.x, 0, dir.z});
    Press(world(i), "Interact");
  }
  int Heard(size_t i, const std::string& what) {
    int n = 0;
    for (const std::string& s : sounds[world(i).name()]) n += s == what;
    return n;
  }
  Keypad& PadOf(size_t i) { return *world(i).FindObjectOfType<Keypad>(); }
  void Type(size_t i, const std::string& keys) {
    for (char k : keys) {
      As(i, [&](PlayerRay& r) { r.InteractKeypad(k == 'E' ? Keypad::kEnterKey : k - '0'); });
      peers.Run(0.3f);
    }
  }
  std::map<std::string, std::vector<std::string>> sounds;
};

TEST(Doors, TheRayTogglesADoorOnEveryPeerAndTheDelayHoldsOffAQuickSecondPress) {
  SchoolDoorPeers p(2);
  ASSERT_TRUE(p.DoorOf(0, kCorridorDoor).isOpen());
  p.PressDoor(0, kCorridorDoor);
  p.PressDoor(0, kCorridorDoor);  // the next frame: still within the delay
  p.peers.Run(1.0f);
  EXPECT_EQ(p.Received(1, "DoorInteract"), 1);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(p.DoorOf(i, kCorridorDoor).isOpen()) << "peer " << i;
    EXPECT_EQ(p.DoorOf(i, kCorridorDoor).openness(), 0.0f);
  }
  // After the delay the same press goes through again; the door swings back open everywhere.
  p.PressDoor(0, kCorridorDoor);
  p.peers.Run(1.0f);
  EXPECT_EQ(p.Received(1, "DoorInteract"), 2);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(p.DoorOf(i, kCorridorDoor).openness(), 1.0f);
  EXPECT_EQ(p.Heard(1, "door 10:door_open_creak"), 1);
}

TEST(Doors, ALockedDoorWarnsAndRattlesOnlyHereUntilUnlocked) {
  SchoolDoorPeers p(2);
  p.PressDoor(0, kLabDoor);
  p.peers.Run(0.5f);
  EXPECT_EQ(p.Ray(p.world(0)).shownWarning(), "The door is locked");
  EXPECT_EQ(p.Heard(0, "door 4:locked_door_rattle"), 1);
  EXPECT_EQ(p.Heard(1, "door 4:locked_door_rattle"), 0);
  EXPECT_EQ(p.Received(1, "DoorInteract"), 0);
  for (size_t i = 0; i < 2; ++i) {
    World::Scope scope(p.world(i));
    p.DoorOf(i, kLabDoor).Unlock();
  }
  EXPECT_EQ(p.Heard(1, "door 4:unlock_latch"), 1);
  p.PressDoor(0, kLabDoor);
  p.peers.Run(1.0f);
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(p.DoorOf(i, kLabDoor).isOpen());
}

TEST(Doors, EventsFireOnTheFirstOpeningOnlyAndTwoPressesInOneFrameCancelOut) {
  SchoolDoorPeers p(2);
  int fired[2] = {0, 0};
  for (size_t i = 0; i < 2; ++i) p.DoorOf(i, kCorridorDoor).DoorEvents.AddListener([&fired, i] { ++fired[i]; });
  auto send = [&](size_t i, int number) { p.As(i, [&](PlayerRay& r) { net::Rpc(r, &PlayerRay::DoorInteract, number); }); };
  // Shut (no event), open (the event), shut, open again (none).
  for (int k = 0; k < 4; ++k) {
    send(0, kCorridorDoor);
    p.peers.Run(1.0f);
  }
  EXPECT_EQ(fired[0], 1);
  EXPECT_EQ(fired[1], 1);
  // Both players press the open door in the same frame: each peer toggles twice.
  send(0, kCorridorDoor);
  send(1, kCorridorDoor);
  p.peers.Run(1.5f);
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(p.DoorOf(i, kCorridorDoor).isOpen()) << "peer " << i;
  // A number that no door carries changes nothing anywhere.
  send(0, 999);
  p.peers.Run(0.5f);
  EXPECT_EQ(p.Received(1, "DoorInteract"), 6);
}

// In the level's own cabinet: a standing player fits inside with both doors shut.
TEST(Doors, APlayerInAShutCabinetIsHiddenOnEveryPeerUntilADoorOpens) {
  SchoolDoorPeers p(2);
  GameObject* inside = p.world(0).Find("cabinetInside");
  ASSERT_NE(inside, nullptr);
  {
    World::Scope scope(p.world(0));
    Vec3 floor = inside->transform().position() - Vec3{0, 1.0f, 0};
    p.Ray(p.world(0)).transform().SetPosition(floor + Vec3{0, 0.05f, 0});
  }
  p.peers.Run(1.5f);
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(p.Copy(i, "Ann").hide) << "peer " << i;
  EXPECT_FALSE(p.Copy(1, "Bob").hide);
  Door* leaf = nullptr;
  for (Door* d : p.world(0).FindObjectsOfType<Door>())
    if (d->isMetalCabinet && Distance(d->transform().position(), inside->transform().position()) < 1.0f) leaf = d;
  ASSERT_NE(leaf, nullptr);
  p.As(0, [&](PlayerRay& r) { net::Rpc(r, &PlayerRay::DoorInteract, leaf->doorNumber); });
  p.peers.Run(1.0f);
  for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(p.Copy(i, "Ann").hide) << "peer " << i;
}

TEST(Safe, EntriesOpenOnTheRightFourDigitsAndFailOtherwiseOnEveryPeer) {
  SchoolDoorPeers p(2);
  for (size_t i = 0; i < 2; ++i) {
    World::Scope scope(p.world(i));
    SchoolGameManager::Instance()->SetNewSafeCode(4711);
  }
  struct Case {
    const char* what;
    std::vector<int> keys;
    int opens, errors;
  } cases[] = {
      {"three right digits and a wrong fourth, then the code", {4, 7, 1, 2, 4, 7, 1, 1}, 1, 1},
      {"two digits and enter", {4, 7, Safe::kEnterKey}, 0, 1},
      {"one digit, clear, then the code", {9, Safe::kClearKey, 4, 7, 1, 1}, 1, 0},
      // The entry is kept after a right code, so a fifth digit makes it wrong.
      {"the code, then one more digit", {4, 7, 1, 1, 5}, 1, 1},
      {"the code and enter", {4, 7, 1, 1, Safe::kEnterKey}, 2, 0},
  };
  for (const Case& c : cases) {
    p.As(0, [](PlayerRay& r) { r.InteractSafeNumber(Safe::kClearKey); });
    p.peers.Run(0.2f);
    int opens = p.Received(1, "OpenSafeRPC"), errors = p.Received(1, "ErorrSfxForSave"), clicks = p.Received(1, "AddKeySafeSfx");
    for (int key : c.keys) p.As(0, [&](PlayerRay& r) { r.InteractSafeNumber(key); });
    p.peers.Run(0.5f);
    EXPECT_EQ(p.Received(1, "OpenSafeRPC") - opens, c.opens) << c.what;
    EXPECT_EQ(p.Received(1, "ErorrSfxForSave") - errors, c.errors) << c.what;
    EXPECT_EQ(p.Received(1, "AddKeySafeSfx") - clicks, static_cast<int>(c.keys.size())) << c.what;
  }
  // Bob's peer keeps its own, empty entry; the safe stands open and unlocked on both.
  EXPECT_EQ(p.world(1).FindObjectOfType<Safe>()->playerTrayingSafeCode, "");
  p.peers.Run(1.0f);
  for (size_t i = 0; i < 2; ++i) {
    Door* door = nullptr;
    for (Door* d : p.world(i).FindObjectsOfType<Door>())
      if (d->isSafe) door = d;
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->doorLocked);
    EXPECT_EQ(door->openness(), 1.0f);
    EXPECT_EQ(p.Heard(i, "safe:safe_unlock_correct"), 1) << "one unlock however often it was opened";
  }
}

TEST(Safe, AnUndrawnCodeMatchesNoEntry) {
  SchoolDoorPeers p(1);
  p.As(0, [](PlayerRay& r) {
    SchoolGameManager::Instance()->safe->safeCode.clear();
    r.InteractSafeNumber(Safe::kEnterKey);
  });
  p.peers.Run(0.2f);
  EXPECT_EQ(p.Heard(0, "safe:safe_error"), 1);
  EXPECT_EQ(p.Heard(0, "safe:safe_unlock_correct"), 0);
}

TEST(Keypad, WrongEntriesClearEveryPeerAndTheRightOneShowsOpenedOnce) {
  SchoolDoorPeers p(2);
  p.peers.Run(ComputerManager::kSerialKeyDelay);  // the computer's own draw comes first
  for (size_t i = 0; i < 2; ++i) p.PadOf(i).SetLabKeyCode(482913);
  struct Case {
    const char* what;
    const char* keys;
    bool opens;
  } cases[] = {
      {"a seventh digit is judged at once", "4829130", false},
      {"enter after five digits", "48291E", false},
      {"six digits and enter", "482913E", true},
  };
  int wrong = 0;
  for (const Case& c : cases) {
    p.Type(0, c.keys);
    p.peers.Run(0.5f);
    if (!c.opens) ++wrong;  // every peer sends its own verdict: Bob gets Ann's
    EXPECT_EQ(p.Received(1, "WrongKeyCode"), wrong) << c.what;
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(p.PadOf(i).keyTxt->text, c.opens ? "OPENED" : "") << c.what;
      EXPECT_EQ(p.PadOf(i).currentKey, c.opens ? "482913" : "") << c.what;
    }
  }
  EXPECT_EQ(p.Received(1, "KeyCorrect"), 1);
  // A seventh digit clears the entry; the right code after that sends no second verdict.
  p.Type(1, "1482913E");
  p.peers.Run(0.5f);
  EXPECT_EQ(p.Received(0, "KeyCorrect"), 1);
  EXPECT_EQ(p.Received(1, "KeyCorrect"), 1);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(p.PadOf(i).isLocked());
    EXPECT_EQ(p.Heard(i, "keypad:keypad_correct"), 1);
  }
}

// With n peers the right code comes back n times on every peer; the lab door it opens through
// its toggle must end open, its events having run once on each peer, Granny released once.
TEST(Keypad, TheLabDoorOpensOncePerPeerWithTwoAndWithFourPeers) {
  for (size_t n : {size_t{2}, size_t{4}}) {
    SchoolDoorPeers p(n);
    p.peers.Run(ComputerManager::kSerialKeyDelay);  // the computer's own draw comes first
    std::vector<int> fired(n, 0);
    for (size_t i = 0; i < n; ++i) {
      p.PadOf(i).SetLabKeyCode(135790);
      p.DoorOf(i, kLabDoor).DoorEvents.AddListener([&fired, i] { ++fired[i]; });
    }
    p.Type(n - 1, "135790E");
    p.peers.Run(1.5f);
    for (size_t i = 0; i < n; ++i) {
      EXPECT_EQ(p.Received(i, "KeyCorrect"), static_cast<int>(n) - 1) << n << " peers, peer " << i;
      EXPECT_TRUE(p.PadOf(i).opened());
      EXPECT_EQ(fired[i], 1) << n << " peers, peer " << i;
      Door& lab = p.DoorOf(i, kLabDoor);
      EXPECT_FALSE(lab.doorLocked);
      EXPECT_TRUE(lab.isOpen()) << n << " peers, peer " << i;
      EXPECT_EQ(lab.openness(), 1.0f);
      // The lab door's first opening lets Granny loose: once, though every peer's door fires it.
      EXPECT_EQ(p.Heard(i, "GrannyManager:grannyJumpscare"), 1) << n << " peers, peer " << i;
    }
  }
}

}  // namespace
}  // namespace hb::testing
