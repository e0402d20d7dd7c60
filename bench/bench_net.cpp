// RPCs through the loopback hub with four Worlds in one room: calls dispatched per second (on
// every peer, the sender's own run included) and heap allocations per call in steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/World.h"
#include "net/Network.h"
#include "net/NetworkView.h"
#include "net/loopback/LoopbackHub.h"

// Every allocation of the process is counted, so the benchmark can tell how many a call costs.
namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

// GCC pairs the replaced operator new with free() here and warns, though both sides are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace hb::net {
namespace {

/// Scene views with a call of the game's protocol each: the keypad's AddKeyRPC(int) and the clown's
/// UpdateOpenDoorValueRPC(float).
class BenchKeypad : public Behaviour {
  HB_COMPONENT(Keypad)
 public:
  int64_t sum = 0;
  static void Declare(NetworkCalls& calls) {
    calls.Rpc("AddKeyRPC", &BenchKeypad::AddKeyRPC, RpcTarget::All, ViewKind::Scene);
  }
  void AddKeyRPC(int key) { sum += key; }
};

class BenchClown : public Behaviour {
  HB_COMPONENT(BallgagClownManager)
 public:
  double sum = 0;
  static void Declare(NetworkCalls& calls) {
    calls.Rpc("UpdateOpenDoorValueRPC", &BenchClown::UpdateOpenDoorValueRPC, RpcTarget::All, ViewKind::Scene);
  }
  void UpdateOpenDoorValueRPC(float v) { sum += v; }
};

struct Room4 {
  LoopbackHub hub;
  std::vector<std::unique_ptr<World>> worlds;
  std::vector<Network*> nets;
  static constexpr float kFrame = 1.0f / 60.0f;

  Room4() {
    for (int i = 0; i < 4; ++i) {
      WorldOptions o;
      o.name = "peer" + std::to_string(i);
      o.echoLog = false;
      auto w = std::make_unique<World>(o);
      w->scenes().Register(0, "Bench", [](World& world) {
        GameObject* g = world.CreateObject("Keypad");
        g->AddComponent<NetworkView>(5);
        g->AddComponent<BenchKeypad>();
        GameObject* c = world.CreateObject("Clown");
        c->AddComponent<NetworkView>(6);
        c->AddComponent<BenchClown>();
      });
      w->scenes().Load(0);
      Network& net = Network::Install(*w, hub.Connector());
      net.SetNickname(o.name);
      net.ConnectUsingSettings();
      nets.push_back(&net);
      worlds.push_back(std::move(w));
    }
    RunUntil([&] { return nets[3]->IsConnected(); });
    nets[0]->CreateRoom("123456");
    RunUntil([&] { return nets[0]->InRoom(); });
    for (int i = 1; i < 4; ++i) {
      nets[i]->JoinRoom("123456");
      RunUntil([&] { return nets[i]->InRoom(); });
    }
    RunUntil([&] { return nets[0]->PlayerList().size() == 4; });
  }
  void Frame() {
    for (auto& w : worlds) w->Tick(kFrame);
    hub.Advance(kFrame);
  }
  template <typename F>
  void RunUntil(F done) {
    for (int i = 0; i < 600 && !done(); ++i) Frame();
  }
  NetworkView* View(int peer, const char* object) { return worlds[peer]->Find(object)->GetComponent<NetworkView>(); }
  uint64_t Received() const {
    uint64_t n = 0;
    for (Network* net : nets) n += net->stats().rpcsReceived;
    return n;
  }
};

// Each iteration: every peer sends `batch` calls, then every world runs one frame (which
// dispatches what arrived) and the hub delivers.
template <typename Send>
void RunRpcBenchmark(benchmark::State& state, Send send) {
  Room4 room;
  const int batch = static_cast<int>(state.range(0));
  auto round = [&] {
    for (int peer = 0; peer < 4; ++peer)
      for (int i = 0; i < batch; ++i) send(room, peer, i);
    room.Frame();
  };
  for (int warm = 0; warm < 20; ++warm) round();  // buffers grow to their steady size here
  room.Frame();  // the last warm-up round arrives before counting starts
  uint64_t receivedBefore = room.Received();
  uint64_t allocationsBefore = gAllocations.load();
  for (auto _ : state) round();
  room.Frame();  // what the last round sent arrives
  uint64_t allocations = gAllocations.load() - allocationsBefore;
  uint64_t sent = static_cast<uint64_t>(state.iterations()) * 4 * batch;
  uint64_t dispatched = sent + (room.Received() - receivedBefore);  // own runs + arrivals
  state.counters["dispatched/s"] = benchmark::Counter(static_cast<double>(dispatched), benchmark::Counter::kIsRate);
  state.counters["allocs/call"] = static_cast<double>(allocations) / static_cast<double>(sent);
  state.counters["arrived/sent"] = static_cast<double>(room.Received() - receivedBefore) / static_cast<double>(sent);
}

void BM_RpcIntThroughHub(benchmark::State& state) {
  std::vector<NetworkView*> views;
  RunRpcBenchmark(state, [&views](Room4& room, int peer, int i) {
    if (views.empty())
      for (int p = 0; p < 4; ++p) views.push_back(room.View(p, "Keypad"));
    views[peer]->Rpc("AddKeyRPC", RpcTarget::All, i % 10);
  });
}
BENCHMARK(BM_RpcIntThroughHub)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RpcFloatThroughHub(benchmark::State& state) {
  std::vector<NetworkView*> views;
  RunRpcBenchmark(state, [&views](Room4& room, int peer, int i) {
    if (views.empty())
      for (int p = 0; p < 4; ++p) views.push_back(room.View(p, "Clown"));
    views[peer]->Rpc("UpdateOpenDoorValueRPC", RpcTarget::All, static_cast<float>(i) * 0.01f);
  });
}
BENCHMARK(BM_RpcFloatThroughHub)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hb::net
