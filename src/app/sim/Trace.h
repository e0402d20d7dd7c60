#pragma once
// The runner's output: one JSON object per line on a stream, each with `t`, `peer` and `ev`,
// filtered by kind. Every event is also kept per peer so `expect` steps can look back.
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace hb::sim {

class Trace {
 public:
  explicit Trace(std::ostream& out) : out_(out) {}
  /// Only these kinds are printed (all when empty); every event is still recorded.
  void SetFilter(std::set<std::string> kinds) { filter_ = std::move(kinds); }
  void SetTime(double t) { time_ = t; }
  double time() const { return time_; }

  /// Writes {"t":..,"peer":..,"ev":..} followed by the fields of `body`.
  void Emit(const std::string& peer, const std::string& ev, nlohmann::ordered_json body = nlohmann::ordered_json::object());
  /// Whether `peer` saw an event with every field of `want` (besides "peer") equal.
  bool Saw(const std::string& peer, const nlohmann::json& want) const;

 private:
  std::ostream& out_;
  std::set<std::string> filter_;
  double time_ = 0;
  std::map<std::string, std::vector<nlohmann::json>> seen_;
};

/// Seconds printed with millisecond precision so traces compare byte for byte.
double RoundTime(double t);

}  // namespace hb::sim
