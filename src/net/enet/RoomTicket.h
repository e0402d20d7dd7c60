#pragma once
// The ticket of a redirect: which room operation one endpoint of the region hands to another,
// signed so that only endpoints holding the region's secret can make one, naming the endpoint
// that may take it, and valid for a few seconds.
//
// The client carries it without reading it. The secret is never logged; an endpoint without a
// shared secret makes one of its own at start, which only the endpoints of its own process know.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol/Messages.h"

namespace hb::net {

struct RoomTicket {
  RoomOperation operation = RoomOperation::Join;
  std::string room;        // Create and Join: the room's name
  RoomOptions options;     // Create
  std::string endpoint;    // the endpoint that takes it ("host:port" as the region knows it)
  uint64_t expiresAtMs = 0;  // milliseconds since the Unix epoch
};

class TicketSigner {
 public:
  /// At least 16 bytes of secret.
  explicit TicketSigner(std::string secret);
  /// A signer with 32 random bytes of its own.
  static TicketSigner WithRandomSecret();
  /// Reads the secret from a file (its bytes, a trailing newline dropped); null with `error`
  /// set when it cannot be read or is shorter than 16 bytes.
  static std::optional<TicketSigner> FromFile(const std::string& path, std::string* error);

  std::string Sign(const RoomTicket& ticket) const;
  /// The ticket when it is whole, signed with this secret, made for `self` and not expired at
  /// `nowMs`; otherwise null with `why` set.
  std::optional<RoomTicket> Check(const std::string& ticket, const std::string& self, uint64_t nowMs,
                                  std::string* why) const;

  /// Milliseconds since the Unix epoch (tickets travel between machines, so a wall clock).
  static uint64_t WallMs();

 private:
  std::string Mac(const std::string& body) const;
  std::string secret_;
};

}  // namespace hb::net
