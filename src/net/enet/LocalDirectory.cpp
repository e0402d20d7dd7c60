/*
 * Lets the endpoints of one process agree on who holds which room, through one shared table. Each
 * instance is only a handle on that table, and its operations hold the mutex from start to end.
 * Publish renews an endpoint and its rooms, Claim and Release change one room, and Locate goes
 * from room to endpoint.
 */
#include "net/enet/LocalDirectory.h"

namespace hb::net {

class LocalDirectory::Instance final : public RoomDirectory {
 public:
  explicit Instance(std::shared_ptr<Table> table) : table_(std::move(table)) {}

  bool Publish(const DirectoryEndpoint& self, const std::vector<std::string>& rooms) override {
    std::lock_guard lock(table_->mutex);
    const Clock::time_point now = Clock::now();
    const Clock::time_point expires = now + Expiry();
    std::erase_if(table_->rooms, [now](const auto& entry) { return entry.second.expires <= now; });
    // Replaces the stored room count too, so what Claim added to it lasts only until the
    // endpoint's next publish.
    table_->endpoints[self.id] = {self, expires};
    for (const std::string& room : rooms) table_->rooms[room] = {self.id, expires};
    return true;
  }

  std::optional<bool> Claim(const std::string& room, const std::string& endpoint) override {
    std::lock_guard lock(table_->mutex);
    const Clock::time_point now = Clock::now();
    auto it = table_->rooms.find(room);
    const bool held = it != table_->rooms.end() && it->second.expires > now;
    // The holder may claim again, which renews the expiry but is not counted as another room.
    if (held && it->second.endpoint != endpoint) return false;
    table_->rooms[room] = {endpoint, now + Expiry()};
    // Counted at once, so that rooms made faster than the endpoints publish still spread.
    if (auto e = table_->endpoints.find(endpoint); !held && e != table_->endpoints.end()) ++e->second.endpoint.rooms;
    return true;
  }

  void Release(const std::string& room, const std::string& endpoint) override {
    std::lock_guard lock(table_->mutex);
    auto it = table_->rooms.find(room);
    // A late release must not remove the claim of an endpoint that has taken the room since.
    if (it != table_->rooms.end() && it->second.endpoint == endpoint) table_->rooms.erase(it);
  }

  std::optional<DirectoryEndpoint> Locate(const std::string& room) override {
    std::lock_guard lock(table_->mutex);
    const Clock::time_point now = Clock::now();
    auto it = table_->rooms.find(room);
    if (it == table_->rooms.end() || it->second.expires <= now) return std::nullopt;
    auto e = table_->endpoints.find(it->second.endpoint);
    // A room can outlast its endpoint's entry, because Claim renews the room alone.
    if (e == table_->endpoints.end() || e->second.expires <= now) return std::nullopt;
    return e->second.endpoint;
  }

  std::vector<DirectoryEndpoint> Endpoints() override {
    std::lock_guard lock(table_->mutex);
    const Clock::time_point now = Clock::now();
    std::vector<DirectoryEndpoint> out;
    for (auto it = table_->endpoints.begin(); it != table_->endpoints.end();) {
      if (it->second.expires <= now) {
        it = table_->endpoints.erase(it);
        continue;
      }
      out.push_back(it->second.endpoint);
      ++it;
    }
    return out;
  }

  bool reachable() const override { return true; }

 private:
  static Clock::duration Expiry() {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kDirectoryExpirySeconds));
  }
  std::shared_ptr<Table> table_;
};

DirectoryFactory LocalDirectory::Factory() {
  // Captures the shared pointer and not `this`, so the table outlives the LocalDirectory while a
  // factory or instance remains.
  return [table = table_] { return std::make_unique<Instance>(table); };
}

}  // namespace hb::net
