#pragma once
// Peers in the garage (or, with IntoSchool, the school) with helpers to find each peer's copy of a
// player by name, hold a button over frames and count the calls a peer receives.
#include <map>
#include <string>

#include "engine/render/Render.h"
#include "game/health/WakeController.h"
#include "game/interaction/PlayerRay.h"
#include "game/lobby/CharacterCustomize.h"
#include "game/player/PlayerSetup.h"
#include "interaction_fixture.h"
#include "net/RpcEvent.h"

namespace hb::testing {

class HealthPeers : public InteractionPeers {
 public:
  explicit HealthPeers(size_t count, float delay = 0.03f) : InteractionPeers(count, delay) {
    for (auto& w : peers.worlds) {
      std::string name = w->name();
      GaragePeers::Net(*w).rpcObserver = [this, name](const net::RpcEvent& e) {
        if (!e.sent) ++received[name][std::string(e.method)];
      };
    }
  }

  /// Peer `i`'s copy of the player with this nickname.
  PlayerRay& Copy(size_t i, const std::string& nickname) {
    for (PlayerSetup* p : GaragePeers::Players(world(i)))
      if (p->playerName == nickname) return *p->gameObject().GetComponent<PlayerRay>();
    throw std::runtime_error("no " + nickname + " on peer " + std::to_string(i));
  }

  /// The owner of `nickname` (peer index in the order the fixture added them) deals the damage.
  void Damage(size_t owner, int amount, bool shot = false) {
    World::Scope scope(world(owner));
    Ray(world(owner)).Damage(amount, shot);
  }

  /// Peer `rescuer`'s ray looks at peer `rescuer`'s copy of `downed` lying on the floor.
  void AimAtDowned(size_t rescuer, const std::string& downed, Vec3 dir = {1, 0, 0}) {
    PlayerRay& copy = Copy(rescuer, downed);
    AimAtPoint(world(rescuer), copy.transform().position() + Vec3{0, 0.3f, 0}, 0.8f, dir);
  }

  void Hold(size_t i, const std::string& button) { world(i).input().Press(button); }
  void Let(size_t i, const std::string& button) { world(i).input().Release(button); }

  /// The waking timer that peer `i` runs for the rescuer `rescuer`.
  WakeController& TimerOf(size_t i, const std::string& rescuer) { return *Copy(i, rescuer).wakeController; }

  static bool Outlined(PlayerRay& r) {
    CharacterCustomize* model = r.playerSetup ? r.playerSetup->characterCustomize.get() : nullptr;
    Outline* o = model ? model->GetComponent<Outline>() : nullptr;
    return o && o->enabled();
  }

  /// The host moves the room to the school; every peer waits until its player is there.
  void IntoSchool() {
    {
      World::Scope scope(world(0));
      Ray(world(0)).StartSchoolOperation();
    }
    for (int i = 0; i < 400; ++i) {
      peers.Run(0.02f);
      bool all = true;
      for (auto& w : peers.worlds)
        all = all && w->scenes().activeName() == "SchoolSun" && GaragePeers::Players(*w).size() == peers.worlds.size();
      if (all) break;
    }
    peers.Run(0.5f);
  }

  int Received(size_t i, const std::string& method) { return received[world(i).name()][method]; }

  std::map<std::string, std::map<std::string, int>> received;
};

}  // namespace hb::testing
