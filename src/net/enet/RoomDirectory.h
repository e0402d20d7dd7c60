#pragma once
// Where the rooms of a region are: the endpoints (relay hosts) of the region with their load,
// and which endpoint holds which room. It holds no game state: each endpoint publishes its
// rooms and load again and again, every entry expires unless published again, so the rooms of
// an endpoint that died vanish on their own. Room names are claimed through it, which keeps
// them unique across the region.
//
// One instance per endpoint thread (an instance is not thread-safe; the in-process directory's
// instances share their state safely). A directory that cannot be reached answers nullopt (or
// nothing); the endpoint then keeps serving its own rooms and refuses new ones.
#include <cstddef>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hb::net {

struct DirectoryEndpoint {
  std::string id;  // "host:port", the address clients are sent to
  size_t rooms = 0;
  size_t players = 0;
  /// Listed open rooms with a free seat (what a random join may pick).
  size_t joinable = 0;
};

class RoomDirectory {
 public:
  virtual ~RoomDirectory() = default;

  /// Publishes `self` with its load and the names of its rooms; false when unreachable.
  virtual bool Publish(const DirectoryEndpoint& self, const std::vector<std::string>& rooms) = 0;
  /// Claims `room` for `endpoint`: true when it is now the endpoint's, false when another
  /// endpoint holds it, nullopt when the directory cannot be reached.
  virtual std::optional<bool> Claim(const std::string& room, const std::string& endpoint) = 0;
  /// Gives up a claim of `endpoint` (a room that closed, or was never made).
  virtual void Release(const std::string& room, const std::string& endpoint) = 0;
  /// The live endpoint that holds `room`, if any.
  virtual std::optional<DirectoryEndpoint> Locate(const std::string& room) = 0;
  /// Every live endpoint; empty when the directory cannot be reached.
  virtual std::vector<DirectoryEndpoint> Endpoints() = 0;
  /// Whether the last call reached the directory.
  virtual bool reachable() const = 0;
};

/// Makes one directory instance per endpoint.
using DirectoryFactory = std::function<std::unique_ptr<RoomDirectory>()>;

/// How long a published entry lives without being published again.
inline constexpr double kDirectoryExpirySeconds = 5.0;
/// How often an endpoint publishes.
inline constexpr double kDirectoryPublishSeconds = 1.0;

}  // namespace hb::net
