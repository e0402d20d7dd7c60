#pragma once
// Every RPC of the game in one table: the class that declares it, its exact method name, its
// argument types, its target, and the kind of view that carries it. This is the protocol every
// peer speaks, including the calls of classes still to be built; a test holds what the classes
// declare against it. Method names repeat across classes (several enemy managers have
// NewRandPosRPC with different arguments), so an entry is found by class and method together.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "net/NetworkCalls.h"

namespace hb {

struct RpcEntry {
  std::string_view className;
  std::string_view method;
  /// One letter per argument: i int, f float, b bool, s string, v 3-float vector.
  std::string_view signature;
  net::RpcTarget target;
  net::ViewKind view;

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
  /// What differs between a class's declared RPC and its entry: empty when they agree, else a
  /// line such as "Keypad.KeyCorrect(int): the table has KeyCorrect()".
  static std::string Compare(std::string_view className, const net::DeclaredRpc& declared);
};

}  // namespace hb
