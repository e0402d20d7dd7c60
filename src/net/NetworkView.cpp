/*
 * Carries calls by name between the components of one object and the Network. Both directions pass
 * through Check, which refreshes the handler list and tests name and argument types, and end in
 * Run, which calls the component with the sender's number set. A sent call is also tested for its
 * target and handed to the Network before it runs here. The handler list is rebuilt only when the
 * object's component set has changed.
 */
#include "net/NetworkView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "net/Network.h"

namespace hb::net {

Network* NetworkView::network() const { return Network::Of(world()); }

void NetworkView::Note(const std::string& line) const { world().log().Write(line); }

bool NetworkView::isMine() const {
  Network* net = network();
  if (!net) return true;
  // The room's views follow the host, so the answer for a scene view can change while the room
  // lives on.
  return ownerActor_ == 0 ? net->IsRoomHost() : ownerActor_ == net->localActor();
}

const NetPlayer* NetworkView::Owner() const {
  Network* net = network();
  return net && ownerActor_ != 0 ? net->FindPlayer(ownerActor_) : nullptr;
}

// AttachView skips a view whose id is still 0; Network::AssignViews attaches it after giving it
// one.
void NetworkView::Awake() {
  if (Network* net = network()) net->AttachView(*this);
}

void NetworkView::OnDestroy() {
  if (Network* net = network()) net->DetachView(*this);
}

void ReportUndeclaredRpc(const Component& sender) {
  sender.world().log().Write(std::string("RPC of ") + sender.TypeName() + " dropped: its class does not declare that method");
}

void NetworkView::Bind() {
  GameObject& g = gameObject();
  // Returning early here keeps pointers into handlers_ valid as long as the components stay the
  // same.
  if (boundVersion_ == g.componentsVersion()) return;
  boundVersion_ = g.componentsVersion();
  handlers_.clear();
  for (const auto& c : g.components()) {
    const NetworkCalls* calls = NetworkCallsOf(*c);  // a destroyed one stays, its calls dropped quietly
    if (!calls) continue;
    for (const DeclaredRpc& rpc : calls->rpcs()) {
      // Calls are found by method name alone, so a name can have one handler per object; the
      // component that comes first keeps it.
      if (FindHandler(rpc.call.name)) {
        Note("RPC " + std::string(c->TypeName()) + "." + rpc.call.name + " refused: object " + g.name() +
             " has a handler of that name already");
        continue;
      }
      handlers_.push_back({&rpc, Ref<Component>(c.get()), c->TypeName()});
    }
  }
}

const std::vector<NetworkView::Handler>& NetworkView::handlers() {
  Bind();
  return handlers_;
}

const NetworkView::Handler* NetworkView::FindHandler(std::string_view method) {
  for (const Handler& h : handlers_)
    if (h.rpc->call.name == method) return &h;
  return nullptr;
}

const NetworkView::Handler* NetworkView::Check(std::string_view method, const Args& args, const char* direction) {
  Bind();
  const Handler* h = FindHandler(method);
  auto refuse = [&](const std::string& why) {
    Note("RPC " + std::string(method) + " " + direction + " view " + std::to_string(viewId_) + " (" +
         gameObject().name() + ") dropped: " + why);
    return nullptr;
  };
  if (!h) return refuse("no component of the object declares it");
  // Types must agree with the declaration before Run passes the values to the typed call.
  if (!ArgsMatch(h->rpc->call.types, args)) {
    std::vector<ValueType> given;
    for (const Value& v : args) given.push_back(TypeOf(v));
    return refuse("arguments " + TypesText(given) + ", expected " + h->rpc->call.Describe());
  }
  return h;
}

// The handler is copied first: the call may change the object's components and so the handlers.
void NetworkView::Run(const Handler& h, const Args& args, int sender) {
  Handler handler = h;
  Network* net = network();
  // The previous sender is put back afterwards, so a handler that sends another RPC finds its own
  // sender again once the inner call returns.
  int previous = net ? net->SwapRpcSender(sender) : 0;
  if (Component* c = handler.component.get()) handler.rpc->call.Run(*c, args);
  if (net) net->SwapRpcSender(previous);
}

namespace {
std::string TargetName(RpcTarget t) {
  switch (t) {
    case RpcTarget::AllBuffered: return "all peers, buffered";
    case RpcTarget::AllViaServer: return "all peers through the relay";
    default: return "all peers";
  }
}
}  // namespace

void NetworkView::SendRpc(std::string_view method, RpcTarget target, const Args& args) {
  const Handler* h = Check(method, args, "sent on");
  if (!h) return;
  // The target must equal the declared one, since a receiving peer reports the target from its own
  // declaration.
  if (h->rpc->target != target) {
    Note("RPC " + std::string(method) + " dropped: it is sent to " +
         TargetName(h->rpc->target) + ", not to " + TargetName(target));
    return;
  }
  if (viewId_ == 0) {
    Note("RPC " + std::string(method) + " dropped: object " + gameObject().name() + " has a view without an id");
    return;
  }
  Network* net = network();
  if (net && net->rpcObserver)
    net->rpcObserver({true, viewId_, h->className, method, args, target, net->localActor()});
  // The message goes first, so that calls this one makes in turn reach the others after it.
  if (net) net->SendRpcCall(*this, method, target, args);
  // A relayed call comes back to this peer in the relay's order; with nobody to relay it, it runs now.
  if (target == RpcTarget::AllViaServer && net && net->SendsToRoom()) return;
  // Without a Network the call still runs here, with 0 as its sender.
  Run(*h, args, net ? net->localActor() : 0);
}

void NetworkView::ReceiveRpc(std::string_view method, const Args& args, int sender) {
  const Handler* h = Check(method, args, "arrived on");
  // The component may be gone while its declaration is still listed; such a call ends without a
  // log line.
  if (!h || !h->component) return;
  Network* net = network();
  if (net && net->rpcObserver) net->rpcObserver({false, viewId_, h->className, method, args, h->rpc->target, sender});
  Run(*h, args, sender);
}

Args& NetworkView::BorrowArgs() {
  // An outer Rpc uses list 0 and one sent from its handler list 1. The pool grows to the deepest
  // nesting reached and is then reused.
  if (argDepth_ == argPool_.size()) argPool_.emplace_back();
  Args& args = argPool_[argDepth_++];
  args.clear();
  return args;
}

void NetworkView::ReturnArgs() { --argDepth_; }

}  // namespace hb::net
