#pragma once
// What a connection has not yet taken in: the bytes the relay handed to ENet for it that are
// still queued or sent but unacknowledged, and how long the oldest of them has waited.
//
// ENet keeps a peer's backlog for as long as the peer keeps acknowledging something, however
// slowly, so a client that reads a trickle grows the relay's memory without bound. The relay
// counts what it hands over (Queued), and at each check walks the peer's queues for what is
// left; the samples of the running total taken at the checks date the oldest byte left to
// within one check interval.
#include <cstddef>
#include <cstdint>
#include <deque>

typedef struct _ENetPeer ENetPeer;

namespace hb::net {

class OutgoingBacklog {
 public:
  struct Now {
    size_t bytes = 0;
    double oldestAgeSeconds = 0;
  };

  /// `bytes` were handed to ENet for the peer.
  void Queued(size_t bytes) { total_ += bytes; }
  /// Measures the peer's backlog at `now`.
  Now Check(const ENetPeer& peer, double now);

 private:
  struct Sample {
    uint64_t total;  // bytes handed over up to the sample
    double at;
  };
  uint64_t total_ = 0;
  std::deque<Sample> samples_;
};

}  // namespace hb::net
