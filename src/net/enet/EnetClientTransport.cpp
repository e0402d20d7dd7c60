/*
 * Carries one client's link to a relay over ENet, driven entirely by the caller's Poll. The
 * constructor starts the connect, messages sent meanwhile are queued, and the connect event
 * flushes the queue and reports Opened. A failure or disconnect ends in Finish, which frees the
 * host and reports Closed; Close ends the link from this side. Once the state is Closed, Send and
 * Poll do nothing. The functions at the end wrap the transport in a link that can open another one
 * to a different endpoint.
 */
#include "net/enet/EnetClientTransport.h"

#include <enet/enet.h>

#include "net/enet/EnetWire.h"
#include "net/enet/RedirectingLink.h"

namespace hb::net {

using namespace enet_wire;

namespace {
// How long Close() waits for the relay to acknowledge the goodbye (one round trip on a LAN).
constexpr uint32_t kGoodbyeWaitMs = 250;
}  // namespace

EnetClientTransport::EnetClientTransport(const Endpoint& relay, EnetLinkOptions options)
    : relay_(relay), options_(std::move(options)), epoch_(std::chrono::steady_clock::now()) {
  if (!EnsureEnetInitialised()) {
    Note("ENet could not be initialised");
    // A constructor that returns early leaves no host, which the first Poll turns into a Closed
    // event with ConnectFailed. Callers therefore handle every failure in one place.
    return;
  }
  if (relay.port == 0) {
    Note("No relay address to connect to");
    return;
  }
  ENetAddress address{};
  // A numeric address is tried first, so a name lookup, which can block, happens only for real
  // host names.
  if (enet_address_set_host_ip(&address, relay.host.c_str()) != 0 && enet_address_set_host(&address, relay.host.c_str()) != 0) {
    Note("Cannot resolve relay host \"" + relay.host + "\"");
    return;
  }
  address.port = relay.port;
  host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (!host_) {
    Note("Cannot open a UDP socket for the relay link");
    return;
  }
  peer_ = enet_host_connect(host_, &address, kChannelCount, 0);
  if (!peer_) {
    Note("Cannot start connecting to " + relay.ToString());
    enet_host_destroy(host_);
    host_ = nullptr;
    return;
  }
  // With equal minimum and maximum, ENet gives up after exactly this span without an
  // acknowledgement, whatever the retry count. Poll switches to the longer-term timeout once
  // connected.
  enet_peer_timeout(peer_, ENET_PEER_TIMEOUT_LIMIT, options_.connectTimeoutMs, options_.connectTimeoutMs);
  // Sends the connect request now instead of at the first Poll.
  enet_host_flush(host_);
}

EnetClientTransport::~EnetClientTransport() {
  Close();
}

void EnetClientTransport::Note(const std::string& line) const {
  if (options_.log) options_.log(line);
}

uint32_t EnetClientTransport::NowMs() const {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - epoch_).count());
}

uint32_t EnetClientTransport::RoundTripMs() const { return state_ == State::Open ? peer_->roundTripTime : 0; }

void EnetClientTransport::Send(std::span<const uint8_t> message, Delivery delivery) {
  if (state_ == State::Closed) return;
  // Checked before queueing, so an oversized state message is dropped while connecting too.
  // Reliable messages have no such limit here.
  if (delivery == Delivery::Unreliable && message.size() > kMaxClientStateBytes) {
    ++droppedOversized_;
    Note("Dropped a state message of " + std::to_string(message.size()) + " bytes (larger than one datagram)");
    return;
  }
  if (state_ == State::Connecting) {
    pending_.push_back({ByteBuffer(message.begin(), message.end()), delivery});
    return;
  }
  SendNow(message, delivery);
}

void EnetClientTransport::SendNow(std::span<const uint8_t> message, Delivery delivery) {
  const bool reliable = delivery == Delivery::Reliable;
  ENetPacket* packet = enet_packet_create(message.data(), message.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  // ENet takes ownership of the packet only when the send succeeds; after a failure it must be
  // destroyed here or it leaks.
  if (enet_peer_send(peer_, reliable ? kReliableChannel : kStateChannel, packet) != 0) enet_packet_destroy(packet);
}

void EnetClientTransport::Flush() {
  if (host_ && state_ == State::Open) enet_host_flush(host_);
}

// Hands out at most one event per call and never waits, so callers repeat it until it returns
// false. An ENet service error is only logged and leaves the link as it is.
bool EnetClientTransport::Poll(LinkEvent& out) {
  if (state_ == State::Closed) return false;
  if (!host_) return Finish(out, DisconnectCause::ConnectFailed);
  ENetEvent ev;
  const int r = enet_host_service(host_, &ev, 0);
  if (r < 0) Note("ENet reported an error on the relay link");
  if (r <= 0) return false;
  switch (ev.type) {
    case ENET_EVENT_TYPE_CONNECT:
      state_ = State::Open;
      enet_peer_timeout(peer_, ENET_PEER_TIMEOUT_LIMIT, options_.timeoutMs, options_.timeoutMs);
      // The queue goes out in its original order before Opened is reported, so messages sent in
      // response to Opened follow the earlier ones.
      for (const Pending& p : pending_) SendNow(p.bytes, p.delivery);
      pending_.clear();
      out.kind = LinkEvent::Kind::Opened;
      out.bytes.clear();
      return true;
    case ENET_EVENT_TYPE_RECEIVE:
      out.kind = LinkEvent::Kind::Message;
      // The bytes are copied because the packet is freed on the next line.
      out.bytes.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
      enet_packet_destroy(ev.packet);
      return true;
    case ENET_EVENT_TYPE_DISCONNECT: {
      // The relay names its cause in the disconnect; without one the relay went silent.
      DisconnectCause cause = state_ == State::Connecting ? DisconnectCause::ConnectFailed : DisconnectCause::Timeout;
      peer_ = nullptr;
      // A cause named by the relay wins over the guess made from the link's state.
      return Finish(out, CauseOfWord(ev.data).value_or(cause));
    }
    case ENET_EVENT_TYPE_NONE: break;
  }
  return false;
}

// Sets Closed before returning, so the Closed event is delivered once and later polls return
// false.
bool EnetClientTransport::Finish(LinkEvent& out, DisconnectCause cause) {
  state_ = State::Closed;
  pending_.clear();
  if (host_) enet_host_destroy(host_);
  host_ = nullptr;
  peer_ = nullptr;
  out.kind = LinkEvent::Kind::Closed;
  out.bytes.clear();
  out.cause = cause;
  return true;
}

void EnetClientTransport::SayGoodbye() {
  // Disconnects only after the packets already queued have gone out, so the last reliable messages
  // are not lost.
  enet_peer_disconnect_later(peer_, DisconnectWord(DisconnectCause::ClientRequest));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGoodbyeWaitMs);
  ENetEvent ev;
  while (std::chrono::steady_clock::now() < deadline) {
    const int r = enet_host_service(host_, &ev, 5);
    if (r < 0) break;
    if (r == 0) continue;
    // Messages that arrive during the goodbye are discarded, but their packets still have to be
    // freed.
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    if (ev.type == ENET_EVENT_TYPE_DISCONNECT) return;
  }
  // No answer in time: tell the relay once more without waiting; it times out otherwise.
  enet_peer_disconnect_now(peer_, DisconnectWord(DisconnectCause::ClientRequest));
}

// Ends the link without a Closed event, since Poll returns false from here on. It can block for
// the goodbye wait when the link is open. Calling it again is harmless, which the destructor
// relies on.
void EnetClientTransport::Close() {
  if (state_ == State::Closed) return;
  if (state_ == State::Open)
    SayGoodbye();
  else if (peer_)
    enet_peer_disconnect_now(peer_, DisconnectWord(DisconnectCause::ClientRequest));
  state_ = State::Closed;
  pending_.clear();
  if (host_) enet_host_destroy(host_);
  host_ = nullptr;
  peer_ = nullptr;
}

std::unique_ptr<ClientLink> OpenRelayLink(const Endpoint& relay, const EnetLinkOptions& options) {
  // The factory keeps its own copy of the options, because it may run long after the caller's
  // reference is gone.
  return std::make_unique<RedirectingLink>(
      std::make_unique<EnetClientTransport>(relay, options),
      [options](const Endpoint& to) { return std::make_unique<EnetClientTransport>(to, options); }, options.log);
}

LinkConnector EnetConnector(Endpoint relay, EnetLinkOptions options) {
  // The string argument is ignored: each link starts at the same relay.
  return [relay, options](const std::string&) -> std::unique_ptr<ClientLink> { return OpenRelayLink(relay, options); };
}

}  // namespace hb::net
