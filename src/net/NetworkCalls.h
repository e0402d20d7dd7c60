#pragma once
// A networked component class declares its RPCs next to its named operations, once, in its
// static Declare function; the argument types come from the member function:
//
//   static void Declare(net::NetworkCalls& calls);   // in the class
//   void Lamp::Declare(net::NetworkCalls& calls) {
//     using enum net::RpcTarget;
//     using enum net::ViewKind;
//     calls.Rpc("SwitchRPC", &Lamp::SwitchRPC, All, Scene);
//     calls.Operation("Switch", &Lamp::Switch);
//   }
//
// Every network view serves the declared RPCs of the components on its object. A component sends
// one by naming the member function (net::Rpc in NetworkView.h); the method name and target come
// from the declaration.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCalls.h"
#include "net/protocol/Messages.h"

namespace hb::net {

/// The kind of view that carries a call: a scene object's view, or a spawned player object's.
enum class ViewKind : uint8_t { Scene, PlayerObject };

struct DeclaredRpc {
  TypedCall call;
  RpcTarget target = RpcTarget::All;
  ViewKind view = ViewKind::Scene;
};

class NetworkCalls : public ComponentCalls {
 public:
  /// `method` is the name on the wire, letter for letter.
  template <typename C, typename... P>
  void Rpc(std::string method, void (C::*fn)(P...), RpcTarget target, ViewKind view) {
    rpcs_.push_back({MakeTypedCall(std::move(method), fn), target, view});
  }

  const std::vector<DeclaredRpc>& rpcs() const { return rpcs_; }
  template <typename C, typename... P>
  const DeclaredRpc* FindRpc(void (C::*fn)(P...)) const {
    for (const DeclaredRpc& r : rpcs_)
      if (r.call.Is(fn)) return &r;
    return nullptr;
  }

 private:
  std::vector<DeclaredRpc> rpcs_;
};

/// The RPCs a component's class declares, or null when it declares none.
inline const NetworkCalls* NetworkCallsOf(const Component& c) {
  return dynamic_cast<const NetworkCalls*>(c.declaredCalls());
}

}  // namespace hb::net
