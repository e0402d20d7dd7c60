#pragma once
// Test helpers for the relay: the real hollowbell-relay in a child process, clients that speak
// the protocol over the ENet link, and a raw ENet peer for bytes no client would send.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/enet/EnetClientTransport.h"
#include "net/enet/EnetWire.h"
#include "net/protocol/Codec.h"
#include "net/relay_process.h"

namespace hb::net::relay_test {

/// Starts the relay; a failure names its reason.
inline ::testing::AssertionResult Started(RelayProcess& relay, std::vector<std::string> args = {}) {
  const std::string error = relay.Start(std::move(args));
  if (error.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << error;
}

/// A protocol client over the ENet link: says Hello once the link opens and keeps what arrives.
class Client {
 public:
  Client(const Endpoint& relay, std::string nickname, EnetLinkOptions options = {})
      : nickname_(std::move(nickname)), link_(std::make_unique<EnetClientTransport>(relay, options)) {}

  void Send(const ClientMessage& msg, bool flush = true) {
    ByteBuffer bytes;
    ASSERT_TRUE(Codec::Encode(msg, bytes)) << MessageName(msg);
    link_->Send(bytes, DeliveryOf(msg));
    if (flush) link_->Flush();
  }
  void Flush() { link_->Flush(); }

  void Pump() {
    if (!link_) return;
    while (link_->Poll(event_)) {
      switch (event_.kind) {
        case LinkEvent::Kind::Opened:
          opened = true;
          Send(Hello{helloVersion, nickname_});
          break;
        case LinkEvent::Kind::Message: {
          ServerMessage msg;
          if (!Codec::Decode(event_.bytes, msg)) {
            ++undecodable;
            break;
          }
          if (const auto* j = std::get_if<JoinedRoom>(&msg)) actor = j->localActor;
          inbox.push_back(std::move(msg));
          break;
        }
        case LinkEvent::Kind::Closed:
          closed = true;
          cause = event_.cause;
          break;
      }
    }
  }

  /// The client's own disconnect.
  void Close() { link_->Close(); }

  template <typename T>
  std::vector<T> All() const {
    std::vector<T> out;
    for (const ServerMessage& m : inbox)
      if (const T* t = std::get_if<T>(&m)) out.push_back(*t);
    return out;
  }
  template <typename T>
  size_t Count() const {
    size_t n = 0;
    for (const ServerMessage& m : inbox) n += std::holds_alternative<T>(m) ? 1 : 0;
    return n;
  }
  template <typename T>
  std::optional<T> Last() const {
    for (auto it = inbox.rbegin(); it != inbox.rend(); ++it)
      if (const T* t = std::get_if<T>(&*it)) return *t;
    return std::nullopt;
  }
  /// The int arguments of the relayed calls of `method`, in arrival order.
  std::vector<int32_t> CallArgs(const std::string& method) const {
    std::vector<int32_t> out;
    for (const RelayedRpc& r : All<RelayedRpc>())
      if (r.call.method == method && !r.call.args.empty()) out.push_back(std::get<int32_t>(r.call.args[0]));
    return out;
  }
  bool connected() const { return Count<Connected>() > 0; }
  EnetClientTransport& link() { return *link_; }

  uint16_t helloVersion = kProtocolVersion;
  bool opened = false;
  bool closed = false;
  DisconnectCause cause = DisconnectCause::ConnectFailed;
  int32_t actor = 0;
  int undecodable = 0;
  std::vector<ServerMessage> inbox;

 private:
  std::string nickname_;
  std::unique_ptr<EnetClientTransport> link_;
  LinkEvent event_;
};

/// Several clients pumped together.
class Group {
 public:
  Client& Add(const Endpoint& relay, const std::string& nickname, EnetLinkOptions options = {}) {
    clients_.push_back(std::make_unique<Client>(relay, nickname, options));
    return *clients_.back();
  }
  void Pump() {
    for (auto& c : clients_) c->Pump();
  }
  bool Wait(const std::function<bool()>& condition, double seconds = 10) {
    return WaitUntil([this] { Pump(); }, condition, seconds);
  }
  bool WaitConnected() {
    return Wait([this] {
      for (auto& c : clients_)
        if (!c->connected()) return false;
      return true;
    });
  }
  /// `host` creates room `name`; true once it is in.
  bool Create(Client& host, const std::string& name, RoomOptions options = {}) {
    host.Send(CreateRoom{name, options});
    return Wait([&] { return host.Count<JoinedRoom>() > 0; });
  }
  bool Join(Client& c, const std::string& name) {
    const size_t before = c.Count<JoinedRoom>();
    c.Send(JoinRoom{name});
    return Wait([&] { return c.Count<JoinedRoom>() > before; });
  }
  /// Every client says goodbye.
  void Clear() { clients_.clear(); }
  void Remove(Client& c) {
    for (auto it = clients_.begin(); it != clients_.end(); ++it)
      if (it->get() == &c) {
        clients_.erase(it);
        return;
      }
  }

 private:
  std::vector<std::unique_ptr<Client>> clients_;
};

/// A bare ENet peer: sends any bytes on any channel, and can vanish without a goodbye.
class RawPeer {
 public:
  /// `incomingBandwidth` (bytes per second, 0: unlimited) is what the peer tells the relay it
  /// can take in.
  explicit RawPeer(const Endpoint& relay, uint32_t incomingBandwidth = 0) {
    enet_wire::EnsureEnetInitialised();
    host_ = enet_host_create(nullptr, 1, enet_wire::kChannelCount, incomingBandwidth, 0);
    ENetAddress a{};
    enet_address_set_host_ip(&a, relay.host.c_str());
    a.port = relay.port;
    peer_ = enet_host_connect(host_, &a, enet_wire::kChannelCount, 0);
  }
  ~RawPeer() {
    if (host_) enet_host_destroy(host_);
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  void SendBytes(const ByteBuffer& bytes, uint8_t channel = enet_wire::kReliableChannel, bool reliable = true) {
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(peer_, channel, p) != 0) enet_packet_destroy(p);
    enet_host_flush(host_);
  }
  void Send(const ClientMessage& msg, uint8_t channel = enet_wire::kReliableChannel) {
    ByteBuffer bytes;
    ASSERT_TRUE(Codec::Encode(msg, bytes));
    SendBytes(bytes, channel, channel == enet_wire::kReliableChannel);
  }

  void Pump() {
    if (!host_) return;
    ENetEvent ev;
    while (enet_host_service(host_, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) opened = true;
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
        closed = true;
        word = ev.data;
      }
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        ServerMessage msg;
        if (Codec::Decode({ev.packet->data, ev.packet->dataLength}, msg)) inbox.push_back(std::move(msg));
        enet_packet_destroy(ev.packet);
      }
    }
  }

  /// Gone without a goodbye, as a crashed client or a pulled cable.
  void Vanish() {
    enet_host_destroy(host_);
    host_ = nullptr;
  }

  template <typename T>
  std::optional<T> Last() const {
    for (auto it = inbox.rbegin(); it != inbox.rend(); ++it)
      if (const T* t = std::get_if<T>(&*it)) return *t;
    return std::nullopt;
  }

  bool opened = false;
  bool closed = false;
  uint32_t word = 0;
  std::vector<ServerMessage> inbox;

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
};


/// The real relay with a room of two players (Alice, the host, and Bob) alongside whatever a
/// test throws at it: the service that must keep working.
class RelayWithARoom : public ::testing::Test {
 protected:
  void StartWithRoom(const std::string& room, std::vector<std::string> args = {}) {
    ASSERT_TRUE(Started(relay_, std::move(args)));
    a_ = &group_.Add(relay_.endpoint(), "Alice");
    b_ = &group_.Add(relay_.endpoint(), "Bob");
    ASSERT_TRUE(group_.WaitConnected());
    ASSERT_TRUE(group_.Create(*a_, room));
    ASSERT_TRUE(group_.Join(*b_, room));
  }
  void TearDown() override {
    group_.Clear();
    if (a_) {
      EXPECT_EQ(relay_.Stop(), 0) << relay_.Log();
    }
  }

  /// The room of Alice and Bob still relays: a fresh call from Alice reaches Bob. A `peer` of
  /// the test keeps servicing its link meanwhile, as a client does, so a busy machine does not
  /// time it out while the room is checked.
  ::testing::AssertionResult StillServing(RawPeer* peer = nullptr) {
    const int32_t n = ++calls_;
    a_->Send(RpcCall{7, 0, RpcTarget::All, "AddKeyRPC", {n}});
    auto arrived = [&] { return !b_->CallArgs("AddKeyRPC").empty() && b_->CallArgs("AddKeyRPC").back() == n; };
    auto pump = [&] {
      group_.Pump();
      if (peer) peer->Pump();
    };
    if (WaitUntil(pump, arrived, 10)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "call " << n << " did not arrive";
  }

  RelayProcess relay_;
  Group group_;
  Client* a_ = nullptr;
  Client* b_ = nullptr;
  int32_t calls_ = 0;
};

}  // namespace hb::net::relay_test
