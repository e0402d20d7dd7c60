#pragma once
// What an observer of a peer's calls sees: every call this peer sends, and every call from
// another peer that runs here (the runner traces them).
#include <string_view>

#include "engine/core/Value.h"
#include "net/protocol/Messages.h"

namespace hb::net {

struct RpcEvent {
  bool sent = false;
  uint32_t viewId = 0;
  std::string_view className;
  std::string_view method;
  const Args& args;
  RpcTarget target = RpcTarget::All;
  int sender = 0;
};

}  // namespace hb::net
