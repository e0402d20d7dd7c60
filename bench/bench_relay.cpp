// Load on the relay: 500 rooms of 4 players, each player sending 20 calls per second to its room
// and position updates at 15 Hz, all over ENet on 127.0.0.1.
//
// The same client threads first talk to a bare ENet forwarder in this process (which passes
// every message on to the other players of the sender's room, untouched: the same datagrams
// as the relay, standing in for an echo server; serviced in batches by the same helper as the
// relay, enet_wire::ServiceBatches), then to the real hollowbell-relay in a child
// process. Printed: the relay's CPU use (share of one core) next to the forwarder's, messages
// relayed per second, the latency of a call from its sender to each receiver (p50, p99) next
// to the forwarder's, their difference (what the relay adds), and the relay's memory per
// connected player.
//
// `--workers N` (or HB_RELAY_BENCH_WORKERS) runs the relay with N endpoints and compares it with
// N bare forwarders, the rooms split among them. Each player connects to endpoint
// (player % N), so most joins are redirected to the endpoint of their room; the time from the
// first connect to being in the room is printed for joins with and without a redirect, and how
// evenly the rooms spread over the endpoints.
//
// BM_RelayAttackMemory measures the relay's memory while slow readers pile up traffic for
// themselves and while rooms fill their stores with large buffered calls.
//
// HB_RELAY_BENCH_ROOMS and HB_RELAY_BENCH_SECONDS shrink the run for a quick look.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/net/relay_process.h"
#include "net/enet/Endpoint.h"
#include "net/enet/EnetWire.h"
#include "net/protocol/Codec.h"

namespace hb::net {
namespace {

using relay_test::Clock;
using namespace enet_wire;

struct LoadShape {
  int rooms = 500;
  int playersPerRoom = 4;
  double callsPerSecond = 20;
  double statesPerSecond = 15;
  int threads = 8;
  double warmupSeconds = 3;
  double measureSeconds = 10;
  int workers = 1;
};

int gWorkers = 0;  // from --workers

LoadShape ShapeFromEnvironment() {
  LoadShape s;
  if (const char* r = std::getenv("HB_RELAY_BENCH_ROOMS")) s.rooms = std::max(1, std::atoi(r));
  if (const char* t = std::getenv("HB_RELAY_BENCH_SECONDS")) s.measureSeconds = std::max(1.0, std::atof(t));
  if (const char* w = std::getenv("HB_RELAY_BENCH_WORKERS")) s.workers = std::max(1, std::atoi(w));
  if (gWorkers > 0) s.workers = gWorkers;
  return s;
}

const Clock::time_point kEpoch = Clock::now();
constexpr std::chrono::microseconds kPass{250};
int32_t NowMicros() {
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - kEpoch).count());
}
double NowSeconds() { return std::chrono::duration<double>(Clock::now() - kEpoch).count(); }

/// Percentile of microsecond samples (sorts them).
double Percentile(std::vector<int32_t>& samples, double p) {
  if (samples.empty()) return 0;
  const size_t k = std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size())));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k), samples.end());
  return samples[k];
}

enum class Target { Forwarder, Relay };

/// Phases the client threads go through, set by the driver.
struct Control {
  std::atomic<bool> traffic{false};
  std::atomic<bool> measuring{false};
  std::atomic<bool> stop{false};
};

/// One thread's players: one ENet host with a peer per player (each its own connection).
class LoadThread {
 public:
  /// `servers`: the forwarders (a room's players go to forwarder room % N) or the relay's
  /// endpoints (player i connects to endpoint i % N).
  LoadThread(Target target, const std::vector<Endpoint>& servers, const LoadShape& shape, int firstPlayer, int players,
             Control& control)
      : target_(target), shape_(shape), control_(control) {
    // Twice the slots: a redirected player's old connection is still closing.
    host_ = enet_host_create(nullptr, static_cast<size_t>(players) * 2, kChannelCount, 0, 0);
    for (const Endpoint& e : servers) {
      ENetAddress a{};
      enet_address_set_host_ip(&a, e.host.c_str());
      a.port = e.port;
      servers_.push_back(a);
    }
    for (int i = 0; i < players; ++i) {
      Player p;
      p.index = firstPlayer + i;
      p.room = p.index / shape.playersPerRoom;
      const size_t n = servers_.size();
      p.server = servers_[static_cast<size_t>(target == Target::Forwarder ? p.room : p.index) % n];
      // Spread the sends over the period so that the load is steady.
      p.nextCall = (p.index % 97) / 97.0 / shape.callsPerSecond;
      p.nextState = (p.index % 89) / 89.0 / shape.statesPerSecond;
      players_.push_back(p);
    }
  }
  ~LoadThread() {
    if (host_) enet_host_destroy(host_);
  }

  void Run() {
    // Paced passes: each ENet service visits every peer of the host, so a pass per event would
    // spend the generator's time on that. Receive times are late by up to one pass, for the
    // forwarder and the relay alike.
    auto next = Clock::now();
    size_t connected = 0;
    while (!control_.stop.load()) {
      // Players arrive a few per millisecond, not all in the same instant.
      if (connected < players_.size() && ++passes_ % 4 == 0) Connect(players_[connected++]);
      if (passes_ % 400 == 0) RetryJoins();
      if (control_.traffic.load()) SendDue(NowSeconds());
      Service();
      next += kPass;
      const auto now = Clock::now();
      if (next > now)
        std::this_thread::sleep_until(next);
      else
        next = now;
    }
    for (Player& p : players_)
      if (p.peer) enet_peer_disconnect_now(p.peer, DisconnectWord(DisconnectCause::ClientRequest));
    enet_host_flush(host_);
  }

  int ready() const { return ready_.load(); }
  int lost() const { return lost_.load(); }
  std::vector<int32_t>& samples() { return samples_; }
  /// Seconds from the first connect to being in the room, for joins that were redirected and
  /// joins that were not (creators excluded).
  std::vector<double>& directJoins() { return directJoins_; }
  std::vector<double>& redirectedJoins() { return redirectedJoins_; }
  /// The port of the endpoint each room's creator got into (relay only).
  const std::map<int, uint16_t>& roomPorts() const { return roomPorts_; }
  uint64_t callsSent() const { return callsSent_; }
  uint64_t received() const { return received_; }

 private:
  struct Player {
    int index = 0;
    int room = 0;
    ENetPeer* peer = nullptr;
    ENetAddress server{};
    int32_t actor = 0;
    double connectAt = 0;
    bool redirected = false;
    std::string ticket;  // to redeem once the redirected connection is up
    bool ready = false;
    double nextCall = 0;
    double nextState = 0;
  };

  void Connect(Player& p) {
    if (p.connectAt == 0) p.connectAt = NowSeconds();
    p.peer = enet_host_connect(host_, &p.server, kChannelCount, 0);
    p.peer->data = reinterpret_cast<void*>(static_cast<intptr_t>(&p - players_.data()) + 1);  // 0: none
  }

  /// Follows a redirect as the game's link does: a new connection, the Hello, the ticket.
  void Follow(Player& p, const Redirect& r) {
    const std::optional<Endpoint> to = Endpoint::Parse(r.address);
    if (!to) return;
    enet_address_set_host_ip(&p.server, to->host.c_str());
    p.server.port = to->port;
    p.peer->data = nullptr;
    enet_peer_disconnect_later(p.peer, DisconnectWord(DisconnectCause::ClientRequest));
    p.ticket = r.ticket;
    p.redirected = true;
    Connect(p);
  }

  void Send(Player& p, const ClientMessage& m) {
    if (!Codec::Encode(m, bytes_)) return;
    const bool reliable = DeliveryOf(m) == Delivery::Reliable;
    ENetPacket* packet = enet_packet_create(bytes_.data(), bytes_.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(p.peer, reliable ? kReliableChannel : kStateChannel, packet) != 0) enet_packet_destroy(packet);
  }

  void RetryJoins() {
    for (Player* p : retry_) Send(*p, CreateRoom{std::to_string(100000 + p->room), {}});
    retry_.clear();
  }

  void SendDue(double now) {
    const double callPeriod = 1.0 / shape_.callsPerSecond;
    const double statePeriod = 1.0 / shape_.statesPerSecond;
    for (Player& p : players_) {
      if (!p.ready) continue;
      while (now >= p.nextCall) {
        Send(p, RpcCall{7, 0, RpcTarget::All, "BenchRpc", {NowMicros(), int32_t{p.index}}});
        if (control_.measuring.load()) ++callsSent_;
        p.nextCall += callPeriod;
      }
      while (now >= p.nextState) {
        const uint32_t view = static_cast<uint32_t>(std::max(p.actor, 1)) * kViewIdsPerActor + 1;
        Send(p, StateUpdate{view, 0, static_cast<uint32_t>(NowMicros() / 1000), true,
                            {static_cast<float>(p.index), 1, 2}, {0, 0, 0, 1}, false, {}});
        p.nextState += statePeriod;
      }
    }
  }

  void Service() {
    ENetEvent ev;
    int r = enet_host_service(host_, &ev, 0);
    while (r > 0) {
      Handle(ev);
      r = enet_host_check_events(host_, &ev);
      if (r == 0) r = enet_host_service(host_, &ev, 0);
    }
  }

  void Handle(ENetEvent& ev) {
    if (!ev.peer->data && target_ == Target::Relay) {  // a connection left behind by a redirect
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
      return;
    }
    Player& p = players_[static_cast<size_t>(reinterpret_cast<intptr_t>(ev.peer->data)) - 1];
    if (ev.type == ENET_EVENT_TYPE_CONNECT) {
      if (target_ == Target::Forwarder) {
        const int32_t room = p.room;
        ENetPacket* tag = enet_packet_create(&room, sizeof room, ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(p.peer, kReliableChannel, tag) != 0) enet_packet_destroy(tag);
        MarkReady(p);
      } else {
        std::string nickname = std::to_string(p.index);
        nickname.insert(0, 1, 'p');  // (not "p" + ...: GCC 12 warns falsely about that at -O3)
        Send(p, Hello{kProtocolVersion, nickname});
        if (!p.ticket.empty())
          Send(p, RedeemTicket{p.ticket});
        else
          Send(p, CreateRoom{std::to_string(100000 + p.room), {}});
      }
    } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
      ++lost_;
    } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
      Received(p, ev.channelID, {ev.packet->data, ev.packet->dataLength});
      enet_packet_destroy(ev.packet);
    }
  }

  void Received(Player& p, uint8_t channel, std::span<const uint8_t> bytes) {
    const bool measuring = control_.measuring.load();
    if (target_ == Target::Forwarder) {
      if (measuring) ++received_;
      if (channel == kReliableChannel && Codec::Decode(bytes, forwarded_)) {
        if (const auto* call = std::get_if<RpcCall>(&forwarded_); call && measuring)
          samples_.push_back(NowMicros() - std::get<int32_t>(call->args[0]));
      }
      return;
    }
    if (!Codec::Decode(bytes, relayed_)) return;
    if (const auto* r = std::get_if<RelayedRpc>(&relayed_)) {
      if (measuring) {
        ++received_;
        samples_.push_back(NowMicros() - std::get<int32_t>(r->call.args[0]));
      }
    } else if (std::holds_alternative<RelayedState>(relayed_)) {
      if (measuring) ++received_;
    } else if (const auto* r = std::get_if<Redirect>(&relayed_)) {
      Follow(p, *r);
    } else if (const auto* f = std::get_if<OperationFailed>(&relayed_)) {
      // Every player asks to create its room; all but the first then join it.
      p.ticket.clear();
      if (f->code == error_code::kRoomNameTaken)
        Send(p, JoinRoom{std::to_string(100000 + p.room)});
      else
        retry_.push_back(&p);
    } else if (const auto* j = std::get_if<JoinedRoom>(&relayed_)) {
      p.actor = j->localActor;
      if (p.actor == 1) roomPorts_[p.room] = p.server.port;
      else (p.redirected ? redirectedJoins_ : directJoins_).push_back(NowSeconds() - p.connectAt);
      MarkReady(p);
    }
  }

  void MarkReady(Player& p) {
    if (p.ready) return;
    p.ready = true;
    p.nextCall += NowSeconds();
    p.nextState += NowSeconds();
    ++ready_;
  }

  Target target_;
  LoadShape shape_;
  Control& control_;
  ENetHost* host_ = nullptr;
  std::vector<ENetAddress> servers_;
  std::vector<Player> players_;
  std::vector<Player*> retry_;
  std::vector<double> directJoins_;
  std::vector<double> redirectedJoins_;
  std::map<int, uint16_t> roomPorts_;
  uint64_t passes_ = 0;
  std::atomic<int> ready_{0};
  std::atomic<int> lost_{0};
  std::vector<int32_t> samples_;
  uint64_t callsSent_ = 0;
  uint64_t received_ = 0;
  ByteBuffer bytes_;
  ServerMessage relayed_;
  ClientMessage forwarded_;
};

/// ENet and nothing else: forwards every message to the other players of the sender's room
/// (named by the sender's first message, a room number), on the channel it came on. The same
/// datagrams as the relay, without decoding, room logic or limits.
class Forwarder {
 public:
  explicit Forwarder(size_t peers) {
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = 0;
    host_ = enet_host_create(&a, peers, kChannelCount, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(host_->socket, &bound);
    port_ = bound.port;
    thread_ = std::thread([this] { Run(); });
  }
  ~Forwarder() {
    stop_.store(true);
    thread_.join();
    enet_host_destroy(host_);
  }
  Endpoint endpoint() const { return {"127.0.0.1", port_}; }
  /// CPU seconds the forwarding thread has used.
  double CpuSeconds() {
    clockid_t id;
    timespec t{};
    if (pthread_getcpuclockid(thread_.native_handle(), &id) != 0 || clock_gettime(id, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }

 private:
  // Serviced in batches like the relay (the same helper, the same pacing), so that the two
  // differ only in what they do with a message.
  void Run() {
    ServiceBatches service;
    while (!stop_.load()) {
      service.Receive(host_, 1, [this](ENetEvent& ev) {
        if (ev.type != ENET_EVENT_TYPE_RECEIVE) return;
        Forward(ev.peer, ev.channelID, ev.packet);
        enet_packet_destroy(ev.packet);
      });
      service.Flush(host_);
    }
  }

  void Forward(ENetPeer* from, uint8_t channel, ENetPacket* in) {
    if (!from->data) {
      int32_t room = 0;
      if (in->dataLength == sizeof room) std::memcpy(&room, in->data, sizeof room);
      rooms_[room].push_back(from);
      from->data = &rooms_[room];
      return;
    }
    const bool reliable = channel == kReliableChannel;
    ENetPacket* out = enet_packet_create(in->data, in->dataLength, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    for (ENetPeer* to : *static_cast<std::vector<ENetPeer*>*>(from->data))
      if (to != from) enet_peer_send(to, channel, out);
    if (out->referenceCount == 0) enet_packet_destroy(out);
  }

  ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  std::map<int32_t, std::vector<ENetPeer*>> rooms_;  // node-based: the vectors stay put
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct PhaseResult {
  std::vector<int32_t> samples;
  std::vector<double> directJoins, redirectedJoins;
  std::map<int, uint16_t> roomPorts;
  uint64_t callsSent = 0;
  uint64_t received = 0;
  double seconds = 0;
  bool ready = false;
};

/// Connects every player, runs the warm-up and the measured window; `onReady` runs once all are
/// in, and `window(begin)` / `window(end)` around the measured window.
PhaseResult RunPhase(Target target, const std::vector<Endpoint>& servers, const LoadShape& shape, const std::function<void()>& onReady,
                     const std::function<void(bool)>& window) {
  Control control;
  const int players = shape.rooms * shape.playersPerRoom;
  std::vector<std::unique_ptr<LoadThread>> loads;
  const int perThread = (players + shape.threads - 1) / shape.threads;
  for (int first = 0; first < players; first += perThread)
    loads.push_back(std::make_unique<LoadThread>(target, servers, shape, first, std::min(perThread, players - first), control));
  std::vector<std::thread> threads;
  for (auto& l : loads) threads.emplace_back([&l] { l->Run(); });

  PhaseResult result;
  int ready = 0;
  result.ready = relay_test::WaitUntil([] {}, [&] {
    ready = 0;
    for (auto& l : loads) ready += l->ready();
    return ready == players;
  }, 60);
  if (!result.ready) {
    int lost = 0;
    for (auto& l : loads) lost += l->lost();
    std::fprintf(stderr, "%s: only %d of %d players got in; %d connections lost\n",
                 target == Target::Forwarder ? "forwarder" : "relay", ready, players, lost);
  }
  if (result.ready) {
    onReady();
    control.traffic.store(true);
    std::this_thread::sleep_for(std::chrono::duration<double>(shape.warmupSeconds));
    window(true);
    const double begin = NowSeconds();
    control.measuring.store(true);
    std::this_thread::sleep_for(std::chrono::duration<double>(shape.measureSeconds));
    control.measuring.store(false);
    result.seconds = NowSeconds() - begin;
    window(false);
  }
  control.stop.store(true);
  for (auto& t : threads) t.join();
  for (auto& l : loads) {
    result.samples.insert(result.samples.end(), l->samples().begin(), l->samples().end());
    result.callsSent += l->callsSent();
    result.received += l->received();
    result.directJoins.insert(result.directJoins.end(), l->directJoins().begin(), l->directJoins().end());
    result.redirectedJoins.insert(result.redirectedJoins.end(), l->redirectedJoins().begin(), l->redirectedJoins().end());
    result.roomPorts.insert(l->roomPorts().begin(), l->roomPorts().end());
  }
  return result;
}

/// CPU seconds (user + system) of a process so far.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string skip;
  for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
  double utime = 0, stime = 0;
  fields >> utime >> stime;
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Resident memory of a process in bytes.
double ResidentBytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      in >> kb;
      return kb * 1024;
    }
    std::getline(in, key);
  }
  return 0;
}

void BM_RelayLoad(benchmark::State& state) {
  EnsureEnetInitialised();
  const LoadShape shape = ShapeFromEnvironment();
  const int players = shape.rooms * shape.playersPerRoom;
  for (auto _ : state) {
    PhaseResult bare;
    double forwarderCpuBegin = 0, forwarderCpuEnd = 0;
    {
      std::vector<std::unique_ptr<Forwarder>> forwarders;
      std::vector<Endpoint> at;
      for (int i = 0; i < shape.workers; ++i) {
        forwarders.push_back(std::make_unique<Forwarder>(static_cast<size_t>(players / shape.workers) + 64));
        at.push_back(forwarders.back()->endpoint());
      }
      auto cpu = [&] {
        double sum = 0;
        for (auto& f : forwarders) sum += f->CpuSeconds();
        return sum;
      };
      bare = RunPhase(Target::Forwarder, at, shape, [] {}, [&](bool begin) { (begin ? forwarderCpuBegin : forwarderCpuEnd) = cpu(); });
    }
    relay_test::RelayProcess relay;
    std::vector<std::string> args = {"--max-clients", std::to_string(std::min(players + 100, 4000)), "--max-rooms",
                                     std::to_string(shape.rooms + 100), "--workers", std::to_string(shape.workers),
                                     "--max-per-address", "4000", "--max-pending-per-address", "4000"};
    if (std::string error = relay.Start(args); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    const std::vector<Endpoint> endpoints = relay.Endpoints(static_cast<size_t>(shape.workers));
    if (endpoints.empty()) {
      state.SkipWithError("the relay's endpoints did not all start");
      return;
    }
    const double idleBytes = ResidentBytes(relay.pid());
    double joinedBytes = 0, cpuBegin = 0, cpuEnd = 0;
    PhaseResult load = RunPhase(
        Target::Relay, endpoints, shape, [&] { joinedBytes = ResidentBytes(relay.pid()); },
        [&](bool begin) { (begin ? cpuBegin : cpuEnd) = CpuSeconds(relay.pid()); });
    relay.Stop();
    if (!load.ready) {
      std::istringstream lines(relay.Log());
      std::string line;
      int shown = 0;
      while (std::getline(lines, line) && shown < 400)
        if (line.find("opened") == std::string::npos && line.find("joined") == std::string::npos &&
            line.find(") connected") == std::string::npos && line.find("created") == std::string::npos &&
            line.find("already exists") == std::string::npos) {
          std::fprintf(stderr, "  relay: %s\n", line.c_str());
          ++shown;
        }
    }
    if (!bare.ready || !load.ready) {
      state.SkipWithError("not every player got connected and into its room");
      return;
    }

    const double bareP50 = Percentile(bare.samples, 0.50), bareP99 = Percentile(bare.samples, 0.99);
    const double relayP50 = Percentile(load.samples, 0.50), relayP99 = Percentile(load.samples, 0.99);
    const double cpuShare = (cpuEnd - cpuBegin) / load.seconds;
    const double forwarderShare = (forwarderCpuEnd - forwarderCpuBegin) / bare.seconds;
    const double relayedPerSecond = static_cast<double>(load.received) / load.seconds;
    const double bytesPerPlayer = (joinedBytes - idleBytes) / players;
    const double expected = static_cast<double>(load.callsSent) * (shape.playersPerRoom - 1);
    std::printf(
        "\nrelay load: %d rooms x %d players, %.0f calls/s and %.0f position updates/s each, %.0f s measured\n"
        "  relay CPU use:                 %.1f %% of one core (bare ENet forwarders: %.1f %%)\n"
        "  messages relayed per second:   %.0f (calls and positions, counted at the receivers)\n"
        "  calls delivered in the window: %.1f %% of sent x receivers\n"
        "  call latency, ENet forwarder:  p50 %.3f ms, p99 %.3f ms\n"
        "  call latency, relay:           p50 %.3f ms, p99 %.3f ms\n"
        "  added by the relay:            p50 %.3f ms, p99 %.3f ms\n"
        "  memory per connected player:   %.0f bytes (resident growth from idle to all in rooms), plus a\n"
        "                                 slot of %zu bytes per allowed client made at start\n",
        shape.rooms, shape.playersPerRoom, shape.callsPerSecond, shape.statesPerSecond, load.seconds, 100 * cpuShare, 100 * forwarderShare,
        relayedPerSecond, expected > 0 ? 100.0 * static_cast<double>(load.samples.size()) / expected : 0.0,
        bareP50 / 1000, bareP99 / 1000, relayP50 / 1000, relayP99 / 1000, (relayP50 - bareP50) / 1000,
        (relayP99 - bareP99) / 1000, bytesPerPlayer, sizeof(ENetPeer));
    std::map<uint16_t, int> perEndpoint;
    for (const auto& [room, port] : load.roomPorts) ++perEndpoint[port];
    int most = 0, fewest = shape.rooms;
    for (const auto& [port, n] : perEndpoint) {
      most = std::max(most, n);
      fewest = std::min(fewest, n);
    }
    if (static_cast<int>(perEndpoint.size()) < shape.workers) fewest = 0;
    const double mean = static_cast<double>(shape.rooms) / shape.workers;
    auto median = [](std::vector<double> v) {
      if (v.empty()) return 0.0;
      std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
      return v[v.size() / 2];
    };
    std::printf(
        "  endpoints:                     %d (relay threads; %d bare forwarders as the reference)\n"
        "  rooms per endpoint:            %d to %d (%.1f %% either side of the mean)\n"
        "  joining, first connect to in:  median %.2f ms direct (%zu joins), %.2f ms redirected (%zu joins)\n",
        shape.workers, shape.workers, fewest, most, 100.0 * std::max(most - mean, mean - fewest) / mean,
        1000 * median(load.directJoins), load.directJoins.size(), 1000 * median(load.redirectedJoins),
        load.redirectedJoins.size());
    state.counters["relay_cpu_pct"] = 100 * cpuShare;
    state.counters["enet_cpu_pct"] = 100 * forwarderShare;
    state.counters["relayed_per_s"] = relayedPerSecond;
    state.counters["enet_p50_ms"] = bareP50 / 1000;
    state.counters["enet_p99_ms"] = bareP99 / 1000;
    state.counters["relay_p50_ms"] = relayP50 / 1000;
    state.counters["relay_p99_ms"] = relayP99 / 1000;
    state.counters["added_p99_ms"] = (relayP99 - bareP99) / 1000;
    state.counters["bytes_per_player"] = bytesPerPlayer;
  }
}
BENCHMARK(BM_RelayLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// A bare protocol client for the attack runs: its own ENet host, serviced when the run says.
class AttackClient {
 public:
  AttackClient(const Endpoint& relay, uint32_t incomingBandwidth) {
    host_ = enet_host_create(nullptr, 1, kChannelCount, incomingBandwidth, 0);
    ENetAddress a{};
    enet_address_set_host_ip(&a, relay.host.c_str());
    a.port = relay.port;
    peer_ = enet_host_connect(host_, &a, kChannelCount, 0);
  }
  ~AttackClient() { enet_host_destroy(host_); }
  void Send(const ClientMessage& m, bool flush = true) {
    if (!Codec::Encode(m, bytes_)) return;
    ENetPacket* packet = enet_packet_create(bytes_.data(), bytes_.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(peer_, kReliableChannel, packet) != 0) enet_packet_destroy(packet);
    if (flush) enet_host_flush(host_);
  }
  void Pump() {
    ENetEvent ev;
    while (!closed && enet_host_service(host_, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) opened = true;
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
        closed = true;
        cause = CauseOfWord(ev.data);
      }
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        ServerMessage m;
        if (Codec::Decode({ev.packet->data, ev.packet->dataLength}, m)) {
          joined = joined || std::holds_alternative<JoinedRoom>(m);
          calls += std::holds_alternative<RelayedRpc>(m) ? 1 : 0;
        }
        enet_packet_destroy(ev.packet);
      }
    }
  }
  bool opened = false, joined = false, closed = false;
  std::optional<DisconnectCause> cause;
  size_t calls = 0;

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  ByteBuffer bytes_;
};

/// Pumps `clients` until `done` or `seconds`, sampling the relay's resident memory; the peak.
double PumpWatchingMemory(std::vector<std::unique_ptr<AttackClient>>& clients, pid_t relay, double seconds,
                          const std::function<bool()>& done, const std::function<void(int)>& perTick = {}) {
  double peak = ResidentBytes(relay);
  const double end = NowSeconds() + seconds;
  for (int tick = 0; NowSeconds() < end && !done(); ++tick) {
    if (perTick) perTick(tick);
    for (auto& c : clients) c->Pump();
    if (tick % 20 == 0) peak = std::max(peak, ResidentBytes(relay));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::max(peak, ResidentBytes(relay));
}

/// Opens clients in rooms of two: even ones create room 700000 + i/2, odd ones join it.
bool InRoomsOfTwo(std::vector<std::unique_ptr<AttackClient>>& clients, pid_t relay) {
  for (size_t i = 0; i < clients.size(); ++i) clients[i]->Pump();
  PumpWatchingMemory(clients, relay, 20, [&] {
    for (auto& c : clients) if (!c->opened) return false;
    return true;
  });
  for (size_t i = 0; i < clients.size(); i += 2) {
    clients[i]->Send(Hello{kProtocolVersion, "host"});
    clients[i]->Send(CreateRoom{std::to_string(700000 + i / 2), {}});
  }
  PumpWatchingMemory(clients, relay, 20, [&] {
    for (size_t i = 0; i < clients.size(); i += 2) if (!clients[i]->joined) return false;
    return true;
  });
  for (size_t i = 1; i < clients.size(); i += 2) {
    clients[i]->Send(Hello{kProtocolVersion, "guest"});
    clients[i]->Send(JoinRoom{std::to_string(700000 + i / 2)});
  }
  PumpWatchingMemory(clients, relay, 20, [&] {
    for (auto& c : clients) if (!c->joined) return false;
    return true;
  });
  for (auto& c : clients) if (!c->joined) return false;
  return true;
}

void BM_RelayAttackMemory(benchmark::State& state) {
  EnsureEnetInitialised();
  for (auto _ : state) {
    // Slow readers: 20 rooms, each a sender of 1 KB calls at 400 a second (within every limit)
    // and a room-mate that declares 1 byte/s and reads every 2 s.
    {
      relay_test::RelayProcess relay;
      if (std::string e = relay.Start(relay_test::kManyClientsFromOneAddress); !e.empty()) return state.SkipWithError(e.c_str());
      const double idle = ResidentBytes(relay.pid());
      std::vector<std::unique_ptr<AttackClient>> senders, slow;
      std::vector<std::unique_ptr<AttackClient>> pairs;
      for (int i = 0; i < 40; ++i) pairs.push_back(std::make_unique<AttackClient>(relay.endpoint(), i % 2 ? 1 : 0));
      if (!InRoomsOfTwo(pairs, relay.pid())) return state.SkipWithError("the slow readers did not get into rooms");
      for (size_t i = 0; i < pairs.size(); ++i) (i % 2 ? slow : senders).push_back(std::move(pairs[i]));
      const std::string text(1000, 'x');
      const double peak = PumpWatchingMemory(
          senders, relay.pid(), 15, [] { return false; },
          [&](int tick) {
            for (auto& sender : senders)
              for (int k = 0; k < 2; ++k) sender->Send(RpcCall{7, 0, RpcTarget::All, "ShowText", {text}}, k == 1);
            // The slow ones are serviced (and acknowledge) only every two seconds: 400 ticks.
            if (tick % 400 == 399)
              for (auto& s : slow) s->Pump();
          });
      int cut = 0;
      for (auto& s : slow) {
        s->Pump();
        cut += s->cause == DisconnectCause::TooSlow ? 1 : 0;
      }
      std::printf("\nattack 3, slow readers: 20 rooms, 1 KB calls at 400/s to a reader that declares 1 byte/s\n"
                  "  relay resident memory: %.1f MB idle, %.1f MB at the peak (outgoing budget 1 MB a client)\n"
                  "  slow readers disconnected as too slow: %d of 20\n",
                  idle / 1e6, peak / 1e6, cut);
      state.counters["slow_peak_mb"] = peak / 1e6;
      relay.Stop();
    }
    // Large buffered calls: 32 rooms whose hosts send 100 buffered calls of 15 KB each, with a
    // store of 256 KB a room and 4 MB for all rooms.
    {
      relay_test::RelayProcess relay;
      std::vector<std::string> args = relay_test::kManyClientsFromOneAddress;
      args.insert(args.end(), {"--store-budget-mb", "4"});
      if (std::string e = relay.Start(args); !e.empty()) return state.SkipWithError(e.c_str());
      const double idle = ResidentBytes(relay.pid());
      std::vector<std::unique_ptr<AttackClient>> pairs;
      for (int i = 0; i < 64; ++i) pairs.push_back(std::make_unique<AttackClient>(relay.endpoint(), 0));
      if (!InRoomsOfTwo(pairs, relay.pid())) return state.SkipWithError("the hosts did not get into rooms");
      Args big;
      for (int k = 0; k < 15; ++k) big.emplace_back(std::string(1000, 'b'));
      int sent = 0;
      const double peak = PumpWatchingMemory(
          pairs, relay.pid(), 30, [&] { return sent >= 100; },
          [&](int) {
            for (size_t i = 0; i < pairs.size(); i += 2) pairs[i]->Send(RpcCall{7, 0, RpcTarget::AllBuffered, "Big", big});
            ++sent;
          });
      PumpWatchingMemory(pairs, relay.pid(), 3, [] { return false; });
      std::vector<std::unique_ptr<AttackClient>> late;
      for (int i = 0; i < 32; ++i) late.push_back(std::make_unique<AttackClient>(relay.endpoint(), 0));
      PumpWatchingMemory(late, relay.pid(), 10, [&] {
        for (auto& c : late) if (!c->opened) return false;
        return true;
      });
      for (int i = 0; i < 32; ++i) {
        late[static_cast<size_t>(i)]->Send(Hello{kProtocolVersion, "late"});
        late[static_cast<size_t>(i)]->Send(JoinRoom{std::to_string(700000 + i)});
      }
      const double lateLimit = NowSeconds() + 10;
      PumpWatchingMemory(late, relay.pid(), 10, [&] { return NowSeconds() > lateLimit - 7; });
      size_t kept = 0;
      for (auto& c : late) kept += c->calls;
      std::printf("\nattack 4, large buffered calls: 32 rooms x 100 calls of 15 KB (48 MB offered)\n"
                  "  relay resident memory: %.1f MB idle, %.1f MB at the peak\n"
                  "  calls kept for late joiners: %zu in all (%.1f MB; room store 256 KB, all rooms 4 MB)\n",
                  idle / 1e6, peak / 1e6, kept, static_cast<double>(kept) * 15.0 / 1000);
      state.counters["store_peak_mb"] = peak / 1e6;
      relay.Stop();
    }
  }
}
BENCHMARK(BM_RelayAttackMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

void SetWorkers(int n) { gWorkers = n; }
}  // namespace hb::net

// Google Benchmark's own main, after taking out --workers N.
int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--workers" && i + 1 < argc) {
      hb::net::SetWorkers(std::max(1, std::atoi(argv[++i])));
      continue;
    }
    rest.push_back(argv[i]);
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
