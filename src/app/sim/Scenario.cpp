/*
 * Turns scenario text into a checked Scenario, or into one error message for the first fault
 * found. ParseScenario reads the header, then the peers, then the steps, in that order because
 * CheckStep needs the full set of peer ids. The steps come out in time order, which lets the
 * runner walk them with a single index.
 */
#include "app/sim/Scenario.h"

#include <set>

#include "app/sim/BotOrder.h"

namespace hb::sim {

namespace {

std::string Position(const std::string& text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

const std::set<std::string> kStepKinds = {"op", "text", "input", "bot", "dump", "expect"};

bool CheckStep(const nlohmann::json& s, const std::set<std::string>& peers, std::string& why) {
  // The comma expression sets why and then yields false, so each check reports and leaves in one
  // statement.
  if (!s.is_object()) return why = "a step must be an object", false;
  if (!s.contains("at") || !s["at"].is_number()) return why = "\"at\" must be a number of seconds", false;
  int kinds = 0;
  std::string kind;
  // kind ends up as the last match, which is unambiguous only because any count other than one is
  // refused next.
  for (const auto& k : kStepKinds)
    if (s.contains(k)) ++kinds, kind = k;
  if (kinds != 1) return why = "a step needs exactly one of op, text, input, bot, dump, expect", false;
  // An expectation names its peer inside its own object, so it is checked apart from the kinds
  // that need a "peer" on the step itself.
  if (kind == "expect") {
    const auto& e = s["expect"];
    if (!e.is_object() || !e.contains("peer") || !e["peer"].is_string() || !e.contains("ev"))
      return why = "\"expect\" needs an object with \"peer\" and \"ev\"", false;
    if (!peers.count(e["peer"].get<std::string>())) return why = "unknown peer " + e["peer"].dump(), false;
    if (e.contains("none") && !e["none"].is_boolean()) return why = "\"none\" must be true or false", false;
    return true;
  }
  if (kind == "dump") return true;
  if (!s.contains("peer") || !s["peer"].is_string()) return why = "\"" + kind + "\" needs a \"peer\"", false;
  if (!peers.count(s["peer"].get<std::string>())) return why = "unknown peer " + s["peer"].dump(), false;
  if (kind == "op" && !s["op"].is_string()) return why = "\"op\" must be \"Class.Method\"", false;
  if (kind == "op" && s.contains("args") && !s["args"].is_array()) return why = "\"args\" must be an array", false;
  if (kind == "text" && (!s["text"].is_object() || !s["text"].contains("widget") || !s["text"].contains("value")))
    return why = "\"text\" needs \"widget\" and \"value\"", false;
  if ((kind == "input" || kind == "bot") && !s[kind].is_object()) return why = "\"" + kind + "\" must be an object", false;
  // A bot order that cannot be carried out is a fault of the file, found before anything runs.
  if (kind == "bot" && !MakeBotOrder(s["bot"], why)) return false;
  return true;
}

}  // namespace

std::optional<Scenario> ParseScenario(const std::string& text, std::string& error) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's byte position counts from one, so 5 becomes offset 4. Zero is kept as it is,
    // since subtracting from it would wrap around.
    error = "malformed scenario at " + Position(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + e.what();
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "a scenario must be a JSON object";
    return std::nullopt;
  }
  Scenario sc;
  // value() gives the default for a missing key but throws when the type is wrong, as does a
  // "network" that isn't an object; both end up in the catch below.
  try {
    sc.seed = doc.value("seed", uint64_t{1});
    sc.dt = doc.value("dt", 0.02);
    sc.duration = doc.value("duration", 10.0);
    // Without "network" the defaults of the Scenario struct stand: loopback, 0.05 s delay, no
    // jitter.
    if (doc.contains("network")) {
      const auto& n = doc["network"];
      sc.networkMode = n.value("mode", std::string("loopback"));
      // The loopback hub adds its delay by default; a relay is as far as it is unless told.
      sc.delay = n.value("delay", sc.networkMode == "relay" ? 0.0 : 0.05);
      sc.jitter = n.value("jitter", 0.0);
      sc.relayAddress = n.value("address", std::string());
    }
  } catch (const nlohmann::json::exception& e) {
    error = std::string("bad scenario header: ") + e.what();
    return std::nullopt;
  }
  // The runner divides the duration by dt to count its frames, so zero must not get through.
  if (!(sc.dt > 0 && sc.dt <= 1)) return error = "\"dt\" must be in (0, 1]", std::nullopt;
  // Zero is allowed: no frame is ticked, but steps at time 0 still run.
  if (!(sc.duration >= 0)) return error = "\"duration\" must not be negative", std::nullopt;
  if (sc.networkMode != "loopback" && sc.networkMode != "relay")
    return error = "\"network.mode\" must be \"loopback\" or \"relay\"", std::nullopt;
  if (!doc.contains("peers") || !doc["peers"].is_array() || doc["peers"].empty() || doc["peers"].size() > kMaxPeers)
    return error = "\"peers\" must list one to eight peers", std::nullopt;
  std::set<std::string> ids;
  for (size_t i = 0; i < doc["peers"].size(); ++i) {
    const auto& p = doc["peers"][i];
    if (!p.is_object() || !p.contains("id") || !p["id"].is_string())
      return error = "peer " + std::to_string(i) + " needs a string \"id\"", std::nullopt;
    PeerConfig config{p["id"].get<std::string>(), p.value("settings", nlohmann::json::object())};
    // Ids must be unique because the runner finds peers by id, names their settings files after it
    // and labels their trace events with it.
    if (!ids.insert(config.id).second) return error = "peer id " + config.id + " is used twice", std::nullopt;
    if (!config.settings.is_object()) return error = "settings of peer " + config.id + " must be an object", std::nullopt;
    sc.peers.push_back(std::move(config));
  }
  if (doc.contains("steps") && !doc["steps"].is_array()) return error = "\"steps\" must be an array", std::nullopt;
  // The contains test in the condition makes "steps" optional: without it the loop body never
  // runs.
  for (size_t i = 0; doc.contains("steps") && i < doc["steps"].size(); ++i) {
    const auto& s = doc["steps"][i];
    std::string why;
    if (!CheckStep(s, ids, why)) return error = "step " + std::to_string(i) + ": " + why, std::nullopt;
    double at = s["at"].get<double>();
    // Steps run as simulated time reaches them; one given out of order would silently run late.
    if (!sc.steps.empty() && at < sc.steps.back().at)
      return error = "step " + std::to_string(i) + ": \"at\" " + s["at"].dump() + " is earlier than the " +
                     sc.steps.back().body["at"].dump() + " of step " + std::to_string(sc.steps.back().index) +
                     "; steps must be in time order",
             std::nullopt;
    // The whole step object is kept as the body for the runner to read. Steps with equal times are
    // accepted and stay in file order.
    sc.steps.push_back({i, at, s.value("peer", std::string()), s});
  }
  return sc;
}

}  // namespace hb::sim
