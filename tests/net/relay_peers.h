#pragma once
// Client Worlds that reach a real relay by their region settings, ticked at 60 frames a second
// while the relay runs on its own in real time.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/enet/RegionConnector.h"
#include "net/net_harness.h"
#include "net/relay_process.h"

namespace hb::net::testing {

class RelayPeers : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit RelayPeers(double timeoutSeconds) : timeout_(timeoutSeconds) {}
  void TearDown() override { peers_.clear(); }

  /// A World whose region list is `regions` ("name=host:port"), or that plays on `embedded`
  /// when `regions` is empty.
  Peer& AddPeer(const std::string& nickname, const std::string& regions,
                std::shared_ptr<EmbeddedRelay> embedded = nullptr) {
    peers_.push_back(MakePeer(nickname, peers_.size() + 1, [&](World& w) {
      if (!regions.empty()) w.settings().SetString(RegionList::kSettingsKey, regions);
      return RegionConnector(w.settings(), embedded);
    }));
    return *peers_.back();
  }
  /// As AddPeer, then connected.
  Peer& ConnectedTo(const std::string& nickname, const std::string& regions,
                    std::shared_ptr<EmbeddedRelay> embedded = nullptr) {
    Peer& p = AddPeer(nickname, regions, std::move(embedded));
    p.net->ConnectUsingSettings();
    EXPECT_TRUE(RunUntil([&p] { return p.net->state() == ClientState::Connected; })) << nickname;
    return p;
  }

  /// One frame of every world.
  void Frame() {
    for (auto& p : peers_) p->world->Tick(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  bool RunUntil(const std::function<bool()>& done) { return RunUntil(done, timeout_); }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    return relay_test::WaitUntil([this] { Frame(); }, done, seconds);
  }

  std::vector<std::unique_ptr<Peer>> peers_;

 private:
  double timeout_;
};

}  // namespace hb::net::testing
