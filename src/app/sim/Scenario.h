#pragma once
// A scenario file: seed, frame time, duration, network, peers with their settings, and timed steps.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hb::sim {

/// A full room of four, and room for players who find it full or arrive after the start.
constexpr size_t kMaxPeers = 8;

struct PeerConfig {
  std::string id;
  nlohmann::json settings = nlohmann::json::object();
};

struct Step {
  size_t index = 0;  // position in the file, for error messages
  double at = 0;
  std::string peer;  // empty for steps that concern every peer ("dump")
  nlohmann::json body;
};

struct Scenario {
  uint64_t seed = 1;
  double dt = 0.02;
  double duration = 10;
  std::string networkMode = "loopback";
  double delay = 0.05;  // each way; against a relay added on top of the real link
  double jitter = 0;
  std::string relayAddress;  // "host:port" for an existing relay
  std::vector<PeerConfig> peers;
  std::vector<Step> steps;
};

/// Parses and checks a scenario. On failure returns nothing and sets `error` to a message that
/// names the JSON position (line and column) or the step's index.
std::optional<Scenario> ParseScenario(const std::string& text, std::string& error);

}  // namespace hb::sim
