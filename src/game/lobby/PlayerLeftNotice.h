#pragma once
// A short notice when another player leaves the room ("Bob left the game"), in the player's
// language, shown for a few seconds on its text; the lobby and the game scenes each have one.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Widgets.h"
#include "game/text/Language.h"
#include "net/NetworkCallbacks.h"

namespace hb {

class PlayerLeftNotice : public Behaviour, public net::NetworkCallbacks {
  HB_COMPONENT(PlayerLeftNotice)
 public:
  /// The notice in every language; "{name}" stands for the player's nickname.
  LocalizedText format;
  Ref<Text> text;
  float seconds = 4;

  void Start() override;
  void OnPlayerLeftRoom(const net::NetPlayer& player) override;
  /// The notice for `nickname` in the current language.
  std::string NoticeFor(const std::string& nickname);
};

}  // namespace hb
