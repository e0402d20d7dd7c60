#include "app/sim/Trace.h"

#include <cmath>

namespace hb::sim {

double RoundTime(double t) { return std::round(t * 1000.0) / 1000.0; }

void Trace::Emit(const std::string& peer, const std::string& ev, nlohmann::ordered_json body) {
  nlohmann::ordered_json line;
  line["t"] = RoundTime(time_);
  line["peer"] = peer;
  line["ev"] = ev;
  for (auto& [k, v] : body.items()) line[k] = v;
  seen_[peer].push_back(nlohmann::json(line));
  if (filter_.empty() || filter_.count(ev)) out_ << line.dump() << '\n';
}

namespace {
bool Matches(const nlohmann::json& have, const nlohmann::json& want);

// A wanted list of objects (players of a dump, say) matches when each has a match in the list,
// in any order: peers list the same players in their own order.
bool ContainsEach(const nlohmann::json& have, const nlohmann::json& want) {
  if (!have.is_array()) return false;
  for (const auto& w : want) {
    bool found = false;
    for (const auto& h : have) found = found || Matches(h, w);
    if (!found) return false;
  }
  return true;
}

// A wanted field matches when equal; a wanted object matches recursively field by field.
bool Matches(const nlohmann::json& have, const nlohmann::json& want) {
  if (want.is_array() && !want.empty() && want.front().is_object()) return ContainsEach(have, want);
  if (want.is_object()) {
    if (!have.is_object()) return false;
    for (auto& [k, v] : want.items()) {
      auto it = have.find(k);
      if (it == have.end() || !Matches(*it, v)) return false;
    }
    return true;
  }
  if (want.is_number() && have.is_number()) return std::fabs(want.get<double>() - have.get<double>()) < 1e-6;
  return have == want;
}
}  // namespace

bool Trace::Saw(const std::string& peer, const nlohmann::json& want) const {
  auto it = seen_.find(peer);
  if (it == seen_.end()) return false;
  nlohmann::json fields = want;
  fields.erase("peer");
  // "since": only events at or after that time count (what happened after a step, not before).
  double since = fields.contains("since") && fields["since"].is_number() ? fields["since"].get<double>() : -1;
  fields.erase("since");
  for (const auto& e : it->second)
    if (e["t"].get<double>() >= since - 1e-9 && Matches(e, fields)) return true;
  return false;
}

}  // namespace hb::sim
