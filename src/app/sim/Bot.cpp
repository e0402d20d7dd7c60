/*
 * Turns a JSON order into a BotOrder object and runs it frame by frame through the bot's body.
 * Order builds the new order with MakeBotOrder and replaces the old one. Tick then advances it
 * until it reports an outcome, which goes to the trace, and the bot idles until the next Order.
 */
#include "app/sim/Bot.h"

#include "app/sim/BotOrders.h"
#include "app/sim/BotTeam.h"

namespace hb::sim {

namespace {

// Expects error to be empty on entry and kind to be a key of order; for a value that is not a
// string it fills error and returns "".
std::string NameOf(const nlohmann::json& order, const char* kind, std::string& error) {
  if (!order[kind].is_string()) error = std::string("\"") + kind + "\" needs an object name";
  return error.empty() ? order[kind].get<std::string>() : "";
}

// The rooms an explore order is limited to: none (all) for true or "all", else a list of names.
bool ExploreRooms(const nlohmann::json& v, std::vector<std::string>& rooms, std::string& error) {
  if (v.is_boolean() || (v.is_string() && v.get<std::string>() == "all")) return true;
  if (!v.is_array()) return error = "\"explore\" is true, \"all\" or a list of room names", false;
  for (const auto& r : v) {
    if (!r.is_string()) return error = "\"explore\" lists room names", false;
    rooms.push_back(r.get<std::string>());
  }
  return true;
}

}  // namespace

const char* BotOrderNames() {
  return "walk_to, goto, look_at, interact, hold_interact, play_dial, fetch, wake, explore, use, place_ritual, fight, "
         "escape_cage, goto_end or team";
}

std::unique_ptr<BotOrder> MakeBotOrder(const nlohmann::json& order, std::string& error) {
  if (order.size() != 1) {
    error = "a bot order has exactly one of " + std::string(BotOrderNames());
    return nullptr;
  }
  const std::string kind = order.begin().key();
  const nlohmann::json& v = order.begin().value();
  if (kind == "team" || kind == "place_ritual" || kind == "goto_end") {
    if (!v.is_boolean()) {
      error = "\"" + kind + "\" takes true";
      return nullptr;
    }
    return kind == "team" ? MakeTeam() : kind == "place_ritual" ? MakePlaceRitual() : MakeGotoEnd();
  }
  if (kind == "explore") {
    std::vector<std::string> rooms;
    if (!ExploreRooms(v, rooms, error)) return nullptr;
    return MakeExplore(std::move(rooms));
  }
  // Only the array form is a point, as in [1, 0, 2.5]; a string value falls through and is treated
  // as a name.
  if (kind == "goto" && v.is_array()) {
    if (v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
      error = "\"goto\" takes a room, an object or [x, y, z]";
      return nullptr;
    }
    return MakeGotoPoint({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
  }
  std::string name = NameOf(order, kind.c_str(), error);
  if (!error.empty()) return nullptr;
  if (kind == "walk_to" || kind == "goto") return MakeGoto(kind, name);
  if (kind == "look_at") return MakeLookAt(name);
  if (kind == "interact" || kind == "hold_interact") return MakeInteract(kind, name, kind == "hold_interact");
  if (kind == "fetch") return MakeFetch(name);
  if (kind == "wake") return MakeWake(name);
  if (kind == "use") return MakeUse(name);
  if (kind == "fight") return MakeFight(name);
  if (kind == "play_dial" || kind == "escape_cage") return MakePlayDial(kind, name);
  error = "unknown bot order \"" + kind + "\"; a bot order is one of " + BotOrderNames();
  return nullptr;
}

Bot::Bot(World& w, Trace& trace, std::string peer) : world_(w), trace_(trace), peer_(std::move(peer)), body_(w) {
  // Captures this, so a Bot must stay at one address for as long as its body may report.
  body_.report = [this](nlohmann::ordered_json line) { trace_.Emit(peer_, "bot", std::move(line)); };
}

std::string Bot::Order(const nlohmann::json& order) {
  std::string error;
  // Built before the old order is touched, so a malformed one leaves the current order running.
  auto next = MakeBotOrder(order, error);
  if (!next) return error;
  body_.Stop();
  order_ = std::move(next);
  return "";
}

void Bot::Tick() {
  if (!order_) return;
  World::Scope scope(world_);
  std::optional<BotOutcome> o = order_->Tick(body_);
  if (!o) return;
  nlohmann::ordered_json line{{"what", o->what}, {"order", order_->kind()}, {"object", order_->object()}};
  // Extra entries come last, so one named what, order or object replaces the value set above.
  for (auto& [k, v] : o->extra.items()) line[k] = v;
  trace_.Emit(peer_, "bot", std::move(line));
  // Dropped only after kind() and object() were read for the line; Stop then sets the movement and
  // look axes back to 0, so the finished order leaves no input behind on them.
  order_.reset();
  body_.Stop();
}

}  // namespace hb::sim
