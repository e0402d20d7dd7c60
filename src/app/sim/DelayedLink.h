#pragma once
// A link that holds every message a fixed time in each direction, on the real clock: lets a
// scenario against a relay on this machine see the round trip of a distant one.
#include <chrono>
#include <deque>
#include <memory>

#include "net/transport/ClientLink.h"

namespace hb::sim {

class DelayedLink final : public net::ClientLink {
 public:
  DelayedLink(std::unique_ptr<net::ClientLink> inner, double delaySeconds);
  ~DelayedLink() override;

  void Send(std::span<const uint8_t> message, net::Delivery delivery) override;
  void Flush() override;
  bool Poll(net::LinkEvent& out) override;
  void Close() override;
  uint32_t NowMs() const override { return inner_->NowMs(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Outgoing {
    Clock::time_point due;
    net::ByteBuffer bytes;
    net::Delivery delivery;
  };
  struct Incoming {
    Clock::time_point due;
    net::LinkEvent event;
  };
  /// Hands the outgoing messages that are due to the inner link.
  void SendDue(Clock::time_point now);

  std::unique_ptr<net::ClientLink> inner_;
  Clock::duration delay_;
  std::deque<Outgoing> outgoing_;
  std::deque<Incoming> incoming_;
  net::LinkEvent scratch_;
  bool closed_ = false;
};

}  // namespace hb::sim
