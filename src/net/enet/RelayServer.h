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
// Operations the room logic refuses count against the connection too; too many end it.
//
// Under attack: datagrams too large for ENet are dropped and counted without stopping the
// batch; connects are capped per address and an unacknowledged one loses its slot within
// seconds (ConnectGuard); a connection whose backlog of outgoing bytes, or the age of its oldest
// unacknowledged byte, passes its budget is disconnected at once with the TooSlow cause; and
// every log line goes through a budget per connection (or per kind of line), so a client
// cannot flood the log.
//
// In a region (a directory given): the relay is one endpoint of several. It publishes its rooms
// and load to the directory; it makes a new room only when it is the least loaded endpoint and
// the directory grants the name, and otherwise answers a create, a join of a room held
// elsewhere, or a random join that picks a room elsewhere with a Redirect whose signed ticket
// the other endpoint takes. A redeemed ticket is done here, never sent on again. Without its
// directory the endpoint serves its rooms and refuses new ones.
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
#include "net/enet/ConnectGuard.h"
#include "net/enet/Endpoint.h"
#include "net/enet/EnetWire.h"
#include "net/enet/LogLimiter.h"
#include "net/enet/OutgoingBacklog.h"
#include "net/enet/RoomDirectory.h"
#include "net/enet/RoomTicket.h"
#include "net/enet/TokenBucket.h"
#include "engine/math/Random.h"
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
  /// The same over all addresses together (see AddressJoinLimiter).
  double allFailedJoinBurst = 200;
  double allFailedJoinsPerSecond = 20;
  /// Malformed, oversized or misplaced messages before the connection is disconnected.
  int maxBadMessages = 5;
  /// Operations the room logic refuses: this many at once, forgiven one per second; one more
  /// ends the connection.
  double refusalBurst = 20;
  double refusalsForgivenPerSecond = 1;
  /// What a connection may have waiting to go out to it (queued or unacknowledged), and how
  /// long the oldest of it may wait; past either it is disconnected with TooSlow.
  size_t maxOutgoingBytes = 1 << 20;
  double maxOutgoingAgeSeconds = 5;
  /// Connects per address (see ConnectGuard).
  ConnectLimits connects;
  /// Log lines per connection (or kind of line) at once, and per second after that.
  double logBurst = 20;
  double logLinesPerSecond = 1;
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
  /// Failed joins by name, shared by the endpoints of one process; null: one of its own.
  std::shared_ptr<AddressJoinLimiter> joinLimiter;
  /// The region's directory (one instance is made for this endpoint); empty: a relay alone.
  DirectoryFactory directory;
  /// Signs and checks redirect tickets; needed with a directory.
  std::shared_ptr<const TicketSigner> tickets;
  /// The host other endpoints send clients to (empty: the bind address).
  std::string publicHost;
  /// How long a redirect's ticket is valid.
  double ticketSeconds = 10;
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
  /// Datagrams too large for ENet to read.
  uint64_t unreadableDatagrams = 0;
  /// Connects refused by the per-address caps, and unacknowledged ones whose slot was freed.
  uint64_t connectsRefused = 0;
  uint64_t connectsExpired = 0;
  uint64_t tooSlowDisconnected = 0;
  uint64_t refusedOperations = 0;
  uint64_t redirects = 0;
  uint64_t ticketsTaken = 0;
  uint64_t ticketsRefused = 0;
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
  /// This endpoint as the region knows it ("host:port"), once started.
  const std::string& endpointId() const { return selfId_; }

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
  void Send(Connection& c, const ServerMessage& msg);
  /// Hands one message of the room logic to it on behalf of `c`, then acts on what it decided.
  void ToRooms(Connection& c, const ClientMessage& msg);
  /// Measures every connection's backlog; ends those past their budget.
  void CheckBacklogs(double now);
  /// Logs the drops and refusals counted since the last time, one line per kind.
  void NoteCounters();

  // In a region
  /// Create, join, join random or a ticket: routed through the region when there is one.
  void HandleRoomOperation(Connection& c, const ClientMessage& msg);
  void CreateHere(Connection& c, const CreateRoom& m);
  void Redeem(Connection& c, const RedeemTicket& m);
  void SendRedirect(Connection& c, RoomTicket ticket);
  void SendFailure(Connection& c, RoomOperation op, int32_t code, const std::string& message);
  /// The endpoint a new room should go to, when it is not this one.
  std::optional<DirectoryEndpoint> PlaceNewRoom();
  /// The endpoint of the room a random join picks, when it is not this one.
  std::optional<DirectoryEndpoint> PickRandomRoomElsewhere();
  void Publish();
  void ClearQueue(Connection& c);
  void Forget(Connection& c);

  // ServerSink
  void Deliver(std::span<const ConnectionId> to, const ServerMessage& msg) override;
  void Close(ConnectionId id) override;
  void Refused(ConnectionId id) override;
  void NoteDelivered(Connection& c, const ServerMessage& msg);

  Connection* Find(ConnectionId id);
  std::string Describe(const Connection& c) const;
  double Now() const;
  /// A log line within the budget of `key` (a connection id, or one of the kinds of line).
  void Note(uint64_t key, const std::string& line);
  /// A line about `c`, within its budget.
  void Note(const Connection& c, const std::string& line);
  /// A line that is always written (start, stop).
  void NoteAlways(const std::string& line) const;

  RelayOptions options_;
  Logger log_;
  ENetHost* host_ = nullptr;
  enet_wire::ServiceBatches service_;
  std::unordered_map<ConnectionId, std::unique_ptr<Connection>> connections_;
  size_t openCount_ = 0;
  std::vector<Connection*> busy_;  // connections with queued messages, in round-robin order
  std::vector<Connection*> round_;
  std::shared_ptr<AddressJoinLimiter> addressJoins_;
  ConnectGuard connectGuard_;
  LogLimiter logLimiter_;
  Connection* speaking_ = nullptr;  // the connection whose message the room logic is handling
  RelayStats noted_;                // the counters as the log last reported them
  std::unique_ptr<RoomDirectory> directory_;
  std::string selfId_;               // this endpoint as the region knows it ("host:port")
  std::vector<std::string> published_;  // the room names of the last publish
  double nextPublish_ = 0;
  bool roomsChanged_ = false;  // a room operation was handled since the last publish
  bool directoryReachable_ = true;
  Random random_;
  ConnectionId nextId_ = 1;
  double nextTimerCheck_ = 0;
  RelayStats stats_;
  ByteBuffer encoded_;
  ClientMessage decoded_;
  RoomServer rooms_;  // last: it calls back into the members above
};

}  // namespace hb::net
