#pragma once
// Every RPC of the game in one table: the class that declares it, its exact method name, its
// argument types, its target, and the kind of view that carries it. Every registration of a
// handler and every send is checked against this table; anything not in it is refused with a
// log line. Method names repeat across classes (several enemy managers have NewRandPosRPC with
// different arguments), so an entry is found by class and method together.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "net/protocol/Messages.h"

namespace hb::net {

enum class ViewKind : uint8_t { Scene, PlayerObject };

struct RpcEntry {
  std::string_view className;
  std::string_view method;
  /// One letter per argument: i int, f float, b bool, s string, v 3-float vector.
  std::string_view signature;
  RpcTarget target;
  ViewKind view;

  size_t argCount() const { return signature.size(); }
  ValueType argType(size_t i) const;
  bool Accepts(std::span<const ValueType> types) const;
  /// "DropItem(string, vector3)".
  std::string Describe() const;
};

class RpcCatalogue {
 public:
  static std::span<const RpcEntry> All();
  static const RpcEntry* Find(std::string_view className, std::string_view method);
  /// "(int, bool)" for a list of types.
  static std::string TypesText(std::span<const ValueType> types);
};

}  // namespace hb::net
