#pragma once
// What a component class offers by name, declared once per class in a static member function:
//
//   static void Declare(ComponentCalls& calls);   // in the class
//   void MenuManager::Declare(ComponentCalls& calls) {
//     calls.Operation("ExitGameButton", &MenuManager::ExitGameButton);
//   }
//
// Named operations are what buttons, animation events, the headless runner and tests call by
// name ("Class.Method"); the argument types come from the member function. The declaration is
// built once per class, the first time a component of it is added, and never changes after.
// A networked class declares its RPCs in the same function (net::NetworkCalls extends this).
#include <string_view>
#include <vector>

#include "engine/core/TypedCall.h"

namespace hb {

class ComponentCalls {
 public:
  virtual ~ComponentCalls() = default;

  template <typename C, typename... P>
  void Operation(std::string name, void (C::*fn)(P...)) {
    operations_.push_back(MakeTypedCall(std::move(name), fn));
  }

  const TypedCall* FindOperation(std::string_view name) const;
  const std::vector<TypedCall>& operations() const { return operations_; }

 private:
  std::vector<TypedCall> operations_;
};

namespace detail {
template <typename D>
D DeclarationType(void (*)(D&));
}  // namespace detail

/// The type a class's Declare function fills in.
template <typename T>
using DeclarationOf = decltype(detail::DeclarationType(&T::Declare));

/// The declaration of class T (its own or an inherited one), or null when it declares nothing.
template <typename T>
const ComponentCalls* CallsOf() {
  if constexpr (requires { &T::Declare; }) {
    using D = DeclarationOf<T>;
    static const D declared = [] {
      D d;
      T::Declare(d);
      return d;
    }();
    return &declared;
  } else {
    return nullptr;
  }
}

}  // namespace hb
