/*
 * Runs a RoomServer and its client links in one process by moving encoded packets through a heap
 * ordered by simulated arrival time. A client message waits in its endpoint's outbox until a
 * flush, then in the heap until Advance reaches it, where it is decoded and handed to the server;
 * answers come back through Deliver, the same heap and the endpoint's inbox until polled. Packets
 * live in a shared pool and are passed around as slot numbers. Nothing arrives unless Advance is
 * called, except through Drop and Inject, which act at once.
 */
#include "net/loopback/LoopbackHub.h"

#include <algorithm>
#include <unordered_map>

#include "engine/math/Random.h"
#include "net/protocol/Codec.h"

namespace hb::net {
namespace {

enum class Direction : uint8_t { ToServer, ToClient };
// To the service: Open = a client connects, Close = the client is gone.
// To a client: Open = the link is open, Close = the service ended it.
enum class PacketKind : uint8_t { Open, Message, Close };

// Pooled in slots_. A slot number has one holder at a time: an outbox, the due heap, an inbox or
// the free list. Releasing it twice would give two packets the same storage.
struct Packet {
  ConnectionId connection = 0;
  Direction direction = Direction::ToServer;
  PacketKind kind = PacketKind::Message;
  Delivery delivery = Delivery::Reliable;
  DisconnectCause cause = DisconnectCause::Refused;
  ByteBuffer bytes;
};

struct Due {
  double at;
  // Breaks ties between equal times, which Schedule produces on purpose when it holds back a
  // reliable message.
  uint64_t seq;
  uint32_t slot;
  // Min-heap on (at, seq): earlier first, then in scheduling order.
  bool operator>(const Due& o) const { return at != o.at ? at > o.at : seq > o.seq; }
};

/// A first-in first-out list of slot numbers that reuses its storage.
class SlotQueue {
 public:
  void Push(uint32_t slot) { items_.push_back(slot); }
  bool Pop(uint32_t& slot) {
    if (head_ == items_.size()) return false;
    slot = items_[head_++];
    // Popping only moves head_ on; the vector is emptied once its last item is taken, which keeps
    // its capacity and avoids shifting items.
    if (head_ == items_.size()) {
      items_.clear();
      head_ = 0;
    }
    return true;
  }

 private:
  std::vector<uint32_t> items_;
  size_t head_ = 0;
};

}  // namespace

class LoopbackHub::Core : public ServerSink {
 public:
  explicit Core(LoopbackHubOptions options)
      : options_(std::move(options)),
        random_(options_.seed),
        server_(*this, options_.server, [this](const std::string& line) { Note(line); }) {}

  RoomServer& server() { return server_; }
  double now() const { return now_; }
  ConnectionId lastId() const { return nextId_ - 1; }
  uint64_t delivered() const { return delivered_; }
  uint64_t malformed() const { return malformed_; }
  const LoopbackHubOptions& options() const { return options_; }

  ConnectionId Open(LinkConditions conditions) {
    ConnectionId id = nextId_++;
    endpoints_[id].conditions = conditions;
    Schedule(MakePacket(id, Direction::ToServer, PacketKind::Open, Delivery::Reliable));
    return id;
  }

  void SetConditions(ConnectionId id, LinkConditions c) {
    if (Endpoint* ep = Find(id)) ep->conditions = c;
  }

  // ---- the client side of a link ----

  void ClientSend(ConnectionId id, std::span<const uint8_t> bytes, Delivery delivery) {
    Endpoint* ep = Find(id);
    if (!ep || !ep->clientOpen) return;
    uint32_t slot = MakePacket(id, Direction::ToServer, PacketKind::Message, delivery);
    slots_[slot].bytes.assign(bytes.begin(), bytes.end());
    ep->outbox.push_back(slot);
  }

  void ClientFlush(ConnectionId id) {
    Endpoint* ep = Find(id);
    if (!ep) return;
    for (uint32_t slot : ep->outbox) Schedule(slot);
    ep->outbox.clear();
  }

  bool ClientPoll(ConnectionId id, LinkEvent& out) {
    Endpoint* ep = Find(id);
    uint32_t slot = 0;
    if (!ep || !ep->clientOpen || !ep->inbox.Pop(slot)) return false;
    Packet& p = slots_[slot];
    out.kind = p.kind == PacketKind::Open      ? LinkEvent::Kind::Opened
               : p.kind == PacketKind::Message ? LinkEvent::Kind::Message
                                               : LinkEvent::Kind::Closed;
    out.bytes.assign(p.bytes.begin(), p.bytes.end());
    out.cause = p.cause;
    Release(slot);
    if (out.kind == LinkEvent::Kind::Closed) {
      ep->clientOpen = false;
      EraseIfDone(id);
    }
    return true;
  }

  void ClientClose(ConnectionId id) {
    Endpoint* ep = Find(id);
    if (!ep || !ep->clientOpen) return;
    // Flushed first, so messages sent before the close still go out, and the reliable ones arrive
    // ahead of the Close packet scheduled below.
    ClientFlush(id);
    ep->clientOpen = false;
    DiscardInbox(*ep);
    if (ep->serverOpen) Schedule(MakePacket(id, Direction::ToServer, PacketKind::Close, Delivery::Reliable));
    EraseIfDone(id);
  }

  void Drop(ConnectionId id) {
    Endpoint* ep = Find(id);
    if (!ep) return;
    if (ep->serverOpen) {
      // Cleared before the call, so anything the server sends or closes for this id while it
      // handles the disconnect is ignored by Deliver and Close.
      ep->serverOpen = false;
      server_.OnDisconnected(id);
    }
    if (ep->clientOpen) {
      DiscardInbox(*ep);
      for (uint32_t slot : ep->outbox) Release(slot);
      ep->outbox.clear();
      uint32_t slot = MakePacket(id, Direction::ToClient, PacketKind::Close, Delivery::Reliable);
      slots_[slot].cause = DisconnectCause::Timeout;
      // Put straight into the inbox, with no delay. Packets still in flight may queue behind it,
      // but polling Closed ends the link before they are seen.
      ep->inbox.Push(slot);
    }
    EraseIfDone(id);
  }

  // Skips the clock and the endpoint lookup: the bytes are decoded now, even for an id that has no
  // link.
  void Inject(ConnectionId id, std::span<const uint8_t> bytes) { ToServer(id, bytes); }

  // The clock steps to each arrival in turn, so that answers leave at the time their cause arrived.
  void Advance(double seconds) {
    double until = now_ + std::max(0.0, seconds);
    // Answers scheduled while a packet arrives join the same loop if they are due in time. With a
    // 0.25 s delay, no jitter and a link opened at 0, Advance(0.5) brings the Open to the service
    // at 0.25 and its answer to the client at 0.5.
    while (!due_.empty() && due_.front().at <= until) {
      std::pop_heap(due_.begin(), due_.end(), std::greater<>{});
      Due next = due_.back();
      due_.pop_back();
      now_ = std::max(now_, next.at);
      Arrive(next.slot);
    }
    now_ = until;
  }

  // ---- ServerSink ----

  void Deliver(std::span<const ConnectionId> to, const ServerMessage& msg) override {
    if (CodecResult r = Codec::Encode(msg, encoded_); !r) {
      Note(std::string("Could not encode ") + MessageName(msg) + ": " + r.error);
      return;
    }
    Delivery delivery = DeliveryOf(msg);
    for (ConnectionId id : to) {
      Endpoint* ep = Find(id);
      if (!ep || !ep->serverOpen) continue;
      // Rolled for each receiver, so one update may reach some clients and miss others. With a
      // loss of 0 no number is drawn, which leaves the random sequence untouched.
      if (delivery == Delivery::Unreliable && ep->conditions.unreliableLoss > 0 &&
          random_.Value() < ep->conditions.unreliableLoss)
        continue;
      uint32_t slot = MakePacket(id, Direction::ToClient, PacketKind::Message, delivery);
      slots_[slot].bytes.assign(encoded_.begin(), encoded_.end());
      Schedule(slot);
    }
  }

  void Close(ConnectionId id) override {
    Endpoint* ep = Find(id);
    if (!ep || !ep->serverOpen) return;
    // The server asked for this itself, so OnDisconnected is not called. The Close packet is
    // reliable and so follows the reliable messages already scheduled to the client.
    ep->serverOpen = false;
    if (ep->clientOpen) {
      uint32_t slot = MakePacket(id, Direction::ToClient, PacketKind::Close, Delivery::Reliable);
      slots_[slot].cause = DisconnectCause::Refused;
      Schedule(slot);
    }
    EraseIfDone(id);
  }

 private:
  struct Endpoint {
    LinkConditions conditions;
    double lastReliable[2] = {0, 0};  // per direction, keeps reliable messages in order
    bool clientOpen = true;
    bool serverOpen = true;  // the service still knows the connection
    SlotQueue inbox;         // arrived at the client, not yet polled
    std::vector<uint32_t> outbox;  // sent by the client, not yet flushed
  };

  Endpoint* Find(ConnectionId id) {
    auto it = endpoints_.find(id);
    return it == endpoints_.end() ? nullptr : &it->second;
  }

  void Note(const std::string& line) const {
    if (options_.log) options_.log(line);
  }

  // May grow slots_, which invalidates references to packets; callers keep the slot number
  // instead. The fields are reset because a reused slot still holds its last packet, while clear()
  // leaves the byte capacity in place.
  uint32_t MakePacket(ConnectionId id, Direction dir, PacketKind kind, Delivery delivery) {
    uint32_t slot;
    if (free_.empty()) {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    } else {
      slot = free_.back();
      free_.pop_back();
    }
    Packet& p = slots_[slot];
    p.connection = id;
    p.direction = dir;
    p.kind = kind;
    p.delivery = delivery;
    p.cause = DisconnectCause::Refused;
    p.bytes.clear();
    return slot;
  }

  void Release(uint32_t slot) { free_.push_back(slot); }

  void DiscardInbox(Endpoint& ep) {
    uint32_t slot = 0;
    while (ep.inbox.Pop(slot)) Release(slot);
  }

  // An endpoint goes once both sides are closed; until then one side may still have packets to
  // send or poll. It looks the id up again, so a call for an erased endpoint does nothing.
  void EraseIfDone(ConnectionId id) {
    auto it = endpoints_.find(id);
    if (it == endpoints_.end() || it->second.clientOpen || it->second.serverOpen) return;
    DiscardInbox(it->second);
    for (uint32_t slot : it->second.outbox) Release(slot);
    endpoints_.erase(it);
  }

  void Schedule(uint32_t slot) {
    Packet& p = slots_[slot];
    Endpoint* ep = Find(p.connection);
    LinkConditions c = ep ? ep->conditions : LinkConditions{};
    double at = now_ + c.delaySeconds;
    if (c.jitterSeconds > 0) at += random_.Range(0.0f, c.jitterSeconds);
    if (ep && p.delivery == Delivery::Reliable) {
      double& last = ep->lastReliable[static_cast<int>(p.direction)];
      // Jitter must not let a reliable message overtake the one before. If the last is due at 0.14
      // and this one works out at 0.11, it is moved to 0.14 and its higher seq places it second.
      at = std::max(at, last);
      last = at;
    }
    due_.push_back({at, seq_++, slot});
    std::push_heap(due_.begin(), due_.end(), std::greater<>{});
  }

  void Arrive(uint32_t slot) {
    Packet& p = slots_[slot];
    Endpoint* ep = Find(p.connection);
    if (p.direction == Direction::ToClient) {
      if (ep && ep->clientOpen) {
        ++delivered_;
        ep->inbox.Push(slot);  // released when polled
        return;
      }
    } else if (ep && ep->serverOpen) {
      ArriveAtServer(p);
    }
    Release(slot);
  }

  void ArriveAtServer(Packet& p) {
    // Copied first: the server calls below can create packets and move slots_, leaving p dangling.
    // Arrive releases the slot only afterwards, so it is not reused while its bytes are being
    // decoded.
    ConnectionId id = p.connection;
    switch (p.kind) {
      case PacketKind::Open:
        server_.OnConnected(id);
        Schedule(MakePacket(id, Direction::ToClient, PacketKind::Open, Delivery::Reliable));
        break;
      case PacketKind::Message: ToServer(id, p.bytes); break;
      case PacketKind::Close:
        if (Endpoint* ep = Find(id)) ep->serverOpen = false;
        server_.OnDisconnected(id);
        EraseIfDone(id);
        break;
    }
  }

  void ToServer(ConnectionId id, std::span<const uint8_t> bytes) {
    // A failed decode may leave decoded_ half written, so it goes no further; the connection stays
    // open.
    if (CodecResult r = Codec::Decode(bytes, decoded_); !r) {
      ++malformed_;
      Note("Dropped a malformed message from connection " + std::to_string(id) + ": " + r.error);
      return;
    }
    ++delivered_;
    server_.OnMessage(id, decoded_);
  }

  // Must stay ahead of random_ and server_, whose initializers read it.
  LoopbackHubOptions options_;
  Random random_;
  RoomServer server_;
  double now_ = 0;
  uint64_t seq_ = 0;
  ConnectionId nextId_ = 1;
  uint64_t delivered_ = 0;
  uint64_t malformed_ = 0;
  std::unordered_map<ConnectionId, Endpoint> endpoints_;
  std::vector<Packet> slots_;
  std::vector<uint32_t> free_;
  std::vector<Due> due_;
  ByteBuffer encoded_;
  ClientMessage decoded_;
};

namespace {

class HubLink : public ClientLink {
 public:
  HubLink(std::shared_ptr<LoopbackHub::Core> core, ConnectionId id) : core_(std::move(core)), id_(id) {}
  // Does nothing after an explicit Close or a polled Closed, since the client side is shut by
  // then.
  ~HubLink() override { core_->ClientClose(id_); }
  void Send(std::span<const uint8_t> message, Delivery delivery) override { core_->ClientSend(id_, message, delivery); }
  void Flush() override { core_->ClientFlush(id_); }
  bool Poll(LinkEvent& out) override { return core_->ClientPoll(id_, out); }
  void Close() override { core_->ClientClose(id_); }
  uint32_t NowMs() const override { return static_cast<uint32_t>(core_->now() * 1000.0); }

 private:
  std::shared_ptr<LoopbackHub::Core> core_;
  ConnectionId id_;
};

std::unique_ptr<ClientLink> MakeLink(const std::shared_ptr<LoopbackHub::Core>& core, const std::string& region,
                                     LinkConditions conditions) {
  const auto& regions = core->options().regions;
  // Checked before Open runs, so a refused region uses up no connection id.
  if (!regions.empty() && std::find(regions.begin(), regions.end(), region) == regions.end()) return nullptr;
  return std::make_unique<HubLink>(core, core->Open(conditions));
}

}  // namespace

LoopbackHub::LoopbackHub(LoopbackHubOptions options) : core_(std::make_shared<Core>(std::move(options))) {}
LoopbackHub::~LoopbackHub() = default;

std::unique_ptr<ClientLink> LoopbackHub::Connect(const std::string& region) {
  return MakeLink(core_, region, core_->options().conditions);
}

std::unique_ptr<ClientLink> LoopbackHub::Connect(const std::string& region, LinkConditions conditions) {
  return MakeLink(core_, region, conditions);
}

LinkConnector LoopbackHub::Connector() { return Connector(core_->options().conditions); }

LinkConnector LoopbackHub::Connector(LinkConditions conditions) {
  // A connector does not keep the core alive on its own; once the hub and its links are gone it
  // returns null.
  std::weak_ptr<Core> weak = core_;
  return [weak, conditions](const std::string& region) -> std::unique_ptr<ClientLink> {
    auto core = weak.lock();
    return core ? MakeLink(core, region, conditions) : nullptr;
  };
}

void LoopbackHub::SetConditions(ConnectionId id, LinkConditions conditions) { core_->SetConditions(id, conditions); }
void LoopbackHub::Drop(ConnectionId id) { core_->Drop(id); }
void LoopbackHub::Advance(double seconds) { core_->Advance(seconds); }
double LoopbackHub::now() const { return core_->now(); }
RoomServer& LoopbackHub::server() { return core_->server(); }
ConnectionId LoopbackHub::lastConnectionId() const { return core_->lastId(); }
uint64_t LoopbackHub::deliveredCount() const { return core_->delivered(); }
uint64_t LoopbackHub::malformedCount() const { return core_->malformed(); }
void LoopbackHub::InjectToServer(ConnectionId id, std::span<const uint8_t> bytes) { core_->Inject(id, bytes); }

}  // namespace hb::net
