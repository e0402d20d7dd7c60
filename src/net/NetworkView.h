#pragma once
// The network identity of an object: a view id that is the same on every peer, and an owner.
//
// Scene views are part of a scene: give them their id when building the scene
// (AddComponent<NetworkView>(id), 1 .. 999); they are owned by the room, and isMine() is true on
// the room host. Player object views come from Network::Instantiate: the spawning peer owns them
// and every other peer holds a remote copy with the same id.
//
// RPCs: the components of the object declare them (see NetworkCalls) and send them by naming
// the member function:
//
//   void Lamp::Switch(bool on) { net::Rpc(*this, &Lamp::SwitchRPC, on); }
//
// A send runs the call here at once, inside the send, and has it run on every other peer of the
// room on arrival (in send order per sender); an object without a view runs it here alone. A
// call by name that no component of the object declares, with other argument types or another
// target, is logged and dropped, never run.
#include <deque>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "net/NetworkCalls.h"
#include "net/NetPlayer.h"
#include "net/protocol/Messages.h"

namespace hb::net {

class Network;

/// Logs that a component sent an RPC its class does not declare.
void ReportUndeclaredRpc(const Component& sender);

class NetworkView : public Component {
  HB_COMPONENT(NetworkView)

 public:
  NetworkView() = default;
  /// A scene view with this id.
  explicit NetworkView(uint32_t sceneViewId) : viewId_(sceneViewId) {}

  uint32_t viewId() const { return viewId_; }
  /// The owning player's actor number; 0 for a scene view (owned by the room).
  int ownerActor() const { return ownerActor_; }
  bool isSceneView() const { return ownerActor_ == 0; }
  /// Whether this peer owns the view: the spawning peer for a player object view, the room host
  /// for a scene view. In a world without a Network everything is this peer's own.
  bool isMine() const;
  /// The owning player (null for a scene view, or when the owner is not in the room).
  const NetPlayer* Owner() const;

  /// Sends a call by name to the given target with these arguments (int, float, bool, string,
  /// Vec3). Components send through net::Rpc instead, which takes both from the declaration.
  template <typename... A>
  void Rpc(std::string_view method, RpcTarget target, A&&... args) {
    Args& values = BorrowArgs();
    (values.push_back(ToCallValue(std::forward<A>(args))), ...);
    SendRpc(method, target, values);
    ReturnArgs();
  }
  /// Sends a call whose arguments are already values.
  void SendRpc(std::string_view method, RpcTarget target, const Args& args);

  /// Runs a call that arrived from `sender`; unknown methods and wrong types are logged and dropped.
  void ReceiveRpc(std::string_view method, const Args& args, int sender);

  /// One declared RPC of a component on this object, as this view serves it.
  struct Handler {
    const DeclaredRpc* rpc;
    Ref<Component> component;
    const char* className;
  };
  /// The RPCs this view serves, in the order of the object's components.
  const std::vector<Handler>& handlers();
  const Handler* FindHandler(std::string_view method);

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class Network;
  /// Collects the declared RPCs of the object's components again when they have changed.
  void Bind();
  /// The handler for a call, or null after logging why the call is refused.
  const Handler* Check(std::string_view method, const Args& args, const char* direction);
  void Run(const Handler& h, const Args& args, int sender);
  Network* network() const;
  Args& BorrowArgs();
  void ReturnArgs();
  void Note(const std::string& line) const;

  uint32_t viewId_ = 0;
  int ownerActor_ = 0;
  bool attached_ = false;  // known to the Network under viewId_
  std::vector<Handler> handlers_;
  uint64_t boundVersion_ = 0;  // the object's component set that handlers_ was collected from
  // Argument lists reused by Rpc(); one per nesting level, as a handler may send in turn.
  std::deque<Args> argPool_;  // a deque keeps outer lists in place while inner ones are added
  size_t argDepth_ = 0;
};

/// Sends the RPC that `fn` is declared as, from `self`: through the object's network view to the
/// target its class declares, or, on an object without a view, straight to `fn` here alone.
template <typename C, typename... P, typename... A>
void Rpc(C& self, void (C::*fn)(P...), A&&... args) {
  static_assert(sizeof...(A) == sizeof...(P), "an RPC is sent with one value per parameter");
  static_assert(std::is_base_of_v<NetworkCalls, DeclarationOf<C>>,
                "the class declares its RPCs with Declare(net::NetworkCalls&)");
  const DeclaredRpc* rpc = static_cast<const NetworkCalls*>(CallsOf<C>())->FindRpc(fn);
  if (!rpc) {
    ReportUndeclaredRpc(self);
    return;
  }
  if (NetworkView* view = self.template GetComponent<NetworkView>())
    view->Rpc(rpc->call.name, rpc->target, std::remove_cvref_t<P>(std::forward<A>(args))...);
  else
    (self.*fn)(std::forward<A>(args)...);
}

}  // namespace hb::net
