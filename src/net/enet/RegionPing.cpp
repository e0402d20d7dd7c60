/*
 * Measures one round trip on a link that it owns and drops when done. Poll drains the link's
 * events into Handle, which sends on Opened and takes the time at the matching Pong; a null link_
 * is the sign of being finished.
 */
#include "net/enet/RegionPing.h"

#include "net/protocol/Codec.h"

namespace hb::net {

namespace {
constexpr uint32_t kStamp = 1;
}  // namespace

RegionPing::RegionPing(std::unique_ptr<ClientLink> link, uint32_t timeoutMs)
    : link_(std::move(link)), timeoutMs_(timeoutMs) {
  if (link_) startedMs_ = link_->NowMs();
}

RegionPing::~RegionPing() { Finish(); }

void RegionPing::Finish() {
  if (!link_) return;
  link_->Close();
  link_.reset();
}

void RegionPing::Poll() {
  LinkEvent ev;
  while (link_ && link_->Poll(ev)) Handle(ev);
  // Checked after the events, so an answer that has already arrived still counts. The time runs
  // from construction and includes connecting; unsigned subtraction keeps it right when the clock
  // wraps.
  if (link_ && link_->NowMs() - startedMs_ >= timeoutMs_) Finish();
}

void RegionPing::Handle(const LinkEvent& ev) {
  switch (ev.kind) {
    // The link has closed already, so it is dropped without another Close.
    case LinkEvent::Kind::Closed: link_.reset(); return;
    case LinkEvent::Kind::Opened: {
      // The ping rides with the hello, so its answer measures one round trip.
      ByteBuffer bytes;
      for (const ClientMessage& m : {ClientMessage{Hello{kProtocolVersion, "ping"}}, ClientMessage{Ping{kStamp}}}) {
        if (!Codec::Encode(m, bytes)) return Finish();
        link_->Send(bytes, Delivery::Reliable);
      }
      link_->Flush();
      sentMs_ = link_->NowMs();
      sent_ = true;
      return;
    }
    case LinkEvent::Kind::Message: {
      ServerMessage msg;
      if (!sent_ || !Codec::Decode(ev.bytes, msg)) return;
      if (const auto* pong = std::get_if<Pong>(&msg); pong && pong->stamp == kStamp) {
        roundTripMs_ = link_->NowMs() - sentMs_;
        Finish();
      } else if (std::holds_alternative<Disconnected>(msg)) {
        Finish();
      }
      return;
    }
  }
}

}  // namespace hb::net
