#pragma once
// Runs a scenario: one to eight peers (Worlds) on one room service, stepped together on a fixed
// frame time, driven by the scenario's steps, with everything they do and see traced.
#include <memory>
#include <string>
#include <vector>

#include "app/sim/Scenario.h"
#include "app/sim/Trace.h"
#include "engine/core/World.h"

namespace hb {
class Animator;
class Button;
class Text;
}  // namespace hb

namespace hb::sim {

struct RunnerOptions {
  /// When set, each peer's settings live in <dir>/<peer id>.json; otherwise in memory only.
  std::string settingsDir;
  bool stats = false;
};

/// Exit status of a run: every step ran and every expectation held; an expectation failed; the
/// scenario could not be run.
enum class RunResult { Passed = 0, ExpectFailed = 1, Malformed = 2 };

class PeerNetwork;

class Runner {
 public:
  Runner(Scenario scenario, Trace& trace, RunnerOptions options = {});
  ~Runner();
  RunResult Run();

  struct Peer {
    std::string id;
    std::unique_ptr<World> world;
    std::unique_ptr<PeerNetwork> net;
    struct UiSnapshot {
      bool active = false;
      std::string state, text;
      bool interactable = true;
    };
    /// A traced interface object, its widget parts (looked up again only when its components
    /// change) and what was last traced of it.
    struct UiWatch {
      GameObject* object = nullptr;  // alive while the world has destroyed nothing since it was checked
      Ref<GameObject> life;
      uint64_t componentsVersion = 0;
      const Text* text = nullptr;
      const Animator* panel = nullptr;  // an animator on a RectTransform: a panel's state
      const Button* button = nullptr;
      UiSnapshot seen;
    };
    std::vector<UiWatch> uiWatch;
    uint64_t uiGeneration = ~0ull;
    size_t uiObjectCount = 0;
    uint64_t uiDestroyedObjects = 0;
  };
  Peer* FindPeer(const std::string& id);

 private:
  void SetUpPeer(const PeerConfig& config);
  /// Runs one step; returns an empty string or the reason it could not run.
  std::string RunStep(const Step& step, bool& expectFailed);
  std::string RunOp(Peer& p, const nlohmann::json& s);
  std::string RunText(Peer& p, const nlohmann::json& s);
  std::string RunInput(Peer& p, const nlohmann::json& s);
  void Dump(const nlohmann::json& what);
  void WatchUi(Peer& p);
  static void RenewUiWatch(Peer& p);

  Scenario scenario_;
  Trace& trace_;
  RunnerOptions options_;
  std::vector<std::unique_ptr<Peer>> peers_;
  struct Shared;
  std::unique_ptr<Shared> shared_;
};

/// A peer's random seed: the scenario's seed mixed with the peer's id, so each peer draws its own
/// stream and the same scenario draws the same streams every run.
uint64_t PeerSeed(uint64_t seed, const std::string& id);

}  // namespace hb::sim
