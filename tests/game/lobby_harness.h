#pragma once
// Menu peers on one loopback hub: each World runs the real main menu scene (and a stand-in
// "Garage" at index 1), and the tests act as players do, by clicking the menu's widgets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/menu/MenuScene.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/lobby/CanvasController.h"
#include "game/lobby/MenuNetworkManager.h"
#include "game/lobby/Panels.h"
#include "game/lobby/PlayerUIControl.h"
#include "net/Network.h"
#include "net/loopback/LoopbackHub.h"

namespace hb::lobby_test {

/// The garage of these tests: an empty scene whose canvas sends a peer that left back to the menu.
inline void RegisterStandInGarage(World& w) {
  w.scenes().Register(1, "Garage", [](World& world) {
    world.CreateObject("GarageCanvas")->AddComponent<CanvasController>();
  });
}

struct MenuPeer {
  std::unique_ptr<World> world;
  net::Network* net = nullptr;

  GameObject* Obj(const std::string& name) const { return world->FindIncludingInactive(name); }
  MenuNetworkManager* menu() const { return world->FindObjectOfType<MenuNetworkManager>(true); }
  bool Shown(const std::string& panel) const { return panels::IsShown(Obj(panel)); }
  bool Active(const std::string& name) const {
    GameObject* g = Obj(name);
    return g && g->activeInHierarchy();
  }
  template <typename T>
  T* Get(const std::string& name) const {
    GameObject* g = Obj(name);
    return g ? g->GetComponent<T>() : nullptr;
  }
  std::string TextOf(const std::string& name) const {
    auto* t = Get<Text>(name);
    return t ? t->text : "<no text " + name + ">";
  }
  /// The label of a button made by the menu's helpers.
  std::string Label(const std::string& button) const { return TextOf(button + " label"); }
  const std::string& scene() const { return world->scenes().activeName(); }
  bool Logged(const std::string& fragment) const { return world->log().Contains(fragment); }

  /// The lobby rows in list order.
  std::vector<PlayerUIControl*> Rows() const {
    std::vector<PlayerUIControl*> out;
    for (auto* r : world->FindObjectsOfType<PlayerUIControl>())
      if (!r->gameObject().destroyed()) out.push_back(r);
    return out;
  }
  PlayerUIControl* Row(const std::string& nickname) const {
    for (auto* r : Rows())
      if (r->playerNameTxt && r->playerNameTxt->text == nickname) return r;
    return nullptr;
  }
  static bool RowShows(PlayerUIControl* row, const char* part) {
    Transform* t = row ? row->transform().Find(part) : nullptr;
    return t && t->gameObject().activeInHierarchy();
  }
};

class LobbyTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;
  net::LoopbackHub hub{[] {
    net::LoopbackHubOptions o;
    o.seed = 11;
    return o;
  }()};
  std::vector<std::unique_ptr<MenuPeer>> peers;

  /// A peer showing the menu. `settings` runs on its store before the menu starts.
  MenuPeer& AddPeer(const std::string& name, const std::function<void(Settings&)>& settings = {},
                    net::LinkConnector connector = {}, uint64_t seed = 0) {
    auto p = std::make_unique<MenuPeer>();
    if (!seed) seed = 100 + peers.size() * 7;
    p->world = std::make_unique<World>(WorldOptions{.name = name, .seed = seed, .echoLog = false});
    if (settings) settings(p->world->settings());
    p->net = &net::Network::Install(*p->world, connector ? connector : hub.Connector());
    content::RegisterMenuScene(*p->world);
    RegisterStandInGarage(*p->world);
    p->world->scenes().Load(content::kMenuSceneIndex);
    peers.push_back(std::move(p));
    MenuPeer& peer = *peers.back();
    EXPECT_TRUE(RunUntil([&] { return peer.scene() == content::kMenuSceneName && peer.menu() && peer.menu()->started(); }));
    return peer;
  }
  /// A peer with a stored nickname, connected and on the main screen.
  MenuPeer& Connected(const std::string& nickname, const std::function<void(Settings&)>& more = {},
                      uint64_t seed = 0) {
    MenuPeer& p = AddPeer(nickname, [&](Settings& s) {
      s.SetString("playernickname", nickname);
      s.SetInt("boysselectednumber", 3);
      s.SetInt("isselectedboy", 50);
      if (more) more(s);
    }, {}, seed);
    EXPECT_TRUE(RunUntil([&] { return p.net->state() == net::ClientState::Connected; })) << nickname;
    Run(0.4f);  // the waiting window fades out
    return p;
  }

  virtual void Frame() {
    for (auto& p : peers) p->world->Tick(kFrame);
    hub.Advance(kFrame);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Frame();
  }
  bool RunUntil(const std::function<bool()>& done, float limit = 6) {
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  /// Clicks a widget as a player would: it must be on screen and the top-most thing under its
  /// centre (a fading window gets the frames it needs first). A hidden or covered widget fails.
  void Click(MenuPeer& p, GameObject* target) {
    ASSERT_NE(target, nullptr);
    auto onTop = [&] {
      if (!target->activeInHierarchy()) return false;
      GameObject* hit = p.world->ui().HitTest(p.world->ui().RectOf(*target).center());
      for (GameObject* g = hit; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (g == target) return true;
      return false;
    };
    ASSERT_TRUE(RunUntil(onTop, 1)) << target->name() << " is not clickable on " << p.world->name();
    if (auto* b = target->GetComponent<Selectable>()) {
      ASSERT_TRUE(b->usable()) << target->name() << " is disabled";
    }
    UiSystem::Click(*target);
  }
  void Click(MenuPeer& p, const std::string& name) {
    GameObject* g = p.Obj(name);
    ASSERT_NE(g, nullptr) << "no widget " << name;
    Click(p, g);
  }
  void Type(MenuPeer& p, const std::string& field, const std::string& text) {
    auto* f = p.Get<InputField>(field);
    ASSERT_NE(f, nullptr) << field;
    f->SetText(text);
  }
  std::string RoomOf(MenuPeer& p) const { return p.net->CurrentRoom() ? p.net->CurrentRoom()->name : ""; }

  /// `host` creates a private room; the others join it by its code, in order.
  void Lobby(MenuPeer& host, const std::vector<MenuPeer*>& others) {
    Click(host, "createRoomButton");
    ASSERT_TRUE(RunUntil([&] { return host.net->InRoom(); }));
    for (MenuPeer* o : others) JoinByCode(*o, RoomOf(host));
    ASSERT_TRUE(RunUntil([&] {
      for (auto& p : peers)
        if (p->net->InRoom() && p->Rows().size() != others.size() + 1) return false;
      return true;
    }));
    // Every row has written its ready state, so start buttons show the settled rule.
    ASSERT_TRUE(RunUntil([&] {
      for (auto& p : peers)
        for (const net::NetPlayer& pl : p->net->PlayerList())
          if (!pl.Find("isPlayerReady")) return false;
      return true;
    }));
    Run(0.4f);
  }
  void JoinByCode(MenuPeer& p, const std::string& code) {
    Click(p, "joinGameButton");
    Click(p, "joinWithCodeButton");
    Type(p, "enterKeyInput", code);
    Click(p, "enterKeyJoinButton");
  }
};

}  // namespace hb::lobby_test
