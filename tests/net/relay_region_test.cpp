// A region of several relay endpoints: `hollowbell-relay --workers 2` in one process, and two
// relay processes sharing a real Redis. Client Worlds connect to one endpoint and follow the
// redirects without their Network noticing.
#include <netinet/in.h>
#include <sys/socket.h>

#include <fcntl.h>

#include <fstream>

#include "net/enet/RegionConnector.h"
#include "net/enet/RoomDirectory.h"
#include "net/enet/RoomTicket.h"
#include "net/relay_harness.h"
#include "net/relay_peers.h"

namespace hb::net::testing {
namespace {

using relay_test::RelayProcess;

constexpr char kSecret[] = "region test secret, 32 bytes ok!";

/// A file holding the tickets' secret, removed at the end.
class SecretFile {
 public:
  SecretFile() {
    char name[] = "/tmp/hb-ticket-secret-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0) ::close(fd);
    path_ = name;
    std::ofstream(path_) << kSecret << "\n";
  }
  ~SecretFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class RelayRegion : public RelayPeers {
 protected:
  RelayRegion() : RelayPeers(10) {}

  /// A World whose only region is the endpoint `at`.
  Peer& Connected(const std::string& nickname, const Endpoint& at) { return ConnectedTo(nickname, "eu=" + at.ToString()); }
  bool InRoom(Peer& p, const std::string& room) {
    return RunUntil([&] { return p.net->InRoom() && p.net->CurrentRoom()->name == room; });
  }
  /// Nothing but a plain success reached the game: no failure, no disconnect.
  static bool Unnoticed(const Peer& p) {
    for (const std::string& line : p.events.lines)
      if (line.find("failed") != std::string::npos || line.find("disconnected") != std::string::npos) return false;
    return true;
  }
};

TEST_F(RelayRegion, CreateJoinByCodeAndRandomJoinAreRedirectedAcrossEndpoints) {
  RelayProcess relay;
  ASSERT_TRUE(relay_test::Started(relay, {"--workers", "2"}));
  const std::vector<Endpoint> at = relay.Endpoints(2);
  ASSERT_EQ(at.size(), 2u) << relay.Log();

  // The first room stays where it was asked for; the second goes to the emptier endpoint.
  Peer& a = Connected("Ann", at[0]);
  a.net->CreateRoom("111111", RoomOptions{4, false, true});
  ASSERT_TRUE(InRoom(a, "111111"));
  Peer& b = Connected("Ben", at[0]);
  b.net->CreateRoom("222222");
  ASSERT_TRUE(InRoom(b, "222222"));
  EXPECT_TRUE(relay.LogContains("of room 222222 of connection")) << relay.Log();
  EXPECT_TRUE(relay.LogContains(" to " + at[1].ToString()));

  // Join by code from the other endpoint.
  Peer& c = Connected("Cid", at[1]);
  c.net->JoinRoom("111111");
  ASSERT_TRUE(InRoom(c, "111111"));
  ASSERT_TRUE(RunUntil([&] { return a.net->PlayerList().size() == 2; }));

  // A random join on the first endpoint finds the only listed room, which is on the second; the
  // player's properties go along.
  Peer& d = Connected("Dee", at[0]);
  d.net->SetLocalPlayerProperties({{"playerselectionmodel", int32_t{63}}});
  // The other endpoint's rooms reach the directory within its publish period, so a random join
  // right after the room was made may not see it yet; it is tried again until it does.
  d.net->JoinRandomRoom();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!d.events.lines.empty() && d.events.lines.back().rfind("random failed", 0) == 0) {
          d.events.lines.pop_back();
          d.net->JoinRandomRoom();
        }
        return d.net->InRoom();
      },
      3 * kDirectoryPublishSeconds + 5))
      << relay.Log();
  EXPECT_EQ(d.net->CurrentRoom()->name, "222222");
  ASSERT_TRUE(RunUntil([&] { return b.net->PlayerList().size() == 2; }));
  const Value* model = b.net->PlayerList()[1].Find("playerselectionmodel");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(*model, Value(int32_t{63}));
  EXPECT_EQ(b.net->PlayerList()[1].nickname, "Dee");

  for (Peer* p : {&a, &b, &c, &d}) EXPECT_TRUE(Unnoticed(*p)) << p->net->nickname();
  peers_.clear();
  EXPECT_EQ(relay.Stop(), 0) << relay.Log();
}

TEST_F(RelayRegion, OnlyAWellSignedFreshTicketForThisEndpointIsTaken) {
  SecretFile secret;
  RelayProcess relay;
  ASSERT_TRUE(relay_test::Started(relay, {"--workers", "2", "--ticket-secret-file", secret.path()}));
  const std::vector<Endpoint> at = relay.Endpoints(2);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_FALSE(relay.LogContains(kSecret));

  const TicketSigner ours(kSecret);
  const TicketSigner forger("another secret entirely, 32 byte");
  const uint64_t now = TicketSigner::WallMs();
  const RoomTicket fresh{RoomOperation::Create, "333333", {}, at[1].ToString(), now + 10000};
  RoomTicket expired = fresh;
  expired.expiresAtMs = now - 1;
  RoomTicket elsewhere = fresh;
  elsewhere.endpoint = at[0].ToString();
  std::string tampered = ours.Sign(fresh);
  tampered[3] ^= 1;

  struct Case {
    const char* name;
    std::string ticket;
    const char* why;
  };
  const std::vector<Case> refused = {
      {"forged", forger.Sign(fresh), "signature"},
      {"tampered", tampered, "signature"},
      {"expired", ours.Sign(expired), "expired"},
      {"for another endpoint", ours.Sign(elsewhere), "another endpoint"},
      {"garbage", std::string(40, 'x'), "signature"},
  };
  relay_test::Group group;
  relay_test::Client& client = group.Add(at[1], "Eve");
  ASSERT_TRUE(group.WaitConnected());
  for (const Case& k : refused) {
    SCOPED_TRACE(k.name);
    const size_t before = client.Count<OperationFailed>();
    client.Send(RedeemTicket{k.ticket});
    ASSERT_TRUE(group.Wait([&] { return client.Count<OperationFailed>() > before; }));
    EXPECT_EQ(client.Last<OperationFailed>()->code, error_code::kInvalidRequest);
    EXPECT_NE(client.Last<OperationFailed>()->message.find(k.why), std::string::npos)
        << client.Last<OperationFailed>()->message;
  }
  EXPECT_EQ(client.Count<JoinedRoom>(), 0u);
  client.Send(RedeemTicket{ours.Sign(fresh)});
  ASSERT_TRUE(group.Wait([&] { return client.Count<JoinedRoom>() > 0; }));
  EXPECT_EQ(client.Last<JoinedRoom>()->room.name, "333333");
  group.Clear();
  EXPECT_EQ(relay.Stop(), 0) << relay.Log();
}

// ---- two processes, one Redis ----

/// A throw-away redis-server on a free port of 127.0.0.1, without persistence.
class RedisServer {
 public:
  ~RedisServer() { Stop(); }
  static bool Installed() { return ::access("/usr/bin/redis-server", X_OK) == 0; }

  std::string Start() {
    port_ = FreeTcpPort();
    const std::string port = std::to_string(port_);
    char* argv[] = {const_cast<char*>("redis-server"), const_cast<char*>("--port"), const_cast<char*>(port.c_str()),
                    const_cast<char*>("--bind"), const_cast<char*>("127.0.0.1"), const_cast<char*>("--save"),
                    const_cast<char*>(""), const_cast<char*>("--appendonly"), const_cast<char*>("no"),
                    const_cast<char*>("--loglevel"), const_cast<char*>("warning"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid_, "/usr/bin/redis-server", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return "cannot start redis-server";
    if (!relay_test::WaitUntil([] {}, [this] { return Answers(); }, 10)) return "redis-server did not start";
    return "";
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

 private:
  // redis-server cannot take port 0 (that turns TCP off), so a free port is found first.
  static uint16_t FreeTcpPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
  }
  bool Answers() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port_);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
  }
  pid_t pid_ = -1;
  uint16_t port_ = 0;
};

TEST_F(RelayRegion, TwoProcessesShareOneRedisAndAnEndpointThatDiesTakesOnlyItsRooms) {
  if (!RedisServer::Installed()) GTEST_SKIP() << "redis-server is not installed (scripts/install-deps installs it)";
  RedisServer redis;
  ASSERT_EQ(redis.Start(), "");
  SecretFile secret;
  RelayProcess first, second;
  const std::vector<std::string> args = {"--directory", redis.url(), "--ticket-secret-file", secret.path()};
  ASSERT_TRUE(relay_test::Started(first, args));
  ASSERT_TRUE(relay_test::Started(second, args));

  Peer& a = Connected("Ann", first.endpoint());
  a.net->CreateRoom("444444", RoomOptions{4, false, true});
  ASSERT_TRUE(InRoom(a, "444444")) << first.Log() << ::testing::PrintToString(a.events.lines);
  // The second process is emptier: its own client's room stays there.
  Peer& b = Connected("Ben", second.endpoint());
  b.net->CreateRoom("555555", RoomOptions{4, false, true});
  ASSERT_TRUE(InRoom(b, "555555"));
  // Names are unique across the region.
  Peer& c = Connected("Cid", second.endpoint());
  c.net->CreateRoom("444444");
  ASSERT_TRUE(RunUntil([&] { return !c.events.lines.empty() && c.events.lines.back().rfind("create failed", 0) == 0; }));
  EXPECT_EQ(c.events.lines.back(), "create failed " + std::to_string(error_code::kRoomNameTaken));
  // Join by code across processes.
  c.net->JoinRoom("444444");
  ASSERT_TRUE(InRoom(c, "444444"));
  EXPECT_TRUE(second.LogContains("of room 444444 of connection"));

  // The first process dies: its room leaves the directory when its entry expires; the second
  // keeps its own room.
  ::kill(first.pid(), SIGKILL);
  RunUntil([] { return false; }, kDirectoryExpirySeconds + 1);
  Peer& d = Connected("Dee", second.endpoint());
  d.net->JoinRoom("444444");
  ASSERT_TRUE(RunUntil([&] { return !d.events.lines.empty() && d.events.lines.back().rfind("join failed", 0) == 0; }));
  EXPECT_EQ(d.events.lines.back(), "join failed " + std::to_string(error_code::kNoSuchRoom));
  d.net->JoinRoom("555555");
  ASSERT_TRUE(InRoom(d, "555555"));

  // Without its directory the second process serves its room and refuses new ones.
  redis.Stop();
  Peer& e = Connected("Eve", second.endpoint());
  e.net->CreateRoom("666666");
  ASSERT_TRUE(RunUntil([&] { return !e.events.lines.empty() && e.events.lines.back().rfind("create failed", 0) == 0; }));
  EXPECT_EQ(e.events.lines.back(), "create failed " + std::to_string(error_code::kServiceFull));
  d.net->SetLocalPlayerProperties({{"isPlayerReady", true}});
  ASSERT_TRUE(RunUntil([&] {
    const Value* ready = b.net->PlayerList().size() == 2 ? b.net->PlayerList()[1].Find("isPlayerReady") : nullptr;
    return ready && *ready == Value(true);
  }));
  peers_.clear();
  EXPECT_EQ(second.Stop(), 0) << second.Log();
}

}  // namespace
}  // namespace hb::net::testing
