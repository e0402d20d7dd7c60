#pragma once
// One player of the current room as this peer sees it.
#include <string>

#include "net/protocol/Properties.h"

namespace hb::net {

struct NetPlayer {
  int actorNumber = 0;
  std::string nickname;
  /// The player's key-value table, in the order keys were first set.
  PropertyList properties;
  bool isLocal = false;
  bool isRoomHost = false;

  /// The value under `key`, or null.
  const Value* Find(const std::string& key) const { return FindProperty(properties, key); }
};

}  // namespace hb::net
