#include "net/enet/RelayServer.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>

#include "net/enet/EnetWire.h"

namespace hb::net {

using namespace enet_wire;

namespace {

// Connections refused as full still need a peer to be told so; these are kept spare for that.
constexpr size_t kSparePeers = 32;
constexpr double kTimerPeriod = 0.25;
// A closing connection that has not finished its goodbye by then is cut.
constexpr double kClosingGrace = 3.0;

std::string AddressText(const ENetAddress& a) {
  char ip[64] = "?";
  enet_address_get_host_ip(&a, ip, sizeof ip);
  return std::string(ip) + ":" + std::to_string(a.port);
}

bool IsRoomOperation(const ClientMessage& m) {
  return std::holds_alternative<CreateRoom>(m) || std::holds_alternative<JoinRoom>(m) ||
         std::holds_alternative<JoinRandomRoom>(m);
}

}  // namespace

struct RelayServer::Connection {
  ConnectionId id = 0;
  ENetPeer* peer = nullptr;
  uint32_t host = 0;  // IPv4 address, network order
  std::string address;
  bool open = true;   // false: closing, or refused before the room logic heard of it
  bool greeted = false;
  bool busy = false;  // listed in busy_
  double openedAt = 0;
  double closingSince = 0;
  TokenBucket messages;
  TokenBucket states;
  TokenBucket joins;
  TokenBucket failedJoins;
  std::deque<ENetPacket*> queue;
  size_t queuedBytes = 0;
  int badMessages = 0;
  bool statesDroppedNoted = false;
  DisconnectCause closeCause = DisconnectCause::Refused;  // what the room logic told the client
  std::optional<std::string> disconnectAfterCall;  // set while inside the room logic
};

RelayServer::RelayServer(RelayOptions options, Logger log)
    : options_(std::move(options)),
      log_(std::move(log)),
      addressJoins_(options_.limits.addressFailedJoinsPerSecond, options_.limits.addressFailedJoinBurst),
      rooms_(*this, options_.rooms, [this](const std::string& line) { Note(line); }) {}

RelayServer::~RelayServer() {
  for (auto& [id, c] : connections_) ClearQueue(*c);
  if (host_) enet_host_destroy(host_);
}

double RelayServer::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RelayServer::Note(const std::string& line) const {
  if (log_) log_(line);
}

std::string RelayServer::Describe(const Connection& c) const {
  return "connection " + std::to_string(c.id) + " (" + c.address + ")";
}

RelayServer::Connection* RelayServer::Find(ConnectionId id) {
  auto it = connections_.find(id);
  return it == connections_.end() ? nullptr : it->second.get();
}

// ---- lifetime ----

bool RelayServer::Start(std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = why;
    Note("Relay could not start: " + why);
    return false;
  };
  if (host_) return true;
  if (!EnsureEnetInitialised()) return fail("ENet could not be initialised");
  ENetAddress bind{};
  if (enet_address_set_host_ip(&bind, options_.bind.host.c_str()) != 0)
    return fail("\"" + options_.bind.host + "\" is not an IPv4 address");
  bind.port = options_.bind.port;
  host_ = enet_host_create(&bind, options_.maxClients + kSparePeers, kChannelCount, 0, 0);
  if (!host_) return fail("cannot bind " + options_.bind.ToString() + " (in use, or not an address of this machine)");
  // ENet refuses anything beyond this itself; up to it the relay checks and logs.
  host_->maximumPacketSize = 2 * options_.limits.maxMessageBytes;
  host_->maximumWaitingData = 4 * options_.limits.maxMessageBytes;
  Note("Relay listening on " + address().ToString() + " for region " + options_.rooms.region + " (up to " +
       std::to_string(options_.maxClients) + " players and " + std::to_string(options_.rooms.maxRooms) + " rooms)");
  return true;
}

Endpoint RelayServer::address() const {
  Endpoint e = options_.bind;
  if (host_) {
    ENetAddress bound{};
    if (enet_socket_get_address(host_->socket, &bound) == 0) e.port = bound.port;
  }
  return e;
}

void RelayServer::Run(const std::atomic<bool>& stop, uint32_t pollMs) {
  while (!stop.load(std::memory_order_relaxed)) Poll(pollMs);
}

void RelayServer::Shutdown(uint32_t graceMs) {
  if (!host_) return;
  // Everyone is told at once; the rooms need no hand-over any more. A client that has not taken
  // its goodbye halfway through the grace gets the bare disconnect (with its cause) instead, and
  // one that does not answer that either is cut at the end.
  const DisconnectCause cause = DisconnectCause::Refused;
  for (auto& [id, c] : connections_) {
    if (!c->open) continue;
    Send(c->peer, Disconnected{cause, "The relay is shutting down"});
    StartClosing(*c, cause);
  }
  const double half = Now() + graceMs / 2000.0;
  const double end = Now() + graceMs / 1000.0;
  while (!connections_.empty() && Now() < half) Poll(5);
  for (auto& [id, c] : connections_) enet_peer_disconnect(c->peer, DisconnectWord(cause));
  while (!connections_.empty() && Now() < end) Poll(5);
  for (auto& [id, c] : connections_) {
    ClearQueue(*c);
    c->peer->data = nullptr;
    enet_peer_reset(c->peer);
  }
  connections_.clear();
  busy_.clear();
  enet_host_flush(host_);
  enet_host_destroy(host_);
  host_ = nullptr;
  Note("Relay stopped");
}

RelayStats RelayServer::stats() const {
  RelayStats s = stats_;
  s.connections = openCount_;
  s.rooms = rooms_.roomCount();
  return s;
}

// ---- the poll ----

void RelayServer::Poll(uint32_t timeoutMs) {
  if (!host_) return;
  // Queued messages waiting for tokens must not wait a whole idle timeout.
  uint32_t wait = busy_.empty() ? timeoutMs : std::min<uint32_t>(timeoutMs, 2);
  // One batch: everything the socket holds (bounded, so that queues get worked), then one
  // outgoing pass for all that it produced.
  if (!service_.Receive(host_, wait, [this](ENetEvent& ev) { HandleEvent(ev); }))
    Note("ENet reported an error while receiving");
  WorkQueues();
  CheckTimers();
  service_.Flush(host_);
}

void RelayServer::HandleEvent(ENetEvent& ev) {
  switch (ev.type) {
    case ENET_EVENT_TYPE_CONNECT: OnPeerConnected(ev.peer); break;
    case ENET_EVENT_TYPE_DISCONNECT: OnPeerDisconnected(ev.peer, ev.data); break;
    case ENET_EVENT_TYPE_RECEIVE: {
      auto* c = static_cast<Connection*>(ev.peer->data);
      if (c && c->open) {
        OnPacket(*c, ev.channelID, ev.packet);
      } else {
        enet_packet_destroy(ev.packet);
      }
      break;
    }
    case ENET_EVENT_TYPE_NONE: break;
  }
}

// ---- connections ----

void RelayServer::OnPeerConnected(ENetPeer* peer) {
  ConnectionId id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  auto owned = std::make_unique<Connection>();
  Connection& c = *owned;
  const double now = Now();
  c.id = id;
  c.peer = peer;
  c.host = peer->address.host;
  c.address = AddressText(peer->address);
  c.openedAt = now;
  const RelayLimits& l = options_.limits;
  c.messages = TokenBucket(l.messagesPerSecond, l.messageBurst, now);
  c.states = TokenBucket(l.statesPerSecond, l.stateBurst, now);
  c.joins = TokenBucket(l.joinsPerSecond, l.joinBurst, now);
  c.failedJoins = TokenBucket(l.failedJoinsForgivenPerSecond, l.failedJoinBurst, now);
  peer->data = &c;
  connections_.emplace(id, std::move(owned));
  enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, l.peerTimeoutMs, l.peerTimeoutMs);

  if (openCount_ >= options_.maxClients) {
    Refuse(peer, DisconnectCause::ServerFull,
           "The relay is full (" + std::to_string(options_.maxClients) + " players); try again later");
    return;
  }
  ++openCount_;
  ++stats_.connectionsOpened;
  Note("Connection " + std::to_string(id) + " opened from " + c.address);
  rooms_.OnConnected(id);
}

void RelayServer::Refuse(ENetPeer* peer, DisconnectCause cause, const std::string& reason) {
  auto* c = static_cast<Connection*>(peer->data);
  ++stats_.connectionsRefused;
  Note("Refused " + Describe(*c) + ": " + reason);
  c->open = false;
  Send(peer, Disconnected{cause, reason});
  c->closingSince = Now();
  enet_peer_disconnect_later(peer, DisconnectWord(cause));
}

void RelayServer::OnPeerDisconnected(ENetPeer* peer, uint32_t word) {
  auto* c = static_cast<Connection*>(peer->data);
  if (!c) return;
  // What the client sent before its goodbye still counts: its last calls reach the room.
  if (c->open) WorkQueue(*c, false);
  if (c->open) {
    std::optional<DisconnectCause> cause = CauseOfWord(word);
    if (cause == DisconnectCause::ClientRequest)
      Note(Describe(*c) + " closed by the client");
    else
      Note(Describe(*c) + " timed out");
    c->open = false;
    --openCount_;
    rooms_.OnDisconnected(c->id);
  }
  Forget(*c);
}

void RelayServer::Forget(Connection& c) {
  ClearQueue(c);
  if (c.busy) busy_.erase(std::find(busy_.begin(), busy_.end(), &c));
  c.peer->data = nullptr;
  connections_.erase(c.id);
}

void RelayServer::ClearQueue(Connection& c) {
  for (ENetPacket* p : c.queue) enet_packet_destroy(p);
  c.queue.clear();
  c.queuedBytes = 0;
}

void RelayServer::StartClosing(Connection& c, DisconnectCause cause) {
  if (!c.open) return;
  c.open = false;
  --openCount_;
  c.closingSince = Now();
  ClearQueue(c);
  enet_peer_disconnect_later(c.peer, DisconnectWord(cause));
}

void RelayServer::Disconnect(Connection& c, DisconnectCause cause, const std::string& reason) {
  if (!c.open) return;
  ++stats_.disconnectedByRelay;
  Note("Disconnecting " + Describe(c) + ": " + reason);
  Send(c.peer, Disconnected{cause, reason});
  StartClosing(c, cause);
  rooms_.OnDisconnected(c.id);
}

void RelayServer::Strike(Connection& c, const std::string& what) {
  ++stats_.badMessagesDropped;
  Note("Dropped " + what + " from " + Describe(c));
  if (++c.badMessages >= options_.limits.maxBadMessages)
    Disconnect(c, DisconnectCause::Kicked, "Too many malformed messages");
}

void RelayServer::CheckTimers() {
  const double now = Now();
  if (now < nextTimerCheck_) return;
  nextTimerCheck_ = now + kTimerPeriod;
  const double handshake = options_.limits.handshakeTimeoutMs / 1000.0;
  std::vector<Connection*> late, stuck;
  for (auto& [id, c] : connections_) {
    if (c->open && !c->greeted && now - c->openedAt > handshake) late.push_back(c.get());
    if (!c->open && now - c->closingSince > kClosingGrace) stuck.push_back(c.get());
  }
  for (Connection* c : late) Disconnect(*c, DisconnectCause::Refused, "No handshake in time");
  for (Connection* c : stuck) {
    enet_peer_reset(c->peer);
    Forget(*c);
  }
  addressJoins_.Prune(now);
}

// ---- incoming ----

void RelayServer::OnPacket(Connection& c, uint8_t channel, ENetPacket* packet) {
  ++stats_.messagesReceived;
  const size_t size = packet->dataLength;
  if (size > options_.limits.maxMessageBytes) {
    enet_packet_destroy(packet);
    return Strike(c, "an oversized message (" + std::to_string(size) + " bytes, at most " +
                         std::to_string(options_.limits.maxMessageBytes) + ")");
  }
  if (channel == kStateChannel) return OnStatePacket(c, packet);
  if (c.queue.size() >= options_.limits.maxQueuedMessages ||
      c.queuedBytes + size > options_.limits.maxQueuedBytes) {
    enet_packet_destroy(packet);
    return Disconnect(c, DisconnectCause::Kicked, "Sent messages faster than the relay accepts them");
  }
  c.queue.push_back(packet);
  c.queuedBytes += size;
  if (!c.busy) {
    c.busy = true;
    busy_.push_back(&c);
  }
}

void RelayServer::OnStatePacket(Connection& c, ENetPacket* packet) {
  const size_t size = packet->dataLength;
  CodecResult r = size > kMaxClientStateBytes ? CodecResult{"larger than one datagram"}
                                              : Codec::Decode({packet->data, size}, decoded_);
  enet_packet_destroy(packet);
  if (!r) return Strike(c, std::string("a malformed state message: ") + r.error);
  if (!std::holds_alternative<StateUpdate>(decoded_))
    return Strike(c, std::string("a ") + MessageName(decoded_) + " on the state channel");
  if (!c.states.Take(Now())) {
    ++stats_.statesDropped;
    if (!c.statesDroppedNoted) Note(Describe(c) + " sends state faster than the relay passes it on; dropping some");
    c.statesDroppedNoted = true;
    return;
  }
  rooms_.OnMessage(c.id, decoded_);
}

void RelayServer::WorkQueues() {
  if (busy_.empty()) return;
  // Nothing is forgotten while queues are worked (only events and timers do that), so the
  // pointers stay valid; a connection that still has messages goes round again next poll.
  round_.clear();
  round_.swap(busy_);
  for (Connection* c : round_) {
    c->busy = false;
    WorkQueue(*c, true);
    if (c->open && !c->queue.empty()) {
      c->busy = true;
      busy_.push_back(c);
    }
  }
}

bool RelayServer::MayJoinNow(Connection& c, const ClientMessage& m, double now) {
  if (!IsRoomOperation(m)) return true;
  if (!c.joins.Ready(now)) return false;
  return !std::holds_alternative<JoinRoom>(m) || addressJoins_.Ready(c.host, now);
}

void RelayServer::WorkQueue(Connection& c, bool limited) {
  const double now = Now();
  for (size_t handled = 0; !limited || handled < options_.limits.maxMessagesPerPoll; ++handled) {
    if (!c.open || c.queue.empty() || (limited && !c.messages.Ready(now))) return;
    ENetPacket* packet = c.queue.front();
    CodecResult r = Codec::Decode({packet->data, packet->dataLength}, decoded_);
    if (r && std::holds_alternative<StateUpdate>(decoded_)) r = CodecResult{"a state message on the reliable channel"};
    if (r && limited && !MayJoinNow(c, decoded_, now)) return;  // slowed down
    c.queue.pop_front();
    c.queuedBytes -= packet->dataLength;
    enet_packet_destroy(packet);
    c.messages.Take(now);
    if (!r) {
      Strike(c, std::string("a malformed message: ") + r.error);
      continue;
    }
    if (IsRoomOperation(decoded_)) c.joins.Take(now);
    c.disconnectAfterCall.reset();
    rooms_.OnMessage(c.id, decoded_);
    if (c.disconnectAfterCall) Disconnect(c, DisconnectCause::Kicked, *c.disconnectAfterCall);
  }
}

// ---- outgoing ----

void RelayServer::Send(ENetPeer* peer, const ServerMessage& msg) {
  if (CodecResult r = Codec::Encode(msg, encoded_); !r) {
    Note(std::string("Could not encode ") + MessageName(msg) + ": " + r.error);
    return;
  }
  ENetPacket* packet = enet_packet_create(encoded_.data(), encoded_.size(), ENET_PACKET_FLAG_RELIABLE);
  if (enet_peer_send(peer, kReliableChannel, packet) != 0) enet_packet_destroy(packet);
  ++stats_.messagesSent;
}

void RelayServer::Deliver(std::span<const ConnectionId> to, const ServerMessage& msg) {
  if (CodecResult r = Codec::Encode(msg, encoded_); !r) {
    Note(std::string("Could not encode ") + MessageName(msg) + ": " + r.error);
    return;
  }
  const bool reliable = DeliveryOf(msg) == Delivery::Reliable;
  if (!reliable && encoded_.size() > kMaxStateDatagramBytes) {
    Note("Dropped a relayed state message of " + std::to_string(encoded_.size()) + " bytes (larger than one datagram)");
    return;
  }
  // One packet for every recipient: ENet counts its references and frees it when all are sent.
  ENetPacket* packet = enet_packet_create(encoded_.data(), encoded_.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  for (ConnectionId id : to) {
    Connection* c = Find(id);
    if (!c || !c->open) continue;
    NoteDelivered(*c, msg);
    if (enet_peer_send(c->peer, reliable ? kReliableChannel : kStateChannel, packet) == 0) ++stats_.messagesSent;
  }
  if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

void RelayServer::NoteDelivered(Connection& c, const ServerMessage& msg) {
  if (std::holds_alternative<Connected>(msg)) {
    c.greeted = true;
  } else if (const auto* d = std::get_if<Disconnected>(&msg)) {
    c.closeCause = d->cause;
  } else if (const auto* f = std::get_if<OperationFailed>(&msg)) {
    if (f->operation != RoomOperation::Join || f->code != error_code::kNoSuchRoom) return;
    const double now = Now();
    addressJoins_.Failed(c.host, now);
    if (!c.failedJoins.Take(now)) c.disconnectAfterCall = "Too many joins of rooms that do not exist";
  }
}

void RelayServer::Close(ConnectionId id) {
  Connection* c = Find(id);
  if (!c || !c->open) return;
  ++stats_.disconnectedByRelay;
  StartClosing(*c, c->closeCause);
}

}  // namespace hb::net
