#pragma once
// The real hollowbell-relay in a child process on 127.0.0.1 and a free port, its log lines in a
// temporary file. Used by the relay tests and by bench/bench_relay.cpp (no test framework here).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/enet/Endpoint.h"

extern char** environ;

namespace hb::net::relay_test {

using Clock = std::chrono::steady_clock;

/// Relay flags for runs whose many clients all come from 127.0.0.1.
inline const std::vector<std::string> kManyClientsFromOneAddress = {"--max-per-address", "4000",
                                                                     "--max-pending-per-address", "4000"};

/// The relay binary: $HB_RELAY_BINARY, or where the build puts it next to the tests and the
/// benchmarks (build/<dir>/tests/net_tests, build/<dir>/bench/bench_relay ->
/// build/<dir>/src/app/hollowbell-relay).
inline std::string RelayBinary() {
  if (const char* env = std::getenv("HB_RELAY_BINARY"); env && *env) return env;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "src" / "app" / "hollowbell-relay").string();
}

/// Runs `condition` between rounds of `pump` until it holds or `seconds` pass (a liveness
/// bound for a failing test, not a timing claim).
inline bool WaitUntil(const std::function<void()>& pump, const std::function<bool()>& condition, double seconds = 10) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    pump();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  pump();
  return condition();
}

class RelayProcess {
 public:
  RelayProcess() = default;
  RelayProcess(const RelayProcess&) = delete;
  RelayProcess& operator=(const RelayProcess&) = delete;
  ~RelayProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (!logPath_.empty()) std::filesystem::remove(logPath_);
  }

  /// Starts the relay with `args` added to "--bind 127.0.0.1 --port 0" and waits for its
  /// listening line. Returns why it failed, or an empty text.
  std::string Start(std::vector<std::string> args = {}) {
    const std::string binary = RelayBinary();
    if (::access(binary.c_str(), X_OK) != 0)
      return "no relay binary at " + binary + " (build the hollowbell-relay target, or set HB_RELAY_BINARY)";
    char path[] = "/tmp/hb-relay-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) return "cannot make a log file";
    logPath_ = path;
    std::vector<std::string> argv = {binary, "--bind", "127.0.0.1", "--port", "0"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fd, STDERR_FILENO);
    const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fd);
    if (rc != 0) {
      pid_ = -1;
      return "cannot start " + binary;
    }
    if (!WaitUntil([] {}, [this] { return ParsePort(); }, 20)) return "the relay did not start listening; its log:\n" + Log();
    return "";
  }

  Endpoint endpoint() const { return {"127.0.0.1", port_}; }
  /// Every endpoint the relay listens on (several with --workers), in the order they logged
  /// it; waits until there are `count` of them. Empty when they did not all come up.
  std::vector<Endpoint> Endpoints(size_t count) const {
    std::vector<Endpoint> out;
    WaitUntil([] {}, [&] {
      out.clear();
      const std::string log = Log();
      const std::string marker = "Relay listening on 127.0.0.1:";
      for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1))
        out.push_back({"127.0.0.1", static_cast<uint16_t>(std::stoi(log.substr(at + marker.size())))});
      return out.size() >= count;
    }, 20);
    if (out.size() < count) out.clear();
    return out;
  }
  pid_t pid() const { return pid_; }

  std::string Log() const {
    std::ifstream in(logPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool LogContains(const std::string& fragment) const { return Log().find(fragment) != std::string::npos; }

  void Pause() { ::kill(pid_, SIGSTOP); }
  void Resume() { ::kill(pid_, SIGCONT); }

  /// Sends SIGTERM and waits for the exit; the exit status, or -1 when it did not end cleanly.
  int Stop() {
    Terminate();
    return Wait();
  }
  void Terminate() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
  }
  int Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    const bool ended = WaitUntil([] {}, [&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, 30);
    if (!ended) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  bool ParsePort() {
    const std::string log = Log();
    const std::string marker = "Relay listening on 127.0.0.1:";
    const size_t at = log.find(marker);
    if (at == std::string::npos) return false;
    port_ = static_cast<uint16_t>(std::stoi(log.substr(at + marker.size())));
    return port_ != 0;
  }

  pid_t pid_ = -1;
  std::string logPath_;
  uint16_t port_ = 0;
};

}  // namespace hb::net::relay_test
