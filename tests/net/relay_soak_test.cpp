// Soak: 200 clients in 50 rooms of the real relay on 127.0.0.1 join, call and leave for a minute
// (HB_SOAK_SECONDS overrides the length). Nothing crashes, the relay exits cleanly (under the
// sanitizer build that includes no leaks), and every reliable call reached every peer that was
// in the room for it:
//   - what a receiver got from one sender's stay in the room is an unbroken run of calls;
//   - it starts no later than the first call the sender made knowing the receiver was there;
//   - when the sender left while the receiver stayed, the run ends with the sender's last call.
#include <cstdlib>
#include <map>
#include <set>

#include "engine/math/Random.h"
#include "net/relay_harness.h"

namespace hb::net {
namespace {

using relay_test::RelayProcess;

constexpr int kClients = 200;
constexpr int kRooms = 50;
constexpr double kCallPeriod = 0.1;

/// One stay of one client in a room: client index and its stay number.
struct Stay {
  int client = -1;
  int stay = -1;
  auto operator<=>(const Stay&) const = default;
};

std::string NicknameOf(Stay s) { return "c" + std::to_string(s.client) + "s" + std::to_string(s.stay); }
std::optional<Stay> StayOf(const std::string& nickname) {
  Stay s;
  if (std::sscanf(nickname.c_str(), "c%ds%d", &s.client, &s.stay) != 2) return std::nullopt;
  return s;
}

struct Run {
  int first = -1;
  int last = -1;
  bool broken = false;
};

/// What the clients observed, checked once they are all done.
struct Ledger {
  std::map<std::pair<Stay, Stay>, int> met;       // (sender, receiver) -> sender's next call then
  std::map<Stay, int> finalCount;                  // sender -> calls made in the stay
  std::map<std::pair<Stay, Stay>, Run> runs;       // (sender, receiver) -> what arrived
  std::set<std::pair<Stay, Stay>> sawLeave;        // (sender, receiver): the receiver saw it go
  uint64_t sent = 0;
  uint64_t received = 0;
  uint64_t stays = 0;
};

class SoakClient {
 public:
  SoakClient(int index, const Endpoint& relay, Ledger& ledger)
      : index_(index), relay_(relay), ledger_(ledger), random_(1000 + index) {}

  void Tick(double now, bool windingDown) {
    if (!link_ && !done_) Reconnect(now);
    if (link_) Pump(now);
    if (phase_ == Phase::InRoom) {
      while (now >= nextCall_) {
        Send(RpcCall{7, 0, RpcTarget::All, "SoakRpc", {int32_t{index_}, int32_t{me_.stay}, int32_t{seq_++}}});
        ++ledger_.sent;
        nextCall_ += kCallPeriod;
      }
      if (now >= leaveAt_ || windingDown) Depart(windingDown);
    } else if (phase_ == Phase::Lobby && now >= retryAt_) {
      if (windingDown) {
        done_ = true;
        return;
      }
      StartJoin();
    }
  }
  bool done() const { return done_; }
  void Finish() { link_.reset(); }

 private:
  enum class Phase { Connecting, Lobby, Joining, InRoom, Leaving };

  void Reconnect(double now) {
    EnetLinkOptions o;
    o.timeoutMs = 20000;
    link_ = std::make_unique<EnetClientTransport>(relay_, o);
    phase_ = Phase::Connecting;
    retryAt_ = now;
  }

  void Send(const ClientMessage& msg) {
    ASSERT_TRUE(Codec::Encode(msg, bytes_));
    link_->Send(bytes_, DeliveryOf(msg));
    link_->Flush();
  }

  void StartJoin() {
    me_ = Stay{index_, ++stays_};
    room_ = "5" + std::to_string(10000 + random_.Range(0, kRooms));
    Send(SetNickname{NicknameOf(me_)});
    // Create first: a join by name of a room that is not there counts as a guess.
    Send(CreateRoom{room_, {}});
    phase_ = Phase::Joining;
  }

  void Depart(bool windingDown) {
    ledger_.finalCount[me_] = seq_;
    phase_ = Phase::Leaving;
    if (!windingDown && random_.Range(0, 10) < 3) {
      link_.reset();  // a goodbye to the relay rather than to the room
      phase_ = Phase::Connecting;
      return;
    }
    Send(LeaveRoom{});
  }

  void Pump(double now) {
    while (link_->Poll(event_)) {
      if (event_.kind == LinkEvent::Kind::Opened) {
        Send(Hello{kProtocolVersion, "c" + std::to_string(index_)});
      } else if (event_.kind == LinkEvent::Kind::Closed) {
        ADD_FAILURE() << "client " << index_ << " lost its link: " << ToString(event_.cause);
        link_.reset();
        done_ = true;
        return;
      } else {
        ServerMessage msg;
        ASSERT_TRUE(Codec::Decode(event_.bytes, msg));
        Handle(msg, now);
      }
    }
  }

  void Handle(const ServerMessage& msg, double now) {
    if (std::holds_alternative<Connected>(msg)) {
      phase_ = Phase::Lobby;
      retryAt_ = now + random_.Range(0.0f, 0.5f);
    } else if (const auto* f = std::get_if<OperationFailed>(&msg)) {
      if (f->operation == RoomOperation::Join && f->code == error_code::kNoSuchRoom) {
        Send(CreateRoom{room_, {}});
      } else if (f->operation == RoomOperation::Create && f->code == error_code::kRoomNameTaken) {
        Send(JoinRoom{room_});
      } else {
        phase_ = Phase::Lobby;  // full: try another room a little later
        retryAt_ = now + 0.2;
      }
    } else if (const auto* j = std::get_if<JoinedRoom>(&msg)) {
      phase_ = Phase::InRoom;
      ++ledger_.stays;
      seq_ = 0;
      nextCall_ = now;
      leaveAt_ = now + random_.Range(2.0f, 6.0f);
      actors_.clear();
      for (const PlayerInfo& p : j->players) Meet(p);
    } else if (const auto* e = std::get_if<PlayerEntered>(&msg)) {
      Meet(e->player);
    } else if (const auto* l = std::get_if<PlayerLeft>(&msg)) {
      auto it = actors_.find(l->actor);
      if (it != actors_.end() && phase_ == Phase::InRoom) ledger_.sawLeave.insert({it->second, me_});
    } else if (const auto* r = std::get_if<RelayedRpc>(&msg)) {
      Received(*r);
    } else if (std::holds_alternative<LeftRoom>(msg)) {
      phase_ = Phase::Lobby;
      retryAt_ = now + random_.Range(0.0f, 1.0f);
    }
  }

  void Meet(const PlayerInfo& p) {
    std::optional<Stay> other = StayOf(p.nickname);
    if (!other || *other == me_) return;
    actors_[p.actor] = *other;
    ledger_.met.emplace(std::make_pair(me_, *other), seq_);
  }

  void Received(const RelayedRpc& r) {
    ++ledger_.received;
    if (phase_ != Phase::InRoom || r.call.args.size() != 3) return;
    const Stay from{std::get<int32_t>(r.call.args[0]), std::get<int32_t>(r.call.args[1])};
    const int seq = std::get<int32_t>(r.call.args[2]);
    Run& run = ledger_.runs[{from, me_}];
    if (run.first < 0) {
      run.first = seq;
    } else if (seq != run.last + 1) {
      run.broken = true;
    }
    run.last = seq;
  }

  int index_;
  Endpoint relay_;
  Ledger& ledger_;
  Random random_;
  std::unique_ptr<EnetClientTransport> link_;
  Phase phase_ = Phase::Connecting;
  bool done_ = false;
  Stay me_;
  int stays_ = 0;
  int seq_ = 0;
  std::string room_;
  double nextCall_ = 0, leaveAt_ = 0, retryAt_ = 0;
  std::map<int32_t, Stay> actors_;
  ByteBuffer bytes_;
  LinkEvent event_;
};

double SoakSeconds() {
  const char* env = std::getenv("HB_SOAK_SECONDS");
  return env ? std::atof(env) : 60.0;
}

TEST(RelaySoak, TwoHundredClientsInFiftyRoomsJoinCallAndLeave) {
  RelayProcess relay;
  // Every client comes from 127.0.0.1, so the per-address connect caps are lifted.
  ASSERT_TRUE(relay_test::Started(relay, relay_test::kManyClientsFromOneAddress));
  Ledger ledger;
  std::vector<std::unique_ptr<SoakClient>> clients;
  for (int i = 0; i < kClients; ++i) clients.push_back(std::make_unique<SoakClient>(i, relay.endpoint(), ledger));

  const auto start = relay_test::Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(relay_test::Clock::now() - start).count(); };
  const double length = SoakSeconds();
  // The run, then a wind-down in which every client leaves its room and stops.
  for (;;) {
    const double now = elapsed();
    const bool windingDown = now >= length;
    bool allDone = true;
    for (auto& c : clients) {
      c->Tick(now, windingDown);
      allDone = allDone && c->done();
    }
    if (allDone || now > length + 30) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto& c : clients) EXPECT_TRUE(c->done());
  for (auto& c : clients) c->Finish();

  int checkedTails = 0;
  for (const auto& [pair, run] : ledger.runs) {
    EXPECT_FALSE(run.broken) << NicknameOf(pair.first) << " -> " << NicknameOf(pair.second);
    auto met = ledger.met.find(pair);
    if (met != ledger.met.end()) {
      EXPECT_LE(run.first, met->second) << NicknameOf(pair.first) << " -> " << NicknameOf(pair.second);
    }
  }
  for (const auto& pair : ledger.sawLeave) {
    auto met = ledger.met.find(pair);
    auto made = ledger.finalCount.find(pair.first);
    if (met == ledger.met.end() || made == ledger.finalCount.end() || made->second <= met->second) continue;
    auto run = ledger.runs.find(pair);
    ASSERT_NE(run, ledger.runs.end()) << "nothing from " << NicknameOf(pair.first) << " reached " << NicknameOf(pair.second);
    EXPECT_EQ(run->second.last, made->second - 1) << NicknameOf(pair.first) << " -> " << NicknameOf(pair.second);
    ++checkedTails;
  }
  std::printf("soak: %.0f s, %llu stays, %llu calls sent, %llu delivered, %d departures checked to the last call\n",
              length, static_cast<unsigned long long>(ledger.stays), static_cast<unsigned long long>(ledger.sent),
              static_cast<unsigned long long>(ledger.received), checkedTails);
  EXPECT_GT(checkedTails, 0);
  EXPECT_EQ(relay.Stop(), 0) << relay.Log().substr(0, 4000);
}

}  // namespace
}  // namespace hb::net
