#pragma once
// A peer's bot: takes orders from scenario steps and carries the current one out before each of
// the peer's frames, tracing how each order ends.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/sim/BotBody.h"
#include "app/sim/BotOrder.h"
#include "app/sim/Trace.h"

namespace hb::sim {

class Bot {
 public:
  Bot(World& w, Trace& trace, std::string peer);
  /// Replaces the current order; an error text when the order is malformed.
  std::string Order(const nlohmann::json& order);
  /// Before each of the peer's frames.
  void Tick();

 private:
  World& world_;
  Trace& trace_;
  std::string peer_;
  BotBody body_;
  std::unique_ptr<BotOrder> order_;
};

}  // namespace hb::sim
