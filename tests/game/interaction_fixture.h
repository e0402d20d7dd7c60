#pragma once
// Peers in the real garage with the local player's interaction ray aimed from a test eye: an
// object the test places and turns, so a case points exactly where it means to. Prompts are read
// in English.
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/PlayerRay.h"
#include "garage_fixture.h"

namespace hb::testing {

class InteractionPeers {
 public:
  static constexpr float kThingHalfSize = 0.1f;

  explicit InteractionPeers(size_t count, float delay = 0.03f) : peers(delay) {
    const char* names[] = {"Ann", "Bob", "Cid", "Dee"};
    for (size_t i = 0; i < count; ++i) peers.Add({names[i], static_cast<int>(5 + i)});
    peers.IntoGarage();
    for (auto& w : peers.worlds) w->settings().SetString("language", "english");
  }

  World& world(size_t i) { return *peers.worlds[i]; }

  static PlayerRay& Ray(World& w) {
    for (PlayerSetup* p : GaragePeers::Players(w))
      if (p->gameObject().GetComponent<net::NetworkView>()->isMine()) return *p->gameObject().GetComponent<PlayerRay>();
    throw std::runtime_error("no local player on " + w.name());
  }

  /// A small box with an ItemInfo at `at`.
  static GameObject* Thing(World& w, const std::string& name, const std::string& tag, const std::string& shown, Vec3 at) {
    GameObject* g = w.CreateObject(name);
    g->transform().SetPosition(at);
    g->AddComponent<BoxCollider>()->SetSize(Vec3::One() * (2 * kThingHalfSize));
    auto* info = g->AddComponent<ItemInfo>();
    info->itemTag = tag;
    info->showedItemInfo = shown;
    return g;
  }

  /// The local ray looks along `dir` at `point` from `distance` away.
  GameObject* AimAtPoint(World& w, Vec3 point, float distance, Vec3 dir = {0, 0, 1}) {
    GameObject* eye = w.Find("test eye");
    if (!eye) eye = w.CreateObject("test eye");
    dir = dir.Normalized();
    eye->transform().SetPosition(point - dir * distance);
    eye->transform().SetRotation(Quat::LookRotation(dir, std::fabs(dir.y) > 0.9f ? Vec3{0, 0, 1} : Vec3::Up()));
    Ray(w).myCamPivot = eye;
    return eye;
  }
  GameObject* AimAt(World& w, GameObject& target, float distance, Vec3 dir = {0, 0, 1}) {
    return AimAtPoint(w, target.transform().position(), distance, dir);
  }

  /// A button press in this peer's next frame; the others run that frame too.
  void Press(World& w, const std::string& button) {
    w.input().Press(button);
    peers.Run(0.02f);
    w.input().Release(button);
  }

  GaragePeers peers;
};

}  // namespace hb::testing
