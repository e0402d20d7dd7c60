#include "app/sim/PeerNetwork.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "app/sim/Bot.h"
#include "app/sim/DelayedLink.h"
#include "engine/render/Render.h"
#include "engine/ui/Widgets.h"
#include "engine/physics/CharacterController.h"
#include "game/interaction/PlayerRay.h"
#include "game/lobby/SelectedCharacterNumber.h"
#include "game/player/PlayerSetup.h"
#include "net/Network.h"
#include "net/NetworkView.h"
#include "net/enet/EmbeddedRelay.h"
#include "net/enet/EnetClientTransport.h"
#include "net/loopback/LoopbackHub.h"

namespace hb::sim {

namespace {

double Round3(double v) { return std::round(v * 1000.0) / 1000.0 + 0.0; }  // + 0.0: no "-0"

nlohmann::ordered_json ArgJson(const Value& v) {
  switch (TypeOf(v)) {
    case ValueType::Int: return std::get<int32_t>(v);
    case ValueType::Float: return Round3(std::get<float>(v));
    case ValueType::Bool: return std::get<bool>(v);
    case ValueType::String: return std::get<std::string>(v);
    case ValueType::Vec3: {
      const Vec3& p = std::get<Vec3>(v);
      return nlohmann::ordered_json::array({Round3(p.x), Round3(p.y), Round3(p.z)});
    }
  }
  return nullptr;
}

nlohmann::ordered_json Position(Vec3 p) { return nlohmann::ordered_json::array({Round3(p.x), Round3(p.y), Round3(p.z)}); }

// Every event of the networking service as a trace line.
class NetTracer : public net::NetworkCallbacks {
 public:
  NetTracer(Trace& trace, std::string peer, net::Network& n) : trace_(trace), peer_(std::move(peer)), net_(n) {}
  void OnConnected() override { Emit({{"what", "connected"}}); }
  void OnDisconnected(net::DisconnectCause c) override { Emit({{"what", "disconnected"}, {"cause", net::ToString(c)}}); }
  void OnJoinedRoom() override {
    room_ = net_.CurrentRoom() ? net_.CurrentRoom()->name : "";
    Emit({{"what", "joined_room"}, {"room", room_}});
  }
  void OnLeftRoom(net::LeftRoomCause) override { Emit({{"what", "left_room"}, {"room", room_}}); }
  void OnCreateRoomFailed(int code, const std::string& m) override { Failed("create_room_failed", code, m); }
  void OnJoinRoomFailed(int code, const std::string& m) override { Failed("join_room_failed", code, m); }
  void OnJoinRandomFailed(int code, const std::string& m) override { Failed("join_random_failed", code, m); }
  void OnPlayerEnteredRoom(const net::NetPlayer& p) override { Player("player_entered", p); }
  void OnPlayerLeftRoom(const net::NetPlayer& p) override { Player("player_left", p); }
  void OnRoomHostChanged(const net::NetPlayer& p) override { Player("host_changed", p); }
  void OnPlayerPropertiesUpdated(const net::NetPlayer& p, const net::PropertyList& changed) override {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (auto& c : changed) keys.push_back(c.key);
    Emit({{"what", "properties_updated"}, {"player", p.nickname}, {"keys", keys}});
  }

 private:
  void Emit(nlohmann::ordered_json body) { trace_.Emit(peer_, "net", std::move(body)); }
  void Failed(const char* what, int code, const std::string& m) { Emit({{"what", what}, {"code", code}, {"message", m}}); }
  void Player(const char* what, const net::NetPlayer& p) { Emit({{"what", what}, {"player", p.nickname}}); }
  Trace& trace_;
  std::string peer_;
  net::Network& net_;
  std::string room_;
};

class Peer final : public PeerNetwork {
 public:
  Peer(World& w, Trace& trace, std::string id, net::LinkConnector connector)
      : world_(w), trace_(trace), id_(std::move(id)), net_(net::Network::Install(w, std::move(connector))),
        tracer_(trace, id_, net_), bot_(w, trace, id_) {
    net_.AddCallbackTarget(&tracer_);
    net_.rpcObserver = [this](const net::RpcEvent& e) { TraceRpc(e); };
  }
  ~Peer() override { net_.RemoveCallbackTarget(&tracer_); }

  net::Network& network() override { return net_; }

  std::string RoomName() override { return net_.CurrentRoom() ? net_.CurrentRoom()->name : ""; }

  void QueueLook(float x, float y) override {
    lookX_ += x;
    lookY_ += y;
  }

  nlohmann::ordered_json DumpPlayers() override {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (PlayerSetup* p : world_.FindObjectsOfType<PlayerSetup>()) {
      auto* v = p->gameObject().GetComponent<net::NetworkView>();
      int model = 0;
      for (auto* c : p->gameObject().GetComponentsInChildren<SelectedCharacterNumber>()) model = c->characterNumber;
      nlohmann::ordered_json e{{"playerName", p->playerName},
                               {"mine", v && v->isMine()},
                               {"scene", world_.scenes().activeName()},
                               {"position", Position(p->transform().position())},
                               {"model", model},
                               {"shownParts", ShownParts(p->gameObject())}};
      if (PlayerRay* r = p->gameObject().GetComponent<PlayerRay>()) e["ray"] = DumpRay(*r);
      out.push_back(std::move(e));
    }
    return out;
  }

  // The interaction state: the flags, the pause menu, the seat, what the ray points at and the
  // texts on the player's screen, and whether body capsule and camera are in use.
  static nlohmann::ordered_json DumpRay(PlayerRay& r) {
    return {{"freeze", r.freeze},
            {"die", r.die},
            {"realdie", r.realdie},
            {"hide", r.hide},
            {"jail", r.jail},
            {"health", Round3(r.health)},
            {"pauseMenu", r.pauseMenuOpen()},
            {"seat", r.seatedLaptop() ? "laptop" : ""},
            {"itemTag", r.itemTag},
            {"prompt", r.shownPrompt()},
            {"warning", r.shownWarning()},
            {"capsule", r.characterCapsule && r.characterCapsule->enabled()},
            {"camera", r.playerCamera && r.playerCamera->activeInHierarchy()}};
  }

  // Mesh parts a camera would draw: tells a shown character from a copy left invisible.
  static int ShownParts(GameObject& player) {
    int n = 0;
    for (MeshRenderer* mr : player.GetComponentsInChildren<MeshRenderer>())
      if (mr->enabled()) ++n;
    return n;
  }

  std::string Bot(const nlohmann::json& order) override { return bot_.Order(order); }

  void BeforeTick() override {
    Input& in = world_.input();
    // Pointer motion lasts one frame.
    in.SetAxis("Mouse X", lookX_);
    in.SetAxis("Mouse Y", lookY_);
    lookX_ = lookY_ = 0;
    bot_.Tick();
  }

 private:
  void TraceRpc(const net::RpcEvent& e) {
    nlohmann::ordered_json args = nlohmann::ordered_json::array();
    for (const Value& v : e.args) args.push_back(ArgJson(v));
    trace_.Emit(id_, "rpc", {{"dir", e.sent ? "send" : "recv"},
                             {"view", e.viewId},
                             {"class", e.className},
                             {"method", e.method},
                             {"args", args},
                             {"target", e.target == net::RpcTarget::AllBuffered    ? "all_buffered"
                                        : e.target == net::RpcTarget::AllViaServer ? "all_via_server"
                                                                                  : "all"},
                             {"sender", e.sender}});
  }

  World& world_;
  Trace& trace_;
  std::string id_;
  net::Network& net_;
  NetTracer tracer_;
  float lookX_ = 0, lookY_ = 0;
  sim::Bot bot_;
};

class LoopbackService final : public NetworkService {
 public:
  explicit LoopbackService(const Scenario& sc) {
    net::LoopbackHubOptions o;
    o.seed = sc.seed;
    o.conditions.delaySeconds = static_cast<float>(sc.delay);
    o.conditions.jitterSeconds = static_cast<float>(sc.jitter);
    hub_ = std::make_unique<net::LoopbackHub>(o);
  }
  std::unique_ptr<PeerNetwork> Attach(World& w, Trace& trace, const std::string& id) override {
    return std::make_unique<Peer>(w, trace, id, hub_->Connector());
  }
  void Advance(double dt) override { hub_->Advance(dt); }

 private:
  std::unique_ptr<net::LoopbackHub> hub_;
};

// Real time against a relay: the runner's own embedded one, or one at a given address.
class RelayService final : public NetworkService {
 public:
  RelayService(std::optional<net::Endpoint> at, std::unique_ptr<net::EmbeddedRelay> relay, double delay)
      : at_(*at), relay_(std::move(relay)), delay_(delay), next_(std::chrono::steady_clock::now()) {}
  std::unique_ptr<PeerNetwork> Attach(World& w, Trace& trace, const std::string& id) override {
    net::Endpoint at = at_;
    double delay = delay_;
    return std::make_unique<Peer>(w, trace, id, [at, delay](const std::string&) -> std::unique_ptr<net::ClientLink> {
      auto link = net::OpenRelayLink(at);
      if (delay <= 0) return link;
      return std::make_unique<DelayedLink>(std::move(link), delay);
    });
  }
  void Advance(double dt) override {
    next_ += std::chrono::microseconds(static_cast<long>(dt * 1e6));
    std::this_thread::sleep_until(next_);
  }

 private:
  net::Endpoint at_;
  std::unique_ptr<net::EmbeddedRelay> relay_;
  double delay_;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace

std::unique_ptr<NetworkService> NetworkService::Make(const Scenario& sc, Trace&, std::string& why) {
  if (sc.networkMode == "loopback") return std::make_unique<LoopbackService>(sc);
  if (!sc.relayAddress.empty()) {
    auto at = net::Endpoint::Parse(sc.relayAddress);
    if (!at) {
      why = "\"network.address\" must be host:port, not " + sc.relayAddress;
      return nullptr;
    }
    return std::make_unique<RelayService>(at, nullptr, sc.delay);
  }
  net::EmbeddedRelayOptions o;
  o.port = 0;  // any free port: a scenario must not meet a game's relay
  o.portsToTry = 1;
  o.log = [](const std::string&) {};
  auto relay = std::make_unique<net::EmbeddedRelay>(o);
  std::string error;
  auto at = relay->Ensure(&error);
  if (!at) {
    why = "the embedded relay did not start: " + error;
    return nullptr;
  }
  return std::make_unique<RelayService>(at, std::move(relay), sc.delay);
}

}  // namespace hb::sim
