#pragma once
// The room directory shared by the endpoints of several processes or machines through Redis.
//
// Keys (all under "hollowbell:<region>:"): "endpoints", a set of endpoint ids; "endpoint:<id>",
// a hash of its load (rooms, players, joinable) that expires; "room:<name>", the id of the
// endpoint that holds it, which expires too. Publishing refreshes both; a claim is a SET NX, so
// two endpoints never hold one name. Every call has a short timeout, and a lost connection is
// tried again at most once a second, so a Redis that went away costs the endpoint little.
#include <chrono>
#include <memory>
#include <string>

#include "net/enet/Endpoint.h"
#include "net/enet/RoomDirectory.h"

struct redisContext;

namespace hb::net {

class RedisDirectory final : public RoomDirectory {
 public:
  /// "redis://HOST:PORT" (the port may be left out: 6379).
  static std::optional<Endpoint> ParseUrl(const std::string& url);
  static DirectoryFactory Factory(Endpoint server, std::string region);

  RedisDirectory(Endpoint server, std::string region);
  ~RedisDirectory() override;
  RedisDirectory(const RedisDirectory&) = delete;
  RedisDirectory& operator=(const RedisDirectory&) = delete;

  bool Publish(const DirectoryEndpoint& self, const std::vector<std::string>& rooms) override;
  std::optional<bool> Claim(const std::string& room, const std::string& endpoint) override;
  void Release(const std::string& room, const std::string& endpoint) override;
  std::optional<DirectoryEndpoint> Locate(const std::string& room) override;
  std::vector<DirectoryEndpoint> Endpoints() override;
  bool reachable() const override { return reachable_; }

 private:
  /// A connected context, or null (not reachable, or tried too recently).
  redisContext* Connected();
  /// Marks the connection lost after a failed call.
  void Lost();
  std::optional<DirectoryEndpoint> ReadEndpoint(const std::string& id);

  Endpoint server_;
  std::string prefix_;
  redisContext* context_ = nullptr;
  bool reachable_ = false;
  std::chrono::steady_clock::time_point lastAttempt_{};
};

}  // namespace hb::net
