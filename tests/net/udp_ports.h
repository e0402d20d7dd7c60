#pragma once
// UDP ports for tests that need particular ones. Other tests, other developers' test runs and
// every ENet client on the machine bind ports at the same time, so a port found free and then
// released may be gone a moment later. HeldPort keeps a port bound for as long as it lives; a
// case that must see a fixed port change hands (and so cannot hold it throughout) runs through
// OnFreshPorts, which picks its range outside the kernel's ephemeral range, where no bind of
// port 0 can land, and runs the whole case again on a new range when something else took a port.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace hb::net::relay_test {

/// A UDP socket bound on 127.0.0.1 (port 0: any free one) that never answers; closed with the
/// object.
class HeldPort {
 public:
  explicit HeldPort(uint16_t port = 0) : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
    socklen_t len = sizeof a;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0) port_ = ntohs(a.sin_port);
  }
  ~HeldPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;

  bool bound() const { return port_ != 0; }
  uint16_t port() const { return port_; }

 private:
  int fd_;
  uint16_t port_ = 0;
};

/// `count` consecutive ports, all held; empty when no such run was found.
inline std::vector<std::unique_ptr<HeldPort>> HoldConsecutivePorts(int count) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::vector<std::unique_ptr<HeldPort>> held;
    held.push_back(std::make_unique<HeldPort>());
    const int base = held[0]->port();
    if (base == 0 || base + count - 1 > 65535) continue;
    while (static_cast<int>(held.size()) < count) {
      held.push_back(std::make_unique<HeldPort>(static_cast<uint16_t>(base + static_cast<int>(held.size()))));
      if (!held.back()->bound()) break;
    }
    if (held.back()->bound() && static_cast<int>(held.size()) == count) return held;
  }
  return {};
}

/// The first port of `count` consecutive ports that were free a moment ago, picked at random
/// outside the ephemeral range (/proc/sys/net/ipv4/ip_local_port_range) and above the ports the
/// game and well-known services use; 0 when none was found.
inline uint16_t PickPortRange(int count) {
  int low = 32768, high = 60999;
  std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low >> high;
  constexpr int kFloor = 20000;
  std::vector<std::pair<int, int>> spans;  // first ports, both ends included
  if (low - count > kFloor) spans.push_back({kFloor, low - count});
  if (high + 1 <= 65536 - count) spans.push_back({high + 1, 65536 - count});
  if (spans.empty()) {
    const auto held = HoldConsecutivePorts(count);
    return held.empty() ? 0 : held[0]->port();
  }
  std::mt19937 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto& [first, last] = spans[random() % spans.size()];
    const int base = std::uniform_int_distribution<int>(first, last)(random);
    bool free = true;
    for (int i = 0; i < count && free; ++i) free = HeldPort(static_cast<uint16_t>(base + i)).bound();
    if (free) return static_cast<uint16_t>(base);
  }
  return 0;
}

/// Runs `attempt` on a fresh range of `count` ports until it returns an empty text, at most
/// `attempts` times. A non-empty text says what went otherwise than expected; since a port that
/// changes hands can be taken by anything on the machine in between, each such attempt is
/// printed, counted in the test's "port_retries" property, and the case runs again on new
/// ports. A fault of the code fails every attempt and is reported with all their texts.
inline ::testing::AssertionResult OnFreshPorts(int count, const std::function<std::string(uint16_t base)>& attempt,
                                               int attempts = 5) {
  std::string outcomes;
  for (int i = 1; i <= attempts; ++i) {
    const uint16_t base = PickPortRange(count);
    if (base == 0) return ::testing::AssertionFailure() << "no free range of " << count << " ports" << outcomes;
    const std::string outcome = attempt(base);
    if (outcome.empty()) return ::testing::AssertionSuccess();
    outcomes += "\n  attempt " + std::to_string(i) + " on ports from " + std::to_string(base) + ": " + outcome;
    ::testing::Test::RecordProperty("port_retries", i);
    std::printf("[port retry] attempt %d on ports from %u: %s\n", i, static_cast<unsigned>(base), outcome.c_str());
    std::fflush(stdout);
  }
  return ::testing::AssertionFailure() << "every attempt went wrong:" << outcomes;
}

}  // namespace hb::net::relay_test
