// Lifecycle hooks, the frame order, destruction and Ref<T> handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace hb {
namespace {

// Checks the order in which a World calls its hooks, and when objects wake, start, die and can be
// found or called by name. Recorder and FrameSystem pass each hook to Note, which appends it to
// the vector gTrace points at. A TraceScope provides that vector for one test, and the tests
// compare its lines with the expected sequence, often clearing them between steps. Later tests
// cover named operations, single-instance classes and the separation of two worlds.
std::vector<std::string>* gTrace = nullptr;
// Drops the line when no TraceScope is alive, so tests without a trace can use Recorder too, and
// hooks that run after the scope has ended do no harm.
void Note(const std::string& s) { if (gTrace) gTrace->push_back(s); }

class Recorder : public Behaviour {
  HB_COMPONENT(Recorder)
 public:
  std::string id = "r";
  void Awake() override { Note(id + ".Awake"); }
  void OnEnable() override { Note(id + ".OnEnable"); }
  void Start() override { Note(id + ".Start"); }
  void FixedUpdate() override { Note(id + ".FixedUpdate"); }
  void Update() override {
    Note(id + ".Update");
    if (routineOnFirstUpdate) {
      // Cleared before anything is started, so the routine and the delayed call are set up once
      // only.
      routineOnFirstUpdate = false;
      StartRoutine(Steps());
      Invoke("call", 0.0f, [this] { Note(id + ".Invoke"); });
    }
  }
  void LateUpdate() override { Note(id + ".LateUpdate"); }
  void OnDisable() override { Note(id + ".OnDisable"); }
  void OnDestroy() override { Note(id + ".OnDestroy"); }
  // Runs to the co_await within StartRoutine and goes on in the next frame, which splits its two
  // notes over two ticks.
  Routine Steps() {
    Note(id + ".routine0");
    co_await NextFrame();
    Note(id + ".routine1");
  }
  bool routineOnFirstUpdate = false;
  int pings = 0;
  void Ping(int n) { pings += n; }
  // The exclamation mark shows that the bool arrived as well: "door" with true gives "r.Label
  // door!".
  void Label(const std::string& text, bool loud) { Note(id + ".Label " + text + (loud ? "!" : "")); }
  // Makes the two methods callable by text as Recorder.Ping and Recorder.Label; their parameter
  // types become the types a call has to supply.
  static void Declare(ComponentCalls& calls) {
    calls.Operation("Ping", &Recorder::Ping);
    calls.Operation("Label", &Recorder::Label);
  }
};

class FrameSystem : public WorldSystem {
 public:
  void BeginFrame() override { Note("system.BeginFrame"); }
  void FixedStep(float) override { Note("system.FixedStep"); }
  void EndFrame() override { Note("system.EndFrame"); }
};

// Use one at a time: the destructor sets gTrace to null and does not restore an earlier scope.
struct TraceScope {
  std::vector<std::string> lines;
  TraceScope() { gTrace = &lines; }
  ~TraceScope() { gTrace = nullptr; }
};

TEST(Lifecycle, FrameRunsItsStepsInOrder) {
  TraceScope t;
  World w({.echoLog = false});
  w.AddSystem(std::make_unique<FrameSystem>());
  auto* r = w.CreateObject("a")->AddComponent<Recorder>();
  // Awake and OnEnable have already run inside AddComponent, but Start and Update wait for the
  // first tick, so the flag is still set in time.
  r->routineOnFirstUpdate = true;
  // A fixed step as long as the tick gives exactly one FixedUpdate per frame.
  w.time().fixedDeltaTime = 0.02f;
  w.Tick(0.02f);
  std::vector<std::string> firstFrame = {
      "r.Awake", "r.OnEnable",
      "system.BeginFrame", "r.Start", "r.FixedUpdate", "system.FixedStep",
      "r.Update", "r.routine0",  // a started routine runs its first step inside the start call
      "r.LateUpdate", "system.EndFrame"};
  EXPECT_EQ(t.lines, firstFrame);
  t.lines.clear();
  w.Tick(0.02f);
  // Start does not come again. The resumed routine and the zero-delay call both run after Update
  // and before LateUpdate, the routine first.
  std::vector<std::string> secondFrame = {"system.BeginFrame", "r.FixedUpdate", "system.FixedStep", "r.Update",
                                          "r.routine1", "r.Invoke", "r.LateUpdate", "system.EndFrame"};
  EXPECT_EQ(t.lines, secondFrame);
}

TEST(Lifecycle, AwakeWaitsForTheWholeBuildAndForActivation) {
  TraceScope t;
  World w({.echoLog = false});
  {
    // While the batch is open, Awake is held back. That is why "built a" comes first, and why the
    // trace shows the id a, which is assigned only after AddComponent.
    World::BuildBatch batch(w);
    auto* a = w.CreateObject("a");
    a->AddComponent<Recorder>()->id = "a";
    Note("built a");
    auto* hidden = w.CreateObject("hidden", &a->transform());
    // Switched off before the batch closes, so closing it does not wake this object; its Awake
    // waits for the SetActive(true) below.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>()->id = "h";
  }
  EXPECT_EQ(t.lines, (std::vector<std::string>{"built a", "a.Awake", "a.OnEnable"}));
  t.lines.clear();
  w.FindIncludingInactive("hidden")->SetActive(true);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST(Lifecycle, DisabledBehaviourGetsNoUpdateAndStartsWhenEnabled) {
  TraceScope t;
  World w({.echoLog = false});
  auto* r = w.CreateObject("a")->AddComponent<Recorder>();
  // OnDisable follows at once, but Start has not run yet and stays owed until the component is
  // enabled again.
  r->SetEnabled(false);
  w.time().fixedDeltaTime = 1.0f;  // no fixed step in these frames
  w.Tick(0.01f);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
  t.lines.clear();
  r->SetEnabled(true);
  w.Tick(0.01f);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredAndRefsReadNullAfterwards) {
  TraceScope t;
  World w({.echoLog = false});
  auto* parent = w.CreateObject("parent");
  auto* child = w.CreateObject("child", &parent->transform());
  auto* rc = child->AddComponent<Recorder>();
  rc->id = "c";
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> childRef(rc);
  w.Destroy(parent);
  EXPECT_TRUE(parentRef) << "destroy waits for the end of the frame";
  // Empties the trace so that only what the tick adds is left, with the child's OnDestroy as its
  // last line.
  t.lines.clear();
  w.Tick(0.01f);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_EQ(t.lines.back(), "c.OnDestroy");
  EXPECT_EQ(w.Find("child"), nullptr);
  EXPECT_TRUE(w.objects().empty());
}

TEST(Lifecycle, SearchesReturnCreationOrderAndSkipInactive) {
  World w({.echoLog = false});
  std::vector<GameObject*> made;
  // The names are deliberately out of alphabetical order, so a result sorted by name would not
  // pass.
  for (const char* n : {"c", "a", "b"}) {
    auto* g = w.CreateObject(n);
    g->SetTag("Player");
    g->AddComponent<Recorder>();
    made.push_back(g);
  }
  made[1]->SetActive(false);
  auto tagged = w.FindGameObjectsWithTag("Player");
  EXPECT_EQ(tagged, (std::vector<GameObject*>{made[0], made[2]}));
  EXPECT_EQ(w.FindObjectsOfType<Recorder>(true).size(), 3u);
  // With the second object inactive, index 1 of the default search is the third one made, b.
  EXPECT_EQ(w.FindObjectsOfType<Recorder>()[1]->gameObject().name(), "b");
}

TEST(Lifecycle, TemplatesInstantiateAtAPoseAndWakeOnce) {
  TraceScope t;
  World w({.echoLog = false});
  w.RegisterTemplate("Crate", [](World& world) {
    auto* root = world.CreateObject("Crate");
    world.CreateObject("Lid", &root->transform())->transform().SetLocalPosition({0, 1, 0});
    root->AddComponent<Recorder>();
    return root;
  });
  GameObject* c = w.Instantiate("Crate", {5, 0, 0}, Quat::Euler(0, 90, 0));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // The lid sits one unit above the root, and a turn about the vertical axis leaves that offset
  // alone, so it ends at x 5 and y 1.
  Vec3 lid = c->transform().Find("Lid")->position();
  EXPECT_NEAR(lid.x, 5, 1e-5);
  EXPECT_NEAR(lid.y, 1, 1e-5);
  // An unknown template gives null and logs one error, the only one in this world.
  EXPECT_EQ(w.Instantiate("Missing", {}, {}), nullptr);
  EXPECT_EQ(w.log().CountAtLeast(LogLevel::Error), 1u);
}

TEST(Lifecycle, NamedOperationsReachTheFirstLiveComponentOfTheClass) {
  World w({.echoLog = false});
  auto* a = w.CreateObject("a")->AddComponent<Recorder>();
  EXPECT_TRUE(w.CallOperation("Recorder.Ping", {int32_t{3}}));
  EXPECT_EQ(a->pings, 3);
  a->gameObject().SetActive(false);
  // The only Recorder is on an inactive object, so the call finds no target and reports false,
  // just as for an unknown name.
  EXPECT_FALSE(w.CallOperation("Recorder.Ping", {int32_t{3}}));
  EXPECT_FALSE(w.CallOperation("Nothing.Here"));
}

// The declared types decide: other values are refused with what the operation takes.
TEST(Lifecycle, NamedOperationsTakeExactlyTheirDeclaredArgumentTypes) {
  World w({.echoLog = false});
  TraceScope t;
  auto* a = w.CreateObject("a")->AddComponent<Recorder>();
  t.lines.clear();
  EXPECT_TRUE(w.CallOperation("Recorder.Label", {std::string("door"), true}));
  EXPECT_EQ(t.lines, std::vector<std::string>{"r.Label door!"});
  struct Case {
    const char* op;
    Args args;
    const char* logged;
  };
  // The cases are a float for an int, no argument at all, one argument too few, and the right two
  // in the wrong order.
  for (const Case& c : std::vector<Case>{{"Recorder.Ping", {1.5f}, "Recorder.Ping takes one int"},
                                         {"Recorder.Ping", {}, "Recorder.Ping takes one int"},
                                         {"Recorder.Label", {std::string("door")}, "Recorder.Label takes (string, bool)"},
                                         {"Recorder.Label", {true, std::string("door")}, "Recorder.Label takes (string, bool)"}}) {
    // True here means that the operation was found, not that it ran; the refusal shows only in the
    // log.
    EXPECT_TRUE(w.CallOperation(c.op, c.args)) << c.logged;
    EXPECT_TRUE(w.log().Contains(c.logged)) << c.logged;
  }
  // Neither method ran in any of the refused calls: no pings were added, and the trace still holds
  // just the accepted Label.
  EXPECT_EQ(a->pings, 0);
  EXPECT_EQ(t.lines.size(), 1u);
}

// Each rule makes a separate class with its own instance. Awake stores what Instance returns at
// that moment, which shows whether the place was already taken by then.
template <InstanceRule Rule>
struct Solo : Behaviour, SingleInstance<Solo<Rule>, Rule> {
  Solo<Rule>* seenInAwake = nullptr;
  void Awake() override { seenInAwake = Solo<Rule>::Instance(); }
};

// Creates two copies, checks which one holds the place, then destroys the holder. The parameter
// says whether the second copy is expected to replace the first.
template <InstanceRule Rule>
void CheckInstanceRule(bool laterCopyTakesOver) {
  World w({.echoLog = false});
  World::Scope scope(w);
  using S = Solo<Rule>;
  EXPECT_EQ(S::Instance(), nullptr);
  S* first = w.CreateObject("first")->AddComponent<S>();
  EXPECT_EQ(first->seenInAwake, first) << "the place is claimed before Awake";
  S* second = w.CreateObject("second")->AddComponent<S>();
  EXPECT_EQ(S::Instance(), laterCopyTakesOver ? second : first);
  S* holder = S::Instance();
  w.Destroy(&holder->gameObject());
  // Destruction waits for the end of the frame, so a tick is needed before the place is free. The
  // surviving copy does not inherit it; the next one created takes it.
  w.Tick(0.02f);
  EXPECT_EQ(S::Instance(), nullptr) << "nobody holds the place after the holder is gone";
  S* third = w.CreateObject("third")->AddComponent<S>();
  EXPECT_EQ(S::Instance(), third);
  World other({.echoLog = false});
  // Makes the second world current, and Instance answers for the current world.
  World::Scope otherScope(other);
  EXPECT_EQ(S::Instance(), nullptr) << "each world has its own";
}

TEST(Lifecycle, ASingleInstanceClassKeepsTheCopyItsRuleNames) {
  CheckInstanceRule<InstanceRule::KeepFirst>(false);
  CheckInstanceRule<InstanceRule::LastWins>(true);
}

TEST(Lifecycle, TwoWorldsKeepTheirOwnStateAndCurrentWorld) {
  World a({.name = "a", .seed = 7, .echoLog = false});
  World b({.name = "b", .seed = 7, .echoLog = false});
  struct Probe : Behaviour {
    World* seen = nullptr;
    int frames = 0;
    void Update() override {
      // Records which world is current during its own update, to show that each Tick makes its own
      // world current.
      seen = World::Current();
      ++frames;
    }
  };
  auto* pa = a.CreateObject("p")->AddComponent<Probe>();
  auto* pb = b.CreateObject("p")->AddComponent<Probe>();
  a.settings().SetString("language", "german");
  a.Tick(0.1f);
  a.Tick(0.1f);
  b.Tick(0.1f);
  EXPECT_EQ(pa->seen, &a);
  EXPECT_EQ(pb->seen, &b);
  EXPECT_EQ(pa->frames, 2);
  EXPECT_EQ(pb->frames, 1);
  EXPECT_FALSE(b.settings().HasKey("language"));
  // This test opens no scope, so after the ticks no world may be left current.
  EXPECT_EQ(World::Current(), nullptr);
  // World a has run one frame more than b, so equal numbers also show that these frames drew
  // nothing from the stream.
  EXPECT_EQ(a.random().Range(0, 1000), b.random().Range(0, 1000)) << "same seed, same stream";
  EXPECT_EQ(a.Find("p")->world().name(), "a");
}

}  // namespace
}  // namespace hb
