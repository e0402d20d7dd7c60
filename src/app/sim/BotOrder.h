#pragma once
// A bot order: one thing a player sets out to do (walk somewhere, take an object, open a lock),
// carried out a frame at a time through the bot's body until it ends with an outcome.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/sim/BotBody.h"

namespace hb::sim {

struct BotOutcome {
  /// "done", "arrived", or why the order ended early ("no_object", "blocked", "stuck", ...).
  std::string what;
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();
};

class BotOrder {
 public:
  BotOrder(std::string kind, std::string object) : kind_(std::move(kind)), object_(std::move(object)) {}
  virtual ~BotOrder() = default;
  /// One frame of the order; nothing while it goes on.
  virtual std::optional<BotOutcome> Tick(BotBody& body) = 0;
  const std::string& kind() const { return kind_; }
  const std::string& object() const { return object_; }

 private:
  std::string kind_, object_;
};

/// The order a scenario step gives ({"fetch": "redKeyObj"}, {"explore": true}, ...), or null and
/// the reason in `error`.
std::unique_ptr<BotOrder> MakeBotOrder(const nlohmann::json& order, std::string& error);

/// The orders a step can give, for error messages.
const char* BotOrderNames();

}  // namespace hb::sim
