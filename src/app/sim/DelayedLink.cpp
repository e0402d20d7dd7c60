#include "app/sim/DelayedLink.h"

namespace hb::sim {

DelayedLink::DelayedLink(std::unique_ptr<net::ClientLink> inner, double delaySeconds)
    : inner_(std::move(inner)),
      delay_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds))) {}

DelayedLink::~DelayedLink() { Close(); }

void DelayedLink::Send(std::span<const uint8_t> message, net::Delivery delivery) {
  outgoing_.push_back({Clock::now() + delay_, net::ByteBuffer(message.begin(), message.end()), delivery});
}

void DelayedLink::SendDue(Clock::time_point now) {
  bool sent = false;
  while (!outgoing_.empty() && outgoing_.front().due <= now) {
    inner_->Send(outgoing_.front().bytes, outgoing_.front().delivery);
    outgoing_.pop_front();
    sent = true;
  }
  if (sent) inner_->Flush();
}

void DelayedLink::Flush() { SendDue(Clock::now()); }

bool DelayedLink::Poll(net::LinkEvent& out) {
  const Clock::time_point now = Clock::now();
  // Polled every frame: messages that came due since the last flush go out here too.
  SendDue(now);
  while (inner_->Poll(scratch_)) incoming_.push_back({now + delay_, scratch_});
  if (incoming_.empty() || incoming_.front().due > now) return false;
  out = std::move(incoming_.front().event);
  incoming_.pop_front();
  return true;
}

void DelayedLink::Close() {
  if (closed_) return;
  closed_ = true;
  SendDue(Clock::time_point::max());  // what was sent still goes, as on any link
  inner_->Close();
}

}  // namespace hb::sim
