/*
 * Plays a scenario from start to end and turns what happens into trace events and a RunResult. Run
 * makes the network service first, builds the peers on it, asks each world for scene 0, then goes
 * frame by frame: set the trace time, run the steps that are due, tick the peers one by one,
 * compare their interface with what was last traced, and advance the service once. Steps report
 * trouble as text, with an empty string for success; the first such text ends the run as
 * malformed, while a failed expectation only sets a flag and the run goes on.
 */
#include "app/sim/Runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unordered_map>

#include "app/sim/EnemyDump.h"
#include "app/sim/PeerNetwork.h"
#include "app/sim/ScenarioDamage.h"
#include "app/sim/ScenarioText.h"
#include "app/sim/ScenarioWeapons.h"
#include "content/Content.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioEvents.h"
#include "engine/ui/Widgets.h"
#include "game/lobby/OperationTarget.h"

namespace hb::sim {

uint64_t PeerSeed(uint64_t seed, const std::string& id) {
  uint64_t h = 1469598103934665603ull ^ seed;
  // Each byte is mixed in before the multiply, modulo 2^64, so the order of the characters counts.
  // The unsigned char keeps bytes above 127 from being sign-extended into the upper bits.
  for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
  return h;
}

struct Runner::Shared {
  std::unique_ptr<NetworkService> service;
};

Runner::Runner(Scenario scenario, Trace& trace, RunnerOptions options)
    : scenario_(std::move(scenario)), trace_(trace), options_(std::move(options)), shared_(std::make_unique<Shared>()) {}

// The explicit order matters: shared_ is declared after peers_, so default destruction would take
// the service down first. Within a Peer, net is declared after world and so goes before it.
Runner::~Runner() {
  // Peers go before the service they are linked to.
  peers_.clear();
  shared_.reset();
}

// Peers are held by unique_ptr, so a returned pointer stays good when peers_ grows. An unknown id
// gives null, which the callers turn into a step error.
Runner::Peer* Runner::FindPeer(const std::string& id) {
  for (auto& p : peers_)
    if (p->id == id) return p.get();
  return nullptr;
}

namespace {

void ApplySettings(Settings& s, const nlohmann::json& values) {
  for (auto& [key, v] : values.items()) {
    // The JSON type picks the setter: 1 is stored as an int, 1.0 as a float, and true as the int
    // 1. Null, arrays and objects are passed over.
    if (v.is_number_integer()) s.SetInt(key, v.get<int>());
    else if (v.is_number_float()) s.SetFloat(key, v.get<float>());
    else if (v.is_string()) s.SetString(key, v.get<std::string>());
    else if (v.is_boolean()) s.SetInt(key, v.get<bool>() ? 1 : 0);
  }
}

const char* KindName(SoundEvent::Kind k) {
  switch (k) {
    case SoundEvent::Kind::Play: return "play";
    case SoundEvent::Kind::Stop: return "stop";
    case SoundEvent::Kind::OneShot: return "oneshot";
  }
  return "?";
}

}  // namespace

// Needs shared_->service to be there already. The listeners are set before Attach and content
// registration, so what those two log is traced as well.
void Runner::SetUpPeer(const PeerConfig& config) {
  auto peer = std::make_unique<Peer>();
  peer->id = config.id;
  WorldOptions wo;
  wo.name = config.id;
  wo.seed = PeerSeed(scenario_.seed, config.id);
  wo.echoLog = false;
  if (!options_.settingsDir.empty()) {
    std::filesystem::create_directories(options_.settingsDir);
    wo.settingsPath = (std::filesystem::path(options_.settingsDir) / (config.id + ".json")).string();
  }
  peer->world = std::make_unique<World>(wo);
  World& w = *peer->world;
  ApplySettings(w.settings(), config.settings);
  // The listeners outlive this call, so they capture the id by value; they also hold this, so the
  // Runner must outlive its worlds.
  std::string id = config.id;
  w.log().SetListener([this, id](const std::string& line) { trace_.Emit(id, "log", {{"text", line}}); });
  w.scenes().onLoadStarted = [this, id](const LoadOperation& op) {
    trace_.Emit(id, "scene", {{"name", op.sceneName}, {"index", op.sceneIndex}, {"phase", "load_start"}});
  };
  w.scenes().onActivated = [this, id](const SceneInfo& info) {
    trace_.Emit(id, "scene", {{"name", info.name}, {"index", info.index}, {"phase", "loaded"}});
  };
  w.audio().SetListener([this, id](const SoundEvent& e) {
    // Rounding in double to three decimals keeps float noise out of the trace: 0.8f widens to
    // about 0.80000001 and is written as 0.8.
    trace_.Emit(id, "sound", {{"object", e.object}, {"clip", e.clip}, {"volume", std::round(static_cast<double>(e.volume) * 1000) / 1000},
                              {"kind", KindName(e.kind)}});
  });
  peer->net = shared_->service->Attach(w, trace_, id);
  content::RegisterContent(w);
  ScenarioDamage::Install(w);
  ScenarioWeapons::Install(w);
  peers_.push_back(std::move(peer));
}

namespace {

// Whether an object's looks are traced: texts, buttons, panels, and pictures with a name (the
// level's inventory icons), whose showing is traced.
bool UiWatched(const GameObject& g) {
  auto* picture = g.GetComponent<Image>();
  return g.GetComponent<Text>() || g.GetComponent<Button>() || (picture && !picture->sprite.empty()) ||
         (g.GetComponent<Animator>() && g.GetComponent<RectTransform>());
}

void FindUiParts(Runner::Peer::UiWatch& u, const GameObject& g) {
  // The version is stored with the pointers so that WatchUi can tell when they need looking up
  // again. A part the object lacks is null.
  u.componentsVersion = g.componentsVersion();
  u.text = g.GetComponent<Text>();
  u.panel = g.GetComponent<RectTransform>() ? g.GetComponent<Animator>() : nullptr;
  u.button = g.GetComponent<Button>();
}

}  // namespace

// The watched objects are found again when the scene or the number of objects changes; those
// watched before keep what was last traced of them.
void Runner::RenewUiWatch(Peer& p) {
  World& w = *p.world;
  p.uiGeneration = w.scenes().generation();
  p.uiObjectCount = w.objects().size();
  // Only objects still alive enter the map, so a new object that reuses a dead one's address
  // doesn't inherit its snapshot.
  std::unordered_map<const GameObject*, Peer::UiSnapshot*> before;
  before.reserve(p.uiWatch.size());
  for (auto& u : p.uiWatch)
    if (const GameObject* g = u.life.get()) before.emplace(g, &u.seen);
  std::vector<Peer::UiWatch> next;
  for (GameObject* g : w.objects()) {
    if (!UiWatched(*g)) continue;
    Peer::UiWatch& u = next.emplace_back();
    u.object = g;
    u.life = Ref<GameObject>(g);
    FindUiParts(u, *g);
    // An object without an earlier entry keeps the default snapshot (inactive, empty texts,
    // interactable), so WatchUi first traces just what differs from that.
    if (auto it = before.find(g); it != before.end()) u.seen = std::move(*it->second);
  }
  p.uiWatch.swap(next);
}

// Interface texts, panel states, button states and icons, traced when they change. This runs for
// every watched object on every frame, so it compares in place and keeps each object's parts.
void Runner::WatchUi(Peer& p) {
  World& w = *p.world;
  if (p.uiGeneration != w.scenes().generation() || p.uiObjectCount != w.objects().size()) RenewUiWatch(p);
  // One object destroyed and another created leave the object count unchanged, so destruction is
  // followed by its own counter. Dead entries must go before the loop below, which reads the raw
  // u.object.
  if (p.uiDestroyedObjects != w.destroyedObjects()) {
    p.uiDestroyedObjects = w.destroyedObjects();
    std::erase_if(p.uiWatch, [](const Peer::UiWatch& u) { return !u.life; });
  }
  // A named empty string lets both ?: expressions below yield references; a temporary there would
  // copy the text on every frame.
  static const std::string kNone;
  for (auto& u : p.uiWatch) {
    GameObject* g = u.object;
    if (u.componentsVersion != g->componentsVersion()) FindUiParts(u, *g);
    Peer::UiSnapshot& seen = u.seen;
    // Active here means visibly shown, not the object's own active flag: a fade from 1 to 0 gives
    // a single change, when it reaches 0.5.
    bool active = EffectiveAlpha(*g) > 0.5f;
    const std::string& text = u.text ? u.text->text : kNone;
    const std::string& state = u.panel ? u.panel->currentState() : kNone;
    bool interactable = u.button ? u.button->interactable : true;
    if (active == seen.active && text == seen.text && state == seen.state && interactable == seen.interactable) continue;
    // The body holds the object's name and only the fields that changed, so a reader of the trace
    // must carry the others forward.
    nlohmann::ordered_json body{{"object", g->name()}};
    if (active != seen.active) body["active"] = active;
    if (state != seen.state) body["state"] = state;
    if (text != seen.text) body["text"] = text;
    if (interactable != seen.interactable) body["interactable"] = interactable;
    trace_.Emit(p.id, "ui", body);
    seen = Peer::UiSnapshot{active, state, text, interactable};
  }
}

// Converts the JSON arguments, finds the components that offer the operation, and lets
// LocalOperationTarget choose one by the optional "row". Integers are passed as int32_t and
// numbers with a fraction as float, so 5 and 5.0 are different argument types.
std::string Runner::RunOp(Peer& p, const nlohmann::json& s) {
  std::string op = s["op"].get<std::string>();
  Args args;
  for (const auto& a : s.value("args", nlohmann::json::array())) {
    if (a.is_boolean()) args.emplace_back(a.get<bool>());
    else if (a.is_number_integer()) args.emplace_back(a.get<int32_t>());
    else if (a.is_number_float()) args.emplace_back(a.get<float>());
    else if (a.is_string()) args.emplace_back(a.get<std::string>());
    else return "argument " + a.dump() + " is not an int, float, bool or string";
  }
  World::Scope scope(*p.world);
  auto targets = p.world->FindOperationTargets(op);
  if (targets.empty()) return "no " + op + " on peer " + p.id;
  Component* target = LocalOperationTarget(&p.net->network(), targets, s.value("row", std::string()));
  if (!target) return "no " + op + " for row " + s.value("row", std::string()) + " on peer " + p.id;
  // The method name is what follows the first dot: in "ScenarioDamage.DamageLocalPlayer" the dot
  // is at 14, so the name starts at 15.
  target->CallMethod(op.substr(op.find('.') + 1), args);
  return "";
}

std::string Runner::RunText(Peer& p, const nlohmann::json& s) {
  std::string widget = s["text"]["widget"].get<std::string>();
  std::string value = s["text"]["value"].get<std::string>();
  // "$room:b" stands for the name of the room peer b is in. It is read when the step runs, so b
  // must have entered its room by then; outside one the value is empty.
  if (value.rfind("$room:", 0) == 0) {
    Peer* other = FindPeer(value.substr(6));
    if (!other) return "unknown peer in " + value;
    value = other->net->RoomName();
  }
  std::string unreadable;
  // Three outcomes: a text is found and replaces the value, a reason is given and the step fails,
  // or neither, and the value is used as written.
  if (auto shown = ShownText(*p.world, value, unreadable)) value = *shown;
  else if (!unreadable.empty()) return unreadable + " on peer " + p.id;
  GameObject* g = p.world->FindIncludingInactive(widget);
  InputField* field = g ? g->GetComponent<InputField>() : nullptr;
  if (!field) return "no text input named " + widget + " on peer " + p.id;
  World::Scope scope(*p.world);
  field->SetText(value);
  // Listeners of onEndEdit get the value as if the player had finished typing.
  field->onEndEdit.Invoke(value);
  return "";
}

// One step may combine several kinds of input; they are applied in the order below, before the
// worlds tick in that frame.
std::string Runner::RunInput(Peer& p, const nlohmann::json& s) {
  Input& in = p.world->input();
  const auto& i = s["input"];
  if (i.contains("press")) in.Press(i["press"].get<std::string>());
  if (i.contains("release")) in.Release(i["release"].get<std::string>());
  if (i.contains("tap")) {
    in.Press(i["tap"].get<std::string>());
    in.Release(i["tap"].get<std::string>());
  }
  if (i.contains("axis")) {
    if (!i["axis"].is_object()) return "\"axis\" must map axis names to values";
    for (auto& [name, v] : i["axis"].items()) {
      if (!v.is_number()) return "axis " + name + " needs a number";
      in.SetAxis(name, v.get<float>());
    }
  }
  if (i.contains("look")) {
    const auto& l = i["look"];
    if (!l.is_array() || l.size() != 2 || !l[0].is_number() || !l[1].is_number()) return "\"look\" must be [x, y]";
    p.net->QueueLook(l[0].get<float>(), l[1].get<float>());
  }
  return "";
}

// Writes one dump event per peer, whatever "peer" the step may name. A missing object isn't an
// error: it is traced with "found" false and no further fields.
void Runner::Dump(const nlohmann::json& what) {
  for (auto& p : peers_) {
    if (what.is_string() && what.get<std::string>() == "players") {
      trace_.Emit(p->id, "dump", {{"players", p->net->DumpPlayers()}});
    } else if (what.is_string() && what.get<std::string>() == "enemies") {
      World::Scope scope(*p->world);
      trace_.Emit(p->id, "dump", {{"enemies", DumpEnemies(*p->world)}});
    } else if (what.is_object() && what.contains("object")) {
      std::string name = what["object"].get<std::string>();
      GameObject* g = p->world->FindIncludingInactive(name);
      nlohmann::ordered_json body{{"object", name}, {"found", g != nullptr}};
      if (g) {
        Vec3 pos = g->transform().position();
        body["active"] = g->activeInHierarchy();
        body["activeSelf"] = g->activeSelf();
        body["position"] = {std::round(pos.x * 1000) / 1000, std::round(pos.y * 1000) / 1000,
                            std::round(pos.z * 1000) / 1000};
        World::Scope scope(*p->world);
        AddEnemyFields(*g, body);
      }
      trace_.Emit(p->id, "dump", body);
    }
  }
}

std::string Runner::RunStep(const Step& step, bool& expectFailed) {
  const auto& s = step.body;
  // Expectations and dumps are handled before the peer lookup because step.peer may be empty for
  // them.
  if (s.contains("expect")) {
    const auto& e = s["expect"];
    std::string peer = e["peer"].get<std::string>();
    // "none": the step holds when no such event happened (from "since" up to now).
    bool none = e.value("none", false);
    // "none" is an instruction to this step, not part of the event to match, so it is taken out of
    // a copy; the trace still reports the original.
    nlohmann::json want = e;
    want.erase("none");
    // Equal values mean failure: nothing seen when an event was wanted (false, false), or one seen
    // when none was allowed (true, true).
    if (trace_.Saw(peer, want) == none) {
      expectFailed = true;
      trace_.Emit(peer, "expect_failed", {{"step", step.index}, {"expect", e}});
    }
    return "";
  }
  if (s.contains("dump")) {
    Dump(s["dump"]);
    return "";
  }
  Peer* p = FindPeer(step.peer);
  if (!p) return "unknown peer " + step.peer;
  if (s.contains("op")) return RunOp(*p, s);
  if (s.contains("text")) return RunText(*p, s);
  if (s.contains("input")) return RunInput(*p, s);
  if (s.contains("bot")) return p->net->Bot(s["bot"]);
  return "unknown step";
}

RunResult Runner::Run() {
  std::string why;
  shared_->service = NetworkService::Make(scenario_, trace_, why);
  if (!shared_->service) {
    trace_.Emit("", "error", {{"message", why}});
    return RunResult::Malformed;
  }
  for (const auto& config : scenario_.peers) SetUpPeer(config);
  for (auto& p : peers_) p->world->scenes().Load(0);
  bool expectFailed = false;
  size_t next = 0;
  const double dt = scenario_.dt;
  // A part frame counts as a whole one: 0.05 s at 0.02 gives 2.5, so 3 frames. The 1e-9 stops a
  // rounding error just above a whole number from adding a frame.
  long frames = static_cast<long>(std::ceil(scenario_.duration / dt - 1e-9));
  auto started = std::chrono::steady_clock::now();
  for (long f = 0; f <= frames; ++f) {
    double t = static_cast<double>(f) * dt;
    trace_.SetTime(t);
    // Runs every step now due, several in one frame if need be. With dt 0.02 a step at 0.05 runs
    // in frame 3, at 0.06. The tolerance keeps a step from slipping a frame through rounding.
    while (next < scenario_.steps.size() && scenario_.steps[next].at <= t + 1e-9) {
      const Step& step = scenario_.steps[next++];
      std::string err = RunStep(step, expectFailed);
      if (!err.empty()) {
        trace_.Emit(step.peer, "error", {{"step", step.index}, {"message", err}});
        return RunResult::Malformed;
      }
    }
    // The loop goes one past the last tick so that steps timed at the very end, such as closing
    // expectations, see the result of all frames.
    if (f == frames) break;
    for (auto& p : peers_) {
      p->net->BeforeTick();
      p->world->Tick(static_cast<float>(dt));
      WatchUi(*p);
    }
    // Advancing only after all peers have ticked keeps the service at the same point for each of
    // them within a frame.
    shared_->service->Advance(dt);
  }
  if (options_.stats) {
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    double fps = secs > 0 ? static_cast<double>(frames) / secs : 0;
    std::fprintf(stderr, "simulated %ld frames of %zu peers in %.3f s: %.0f frames per second per peer\n", frames,
                 peers_.size(), secs, fps);
  }
  return expectFailed ? RunResult::ExpectFailed : RunResult::Passed;
}

}  // namespace hb::sim
