#include "net/NetworkView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "net/Network.h"
#include "net/RpcCatalogue.h"

namespace hb::net {

Network* NetworkView::network() const { return Network::Of(world()); }

void NetworkView::Note(const std::string& line) const { world().log().Write(line); }

bool NetworkView::isMine() const {
  Network* net = network();
  if (!net) return true;
  return ownerActor_ == 0 ? net->IsRoomHost() : ownerActor_ == net->localActor();
}

const NetPlayer* NetworkView::Owner() const {
  Network* net = network();
  return net && ownerActor_ != 0 ? net->FindPlayer(ownerActor_) : nullptr;
}

void NetworkView::Awake() {
  if (Network* net = network()) net->AttachView(*this);
}

void NetworkView::OnDestroy() {
  if (Network* net = network()) net->DetachView(*this);
}

bool NetworkView::AddHandler(Component& component, std::string_view method, std::vector<ValueType> types,
                             std::function<void(const Args&)> invoke) {
  std::string where = std::string(component.TypeName()) + "." + std::string(method);
  const RpcEntry* entry = RpcCatalogue::Find(component.TypeName(), method);
  if (!entry) {
    Note("RPC " + where + " refused: it is not in the RPC catalogue");
    return false;
  }
  if (!entry->Accepts(types)) {
    Note("RPC " + where + RpcCatalogue::TypesText(types) + " refused: the catalogue has " + entry->Describe());
    return false;
  }
  if (FindHandler(method)) {
    Note("RPC " + where + " refused: object " + gameObject().name() + " has a handler of that name already");
    return false;
  }
  handlers_.push_back({std::string(method), std::move(types), entry, Ref<Component>(&component), std::move(invoke)});
  return true;
}

const RpcHandler* NetworkView::FindHandler(std::string_view method) const {
  for (const RpcHandler& h : handlers_)
    if (h.method == method) return &h;
  return nullptr;
}

const RpcHandler* NetworkView::Check(std::string_view method, const Args& args, const char* direction) const {
  const RpcHandler* h = FindHandler(method);
  auto refuse = [&](const std::string& why) {
    Note("RPC " + std::string(method) + " " + direction + " view " + std::to_string(viewId_) + " (" +
         gameObject().name() + ") dropped: " + why);
    return nullptr;
  };
  if (!h) return refuse("no component of the object declares it");
  bool typesMatch = args.size() == h->types.size();
  for (size_t i = 0; typesMatch && i < args.size(); ++i) typesMatch = TypeOf(args[i]) == h->types[i];
  if (!typesMatch) {
    std::vector<ValueType> given;
    for (const Value& v : args) given.push_back(TypeOf(v));
    return refuse("arguments " + RpcCatalogue::TypesText(given) + ", expected " + h->entry->Describe());
  }
  return h;
}

void NetworkView::SendRpc(std::string_view method, RpcTarget target, const Args& args) {
  const RpcHandler* h = Check(method, args, "sent on");
  if (!h) return;
  if (h->entry->target != target) {
    Note("RPC " + std::string(method) + " dropped: it is sent to " +
         (h->entry->target == RpcTarget::AllBuffered ? "all peers, buffered" : "all peers") + ", not to " +
         (target == RpcTarget::AllBuffered ? "all peers, buffered" : "all peers"));
    return;
  }
  if (viewId_ == 0) {
    Note("RPC " + std::string(method) + " dropped: object " + gameObject().name() + " has a view without an id");
    return;
  }
  Network* net = network();
  if (net && net->rpcObserver)
    net->rpcObserver({true, viewId_, h->entry->className, method, args, target, net->localActor()});
  // The message goes first, so that calls this one makes in turn reach the others after it.
  if (net) net->SendRpcCall(*this, method, target, args);
  int previous = net ? net->SwapRpcSender(net->localActor()) : 0;
  if (h->component) h->invoke(args);
  if (net) net->SwapRpcSender(previous);
}

void NetworkView::ReceiveRpc(std::string_view method, const Args& args, int sender) {
  const RpcHandler* h = Check(method, args, "arrived on");
  if (!h || !h->component) return;
  Network* net = network();
  if (net && net->rpcObserver) net->rpcObserver({false, viewId_, h->entry->className, method, args, h->entry->target, sender});
  int previous = net ? net->SwapRpcSender(sender) : 0;
  h->invoke(args);
  if (net) net->SwapRpcSender(previous);
}

Args& NetworkView::BorrowArgs() {
  if (argDepth_ == argPool_.size()) argPool_.emplace_back();
  Args& args = argPool_[argDepth_++];
  args.clear();
  return args;
}

void NetworkView::ReturnArgs() { --argDepth_; }

}  // namespace hb::net
