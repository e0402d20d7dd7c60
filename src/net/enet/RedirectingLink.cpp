/*
 * Moves a client from one relay to another behind a single link, swapping the inner link when a
 * Redirect arrives. Send remembers the hello, nickname and properties as they pass, and Introduce
 * replays them on the new link. Until the new endpoint's Connected arrives, the client's own
 * messages are held back, and Poll swallows the Opened and Connected of the move. The first
 * failure or room join after that settles the redirected operation.
 */
#include "net/enet/RedirectingLink.h"

#include <type_traits>
#include <variant>

#include "net/protocol/Codec.h"
#include "net/protocol/Properties.h"

namespace hb::net {

namespace {
template <typename T, typename Variant>
struct IndexIn;
template <typename T, typename... Ts>
struct IndexIn<T, std::variant<Ts...>> {
  // The fold stops at the first match: for B in variant<A, B, C> it steps once, past A, and gives
  // 1.
  static constexpr int value = [] {
    int i = 0;
    (void)((std::is_same_v<T, Ts> ? false : (++i, true)) && ...);
    return i;
  }();
};
template <typename T>
constexpr int KindOf() {
  return IndexIn<T, ServerMessage>::value;
}
}  // namespace

RedirectingLink::RedirectingLink(std::unique_ptr<ClientLink> first, Opener open, std::function<void(const std::string&)> log)
    : link_(std::move(first)), open_(std::move(open)), log_(std::move(log)) {}

void RedirectingLink::Note(const std::string& line) const {
  if (log_) log_(line);
}

void RedirectingLink::Send(std::span<const uint8_t> message, Delivery delivery) {
  // Done even while following, so that a further redirect introduces the client with its latest
  // nickname and properties.
  if (delivery == Delivery::Reliable) Remember(message);
  if (following_) {
    waiting_.push_back({ByteBuffer(message.begin(), message.end()), delivery});
    return;
  }
  link_->Send(message, delivery);
}

void RedirectingLink::Remember(std::span<const uint8_t> message) {
  ClientMessage m;
  if (!Codec::Decode(message, m)) return;
  if (std::holds_alternative<Hello>(m)) {
    hello_.assign(message.begin(), message.end());
  } else if (const auto* n = std::get_if<SetNickname>(&m)) {
    nickname_ = n->nickname;
  } else if (const auto* p = std::get_if<SetPlayerProperties>(&m)) {
    MergeProperties(properties_, p->properties);
  }
}

void RedirectingLink::Flush() {
  if (!following_) link_->Flush();
}

bool RedirectingLink::Poll(LinkEvent& out) {
  while (link_->Poll(out)) {
    // The first link's own Opened finds `following_` false and goes on to the client.
    if (out.kind == LinkEvent::Kind::Opened && following_) {
      Introduce();
      continue;
    }
    if (out.kind != LinkEvent::Kind::Message) return true;
    const int kind = Codec::ServerKind(out.bytes);
    if (kind == KindOf<Redirect>()) {
      // False means that `out` now holds an event for the client, either a failed operation or the
      // new link's Closed.
      if (Follow(out.bytes, out)) continue;
      return true;
    }
    if (awaitingConnected_ && kind == KindOf<Connected>()) {
      // The new endpoint's greeting: the client was greeted once already. What it sent while
      // the link moved goes out now, after the ticket.
      awaitingConnected_ = false;
      following_ = false;
      for (const Waiting& w : waiting_) link_->Send(w.bytes, w.delivery);
      waiting_.clear();
      link_->Flush();
      continue;
    }
    if (redirectedOperation_ && (kind == KindOf<OperationFailed>() || kind == KindOf<JoinedRoom>())) Reattribute(out);
    return true;
  }
  return false;
}

bool RedirectingLink::Follow(const ByteBuffer& bytes, LinkEvent& out) {
  ServerMessage m;
  if (!Codec::Decode(bytes, m)) return true;  // undecodable: dropped, as Network would
  const Redirect& r = std::get<Redirect>(m);
  const std::optional<Endpoint> to = Endpoint::Parse(r.address);
  // Without a remembered hello the client could not be introduced, so that counts as a failure as
  // well.
  std::unique_ptr<ClientLink> next = to && open_ && !hello_.empty() ? open_(*to) : nullptr;
  if (!next) {
    Note("Cannot follow the relay to \"" + r.address + "\"");
    // The old link stays in use here, and the client sees only that its operation failed.
    ByteBuffer failure;
    Codec::Encode(ServerMessage{OperationFailed{r.operation, error_code::kInvalidRequest,
                                                "The room is on another relay, which cannot be reached"}},
                  failure);
    out.kind = LinkEvent::Kind::Message;
    out.bytes = std::move(failure);
    return false;
  }
  ++redirects_;
  ticket_ = r.ticket;
  redirectedOperation_ = r.operation;
  following_ = true;
  awaitingConnected_ = true;
  // The new connection is on its way (its first poll sends the connect) while the old one says
  // goodbye.
  LinkEvent first;
  const bool got = next->Poll(first);
  link_->Close();
  link_ = std::move(next);
  // This event has already been taken from the new link, so the loop in Poll will not see it and
  // the introduction must happen here.
  if (got && first.kind == LinkEvent::Kind::Opened) Introduce();
  if (got && first.kind == LinkEvent::Kind::Closed) {
    out = std::move(first);
    return false;
  }
  return true;
}

// Sends directly on the link, since Send would queue these messages while following. The hello
// goes first and the ticket last, so the nickname and properties are sent before the ticket is
// redeemed.
void RedirectingLink::Introduce() {
  link_->Send(hello_, Delivery::Reliable);
  ByteBuffer bytes;
  if (nickname_ && Codec::Encode(ClientMessage{SetNickname{*nickname_}}, bytes)) link_->Send(bytes, Delivery::Reliable);
  if (!properties_.empty() && Codec::Encode(ClientMessage{SetPlayerProperties{0, properties_}}, bytes))
    link_->Send(bytes, Delivery::Reliable);
  if (Codec::Encode(ClientMessage{RedeemTicket{ticket_}}, bytes)) link_->Send(bytes, Delivery::Reliable);
  link_->Flush();
}

// A failure now answers the ticket, which the client knows nothing of, so it is relabelled with
// the operation the client asked for. A JoinedRoom passes unchanged and only clears the pending
// operation.
void RedirectingLink::Reattribute(LinkEvent& event) {
  const RoomOperation op = *redirectedOperation_;
  redirectedOperation_.reset();
  if (Codec::ServerKind(event.bytes) != KindOf<OperationFailed>()) return;
  ServerMessage m;
  if (!Codec::Decode(event.bytes, m)) return;
  std::get<OperationFailed>(m).operation = op;
  Codec::Encode(m, event.bytes);
}

void RedirectingLink::Close() { link_->Close(); }

// Measured from this object's own epoch and not the inner link's clock, so the time does not jump
// when the link is swapped.
uint32_t RedirectingLink::NowMs() const {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - epoch_).count());
}

}  // namespace hb::net
