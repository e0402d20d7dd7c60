#pragma once
// The room directory of the endpoints of one process: a table in memory behind a mutex, shared
// by the instances Factory() makes. Entries expire as in the Redis directory, so an endpoint
// whose thread stopped publishing loses its rooms the same way.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>

#include "net/enet/RoomDirectory.h"

namespace hb::net {

class LocalDirectory {
 public:
  using Clock = std::chrono::steady_clock;

  /// Instances that share this directory's table.
  DirectoryFactory Factory();

 private:
  class Instance;
  struct Entry {
    DirectoryEndpoint endpoint;
    Clock::time_point expires;
  };
  struct Claim {
    std::string endpoint;
    Clock::time_point expires;
  };
  struct Table {
    std::mutex mutex;
    std::map<std::string, Entry> endpoints;
    std::map<std::string, Claim> rooms;
  };
  std::shared_ptr<Table> table_ = std::make_shared<Table>();
};

}  // namespace hb::net
