/*
 * Runs one relay on an ENet host: it accepts connections, limits what they send, and passes
 * decoded messages to the room logic in rooms_, which answers through Deliver, Refused and Close.
 * Poll drives everything in a fixed order: receive, work the queues, check timers, publish, flush.
 * Reliable messages wait in a queue per connection, while state messages are handled on arrival.
 * With a directory, room operations may be redirected to another endpoint by a signed ticket,
 * which Redeem accepts there. Connections stay in the map while closing, so open, not presence,
 * tells whether one still takes part.
 */
#include "net/enet/RelayServer.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#include "net/enet/EnetWire.h"

namespace hb::net {

using namespace enet_wire;

namespace {

// Connections refused as full still need a peer to be told so; these are kept spare for that.
constexpr size_t kSparePeers = 32;
// Timers are looked at four times a second, so a limit checked there can be overrun by about this
// much.
constexpr double kTimerPeriod = 0.25;
// A closing connection that has not finished its goodbye by then is cut.
constexpr double kClosingGrace = 3.0;
// The shortest time between two publishes to the region's directory.
constexpr double kQuickPublishSeconds = 0.05;
// Log keys of lines that concern no one connection; connection ids are 32-bit, these are above.
constexpr uint64_t kRelayLines = 1ull << 32;
constexpr uint64_t kConnectLines = kRelayLines + 1;
constexpr uint64_t kDatagramLines = kRelayLines + 2;

std::string AddressText(const ENetAddress& a) {
  char ip[64] = "?";
  enet_address_get_host_ip(&a, ip, sizeof ip);
  return std::string(ip) + ":" + std::to_string(a.port);
}

// Redeeming a ticket counts as a room operation, so it is held to the same join rate as the
// operation it stands for.
bool IsRoomOperation(const ClientMessage& m) {
  return std::holds_alternative<CreateRoom>(m) || std::holds_alternative<JoinRoom>(m) ||
         std::holds_alternative<JoinRandomRoom>(m) || std::holds_alternative<RedeemTicket>(m);
}

const char* OperationName(RoomOperation op) {
  switch (op) {
    case RoomOperation::Create: return "create";
    case RoomOperation::Join: return "join";
    case RoomOperation::JoinRandom: return "random join";
  }
  return "operation";
}

}  // namespace

// What the relay keeps for one ENet peer. peer->data points back here, so the object must stay at
// its address until Forget clears that pointer. The packets in queue belong to it and have to be
// destroyed with it.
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
  TokenBucket refusals;
  OutgoingBacklog backlog;
  std::deque<ENetPacket*> queue;
  size_t queuedBytes = 0;
  int badMessages = 0;
  bool statesDroppedNoted = false;
  // Recorded by NoteDelivered from the Disconnected message, so that Close can put the same cause
  // in ENet's disconnect.
  DisconnectCause closeCause = DisconnectCause::Refused;  // what the room logic told the client
  // Holds the reason for a disconnect decided during a room logic call; ToRooms carries it out
  // once the call has returned.
  std::optional<std::string> disconnectAfterCall;  // set while inside the room logic
};

RelayServer::RelayServer(RelayOptions options, Logger log)
    : options_(std::move(options)),
      log_(std::move(log)),
      addressJoins_(options_.joinLimiter),
      connectGuard_(options_.limits.connects),
      logLimiter_(options_.limits.logLinesPerSecond, options_.limits.logBurst),
      random_(options_.rooms.seed ^ 0x5eedull),
      rooms_(*this, options_.rooms, [this](const std::string& line) { Note(speaking_ ? speaking_->id : kRelayLines, line); }) {
  const RelayLimits& l = options_.limits;
  // A limiter given in the options is used as it is, so several relays can count failed joins by
  // address together; otherwise this relay makes its own.
  if (!addressJoins_)
    addressJoins_ = std::make_shared<AddressJoinLimiter>(l.addressFailedJoinsPerSecond, l.addressFailedJoinBurst,
                                                         l.allFailedJoinsPerSecond, l.allFailedJoinBurst, Now());
}

RelayServer::~RelayServer() {
  // Received packets still waiting in a queue belong to the relay, not to ENet, so destroying the
  // host would not free them.
  for (auto& [id, c] : connections_) ClearQueue(*c);
  if (host_) enet_host_destroy(host_);
}

double RelayServer::Now() const {
  using namespace std::chrono;
  // Seconds on the steady clock, so limits and timeouts are not upset when the system time is
  // changed.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RelayServer::Note(uint64_t key, const std::string& line) {
  if (!log_) return;
  // An empty result means the limiter holds this line back.
  std::string admitted = logLimiter_.Admit(key, line, Now());
  if (!admitted.empty()) log_(admitted);
}

void RelayServer::Note(const Connection& c, const std::string& line) { Note(c.id, line); }

void RelayServer::NoteAlways(const std::string& line) const {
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
    NoteAlways("Relay could not start: " + why);
    return false;
  };
  // A second Start on a running relay succeeds and changes nothing.
  if (host_) return true;
  if (!EnsureEnetInitialised()) return fail("ENet could not be initialised");
  ENetAddress bind{};
  if (enet_address_set_host_ip(&bind, options_.bind.host.c_str()) != 0)
    return fail("\"" + options_.bind.host + "\" is not an IPv4 address");
  bind.port = options_.bind.port;
  // With 100 clients allowed this makes 132 peer slots, so that a client beyond the limit can
  // still connect and be told that the relay is full.
  host_ = enet_host_create(&bind, options_.maxClients + kSparePeers, kChannelCount, 0, 0);
  if (!host_) return fail("cannot bind " + options_.bind.ToString() + " (in use, or not an address of this machine)");
  // ENet refuses anything beyond this itself; up to it the relay checks and logs.
  host_->maximumPacketSize = 2 * options_.limits.maxMessageBytes;
  host_->maximumWaitingData = 4 * options_.limits.maxMessageBytes;
  connectGuard_.Attach(host_);
  // Built after binding, because a configured port of 0 is replaced by the system's choice. Other
  // endpoints name this relay by this exact text, in the directory and in tickets.
  selfId_ = (options_.publicHost.empty() ? options_.bind.host : options_.publicHost) + ":" +
            std::to_string(address().port);
  if (options_.directory) {
    if (!options_.tickets) return fail("an endpoint of a region needs a ticket signer");
    directory_ = options_.directory();
    Publish();
  }
  NoteAlways("Relay listening on " + address().ToString() + " for region " + options_.rooms.region + " (up to " +
       std::to_string(options_.maxClients) + " players and " + std::to_string(options_.rooms.maxRooms) + " rooms)");
  return true;
}

Endpoint RelayServer::address() const {
  Endpoint e = options_.bind;
  if (host_) {
    ENetAddress bound{};
    // Asks the socket for the real port; before Start the configured one is returned.
    if (enet_socket_get_address(host_->socket, &bound) == 0) e.port = bound.port;
  }
  return e;
}

// The flag is read between polls, so stopping can take up to one poll timeout.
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
    // Sent before StartClosing, whose delayed disconnect lets queued messages out first.
    Send(*c, Disconnected{cause, kRelayShutdownReason});
    StartClosing(*c, cause);
  }
  // A grace of 1000 ms gives 0.5 s for the goodbyes and ends at 1.0 s.
  const double half = Now() + graceMs / 2000.0;
  const double end = Now() + graceMs / 1000.0;
  while (!connections_.empty() && Now() < half) Poll(5);
  // This replaces the delayed disconnect: ENet drops what is still queued and asks the peer to
  // disconnect now.
  for (auto& [id, c] : connections_) enet_peer_disconnect(c->peer, DisconnectWord(cause));
  while (!connections_.empty() && Now() < end) Poll(5);
  for (auto& [id, c] : connections_) {
    ClearQueue(*c);
    // The connections are about to be destroyed, so no peer may go on pointing at one.
    c->peer->data = nullptr;
    enet_peer_reset(c->peer);
  }
  connections_.clear();
  busy_.clear();
  enet_host_flush(host_);
  enet_host_destroy(host_);
  host_ = nullptr;
  NoteAlways("Relay stopped");
}

// Combines the running totals in stats_ with figures that other members keep, so stats_ alone is
// incomplete.
RelayStats RelayServer::stats() const {
  RelayStats s = stats_;
  s.connections = openCount_;
  s.rooms = rooms_.roomCount();
  s.unreadableDatagrams = service_.unreadable();
  s.connectsRefused = connectGuard_.refused();
  s.connectsExpired = connectGuard_.expired();
  return s;
}

// ---- the poll ----

void RelayServer::Poll(uint32_t timeoutMs) {
  if (!host_) return;
  // Queued messages waiting for tokens must not wait a whole idle timeout.
  uint32_t wait = busy_.empty() ? timeoutMs : std::min<uint32_t>(timeoutMs, 2);
  // One batch: everything the socket holds (bounded, so that queues get worked), then one
  // outgoing pass for all that it produced.
  connectGuard_.UseOnThisThread();
  // The wait applies while the socket is quiet; the handler runs inside the call, so connections
  // can be added and forgotten before it returns.
  if (!service_.Receive(host_, wait, [this](ENetEvent& ev) { HandleEvent(ev); }))
    Note(kDatagramLines, "The relay's socket keeps failing to receive");
  // After receiving, so that messages from this batch are answered in this same poll when the
  // limits allow.
  WorkQueues();
  CheckTimers();
  // What random joins and placement read changes with every room operation; it reaches the
  // directory within a few tens of milliseconds, the rest with the periodic publish.
  if (directory_ && roomsChanged_ && Now() >= nextPublish_ - kDirectoryPublishSeconds + kQuickPublishSeconds) Publish();
  // Last, so that replies, goodbyes and redirects from the steps above leave now and not with the
  // next poll.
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
        // Whoever takes a receive event owns its packet, so one for a closing or forgotten
        // connection must be destroyed here.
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
  // Ids start again from 1 after the 32-bit counter wraps; 0 is not given out again.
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
  c.refusals = TokenBucket(l.refusalsForgivenPerSecond, l.refusalBurst, now);
  // The map stores a pointer to the connection, so this address survives the move and any rehash.
  peer->data = &c;
  connections_.emplace(id, std::move(owned));
  // With equal minimum and maximum, a peer that stops acknowledging is dropped after
  // peerTimeoutMs, however many resends that took.
  enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, l.peerTimeoutMs, l.peerTimeoutMs);

  // openCount_ leaves out connections that are closing or were refused, so those do not use up
  // player places. With a limit of 100 the 101st open connection is refused.
  if (openCount_ >= options_.maxClients) {
    Refuse(peer, DisconnectCause::ServerFull,
           "The relay is full (" + std::to_string(options_.maxClients) + " players); try again later");
    return;
  }
  ++openCount_;
  ++stats_.connectionsOpened;
  Note(c, "Connection " + std::to_string(id) + " opened from " + c.address);
  rooms_.OnConnected(id);
}

void RelayServer::Refuse(ENetPeer* peer, DisconnectCause cause, const std::string& reason) {
  auto* c = static_cast<Connection*>(peer->data);
  ++stats_.connectionsRefused;
  Note(kConnectLines, "Refused " + Describe(*c) + ": " + reason);
  // The connection was not counted in openCount_ or announced to the room logic, so neither is
  // undone here; it just waits for its goodbye to go out.
  c->open = false;
  Send(*c, Disconnected{cause, reason});
  c->closingSince = Now();
  enet_peer_disconnect_later(peer, DisconnectWord(cause));
}

void RelayServer::OnPeerDisconnected(ENetPeer* peer, uint32_t word) {
  auto* c = static_cast<Connection*>(peer->data);
  // Null when the relay has let go of this peer already, in which case nothing is left to undo.
  if (!c) return;
  // What the client sent before its goodbye still counts: its last calls reach the room.
  if (c->open) WorkQueue(*c, false);
  // Asked again because the messages just worked may have got the connection disconnected, which
  // does the count and the room logic's part itself.
  if (c->open) {
    std::optional<DisconnectCause> cause = CauseOfWord(word);
    if (cause == DisconnectCause::ClientRequest)
      Note(*c, Describe(*c) + " closed by the client");
    else
      Note(*c, Describe(*c) + " timed out");
    c->open = false;
    --openCount_;
    roomsChanged_ = true;
    rooms_.OnDisconnected(c->id);
  }
  Forget(*c);
}

// Ends every use of the connection. References to it are removed first, since the final erase
// destroys c; callers must not touch it afterwards.
void RelayServer::Forget(Connection& c) {
  ClearQueue(c);
  // busy has to agree with membership in busy_, because erasing the end iterator of a failed
  // search is undefined.
  if (c.busy) busy_.erase(std::find(busy_.begin(), busy_.end(), &c));
  c.peer->data = nullptr;
  logLimiter_.Forget(c.id);
  connections_.erase(c.id);
}

void RelayServer::ClearQueue(Connection& c) {
  for (ENetPacket* p : c.queue) enet_packet_destroy(p);
  c.queue.clear();
  c.queuedBytes = 0;
}

// Begins an orderly close: unread input is dropped, and ENet disconnects once the outgoing
// messages are through. The room logic is not told here, so a caller for whom that matters does
// it.
void RelayServer::StartClosing(Connection& c, DisconnectCause cause) {
  if (!c.open) return;
  c.open = false;
  --openCount_;
  c.closingSince = Now();
  // StartClosing leaves busy as it is; with the queue empty and open false, WorkQueue returns at
  // once for this connection.
  ClearQueue(c);
  enet_peer_disconnect_later(c.peer, DisconnectWord(cause));
}

void RelayServer::Disconnect(Connection& c, DisconnectCause cause, const std::string& reason) {
  if (!c.open) return;
  ++stats_.disconnectedByRelay;
  NoteAlways("Disconnecting " + Describe(c) + ": " + reason);  // once per connection
  // The message must be queued before the close starts, or the client would miss the reason.
  Send(c, Disconnected{cause, reason});
  StartClosing(c, cause);
  roomsChanged_ = true;
  // Called with open already false, so what the room logic sends about the departure skips this
  // connection. It must not run inside another room logic call, which is why disconnectAfterCall
  // exists.
  rooms_.OnDisconnected(c.id);
}

void RelayServer::Strike(Connection& c, const std::string& what) {
  ++stats_.badMessagesDropped;
  Note(c, "Dropped " + what + " from " + Describe(c));
  // Counts over the connection's whole life and does not fade: with a limit of 5, the fifth bad
  // message disconnects.
  if (++c.badMessages >= options_.limits.maxBadMessages)
    Disconnect(c, DisconnectCause::Kicked, "Too many malformed messages");
}

void RelayServer::CheckTimers() {
  const double now = Now();
  if (now < nextTimerCheck_) return;
  nextTimerCheck_ = now + kTimerPeriod;
  const double handshake = options_.limits.handshakeTimeoutMs / 1000.0;
  // Collected first and handled afterwards, because Forget erases from the map being walked.
  std::vector<Connection*> late, stuck;
  for (auto& [id, c] : connections_) {
    if (c->open && !c->greeted && now - c->openedAt > handshake) late.push_back(c.get());
    if (!c->open && now - c->closingSince > kClosingGrace) stuck.push_back(c.get());
  }
  for (Connection* c : late) Disconnect(*c, DisconnectCause::Refused, "No handshake in time");
  for (Connection* c : stuck) {
    // A reset sends nothing and raises no event, so Forget has to be called here and not from
    // OnPeerDisconnected.
    enet_peer_reset(c->peer);
    Forget(*c);
  }
  addressJoins_->Prune(now);
  connectGuard_.ExpirePending(now);
  CheckBacklogs(now);
  logLimiter_.Prune(now);
  NoteCounters();
  if (directory_ && now >= nextPublish_) Publish();
}

void RelayServer::CheckBacklogs(double now) {
  const RelayLimits& l = options_.limits;
  std::vector<Connection*> slow;
  std::vector<std::string> why;
  for (auto& [id, c] : connections_) {
    if (!c->open) continue;
    const OutgoingBacklog::Now b = c->backlog.Check(*c->peer, now);
    // Either limit alone is enough: a large backlog that is recent, or a small one that has been
    // waiting too long.
    if (b.bytes <= l.maxOutgoingBytes && b.oldestAgeSeconds <= l.maxOutgoingAgeSeconds) continue;
    slow.push_back(c.get());
    why.push_back(std::to_string(b.bytes) + " bytes waiting for it, the oldest for " +
                  std::to_string(static_cast<int>(b.oldestAgeSeconds * 1000)) + " ms");
  }
  for (size_t i = 0; i < slow.size(); ++i) {
    Connection& c = *slow[i];
    // Its backlog would hold a goodbye back, so ENet's disconnect goes out at once, carrying the
    // cause, and the slot and everything queued for it are let go.
    ++stats_.disconnectedByRelay;
    ++stats_.tooSlowDisconnected;
    NoteAlways("Disconnecting " + Describe(c) + ": it takes in too slowly (" + why[i] + ")");
    c.open = false;
    --openCount_;
    roomsChanged_ = true;
    rooms_.OnDisconnected(c.id);
    // ENet raises no local disconnect event for this call, so the Forget below is the one that
    // frees the connection.
    enet_peer_disconnect_now(c.peer, DisconnectWord(DisconnectCause::TooSlow));
    Forget(c);
  }
}

void RelayServer::NoteCounters() {
  const RelayStats now = stats();
  // Logs a counter's growth since its last report and moves the mark in noted_. Going from 40 to
  // 52 gives "12 more (52 in all)"; an unchanged counter gives no line.
  auto report = [&](uint64_t key, uint64_t RelayStats::*counter, const std::string& what) {
    const uint64_t added = now.*counter - noted_.*counter;
    if (added == 0) return;
    Note(key, what + ": " + std::to_string(added) + " more (" + std::to_string(now.*counter) + " in all)");
    noted_.*counter = now.*counter;
  };
  report(kDatagramLines, &RelayStats::unreadableDatagrams, "Dropped datagrams too large to read (over 4096 bytes)");
  if (now.connectsRefused != noted_.connectsRefused) {
    char ip[64] = "?";
    ENetAddress last{};
    last.host = connectGuard_.lastRefusedAddress();
    enet_address_get_host_ip(&last, ip, sizeof ip);
    report(kConnectLines, &RelayStats::connectsRefused,
           std::string("Refused connects from an address with too many connections or unanswered connects (last from ") +
               ip + ")");
  }
  report(kConnectLines, &RelayStats::connectsExpired, "Freed the slots of connects never acknowledged");
}

// ---- incoming ----

void RelayServer::OnPacket(Connection& c, uint8_t channel, ENetPacket* packet) {
  ++stats_.messagesReceived;
  const size_t size = packet->dataLength;
  // From here on each path either destroys the packet, hands it to OnStatePacket or puts it in the
  // queue, which then owns it.
  if (size > options_.limits.maxMessageBytes) {
    enet_packet_destroy(packet);
    return Strike(c, "an oversized message (" + std::to_string(size) + " bytes, at most " +
                         std::to_string(options_.limits.maxMessageBytes) + ")");
  }
  // State skips the queue, so it is not held up behind reliable messages that wait for tokens.
  if (channel == kStateChannel) return OnStatePacket(c, packet);
  // The queue absorbs bursts above the message rate; a client that overruns it by count or by
  // bytes is disconnected, since dropping one reliable message would leave a hole in the sequence.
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
  // Taken after the checks above, so malformed state costs a strike but no token. Excess state is
  // dropped without a strike.
  if (!c.states.Take(Now())) {
    ++stats_.statesDropped;
    if (!c.statesDroppedNoted) Note(c, Describe(c) + " sends state faster than the relay passes it on; dropping some");
    c.statesDroppedNoted = true;
    return;
  }
  ToRooms(c, decoded_);
}

// The way messages reach the room logic. speaking_ makes log lines written during the call count
// against this connection.
void RelayServer::ToRooms(Connection& c, const ClientMessage& msg) {
  if (IsRoomOperation(msg) || std::holds_alternative<LeaveRoom>(msg) || std::holds_alternative<SetRoomFlags>(msg))
    roomsChanged_ = true;
  // Cleared so that a reason left from earlier cannot end this connection now; the room logic may
  // set a new one during the call, through NoteDelivered or Refused.
  c.disconnectAfterCall.reset();
  speaking_ = &c;
  rooms_.OnMessage(c.id, msg);
  speaking_ = nullptr;
  // Waits for the call to return, because Disconnect calls the room logic again and would
  // otherwise change rooms in the middle of an operation.
  if (c.disconnectAfterCall) Disconnect(c, DisconnectCause::Kicked, *c.disconnectAfterCall);
}

void RelayServer::WorkQueues() {
  if (busy_.empty()) return;
  // Nothing is forgotten while queues are worked (only events and timers do that), so the
  // pointers stay valid; a connection that still has messages goes round again next poll.
  round_.clear();
  // Swapping gives this round its own list, so connections can be put back into busy_ during the
  // loop, and both vectors keep their memory.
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

// Looks at the limits without using them up; WorkQueue takes the join token once it goes ahead.
// Joins by name also depend on the failed joins of the client's address.
bool RelayServer::MayJoinNow(Connection& c, const ClientMessage& m, double now) {
  if (!IsRoomOperation(m)) return true;
  if (!c.joins.Ready(now)) return false;
  return !std::holds_alternative<JoinRoom>(m) || addressJoins_->Ready(c.host, now);
}

// Handles queued messages in order. With limited false, as for a client that has just left, the
// rates and the count per poll do not apply.
void RelayServer::WorkQueue(Connection& c, bool limited) {
  const double now = Now();
  for (size_t handled = 0; !limited || handled < options_.limits.maxMessagesPerPoll; ++handled) {
    // open is tested on each turn, since the message before may have led to a disconnect. now is
    // fixed for the whole call, so no tokens build up while it runs.
    if (!c.open || c.queue.empty() || (limited && !c.messages.Ready(now))) return;
    ENetPacket* packet = c.queue.front();
    CodecResult r = Codec::Decode({packet->data, packet->dataLength}, decoded_);
    if (r && std::holds_alternative<StateUpdate>(decoded_)) r = CodecResult{"a state message on the reliable channel"};
    // The message stays at the front and is decoded again next time. Those behind it wait as well,
    // which keeps the client's order.
    if (r && limited && !MayJoinNow(c, decoded_, now)) return;  // slowed down
    // Removed before it is handled: a disconnect during handling clears the queue, and a packet
    // still listed there would be destroyed twice.
    c.queue.pop_front();
    c.queuedBytes -= packet->dataLength;
    enet_packet_destroy(packet);
    // Also spent on a malformed message, so bad input is held to the same rate.
    c.messages.Take(now);
    if (!r) {
      Strike(c, std::string("a malformed message: ") + r.error);
      continue;
    }
    if (IsRoomOperation(decoded_)) {
      c.joins.Take(now);
      HandleRoomOperation(c, decoded_);
    } else {
      ToRooms(c, decoded_);
    }
  }
}

// ---- outgoing ----

void RelayServer::Send(Connection& c, const ServerMessage& msg) {
  if (CodecResult r = Codec::Encode(msg, encoded_); !r) {
    Note(kRelayLines, std::string("Could not encode ") + MessageName(msg) + ": " + r.error);
    return;
  }
  ENetPacket* packet = enet_packet_create(encoded_.data(), encoded_.size(), ENET_PACKET_FLAG_RELIABLE);
  if (enet_peer_send(c.peer, kReliableChannel, packet) != 0) {
    // When ENet does not take the packet it still belongs to the caller.
    enet_packet_destroy(packet);
    return;
  }
  c.backlog.Queued(encoded_.size());
  ++stats_.messagesSent;
}

void RelayServer::Deliver(std::span<const ConnectionId> to, const ServerMessage& msg) {
  if (CodecResult r = Codec::Encode(msg, encoded_); !r) {
    Note(kRelayLines, std::string("Could not encode ") + MessageName(msg) + ": " + r.error);
    return;
  }
  // Reliable messages and state use separate channels, so a lost reliable packet does not delay
  // state.
  const bool reliable = DeliveryOf(msg) == Delivery::Reliable;
  if (!reliable && encoded_.size() > kMaxStateDatagramBytes) {
    Note(kRelayLines, "Dropped a relayed state message of " + std::to_string(encoded_.size()) + " bytes (larger than one datagram)");
    return;
  }
  // One packet for every recipient: ENet counts its references and frees it when all are sent.
  ENetPacket* packet = enet_packet_create(encoded_.data(), encoded_.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  for (ConnectionId id : to) {
    Connection* c = Find(id);
    if (!c || !c->open) continue;
    // Must not send anything itself: encoded_ is shared by the sends, and its size is still read
    // below.
    NoteDelivered(*c, msg);
    if (enet_peer_send(c->peer, reliable ? kReliableChannel : kStateChannel, packet) == 0) {
      c->backlog.Queued(encoded_.size());
      ++stats_.messagesSent;
    }
  }
  // No recipient took it, because all were closed or failed, so ENet will not free it.
  if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

// Learns from the room logic's own answers: Connected ends the handshake timeout and permits
// redirects, Disconnected gives the cause for Close, and a join of an unknown room counts against
// the connection and its address.
void RelayServer::NoteDelivered(Connection& c, const ServerMessage& msg) {
  if (std::holds_alternative<Connected>(msg)) {
    c.greeted = true;
  } else if (const auto* d = std::get_if<Disconnected>(&msg)) {
    c.closeCause = d->cause;
  } else if (const auto* f = std::get_if<OperationFailed>(&msg)) {
    if (f->operation != RoomOperation::Join || f->code != error_code::kNoSuchRoom) return;
    const double now = Now();
    addressJoins_->Failed(c.host, now);
    // The bucket refills with time, so occasional wrong names are forgiven and a fast run of them
    // empties it.
    if (!c.failedJoins.Take(now)) c.disconnectAfterCall = "Too many joins of rooms that do not exist";
  }
}

void RelayServer::Refused(ConnectionId id) {
  Connection* c = Find(id);
  if (!c || !c->open) return;
  ++stats_.refusedOperations;
  // Only marked here, since the room logic may be in the middle of a call.
  if (!c->refusals.Take(Now())) c->disconnectAfterCall = "Too many refused operations";
}

void RelayServer::Close(ConnectionId id) {
  Connection* c = Find(id);
  if (!c || !c->open) return;
  ++stats_.disconnectedByRelay;
  // Uses the cause from the goodbye delivered before, or Refused if there was none. The room logic
  // is not called back, as the close came from it.
  StartClosing(*c, c->closeCause);
}

// ---- the region ----

void RelayServer::HandleRoomOperation(Connection& c, const ClientMessage& m) {
  if (const auto* t = std::get_if<RedeemTicket>(&m)) return Redeem(c, *t);
  // Alone, before the handshake, or already in a room: the room logic answers as ever.
  if (!directory_ || !c.greeted || rooms_.RoomOf(c.id)) return ToRooms(c, m);
  if (const auto* create = std::get_if<CreateRoom>(&m)) {
    // A name the region already has fails here and now; a new one goes where there is room.
    // The name is claimed for the endpoint chosen, at once, so that the next choice (here or at
    // another endpoint) counts it there, and a second create of it fails.
    if (!rooms_.FindRoom(create->name) && !directory_->Locate(create->name))
      if (std::optional<DirectoryEndpoint> to = PlaceNewRoom()) {
        // Claimed under the other endpoint's id, so its own claim on redeeming the ticket
        // succeeds. If this claim fails, CreateHere makes another and reports the outcome.
        const std::optional<bool> claimed = directory_->Claim(create->name, to->id);
        if (claimed && *claimed) return SendRedirect(c, {RoomOperation::Create, create->name, create->options, to->id});
      }
    // Also reached for a name that is taken: the claim inside then fails if another endpoint holds
    // it, or the room logic refuses it if the room is here.
    return CreateHere(c, *create);
  }
  if (const auto* join = std::get_if<JoinRoom>(&m)) {
    // A room on this relay is joined without asking the directory, so joins here go on working
    // while Redis is away. If the directory names this relay but the room is gone, the room logic
    // answers.
    if (!rooms_.FindRoom(join->name))
      if (std::optional<DirectoryEndpoint> at = directory_->Locate(join->name); at && at->id != selfId_)
        return SendRedirect(c, {RoomOperation::Join, join->name, {}, at->id});
    return ToRooms(c, m);
  }
  if (std::optional<DirectoryEndpoint> at = PickRandomRoomElsewhere())
    return SendRedirect(c, {RoomOperation::JoinRandom, "", {}, at->id});
  ToRooms(c, m);
}

void RelayServer::CreateHere(Connection& c, const CreateRoom& m) {
  if (!directory_) return ToRooms(c, m);
  // Empty means the directory could not answer, false that another endpoint has the name. Creating
  // without an answer could put one name on two endpoints.
  const std::optional<bool> claimed = directory_->Claim(m.name, selfId_);
  if (!claimed)
    return SendFailure(c, RoomOperation::Create, error_code::kServiceFull,
                       "The region's room directory cannot be reached; no new rooms can be made for now");
  if (!*claimed)
    return SendFailure(c, RoomOperation::Create, error_code::kRoomNameTaken, "A room named " + m.name + " already exists");
  ToRooms(c, m);
  // The room logic can still refuse the room; without this the name would stay blocked until its
  // key expired.
  if (!rooms_.FindRoom(m.name)) directory_->Release(m.name, selfId_);
}

void RelayServer::Redeem(Connection& c, const RedeemTicket& m) {
  std::string why = "this relay takes no tickets";
  std::optional<RoomTicket> t;
  // Checked against selfId_, so the ticket has to be presented to the endpoint it names, and after
  // the handshake.
  if (directory_ && c.greeted) t = options_.tickets->Check(m.ticket, selfId_, TicketSigner::WallMs(), &why);
  if (!t) {
    ++stats_.ticketsRefused;
    Note(c, "Refused a ticket from " + Describe(c) + ": " + why);
    // The operation it stood for is unknown; the client's link reports the failure as its own.
    SendFailure(c, RoomOperation::Join, error_code::kInvalidRequest, "The relay refused the redirect: " + why);
    return Refused(c.id);
  }
  ++stats_.ticketsTaken;
  // Goes straight to CreateHere or the room logic, not back through HandleRoomOperation, so a
  // redeemed ticket cannot cause another redirect.
  switch (t->operation) {
    case RoomOperation::Create: return CreateHere(c, CreateRoom{t->room, t->options});
    case RoomOperation::Join: return ToRooms(c, JoinRoom{t->room});
    case RoomOperation::JoinRandom: return ToRooms(c, JoinRandomRoom{});
  }
}

void RelayServer::SendRedirect(Connection& c, RoomTicket ticket) {
  // ticketSeconds of 10 adds 10000 ms. The time comes from the same WallMs that Redeem uses, since
  // another endpoint does the check.
  ticket.expiresAtMs = TicketSigner::WallMs() + static_cast<uint64_t>(options_.ticketSeconds * 1000);
  ++stats_.redirects;
  Note(c, "Sent the " + std::string(OperationName(ticket.operation)) + (ticket.room.empty() ? "" : " of room " + ticket.room) +
              " of " + Describe(c) + " to " + ticket.endpoint);
  // The connection is left open here; following the redirect and closing the old link are the
  // client's part.
  Send(c, Redirect{ticket.operation, ticket.endpoint, options_.tickets->Sign(ticket)});
}

void RelayServer::SendFailure(Connection& c, RoomOperation op, int32_t code, const std::string& message) {
  Note(c, Describe(c) + ": " + message);
  // Goes through Send, so a failure reported here does not use up the client's allowance of failed
  // joins.
  Send(c, OperationFailed{op, code, message});
}

std::optional<DirectoryEndpoint> RelayServer::PlaceNewRoom() {
  // The directory's counts include the rooms claimed since each endpoint last published, this
  // one's too, so that endpoints choosing at the same time see each other's choices.
  std::optional<DirectoryEndpoint> best;
  // The larger of the live count and the directory's count is used: the first includes rooms not
  // yet published, the second rooms claimed for this endpoint but not yet made. With 5 here and
  // others at 3 and 4, the one with 3 is chosen; at 5 and 6 the room stays here.
  size_t here = rooms_.roomCount();
  for (const DirectoryEndpoint& e : directory_->Endpoints()) {
    if (e.id == selfId_)
      here = std::max(here, e.rooms);
    else if (!best || e.rooms < best->rooms)
      best = e;
  }
  // Ties stay here: no redirect for nothing.
  if (best && best->rooms < here) return best;
  return std::nullopt;
}

std::optional<DirectoryEndpoint> RelayServer::PickRandomRoomElsewhere() {
  size_t here = 0;
  // Counted live, as the directory's figure for this relay may be a little old.
  rooms_.ForEachRoom([&](const Room& r) { here += r.joinableAtRandom() ? 1 : 0; });
  std::vector<DirectoryEndpoint> others;
  size_t total = here;
  for (DirectoryEndpoint& e : directory_->Endpoints())
    if (e.id != selfId_ && e.joinable > 0) {
      total += e.joinable;
      others.push_back(std::move(e));
    }
  // Nothing to choose from elsewhere, so the room logic here joins a local room or reports the
  // failure.
  if (others.empty()) return std::nullopt;
  // Every joinable room of the region is as likely, wherever it is.
  size_t pick = static_cast<size_t>(random_.Range(0, static_cast<int>(total)));
  // The first numbers stand for the rooms here. With 2 here, 3 on A and 1 on B, a pick of 1 stays,
  // 4 becomes 2 and falls in A, and 5 becomes 3, passes A and reaches B as 0.
  if (pick < here) return std::nullopt;
  pick -= here;
  for (const DirectoryEndpoint& e : others) {
    if (pick < e.joinable) return e;
    pick -= e.joinable;
  }
  return std::nullopt;
}

void RelayServer::Publish() {
  // Set before the attempt, so an unreachable directory is tried again after a period and not at
  // every poll. Poll subtracts the same period to find when the last publish was.
  nextPublish_ = Now() + kDirectoryPublishSeconds;
  roomsChanged_ = false;
  DirectoryEndpoint self{selfId_, rooms_.roomCount(), openCount_, 0};
  std::vector<std::string> names;
  rooms_.ForEachRoom([&](const Room& r) {
    names.push_back(r.name());
    self.joinable += r.joinableAtRandom() ? 1 : 0;
  });
  const bool reached = directory_->Publish(self, names);
  if (reached != directoryReachable_)
    NoteAlways(reached ? "The region's room directory is reachable again"
                       : "The region's room directory cannot be reached: serving the rooms here, refusing new ones");
  directoryReachable_ = reached;
  // published_ is kept on failure, so rooms that close during an outage are still released by the
  // first publish that gets through.
  if (!reached) return;
  // Names published before and gone now are rooms that closed (both lists are in name order).
  std::vector<std::string> closed;
  std::set_difference(published_.begin(), published_.end(), names.begin(), names.end(), std::back_inserter(closed));
  // If "a,b,c" was published and "a,c" is left, "b" is released. Release deletes the key only
  // while it names this endpoint, so a name taken over elsewhere is kept.
  for (const std::string& name : closed) directory_->Release(name, selfId_);
  published_ = std::move(names);
}

}  // namespace hb::net
