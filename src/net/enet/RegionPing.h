#pragma once
// One short measurement of a region's round trip, on a link of its own so that the connection
// in use is left alone: it says hello, sends one ping with it, and closes once the answer came,
// the link failed or the time ran out. Poll it every frame; it never blocks.
#include <cstdint>
#include <memory>
#include <optional>

#include "net/transport/ClientLink.h"

namespace hb::net {

class RegionPing {
 public:
  /// A null link is a region that cannot be reached: the ping is done with no answer.
  explicit RegionPing(std::unique_ptr<ClientLink> link, uint32_t timeoutMs = 3000);
  ~RegionPing();
  RegionPing(const RegionPing&) = delete;
  RegionPing& operator=(const RegionPing&) = delete;

  /// Handles what arrived; closes the link when the ping is done.
  void Poll();
  bool done() const { return !link_; }
  /// Milliseconds from sending the ping to its answer; empty until then, or when none came.
  std::optional<uint32_t> roundTripMs() const { return roundTripMs_; }

 private:
  void Handle(const LinkEvent& ev);
  void Finish();

  std::unique_ptr<ClientLink> link_;
  uint32_t startedMs_ = 0;
  uint32_t timeoutMs_;
  uint32_t sentMs_ = 0;
  bool sent_ = false;
  std::optional<uint32_t> roundTripMs_;
};

}  // namespace hb::net
