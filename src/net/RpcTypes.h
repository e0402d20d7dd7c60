#pragma once
// The C++ types an RPC handler may take and a sender may pass: int, float, bool, std::string
// (by value or const reference) and Vec3. Any other type does not compile.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace hb {
class Component;
}

namespace hb::net {

struct RpcEntry;

template <typename T>
struct RpcParam;  // deliberately undefined for other types
template <>
struct RpcParam<int32_t> {
  static constexpr ValueType type = ValueType::Int;
  static int32_t From(const Value& v) { return std::get<int32_t>(v); }
};
template <>
struct RpcParam<float> {
  static constexpr ValueType type = ValueType::Float;
  static float From(const Value& v) { return std::get<float>(v); }
};
template <>
struct RpcParam<bool> {
  static constexpr ValueType type = ValueType::Bool;
  static bool From(const Value& v) { return std::get<bool>(v); }
};
template <>
struct RpcParam<std::string> {
  static constexpr ValueType type = ValueType::String;
  static const std::string& From(const Value& v) { return std::get<std::string>(v); }
};
template <>
struct RpcParam<Vec3> {
  static constexpr ValueType type = ValueType::Vec3;
  static const Vec3& From(const Value& v) { return std::get<Vec3>(v); }
};
template <typename T>
using RpcParamOf = RpcParam<std::remove_cvref_t<T>>;

/// A sender's argument as a call value.
template <typename T>
Value ToRpcValue(T&& v) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, bool>)
    return Value(v);
  else if constexpr (std::is_same_v<D, int32_t>)
    return Value(v);
  else if constexpr (std::is_same_v<D, float>)
    return Value(v);
  else if constexpr (std::is_same_v<D, Vec3>)
    return Value(v);
  else if constexpr (std::is_convertible_v<T, std::string_view>)
    return Value(std::string(std::string_view(v)));
  else
    static_assert(sizeof(D) == 0, "RPC arguments are int, float, bool, string or Vec3");
}

/// One method registered on a view: what it takes and how to call it.
struct RpcHandler {
  std::string method;
  std::vector<ValueType> types;
  const RpcEntry* entry = nullptr;  // its line in the RPC catalogue
  Ref<Component> component;
  std::function<void(const Args&)> invoke;  // called only with arguments of `types`
};

namespace detail {
template <typename... P, typename F, size_t... I>
void CallWithArgs(F& fn, const Args& a, std::index_sequence<I...>) {
  fn(RpcParamOf<P>::From(a[I])...);
}
}  // namespace detail

/// Wraps a callable taking P... into a handler body that takes the call's values.
template <typename... P, typename F>
std::function<void(const Args&)> MakeRpcInvoker(F fn) {
  return [fn = std::move(fn)](const Args& a) mutable {
    detail::CallWithArgs<P...>(fn, a, std::index_sequence_for<P...>{});
  };
}

}  // namespace hb::net
