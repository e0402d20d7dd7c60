// The relay under attack: each way found to deny service or grow its memory, against the real
// hollowbell-relay, with a room of two players alongside that must keep being served.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "net/relay_harness.h"

namespace hb::net {
namespace {

using relay_test::Client;
using relay_test::Group;
using relay_test::RawPeer;
using relay_test::RelayProcess;
using relay_test::WaitUntil;

class RelayAttack : public relay_test::RelayWithARoom {
 protected:
  void Start(std::vector<std::string> args = {}) { StartWithRoom("500500", std::move(args)); }

  /// A newcomer connects, makes a room and is joined in it.
  ::testing::AssertionResult NewcomersGetIn(const std::string& room) {
    Client& c = group_.Add(relay_.endpoint(), "New" + room);
    Client& d = group_.Add(relay_.endpoint(), "Mate" + room);
    if (!group_.Wait([&] { return c.connected() && d.connected(); })) return ::testing::AssertionFailure() << "no connect";
    if (!group_.Create(c, room) || !group_.Join(d, room)) return ::testing::AssertionFailure() << "no room";
    return ::testing::AssertionSuccess();
  }

  size_t LogLinesWith(const std::string& fragment) const {
    const std::string log = relay_.Log();
    size_t n = 0;
    for (size_t at = log.find(fragment); at != std::string::npos; at = log.find(fragment, at + 1)) ++n;
    return n;
  }

};

/// Sends UDP datagrams of `size` bytes at `perSecond` to the relay from its own thread.
class DatagramBlaster {
 public:
  DatagramBlaster(const Endpoint& to, size_t size, int perSecond) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(to.port);
    ::inet_pton(AF_INET, to.host.c_str(), &addr.sin_addr);
    thread_ = std::thread([this, addr, size, perSecond] {
      std::vector<uint8_t> junk(size, 0xAB);
      const int perMs = std::max(1, perSecond / 1000);
      while (!stop_) {
        for (int i = 0; i < perMs; ++i)
          if (::sendto(fd_, junk.data(), junk.size(), 0, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) > 0) ++sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~DatagramBlaster() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::atomic<uint64_t> sent{0};

 private:
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(RelayAttack, DatagramsTooLargeForEnetAreDroppedWithoutStallingAnyone) {
  Start();
  {
    // Far more than one a batch: a relay that stops its batch at each of them falls behind
    // for good and its socket stays full of them.
    DatagramBlaster blaster(relay_.endpoint(), 5000, 20000);
    ASSERT_TRUE(WaitUntil([] {}, [&] { return blaster.sent > 20000; }, 30));
    EXPECT_TRUE(NewcomersGetIn("600600"));
    EXPECT_TRUE(StillServing());
  }
  ASSERT_TRUE(WaitUntil([&] { group_.Pump(); }, [&] { return relay_.LogContains("Dropped datagrams too large to read"); }));
  // Counted in summary lines, not one line each.
  EXPECT_LT(LogLinesWith("too large to read"), 100u) << relay_.Log();
  EXPECT_EQ(LogLinesWith("ENet reported an error"), 0u);
}

TEST_F(RelayAttack, ConnectsThatAreNeverAcknowledgedCannotTakeEverySlot) {
  Start({"--max-clients", "40"});
  // One socket on another local address asks for 1,100 connections and never answers.
  enet_wire::EnsureEnetInitialised();
  ENetAddress from{};
  enet_address_set_host_ip(&from, "127.0.0.2");
  ENetHost* attacker = enet_host_create(&from, 1100, enet_wire::kChannelCount, 0, 0);
  ASSERT_NE(attacker, nullptr);
  ENetAddress relay{};
  enet_address_set_host_ip(&relay, "127.0.0.1");
  relay.port = relay_.endpoint().port;
  for (int i = 0; i < 1100; ++i) ASSERT_NE(enet_host_connect(attacker, &relay, enet_wire::kChannelCount, 0), nullptr);
  enet_host_flush(attacker);

  EXPECT_TRUE(NewcomersGetIn("700700"));
  EXPECT_TRUE(StillServing());
  EXPECT_TRUE(WaitUntil([&] { group_.Pump(); }, [&] { return relay_.LogContains("Refused connects from an address"); }))
      << relay_.Log();
  // The few it let wait lose their slots.
  EXPECT_TRUE(WaitUntil([&] { group_.Pump(); }, [&] { return relay_.LogContains("connects never acknowledged"); }))
      << relay_.Log();
  EXPECT_LT(LogLinesWith("Refused connects"), 20u);
  enet_host_destroy(attacker);
}

TEST_F(RelayAttack, AClientThatTakesInTooSlowlyIsDisconnectedWithItsOwnCause) {
  Start({"--outgoing-budget-kb", "256"});
  // Declares next to no bandwidth, so the relay keeps little in flight to it, and reads (and
  // acknowledges) only every two seconds.
  RawPeer slow(relay_.endpoint(), /*incomingBandwidth=*/1);
  ASSERT_TRUE(WaitUntil([&] { group_.Pump(); slow.Pump(); }, [&] { return slow.opened; }));
  slow.Send(Hello{kProtocolVersion, "Slow"});
  slow.Send(JoinRoom{"500500"});
  ASSERT_TRUE(WaitUntil([&] { group_.Pump(); slow.Pump(); }, [&] { return slow.Last<JoinedRoom>().has_value(); }));

  // Its room-mate sends within every limit, evenly: 1 KB calls at 100 a second. That leaves the
  // readers that keep up (Alice, pumped every 10 ms) seconds of slack under the budget even on a
  // busy machine, while the slow one, which takes in next to nothing, passes it within seconds.
  const std::string text(1000, 'x');
  for (int tick = 0; tick < 2000 && !slow.closed; ++tick) {
    b_->Send(RpcCall{7, 0, RpcTarget::All, "ShowText", {text}}, true);
    group_.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (tick % 200 == 199) slow.Pump();
  }
  ASSERT_TRUE(WaitUntil([&] { group_.Pump(); slow.Pump(); }, [&] { return slow.closed; }, 5)) << relay_.Log();
  EXPECT_EQ(enet_wire::CauseOfWord(slow.word), DisconnectCause::TooSlow);
  EXPECT_TRUE(relay_.LogContains("takes in too slowly"));
  EXPECT_FALSE(a_->closed) << relay_.Log();
  EXPECT_FALSE(b_->closed);
  EXPECT_TRUE(StillServing());
}

TEST_F(RelayAttack, RefusedOperationsCountAgainstTheClientAndTheirLogLinesAreBounded) {
  Start();
  RawPeer guest(relay_.endpoint());
  ASSERT_TRUE(WaitUntil([&] { group_.Pump(); guest.Pump(); }, [&] { return guest.opened; }));
  guest.Send(Hello{kProtocolVersion, "Pest"});
  guest.Send(JoinRoom{"500500"});
  ASSERT_TRUE(WaitUntil([&] { group_.Pump(); guest.Pump(); }, [&] { return guest.Last<JoinedRoom>().has_value(); }));
  // Not the room host: every removal is refused.
  for (int i = 0; i < 300; ++i) guest.Send(RemovePlayer{1});
  ASSERT_TRUE(WaitUntil([&] { group_.Pump(); guest.Pump(); }, [&] { return guest.closed; })) << relay_.Log();
  EXPECT_EQ(enet_wire::CauseOfWord(guest.word), DisconnectCause::Kicked);
  EXPECT_TRUE(relay_.LogContains("Too many refused operations"));
  EXPECT_LT(LogLinesWith("not the room host"), 30u);
  EXPECT_FALSE(a_->closed);
  EXPECT_TRUE(StillServing());
}

}  // namespace
}  // namespace hb::net
