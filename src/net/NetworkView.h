#pragma once
// The network identity of an object: a view id that is the same on every peer, and an owner.
//
// Scene views are part of a scene: give them their id when building the scene
// (AddComponent<NetworkView>(id), 1 .. 999); they are owned by the room, and isMine() is true on
// the room host. Player object views come from Network::Instantiate: the spawning peer owns them
// and every other peer holds a remote copy with the same id.
//
// RPCs: the components of the object register their handlers by name with typed signatures,
// checked against the RPC catalogue (class name, method, argument types):
//
//   void Keypad::Awake() { view->RegisterRpc(this, "AddKeyRPC", &Keypad::AddKeyRPC); }
//   view->Rpc("AddKeyRPC", RpcTarget::All, 4);
//
// Rpc() runs the call here at once, inside the send, and has it run on every other peer of the
// room on arrival (in send order per sender). A call the catalogue does not know, with other
// argument types or another target, is logged and dropped, never run.
#include <deque>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "net/RpcTypes.h"
#include "net/NetPlayer.h"
#include "net/protocol/Messages.h"

namespace hb::net {

class Network;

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

  /// Registers a member function as the handler of `method`. Refused (false, with a log line)
  /// when the catalogue has no such method for the component's class, the parameter types
  /// differ from it, or the view already has a handler of that name.
  template <typename C, typename... P>
  bool RegisterRpc(C* component, std::string_view method, void (C::*fn)(P...)) {
    return AddHandler(*component, method, {RpcParamOf<P>::type...},
                      MakeRpcInvoker<P...>([component, fn](auto&&... a) { (component->*fn)(a...); }));
  }
  /// The same for any callable taking exactly P...: RegisterRpcFunction<int>(this, "AddKeyRPC", f).
  template <typename... P, typename F>
  bool RegisterRpcFunction(Component* component, std::string_view method, F fn) {
    return AddHandler(*component, method, {RpcParamOf<P>::type...}, MakeRpcInvoker<P...>(std::move(fn)));
  }

  /// Sends a call to the given target with these arguments (int, float, bool, string, Vec3).
  template <typename... A>
  void Rpc(std::string_view method, RpcTarget target, A&&... args) {
    Args& values = BorrowArgs();
    (values.push_back(ToRpcValue(std::forward<A>(args))), ...);
    SendRpc(method, target, values);
    ReturnArgs();
  }
  /// Sends a call whose arguments are already values.
  void SendRpc(std::string_view method, RpcTarget target, const Args& args);

  /// Runs a call that arrived from `sender`; unknown methods and wrong types are logged and dropped.
  void ReceiveRpc(std::string_view method, const Args& args, int sender);

  const RpcHandler* FindHandler(std::string_view method) const;
  const std::deque<RpcHandler>& handlers() const { return handlers_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class Network;
  bool AddHandler(Component& component, std::string_view method, std::vector<ValueType> types,
                  std::function<void(const Args&)> invoke);
  /// The handler for a call, or null after logging why the call is refused.
  const RpcHandler* Check(std::string_view method, const Args& args, const char* direction) const;
  Network* network() const;
  Args& BorrowArgs();
  void ReturnArgs();
  void Note(const std::string& line) const;

  uint32_t viewId_ = 0;
  int ownerActor_ = 0;
  bool attached_ = false;  // known to the Network under viewId_
  std::deque<RpcHandler> handlers_;  // a deque: a handler may register another while it runs
  // Argument lists reused by Rpc(); one per nesting level, as a handler may send in turn.
  std::deque<Args> argPool_;  // a deque keeps outer lists in place while inner ones are added
  size_t argDepth_ = 0;
};

}  // namespace hb::net
