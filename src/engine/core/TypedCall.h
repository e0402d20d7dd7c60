#pragma once
// Calls by name with typed arguments: the C++ types a called member function may take (int,
// float, bool, std::string by value or const reference, Vec3), their conversion from and to
// call values, and a member function wrapped as a call that checks the values it is given.
// Named operations and RPCs both decode their arguments here; any other type does not compile.
#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Value.h"

namespace hb {

class Component;

template <typename T>
struct CallParam;  // deliberately undefined for other types
template <>
struct CallParam<int32_t> {
  static constexpr ValueType type = ValueType::Int;
  static int32_t From(const Value& v) { return std::get<int32_t>(v); }
};
template <>
struct CallParam<float> {
  static constexpr ValueType type = ValueType::Float;
  static float From(const Value& v) { return std::get<float>(v); }
};
template <>
struct CallParam<bool> {
  static constexpr ValueType type = ValueType::Bool;
  static bool From(const Value& v) { return std::get<bool>(v); }
};
template <>
struct CallParam<std::string> {
  static constexpr ValueType type = ValueType::String;
  static const std::string& From(const Value& v) { return std::get<std::string>(v); }
};
template <>
struct CallParam<Vec3> {
  static constexpr ValueType type = ValueType::Vec3;
  static const Vec3& From(const Value& v) { return std::get<Vec3>(v); }
};
template <typename T>
using CallParamOf = CallParam<std::remove_cvref_t<T>>;

/// A caller's argument as a call value.
template <typename T>
Value ToCallValue(T&& v) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int32_t> || std::is_same_v<D, float> ||
                std::is_same_v<D, Vec3>)
    return Value(v);
  else if constexpr (std::is_convertible_v<T, std::string_view>)
    return Value(std::string(std::string_view(v)));
  else
    static_assert(sizeof(D) == 0, "call arguments are int, float, bool, string or Vec3");
}

/// "(int, bool)" for a list of types.
std::string TypesText(std::span<const ValueType> types);
/// Whether the values have exactly these types.
bool ArgsMatch(std::span<const ValueType> types, const Args& args);

/// A member function callable by name: its name, the types it takes, and the function itself.
struct TypedCall {
  std::string name;
  std::vector<ValueType> types;
  std::any function;  // the member function pointer, so a caller can find its declaration by it
  void (*invoke)(Component&, const std::any&, const Args&) = nullptr;

  /// Runs the function on `target` (of the declaring class); the values must match `types`.
  void Run(Component& target, const Args& args) const { invoke(target, function, args); }
  /// "AddKeyRPC(int)".
  std::string Describe() const { return name + TypesText(types); }
  template <typename C, typename... P>
  bool Is(void (C::*fn)(P...)) const {
    auto* mine = std::any_cast<void (C::*)(P...)>(&function);
    return mine && *mine == fn;
  }
};

namespace detail {
template <typename C, typename... P, size_t... I>
void InvokeMember(Component& target, const std::any& fn, const Args& a, std::index_sequence<I...>) {
  auto member = std::any_cast<void (C::*)(P...)>(fn);
  (static_cast<C&>(target).*member)(CallParamOf<P>::From(a[I])...);
}
}  // namespace detail

template <typename C, typename... P>
TypedCall MakeTypedCall(std::string name, void (C::*fn)(P...)) {
  static_assert(std::is_base_of_v<Component, C>, "a typed call is a member function of a component");
  return TypedCall{std::move(name), {CallParamOf<P>::type...}, std::any(fn),
                   [](Component& target, const std::any& f, const Args& a) {
                     detail::InvokeMember<C, P...>(target, f, a, std::index_sequence_for<P...>{});
                   }};
}

}  // namespace hb
