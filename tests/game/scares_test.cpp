// The one-shot scares on one to two peers with 60 to 100 ms between them: each runs once on
// every peer however many players walk in, keeps its waits and sources, and the crawling woman,
// the corpse, the dead man and the thrown creature do what their scares show.
#include <functional>
#include <map>

#include "content/characters/ScareFigures.h"
#include "enemy_scene.h"
#include "engine/audio/AudioEvents.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "game/scares/CleanerJumpscare.h"
#include "game/scares/Corpse.h"
#include "game/scares/CrawlerWoman.h"
#include "game/scares/CreatureJumpscare.h"
#include "game/scares/ElevatorJumpscareManager.h"
#include "game/scares/RagDoll.h"
#include "game/scares/ScareTrigger.h"
#include "game/scares/ToiletJumpscare.h"

namespace hb::test {
namespace {

// A one-shot sound as the audio listener reported it. The time is world time, not time since a
// scare began, so a test that checks a delay has to subtract the moment of entry.
struct Heard {
  float t;
  std::string object, clip;
};

// The body is kinematic from the start, so it stays where it is put until a scare releases it. The
// tests read isKinematic both as the sign that a prop was let go and as the sign that it was
// frozen again, and both readings depend on this starting state.
Rigidbody* HeldBox(World& w, const std::string& name, Vec3 at) {
  GameObject* g = w.CreateObject(name);
  g->transform().SetPosition(at);
  g->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  return rb;
}

AudioSource* Source(World& w, const std::string& name) { return w.CreateObject(name)->AddComponent<AudioSource>(); }

// Objects that a scare reveals start inactive, so a later activeSelf() of true can only come from
// the sequence under test.
GameObject* Hidden(World& w, const std::string& name) {
  GameObject* g = w.CreateObject(name);
  g->SetActive(false);
  return g;
}

/// Every scare of the school on the enemy test level, with the same view ids on every peer.
struct ScareLevel {
  // Builds the same objects with the same view ids, 240 to 244, in whichever peer's world it is
  // given, so a call sent by a scare on one peer finds its counterpart on the other. The scope
  // makes that world the current one for the whole construction.
  explicit ScareLevel(EnemyLevel& level) : world(level.world) {
    World::Scope scope(world);
    // The listener captures this, so a ScareLevel must stay at one address while its world runs;
    // ScarePeers holds each one through a unique_ptr for that reason. Only one-shot events are
    // recorded, so a sound reported as another kind appears in neither Count nor First.
    world.audio().SetListener([this](const SoundEvent& e) {
      if (e.kind == SoundEvent::Kind::OneShot) heard.push_back({world.time().time, e.object, e.clip});
    });
    BuildCleaner(level);
    BuildToilet(level);
    BuildElevator();
    GameObject* c = world.CreateObject("CreatureJumpscare");
    c->AddComponent<net::NetworkView>(243);
    creature = c->AddComponent<CreatureJumpscare>();
    creature->allRb.emplace_back(HeldBox(world, "creaturePart", {8, 1, 8}));
    creature->source = Source(world, "creatureSource");
    // Baking comes after every builder has run, so the navigation data is made from the finished
    // level. The crawling woman's agent needs it to reach her target.
    EXPECT_TRUE(world.navigation().Bake());
  }

  void BuildCleaner(EnemyLevel& level) {
    GameObject* g = world.CreateObject("CleanerJumpscare");
    g->AddComponent<net::NetworkView>(240);
    cleaner = g->AddComponent<CleanerJumpscare>();
    cleaner->cleanerSource = Source(world, "cleanerSource");
    cleaner->mopRb = HeldBox(world, "labMop", {-5, 1, 3});
    cleaner->allLabLights.emplace_back(Hidden(world, "labLight"));
    cleaner->cleanerSourceBasketball = Source(world, "cleanerSourceBasketball");
    cleaner->ventAudioSource = Source(world, "ventAudioSource");
    cleaner->mopRbBasketball = HeldBox(world, "hallMop", {-6, 1, 3});
    cleaner->cleanerSourceClass = Source(world, "cleanerSourceClass");
    cleaner->mopRbClass = HeldBox(world, "classMop", {-7, 1, 3});
    cleaner->corpseObj = Hidden(world, "corpseObj");
    cleaner->deadmanObj = Hidden(world, "deadmanObj");
    // The door is kept in a member because two users need it: the woman is given it below, and the
    // host test reads its animator on both peers.
    door = level.AddDoor({4, 1.1f, -4}, false);
    GameObject* root = Hidden(world, "CrawlerWoman");
    root->transform().SetPosition({0, 2.5f, -10});
    // She starts 2.5 m up and pitched by 90 degrees, under an inactive root. The drop test
    // measures her fall from this height, and the door test places her target at the same height
    // so that only z counts in the distance.
    root->transform().SetEulerAngles({90, 0, 0});
    root->AddComponent<net::NetworkView>(244);
    content::ScareFigure figure = content::BuildScareFigure(world, *root, content::CrawlerWomanLook(), true);
    woman = root->AddComponent<CrawlerWoman>();
    woman->myRb = figure.pelvis;
    woman->hips = root;
    // Collecting the bodies has to follow BuildScareFigure, which creates them; called earlier, it
    // would find no limbs to release.
    woman->GetAllRb();
    woman->anim = root->AddComponent<Animator>();
    woman->anim->SetEnabled(false);
    auto* agent = root->AddComponent<NavMeshAgent>();
    // The agent may move her but not turn her, which keeps the lying pose set on the root. It also
    // starts disabled, as do the animator and the crying source, so the test can tell when her
    // sequence switches a part on.
    agent->SetUpdateRotation(false);
    agent->SetEnabled(false);
    woman->myAgent = agent;
    woman->_source = root->AddComponent<AudioSource>();
    woman->_cryingSource = Source(world, "cryingSource");
    woman->_cryingSource->SetEnabled(false);
    woman->targetPos = world.CreateObject("crawlerTarget");
    woman->door = door;
    cleaner->crawlerWoman = woman;
  }

  void BuildToilet(EnemyLevel& level) {
    GameObject* g = world.CreateObject("ToiletJumpscare");
    g->AddComponent<net::NetworkView>(241);
    toilet = g->AddComponent<ToiletJumpscare>();
    // Only the door's animator is handed over, since the scare opens this door by its "open" flag.
    // The props stand close around the shelf at x = -4, and the furniture test measures the throw
    // as a drop in the shelf's x.
    toilet->doorAnim = level.AddDoor({-4, 1.1f, -4}, false)->anim;
    toilet->bookselfRB = HeldBox(world, "bookshelf", {-4, 1, -5});
    toilet->cardboard = HeldBox(world, "cardboard", {-4.5f, 0.3f, -5});
    toilet->ladder = HeldBox(world, "ladder", {-3.5f, 0.3f, -5});
    toilet->fireExtinguisher = HeldBox(world, "fireExtinguisher", {-4, 0.3f, -5.6f});
    toilet->audioSource = Source(world, "toiletSource");
  }

  void BuildElevator() {
    GameObject* g = world.CreateObject("Elevator");
    g->AddComponent<net::NetworkView>(242);
    elevator = g->AddComponent<ElevatorJumpscareManager>();
    elevator->elevatorDoor = world.CreateObject("elevatorDoor")->AddComponent<Animator>();
    // The starting state is door open, normal light on, red light and items hidden. The first row
    // of the elevator test expects exactly this one second after the entry, so changing it here
    // changes that row.
    elevator->elevatorDoor->SetBool("open", true);
    elevator->elevatorSource = Source(world, "elevatorSource");
    elevator->elevatorLight = world.CreateObject("elevatorLight");
    elevator->elevatorRedLight = Hidden(world, "elevatorRedLight");
    elevator->elevatorJumpscareItems = Hidden(world, "elevatorJumpscareItems");
    elevator->elevatorMaterial = world.CreateObject("lamp")->AddComponent<MeshRenderer>();
  }

  // Compares the whole clip name and adds 1 for each match, so a sequence that ran twice on a peer
  // shows up as 2.
  int Count(const std::string& clip) const {
    int n = 0;
    for (const Heard& h : heard) n += h.clip == clip;
    return n;
  }
  // Gives the earliest matching sound, or null if the clip was not heard. The pointer goes into
  // heard, so use it before the world runs again, because a new sound may move the vector's
  // storage.
  const Heard* First(const std::string& clip) const {
    for (const Heard& h : heard)
      if (h.clip == clip) return &h;
    return nullptr;
  }

  World& world;
  CleanerJumpscare* cleaner = nullptr;
  ToiletJumpscare* toilet = nullptr;
  ElevatorJumpscareManager* elevator = nullptr;
  CreatureJumpscare* creature = nullptr;
  CrawlerWoman* woman = nullptr;
  Door* door = nullptr;
  std::vector<Heard> heard;
};

struct ScarePeers {
  // The peers are built first, then one ScareLevel for each enemy level in the same order, so
  // index i means the same peer in At and in peers.worlds. Declaring peers before scares matters
  // too: the levels hold references to worlds that peers owns.
  explicit ScarePeers(std::vector<std::string> names) : peers(std::move(names)) {
    for (auto& l : peers.levels) scares.push_back(std::make_unique<ScareLevel>(*l));
  }
  ScareLevel& At(size_t i) { return *scares[i]; }
  /// Peer `i` walks into the volume of `entry`.
  void Enter(size_t i, const std::function<void(ScareLevel&)>& entry) {
    // The entry method is called directly with peer i's world as the current one, so the scare
    // sees it as that peer's own entry. The trigger volume is left out here and has its own test.
    World::Scope scope(*peers.worlds[i]);
    entry(At(i));
  }
  EnemyPeers peers;
  std::vector<std::unique_ptr<ScareLevel>> scares;
};

struct Entry {
  const char* name;
  std::function<void(ScareLevel&)> enter;
  /// The first sound of its sequence, on every peer, once.
  const char* clip;
};

// Other tests pick rows by position: 0 lab, 1 basketball, 2 classroom, 3 woman, 4 toilet, 5
// elevator, 6 creature. Add new rows at the end, or those tests will run a different scare. The
// clip serves as the counter for one run and need not be the earliest sound: in the basketball row
// the vent crash comes at 1.1 s, a second after the shriek.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"lab", [](ScareLevel& s) { s.cleaner->Trigged(); }, "cleanerWhisperScare"},
      {"basketball", [](ScareLevel& s) { s.cleaner->TriggedBasketball(); }, "ventCrashDrop"},
      {"classroom", [](ScareLevel& s) { s.cleaner->TriggedClass(); }, "cleanerShriekScare"},
      {"woman", [](ScareLevel& s) { s.cleaner->TriggedWoman(); }, "femaleDownScream"},
      {"toilet", [](ScareLevel& s) { s.toilet->JumpscareTrigged(); }, "toiletDoorBurstSlam"},
      {"elevator", [](ScareLevel& s) { s.elevator->JumpscareTime(); }, "elevatorDoorShut"},
      {"creature", [](ScareLevel& s) { s.creature->Trigger(); }, "creatureScareShriek"},
  };
  return entries;
}

TEST(Scares, TwoPlayersEnteringBeforeTheCallArrivesSeeItOnceOnEveryPeerAndLaterEntriesDoNothing) {
  for (const Entry& e : Entries()) {
    ScarePeers p({"Ann", "Bob"});
    // No time passes between the two entries, so neither peer can have received the other's call
    // and both start the scare themselves. The calls then cross, and each peer must still play the
    // sequence once.
    p.Enter(0, e.enter);
    p.Enter(1, e.enter);
    p.peers.Run(3.0f);
    // A second entry after the call arrived, by the same player and by the other.
    p.Enter(0, e.enter);
    p.Enter(1, e.enter);
    // Two seconds are enough to expose a restart: the latest counted clips come 1.5 s after an
    // entry, and the delay between peers adds at most about 0.1 s.
    p.peers.Run(2.0f);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(p.At(i).Count(e.clip), 1) << e.name << " on peer " << i;
  }
}

// A scare's volume answers this peer's own player only: other players' copies reach the scare
// through its call, and a crate or an untagged body through the volume does nothing.
TEST(Scares, AVolumeStartsItsScareForThisPeersOwnPlayerOnly) {
  // The event needs both the Player tag and an enabled PlayerRay. Each failing case takes away one
  // of these: a copy of another player has its ray disabled, the untagged body has a working ray,
  // and the last has the tag but no ray at all.
  struct Case {
    const char* what;
    const char* tag;
    bool withRay, rayEnabled;
    bool starts;
  };
  for (Case c : {Case{"own player", "Player", true, true, true}, Case{"another player's copy", "Player", true, false, false},
                 Case{"untagged", "Untagged", true, true, false}, Case{"no ray", "Player", false, false, false}}) {
    World w({.echoLog = false});
    World::Scope scope(w);
    GameObject* volume = w.CreateObject("toiletTrigger");
    auto* box = volume->AddComponent<BoxCollider>();
    // The volume is 2 m deep around the origin, so it reaches from z = -1 to z = 1. The body
    // starts at z = 3, outside it, and a move of -3 puts it in the middle.
    box->SetSize({2, 2.5f, 2});
    box->SetTrigger(true);
    int started = 0;
    volume->AddComponent<ScareTrigger>()->triggerEvent.AddListener([&] { ++started; });
    GameObject* body = w.CreateObject("Player");
    body->SetTag(c.tag);
    body->transform().SetPosition({0, 0.1f, 3});
    auto* cc = body->AddComponent<CharacterController>();
    cc->SetHeight(1.8f);
    cc->SetCenter({0, 0.9f, 0});
    if (c.withRay) body->AddComponent<PlayerRay>()->SetEnabled(c.rayEnabled);
    // The body and the volume get some steps while apart, and again after each move. Without the
    // steps spent outside at z = 3, the second walk-in would not register as a new entry.
    for (int i = 0; i < 10; ++i) w.Tick(0.02f);
    cc->Move({0, 0, -3});
    for (int i = 0; i < 10; ++i) w.Tick(0.02f);
    cc->Move({0, 0, 3});
    for (int i = 0; i < 5; ++i) w.Tick(0.02f);
    cc->Move({0, 0, -3});
    for (int i = 0; i < 5; ++i) w.Tick(0.02f);
    EXPECT_EQ(started, c.starts ? 2 : 0) << c.what;  // the entry decides whether a second walk-in counts
  }
}

TEST(Scares, CorpseAndDeadManAppearAtOnceWithNoSoundOfTheScare) {
  ScarePeers p({"Ann", "Bob"});
  ScareLevel& s = p.At(0);
  p.Enter(0, [](ScareLevel& l) {
    l.cleaner->TriggedCorpse();
    l.cleaner->TriggedDeadMan();
  });
  // Checked before any time has run, because the caller's own call takes effect at once. The other
  // peer is checked only after half a second, when the call has had time to arrive.
  EXPECT_TRUE(s.cleaner->corpseObj->activeSelf());
  EXPECT_TRUE(s.cleaner->deadmanObj->activeSelf());
  EXPECT_TRUE(s.heard.empty());
  p.peers.Run(0.5f);
  EXPECT_TRUE(p.At(1).cleaner->corpseObj->activeSelf());
  EXPECT_TRUE(p.At(1).cleaner->deadmanObj->activeSelf());
  EXPECT_TRUE(p.At(1).heard.empty());
}

// Times from the entry on the peer that walked in, where its own call runs at once.
TEST(Scares, EachSequencePlaysItsSoundsOnTheirSourcesAtTheirTimes) {
  struct Sound {
    const char* clip;
    const char* source;
    float at;
  };
  // Each sound lists the object that must play it and its delay from the entry. Two clips may
  // share a source, as in the classroom, where the shriek at 0.1 s and the crash at 0.5 s both
  // come from cleanerSourceClass.
  struct Case {
    const char* name;
    std::function<void(ScareLevel&)> enter;
    std::vector<Sound> sounds;
  };
  const std::vector<Case> cases = {
      {"lab", Entries()[0].enter, {{"cleanerWhisperScare", "cleanerSource", 0.1f}}},
      {"basketball", Entries()[1].enter,
       {{"cleanerShriekScare", "cleanerSourceBasketball", 0.1f}, {"ventCrashDrop", "ventAudioSource", 1.1f}}},
      {"classroom", Entries()[2].enter,
       {{"cleanerShriekScare", "cleanerSourceClass", 0.1f}, {"ventCrashDrop", "cleanerSourceClass", 0.5f}}},
      {"woman", Entries()[3].enter, {{"crawlerCrashFall", "CrawlerWoman", 1.0f}, {"femaleDownScream", "CrawlerWoman", 1.5f}}},
      {"toilet", Entries()[4].enter,
       {{"toiletDoorBurstSlam", "toiletSource", 0.15f}, {"tensionJumpscare", "toiletSource", 0.15f}}},
      {"elevator", Entries()[5].enter,
       {{"elevatorDoorShut", "elevatorSource", 1.5f}, {"elevatorAnvilThud", "elevatorSource", 6.0f},
        {"piercingShriek", "elevatorSource", 10.0f}, {"elevatorDoorOpen", "elevatorSource", 14.0f}}},
      {"creature", Entries()[6].enter, {{"creatureScareShriek", "creatureSource", 0.1f}}},
  };
  for (const Case& c : cases) {
    ScarePeers p({"Ann"});
    ScareLevel& s = p.At(0);
    // World time has already advanced while the peers were set up, so the entry moment is stored
    // and subtracted from each heard time.
    const float start = s.world.time().time;
    p.Enter(0, c.enter);
    // Fifteen seconds cover the longest sequence, the elevator, whose door opens again at 14 s.
    p.peers.Run(15);
    for (const Sound& want : c.sounds) {
      const Heard* h = s.First(want.clip);
      // This has to be an ASSERT, since the next lines read through the pointer and it is null
      // when the clip was not heard.
      ASSERT_NE(h, nullptr) << c.name << ": " << want.clip;
      EXPECT_EQ(h->object, want.source) << c.name << ": " << want.clip;
      // Waits end on a frame rather than at an exact moment, so the check allows 0.03 s either
      // way.
      EXPECT_NEAR(h->t - start, want.at, 0.03f) << c.name << ": " << want.clip;
    }
  }
}

TEST(Scares, TheMopFallsForItsSequenceAndIsCaughtWhereItLies) {
  ScarePeers p({"Ann"});
  ScareLevel& s = p.At(0);
  p.Enter(0, Entries()[0].enter);
  // At 0.2 s the mop is loose and the lab light is on. At 2.2 s the mop is kinematic again, and a
  // height below 0.5 m, from a start at 1 m, shows it was frozen after falling and not put back.
  p.peers.Run(0.2f);
  EXPECT_FALSE(s.cleaner->mopRb->isKinematic());
  EXPECT_TRUE(s.cleaner->allLabLights[0]->activeSelf());
  p.peers.Run(2.0f);
  EXPECT_TRUE(s.cleaner->mopRb->isKinematic());
  EXPECT_LT(s.cleaner->mopRb->transform().position().y, 0.5f);
}

TEST(Scares, TheElevatorDarkensShowsTheApparitionInRedAndOpensAgain) {
  ScarePeers p({"Ann"});
  ScareLevel& s = p.At(0);
  ElevatorJumpscareManager& e = *s.elevator;
  p.Enter(0, Entries()[5].enter);
  struct Moment {
    float at;
    bool open, light, red, items;
    Color lamp;
  };
  // The samples sit between the changes, not on them: the door shuts at 1.5 s, the shriek comes at
  // 10 s and the door opens at 14 s. Each row gives the full state at its moment, so a light left
  // on from an earlier step fails.
  const Moment moments[] = {
      {1.0f, true, true, false, false, Color::Black()},  // nothing yet
      {4.5f, false, false, false, false, Color::Black()},
      {7.0f, false, true, false, false, Color::White()},
      {10.5f, false, false, true, true, Color{1, 0, 0, 1}},
      {12.5f, false, false, false, false, Color::Black()},
      {13.5f, false, true, false, false, Color::White()},
      {14.5f, true, true, false, false, Color::White()},
  };
  float now = 0;
  for (const Moment& m : moments) {
    // Run takes a duration, so the step is the gap to the previous row, for example 4.5 - 1.0 =
    // 3.5 s. The rows must therefore stay in rising order of time.
    p.peers.Run(m.at - now);
    now = m.at;
    EXPECT_EQ(e.elevatorDoor->GetBool("open"), m.open) << m.at;
    EXPECT_EQ(e.elevatorLight->activeSelf(), m.light) << m.at;
    EXPECT_EQ(e.elevatorRedLight->activeSelf(), m.red) << m.at;
    EXPECT_EQ(e.elevatorJumpscareItems->activeSelf(), m.items) << m.at;
    // Red and green together tell the three lamp colours apart: black is 0 and 0, red is 1 and 0,
    // white is 1 and 1.
    EXPECT_EQ(e.elevatorMaterial->emission.r, m.lamp.r) << m.at;
    EXPECT_EQ(e.elevatorMaterial->emission.g, m.lamp.g) << m.at;
  }
}

TEST(Scares, TheToiletThrowsItsFurnitureOutOfTheShelfsLeftAndFreezesItAgain) {
  ScarePeers p({"Ann"});
  ScareLevel& s = p.At(0);
  // The position is copied before the entry, because the final check needs the place where the
  // shelf stood, not where it ends up.
  const Vec3 shelf = s.toilet->bookselfRB->transform().position();
  p.Enter(0, Entries()[4].enter);
  // The door flag is already set with no time run, while the furniture is released only later in
  // the sequence, hence the wait before the next checks.
  EXPECT_TRUE(s.toilet->doorAnim->GetBool("open"));
  p.peers.Run(0.3f);
  EXPECT_FALSE(s.toilet->ladder->isKinematic());
  EXPECT_LT(s.toilet->bookselfRB->velocity().x, -0.5f);  // the shelf's right is +x
  p.peers.Run(1.5f);
  EXPECT_TRUE(s.toilet->bookselfRB->isKinematic());
  EXPECT_LT(s.toilet->bookselfRB->transform().position().x, shelf.x);
}

// The push is one impulse of fixed size, so the throw is the same whatever the frame rate.
TEST(Scares, TheCreaturesPushIsTheSameAtThirtyAndAHundredFortyFourFramesPerSecond) {
  // The expected speed is the impulse divided by the mass, 6 / 2 = 3 m/s along z. A push scaled by
  // the frame time would give different results for steps of 1/30 s and 1/144 s, which is what the
  // two runs compare.
  std::map<int, float> speedAt;
  for (int fps : {30, 144}) {
    World w({.echoLog = false});
    World::Scope scope(w);
    GameObject* g = w.CreateObject("CreatureJumpscare");
    auto* c = g->AddComponent<CreatureJumpscare>();
    Rigidbody* part = HeldBox(w, "part", {0, 10, 0});
    part->SetMass(2);
    c->allRb.emplace_back(part);
    c->speed = 6;
    c->figure = &part->gameObject();
    part->gameObject().SetActive(false);  // hidden until it leaps out
    c->Trigger();
    const float dt = 1.0f / static_cast<float>(fps);
    while (part->isKinematic()) w.Tick(dt);
    // The loop above ends on the tick that releases the part, so this reads the speed straight
    // after the push at either frame rate.
    speedAt[fps] = part->velocity().z;
  }
  EXPECT_NEAR(speedAt[30], 3.0f, 1e-4f);
  EXPECT_NEAR(speedAt[144], 3.0f, 1e-4f);
}

TEST(CrawlerWoman, DropsCriesCrawlsToHerPointAndCollapsesOnce) {
  ScarePeers p({"Ann"});
  ScareLevel& s = p.At(0);
  CrawlerWoman& woman = *s.woman;
  woman.targetPos->transform().SetPosition({0, 0, -16});  // 6 m from where she lands
  const float startY = woman.transform().position().y;
  p.Enter(0, Entries()[3].enter);
  p.Enter(0, [](ScareLevel& l) { l.woman->Fall(); });  // a second call of the fall does nothing
  EXPECT_FALSE(woman.fall());
  p.peers.Run(1.0f);
  // She starts at 2.5 m, so after one second she must be below 1 m, with her body still loose.
  EXPECT_LT(woman.transform().position().y, startY - 1.5f);
  EXPECT_FALSE(woman.myRb->isKinematic());
  // This is 5.3 s after the entry. By now the physics fall is over: her body is kinematic again,
  // the crying source is on and the agent carries her at the crawl speed.
  p.peers.Run(4.3f);
  EXPECT_TRUE(woman._cryingSource->enabled());
  EXPECT_TRUE(woman.myRb->isKinematic());
  EXPECT_TRUE(woman.youcancrawl());
  EXPECT_EQ(woman.myAgent->speed(), CrawlerWoman::kCrawlSpeed);
  // Runs frame by frame until she stops crawling. The limit of 800 frames turns a woman who never
  // arrives into a failed check instead of an endless loop.
  for (int i = 0; i < 800 && woman.youcancrawl(); ++i) p.peers.Frame();
  EXPECT_FALSE(woman.youcancrawl());
  EXPECT_TRUE(woman.anim->GetBool("die"));
  EXPECT_FALSE(woman.myAgent->enabled());
  EXPECT_LT(Distance(woman.transform().position(), woman.targetPos->transform().position()), 1.5f);
  // One scream in spite of the extra Fall call shows that her sequence ran a single time.
  EXPECT_EQ(s.Count("femaleDownScream"), 1);
}

TEST(CrawlerWoman, TheRoomHostOpensHerDoorOnceSheIsWithinElevenOfHerPoint) {
  struct Case {
    float targetZ;  // she starts at z = -10
    bool openAtOnce;
  };
  // With her start at z = -10 and the target at the same height, the distances are 10 and 12, one
  // on each side of the limit of 11.
  for (Case c : {Case{-20, true}, Case{-22, false}}) {
    ScarePeers p({"Ann", "Bob"});
    // Each peer has its own target object, and moving one does not move the other, so the point is
    // set on both before the entry.
    for (auto& s : p.scares) s->woman->targetPos->transform().SetPosition({0, 2.5f, c.targetZ});
    p.Enter(1, Entries()[3].enter);  // the other player walks in; the host opens the door
    p.peers.Run(0.5f);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(p.At(i).woman->tryOpenDoor(), c.openAtOnce) << c.targetZ << " peer " << i;
      EXPECT_EQ(p.At(i).door->anim->GetBool("open"), c.openAtOnce) << c.targetZ << " peer " << i;
    }
  }
}

TEST(Corpse, ThrownAndHeardOnceWhenFirstShown) {
  World w({.echoLog = false});
  World::Scope scope(w);
  int sounds = 0;
  w.audio().SetListener([&](const SoundEvent& e) { sounds += e.kind == SoundEvent::Kind::OneShot; });
  GameObject* root = Hidden(w, "corpseObj");
  root->transform().SetPosition({0, 5, 0});
  content::ScareFigure figure = content::BuildScareFigure(w, *root, content::CorpseLook(), false);
  auto* corpse = root->AddComponent<Corpse>();
  // The fields are filled while the root is still inactive, because the first showing is what
  // throws the body and plays the sounds.
  corpse->rb = figure.limbs[0];
  corpse->speed = 500;
  corpse->_source = root->AddComponent<AudioSource>();
  root->SetActive(true);
  for (int i = 0; i < 60; ++i) w.Tick(0.02f);
  // Two one-shots belong to the first showing. The count must still be 2 after the corpse is
  // hidden and shown again, so a later showing neither throws nor sounds anew.
  EXPECT_EQ(sounds, 2);
  EXPECT_GT(figure.limbs[0]->transform().position().z, 0.2f);
  root->SetActive(false);
  root->SetActive(true);
  for (int i = 0; i < 60; ++i) w.Tick(0.02f);
  EXPECT_EQ(sounds, 2);
}

TEST(RagDoll, GoesLimpAfterTheSameOneToFourSecondsOnEveryPeer) {
  std::vector<float> times;
  // The two worlds share no connection, only the object's name, place and set-up. Equal times
  // therefore mean the delay is worked out alike on each peer and does not need to be sent.
  for (int peer = 0; peer < 2; ++peer) {
    World w({.echoLog = false});
    World::Scope scope(w);
    GameObject* root = w.CreateObject("deadmanObj");
    root->transform().SetPosition({0, 0.02f, 0});
    content::ScareFigure figure = content::BuildScareFigure(w, *root, content::DeadManLook(), true);
    auto* anim = root->AddComponent<Animator>();
    auto* doll = root->AddComponent<RagDoll>();
    w.Tick(0.02f);
    times.push_back(doll->time());
    EXPECT_GE(doll->time(), RagDoll::kMinTime);
    EXPECT_LE(doll->time(), RagDoll::kMaxTime);
    while (w.time().time < doll->time() - 0.05f) w.Tick(0.02f);
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(figure.limbs[1]->isKinematic());
    // The loop above stops less than 0.05 s before the release, and these five ticks add 0.1 s.
    // For a release at 2.0 s, the pose is checked at about 1.96 s and the limp body at about 2.06
    // s.
    for (int i = 0; i < 5; ++i) w.Tick(0.02f);
    EXPECT_FALSE(anim->enabled());
    EXPECT_FALSE(figure.limbs[1]->isKinematic());
    EXPECT_FALSE(figure.pelvis->isKinematic());
  }
  EXPECT_EQ(times[0], times[1]);
}

}  // namespace
}  // namespace hb::test
