#pragma once
// The relay: the shared room logic (RoomServer) behind an ENet host on UDP.
//
// Each ENet peer is one connection id of the RoomServer. Every datagram is size-checked and
// decoded with the shared codec; a malformed, oversized or misplaced one is dropped with a log
// line and counts against its sender, which is disconnected after a few. The room logic stamps
// every relayed message with the actor of the connection it came from.
//
// Fairness: reliable messages wait in a queue per connection and are worked off round-robin, at
// most `maxMessagesPerPoll` per connection per poll and at the connection's message rate, so a
// flood from one client neither reorders its own calls nor delays other rooms; a client whose
// queue grows past its limits is disconnected. Room operations (create, join, join random) have
// a rate of their own, failed joins by room name end the connection after a few, and an
// address that keeps failing has its joins by name held back: guessing six-digit room codes is
// slowed down and cut off, and reconnecting does not help.
// State updates are not queued: beyond their rate they are dropped, as a lost datagram would be.
//
// Single-threaded: one thread calls Start, Poll/Run and Shutdown (the embedded relay runs it on
// a thread of its own; the stand-alone relay on its main thread).
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/enet/AddressJoinLimiter.h"
#include "net/enet/Endpoint.h"
#include "net/enet/EnetWire.h"
#include "net/enet/TokenBucket.h"
#include "net/protocol/Codec.h"
#include "net/room/RoomServer.h"
#include "net/room/ServerSink.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetPacket ENetPacket;
typedef struct _ENetEvent ENetEvent;

namespace hb::net {

/// Per-connection limits. The defaults let a game client do everything it does in play (a
/// burst of a few thousand calls included) and stop a client that misbehaves.
struct RelayLimits {
  /// A larger message is dropped.
  size_t maxMessageBytes = limits::kMaxMessageBytes;
  /// Reliable messages per second a connection's queue is worked off at, and how many at once.
  double messagesPerSecond = 1000;
  double messageBurst = 1000;
  /// A connection with more reliable messages (or bytes) waiting than this is disconnected.
  size_t maxQueuedMessages = 8192;
  size_t maxQueuedBytes = 1 << 20;
  /// State updates per second; the excess is dropped.
  double statesPerSecond = 60;
  double stateBurst = 120;
  /// Room operations (create, join, join random) per second after a first burst.
  double joinsPerSecond = 1;
  double joinBurst = 5;
  /// Joins of a room name that does not exist: a connection may fail this many at once, and is
  /// forgiven one per `1 / failedJoinsForgivenPerSecond` seconds; one more ends the connection.
  double failedJoinBurst = 10;
  double failedJoinsForgivenPerSecond = 1.0 / 30;
  /// The same per client address, over all its connections; beyond it joins by name wait.
  double addressFailedJoinBurst = 20;
  double addressFailedJoinsPerSecond = 1;
  /// Malformed, oversized or misplaced messages before the connection is disconnected.
  int maxBadMessages = 5;
  /// A connection that has not completed the handshake by then is disconnected.
  uint32_t handshakeTimeoutMs = 5000;
  /// A peer that acknowledges nothing for this long is dropped.
  uint32_t peerTimeoutMs = 10000;
  /// Reliable messages handled per connection in one poll.
  size_t maxMessagesPerPoll = 256;
};

struct RelayOptions {
  /// Port 0 takes any free port (see RelayServer::address()).
  Endpoint bind{"127.0.0.1", 7777};
  size_t maxClients = 1024;
  /// Region code, room limits and the random join's seed.
  RoomServerOptions rooms;
  RelayLimits limits;
};

struct RelayStats {
  uint64_t connectionsOpened = 0;
  uint64_t connectionsRefused = 0;
  uint64_t messagesReceived = 0;
  /// Messages sent, counted once per recipient.
  uint64_t messagesSent = 0;
  uint64_t badMessagesDropped = 0;
  uint64_t statesDropped = 0;
  uint64_t disconnectedByRelay = 0;
  size_t connections = 0;
  size_t rooms = 0;
};

class RelayServer : private ServerSink {
 public:
  using Logger = std::function<void(const std::string&)>;

  explicit RelayServer(RelayOptions options, Logger log = {});
  ~RelayServer() override;
  RelayServer(const RelayServer&) = delete;
  RelayServer& operator=(const RelayServer&) = delete;

  /// Binds the ENet host. False with `error` set when the address cannot be bound.
  bool Start(std::string* error = nullptr);
  bool running() const { return host_ != nullptr; }
  /// The address bound to, with the real port when port 0 was asked.
  Endpoint address() const;

  /// Waits up to `timeoutMs` for traffic, handles what arrived and sends what is due.
  void Poll(uint32_t timeoutMs);
  /// Polls until `stop` is set.
  void Run(const std::atomic<bool>& stop, uint32_t pollMs = 10);
  /// Tells every client the relay is going, gives their goodbyes up to `graceMs`, then unbinds.
  void Shutdown(uint32_t graceMs = 1000);

  RelayStats stats() const;
  const RelayOptions& options() const { return options_; }

 private:
  struct Connection;

  void HandleEvent(ENetEvent& ev);
  void OnPeerConnected(ENetPeer* peer);
  void OnPeerDisconnected(ENetPeer* peer, uint32_t word);
  void OnPacket(Connection& c, uint8_t channel, ENetPacket* packet);
  void OnStatePacket(Connection& c, ENetPacket* packet);
  void WorkQueues();
  /// Handles queued messages of one connection while its rates allow (`limited`), or all of
  /// them (a connection that said goodbye).
  void WorkQueue(Connection& c, bool limited);
  /// Room operations wait for the connection's rate, joins by name also for the address's.
  bool MayJoinNow(Connection& c, const ClientMessage& m, double now);
  void CheckTimers();

  /// A bad message: dropped and logged; too many end the connection.
  void Strike(Connection& c, const std::string& what);
  /// Ends a connection from the relay's side, with a Disconnected message first.
  void Disconnect(Connection& c, DisconnectCause cause, const std::string& reason);
  void Refuse(ENetPeer* peer, DisconnectCause cause, const std::string& reason);
  void StartClosing(Connection& c, DisconnectCause cause);
  void Send(ENetPeer* peer, const ServerMessage& msg);
  void ClearQueue(Connection& c);
  void Forget(Connection& c);

  // ServerSink
  void Deliver(std::span<const ConnectionId> to, const ServerMessage& msg) override;
  void Close(ConnectionId id) override;
  void NoteDelivered(Connection& c, const ServerMessage& msg);

  Connection* Find(ConnectionId id);
  std::string Describe(const Connection& c) const;
  double Now() const;
  void Note(const std::string& line) const;

  RelayOptions options_;
  Logger log_;
  ENetHost* host_ = nullptr;
  enet_wire::ServiceBatches service_;
  std::unordered_map<ConnectionId, std::unique_ptr<Connection>> connections_;
  size_t openCount_ = 0;
  std::vector<Connection*> busy_;  // connections with queued messages, in round-robin order
  std::vector<Connection*> round_;
  AddressJoinLimiter addressJoins_;
  ConnectionId nextId_ = 1;
  double nextTimerCheck_ = 0;
  RelayStats stats_;
  ByteBuffer encoded_;
  ClientMessage decoded_;
  RoomServer rooms_;  // last: it calls back into the members above
};

}  // namespace hb::net
