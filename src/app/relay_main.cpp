// hollowbell-relay: the stand-alone relay server. Keeps rooms and relays messages between the
// peers of each room over UDP (ENet); the game embeds the same server for its default region.
#include <algorithm>
#include <atomic>
#include <iterator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/enet/LocalDirectory.h"
#include "net/enet/RedisDirectory.h"
#include "net/enet/RelayServer.h"

namespace {

// Runs one or more relay endpoints in one process until a signal arrives. main sets defaults, lets
// ParseArgs overwrite them, picks the ticket signer, and has EndpointOptions turn the one Config
// into a set of options per endpoint. RunEndpoints then gives each endpoint a thread and hands it
// gStop, which is set by the signal handler or after a failed start. The exit status is 2 for a
// bad command line or secret file, 1 when an endpoint fails to start and 0 otherwise.
std::atomic<bool> gStop{false};

void OnSignal(int) { gStop.store(true); }

constexpr const char* kUsage =
    "Usage: hollowbell-relay [options]\n"
    "  --bind ADDRESS       IPv4 address to listen on (default 127.0.0.1; use 0.0.0.0 or a LAN\n"
    "                       address to accept players from other machines)\n"
    "  --port PORT          UDP port (default 7777; 0 picks a free one)\n"
    "  --max-clients N      players connected at once (default 1024)\n"
    "  --max-rooms N        rooms at once (default 10000)\n"
    "  --region CODE        region code reported to clients (default \"local\")\n"
    "  --timeout-ms MS      drop a client that acknowledges nothing for this long (default 10000)\n"
    "  --max-per-address N  connections from one IPv4 address (default 64)\n"
    "  --max-pending-per-address N  connects from one address not yet acknowledged (default 8)\n"
    "  --outgoing-budget-kb KB  bytes waiting to go out to one client before it is dropped as too\n"
    "                       slow (default 1024)\n"
    "  --outgoing-age-ms MS how long the oldest of them may wait (default 5000)\n"
    "  --room-store-kb KB   bytes of buffered calls and spawns a room keeps for late joiners\n"
    "                       (default 256)\n"
    "  --store-budget-mb MB the same for all rooms together (default 256)\n"
    "  --workers N          N relay endpoints in this process, one thread each, on consecutive\n"
    "                       ports from --port (or any free ones with --port 0); a room lives on\n"
    "                       one endpoint and clients are redirected to it (default 1)\n"
    "  --ports P1,P2,...    the endpoints' ports, one each (sets --workers)\n"
    "  --directory redis://HOST:PORT  share the region's room directory with the relays of other\n"
    "                       processes or machines through Redis (default: this process only)\n"
    "  --ticket-secret-file PATH  the secret that signs redirect tickets (16 bytes or more); every\n"
    "                       relay sharing a directory needs the same one (default: a random\n"
    "                       secret of this process)\n"
    "  --public-host HOST   the address other relays send clients to (default: --bind)\n"
    "  --help               this text\n";

// Holds the settings of one command line; relay is the template every endpoint starts from. Once
// ParseArgs succeeds, a non-empty ports has exactly workers entries, which EndpointOptions relies
// on to index it. An empty directory means none is shared with other processes, and an empty
// secretFile means a random ticket secret.
struct Config {
  hb::net::RelayOptions relay;
  size_t workers = 1;
  std::vector<uint16_t> ports;
  std::string directory;
  std::string secretFile;
};

void Log(const std::string& line) {
  std::time_t t = std::time(nullptr);
  char stamp[16] = "";
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&t));
  std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
  std::fflush(stderr);
}

// Yields a value only when strtoul consumes the whole text and the result is at most max. The
// minus check is there because strtoul accepts a sign and wraps the value round instead of
// failing.
std::optional<unsigned long> Number(std::string_view text, unsigned long max) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const std::string s(text);
  unsigned long v = std::strtoul(s.c_str(), &end, 10);
  if (*end != '\0' || s[0] == '-' || v > max) return std::nullopt;
  return v;
}

/// Fills `o` from the command line; returns an error text, or empty when fine.
std::string ParsePorts(std::string_view text, std::vector<uint16_t>& out) {
  size_t start = 0;
  // With <=, an empty piece after a trailing comma is still read and refused. For "7777,7778" (9
  // characters) start goes 0, 5, 10 and the loop ends after two ports; for "7777," start reaches
  // 5, the piece is empty and the list is bad.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    auto v = Number(text.substr(start, comma - start), 65535);
    if (!v) return "bad port list \"" + std::string(text) + "\"";
    out.push_back(static_cast<uint16_t>(*v));
    start = comma + 1;
  }
  return out.size() > 64 ? "at most 64 ports" : "";
}

std::string ParseArgs(int argc, char** argv, Config& config, bool& help) {
  hb::net::RelayOptions& o = config.relay;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      // Ends parsing here, so later arguments are not checked, but a bad option before it has
      // already returned its error.
      help = true;
      return "";
    }
    // Each name here consumes the next argument, so a new option needs both an entry and a branch
    // below: without the entry it is unknown, and without the branch its value is swallowed
    // silently.
    static constexpr std::string_view kValued[] = {"--bind", "--port", "--max-clients", "--max-rooms", "--region",
                                                   "--timeout-ms", "--max-per-address", "--max-pending-per-address", "--outgoing-budget-kb",
                                                   "--outgoing-age-ms", "--room-store-kb", "--store-budget-mb",
                                                   "--workers", "--ports", "--directory", "--ticket-secret-file",
                                                   "--public-host"};
    if (std::find(std::begin(kValued), std::end(kValued), arg) == std::end(kValued))
      return "unknown option " + std::string(arg);
    if (i + 1 >= argc) return "missing value after " + std::string(arg);
    const std::string_view value = argv[++i];
    auto bad = [&] { return "bad value \"" + std::string(value) + "\" for " + std::string(arg); };
    if (arg == "--bind") {
      o.bind.host = value;
    } else if (arg == "--port") {
      auto v = Number(value, 65535);
      if (!v) return bad();
      o.bind.port = static_cast<uint16_t>(*v);
    } else if (arg == "--max-clients") {
      auto v = Number(value, 4000);
      if (!v || *v == 0) return bad();
      o.maxClients = *v;
    } else if (arg == "--max-rooms") {
      auto v = Number(value, 1000000);
      if (!v || *v == 0) return bad();
      o.rooms.maxRooms = *v;
    } else if (arg == "--region") {
      if (value.empty() || value.size() > hb::net::limits::kMaxNameBytes) return bad();
      o.rooms.region = value;
    } else if (arg == "--timeout-ms") {
      auto v = Number(value, 600000);
      if (!v || *v < 100) return bad();
      o.limits.peerTimeoutMs = static_cast<uint32_t>(*v);
    } else if (arg == "--max-per-address") {
      auto v = Number(value, 4000);
      if (!v || *v == 0) return bad();
      o.limits.connects.maxPeersPerAddress = *v;
    } else if (arg == "--max-pending-per-address") {
      auto v = Number(value, 4000);
      if (!v || *v == 0) return bad();
      o.limits.connects.maxPendingPerAddress = *v;
    } else if (arg == "--outgoing-budget-kb") {
      auto v = Number(value, 1 << 20);
      if (!v || *v < 64) return bad();
      o.limits.maxOutgoingBytes = *v * 1024;
    } else if (arg == "--outgoing-age-ms") {
      auto v = Number(value, 600000);
      if (!v || *v < 500) return bad();
      o.limits.maxOutgoingAgeSeconds = *v / 1000.0;
    } else if (arg == "--room-store-kb") {
      auto v = Number(value, 1 << 20);
      if (!v || *v == 0) return bad();
      o.rooms.maxStoredBytesPerRoom = *v * 1024;
    } else if (arg == "--store-budget-mb") {
      auto v = Number(value, 1 << 20);
      if (!v || *v == 0) return bad();
      o.rooms.maxStoredBytesTotal = *v * 1024 * 1024;
    } else if (arg == "--workers") {
      auto v = Number(value, 64);
      if (!v || *v == 0) return bad();
      config.workers = *v;
    } else if (arg == "--ports") {
      if (std::string e = ParsePorts(value, config.ports); !e.empty()) return e;
    } else if (arg == "--directory") {
      // Parsed here only to reject a bad address early; EndpointOptions parses the same text again
      // and dereferences the result without a check.
      if (!hb::net::RedisDirectory::ParseUrl(std::string(value))) return bad() + " (expected redis://HOST:PORT)";
      config.directory = value;
    } else if (arg == "--ticket-secret-file") {
      config.secretFile = value;
    } else if (arg == "--public-host") {
      if (value.empty()) return bad();
      o.publicHost = value;
    }
  }
  // The list wins over --workers in whichever order they come: --workers 2 with --ports
  // 7001,7002,7003 gives three endpoints.
  if (!config.ports.empty()) config.workers = config.ports.size();
  return "";
}

// Keeps lines from different endpoint threads whole, and guards std::localtime in Log, which may
// return a shared buffer. main calls Log directly only before those threads start and after they
// are joined.
std::mutex gLogMutex;

void LogLine(const std::string& prefix, const std::string& line) {
  std::lock_guard lock(gLogMutex);
  Log(prefix + line);
}

/// The options of each endpoint: its port, and what the endpoints of this process share.
std::vector<hb::net::RelayOptions> EndpointOptions(const Config& config, std::shared_ptr<const hb::net::TicketSigner> tickets) {
  using namespace hb::net;
  RelayOptions shared = config.relay;
  const RelayLimits& l = shared.limits;
  // Created once and shared by pointer through each endpoint's options, so the failed-join rates
  // and, below, the store budget count for the process as a whole rather than per endpoint.
  shared.joinLimiter = std::make_shared<AddressJoinLimiter>(l.addressFailedJoinsPerSecond, l.addressFailedJoinBurst,
                                                            l.allFailedJoinsPerSecond, l.allFailedJoinBurst);
  shared.rooms.storeBudget = std::make_shared<StoreBudget>(shared.rooms.maxStoredBytesTotal);
  // A lone endpoint without a directory has no other endpoint to redirect clients to, so its
  // tickets and directory stay as they were.
  const bool region = config.workers > 1 || !config.directory.empty();
  if (region) {
    shared.tickets = std::move(tickets);
    if (!config.directory.empty()) {
      shared.directory = RedisDirectory::Factory(*RedisDirectory::ParseUrl(config.directory), shared.rooms.region);
    } else {
      // Static so that it outlives this call, since the endpoints go on using what its Factory
      // returns after the options are built.
      static LocalDirectory local;
      shared.directory = local.Factory();
    }
  }
  std::vector<RelayOptions> out;
  for (size_t i = 0; i < config.workers; ++i) {
    RelayOptions o = shared;
    const uint16_t base = config.relay.bind.port;
    // An explicit list wins; port 0 stays 0 for each endpoint, so each gets a free port; otherwise
    // ports count up, so base 7777 with three workers gives 7777, 7778 and 7779.
    o.bind.port = !config.ports.empty() ? config.ports[i] : base == 0 ? 0 : static_cast<uint16_t>(base + i);
    // Separates the endpoints' seeds, which would otherwise be equal: the third endpoint (i = 2)
    // gets the base plus 15838.
    o.rooms.seed = shared.rooms.seed + i * 7919;
    out.push_back(std::move(o));
  }
  return out;
}

/// Runs every endpoint on a thread of its own until a signal; the exit status.
int RunEndpoints(const std::vector<hb::net::RelayOptions>& endpoints) {
  std::vector<std::unique_ptr<hb::net::RelayServer>> relays;
  std::vector<std::thread> threads;
  std::atomic<size_t> started{0};
  std::atomic<bool> failed{false};
  for (size_t i = 0; i < endpoints.size(); ++i) {
    const std::string prefix = endpoints.size() > 1 ? "[endpoint " + std::to_string(i + 1) + "] " : "";
    relays.push_back(std::make_unique<hb::net::RelayServer>(
        endpoints[i], [prefix](const std::string& line) { LogLine(prefix, line); }));
  }
  // A second loop, because the threads hold references to elements of relays: adding an element
  // while one runs could move the vector's storage and leave the reference dangling.
  for (auto& relay : relays) {
    threads.emplace_back([&relay, &started, &failed] {
      // failed is set before started is raised, so once the wait below has counted every endpoint,
      // failed has its final value. An endpoint that sees another's failure returns without
      // running.
      if (!relay->Start()) failed = true;
      ++started;
      if (failed) return;
      relay->Run(gStop);
      relay->Shutdown();
    });
  }
  while (started < relays.size()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Ends endpoints that had already entered Run before another one failed; without this the joins
  // would wait for a signal.
  if (failed) gStop = true;
  for (std::thread& t : threads) t.join();
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Config config;
  hb::net::RelayOptions& options = config.relay;
  options.bind = {"127.0.0.1", 7777};
  options.rooms.region = "local";
  bool help = false;
  if (std::string error = ParseArgs(argc, argv, config, help); !error.empty()) {
    std::fprintf(stderr, "hollowbell-relay: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  options.rooms.seed = static_cast<uint64_t>(std::time(nullptr));

  std::shared_ptr<const hb::net::TicketSigner> tickets;
  if (!config.secretFile.empty()) {
    std::string error;
    auto signer = hb::net::TicketSigner::FromFile(config.secretFile, &error);
    if (!signer) {
      std::fprintf(stderr, "hollowbell-relay: %s\n", error.c_str());
      return 2;
    }
    tickets = std::make_shared<const hb::net::TicketSigner>(std::move(*signer));
  } else {
    // The one signer is shared by every endpoint here, so a random secret is enough within the
    // process; other processes do not have it, hence the warning when a directory is set.
    tickets = std::make_shared<const hb::net::TicketSigner>(hb::net::TicketSigner::WithRandomSecret());
    if (!config.directory.empty())
      Log("No --ticket-secret-file: redirects to the relays of other processes will be refused");
  }
  if (options.bind.host.rfind("127.", 0) != 0)
    Log("Listening beyond this machine: players on the network can reach this relay");

  // Installed before any endpoint thread starts, so an early signal is remembered in gStop rather
  // than killing the process.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const int status = RunEndpoints(EndpointOptions(config, std::move(tickets)));
  Log("Shutting down");
  return status;
}
