#pragma once
// One row of the lobby's player list: nickname, the host's star and leader text, the ready tick,
// the local player's ready button and, for the room host, the remove button of other players.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCalls.h"
#include "engine/ui/Widgets.h"

namespace hb {

class PlayerUIControl : public Behaviour {
  HB_COMPONENT(PlayerUIControl)
 public:
  Ref<Image> bg;
  Color normalColor = Color(0.1f, 0.09f, 0.09f, 0.85f);
  Color youColor = Color(0.3f, 0.06f, 0.07f, 0.9f);
  Ref<GameObject> playerStar;
  Ref<GameObject> leaderTxt;
  Ref<Text> playerNameTxt;
  /// The ready tick.
  Ref<GameObject> playerCheckButton;
  /// The local player's ready state (meaningful on the local row only).
  bool playerIsReady = false;
  Ref<GameObject> readyButton;
  bool _isYou = false;
  /// The remove button, shown to the room host on other players' rows.
  Ref<GameObject> kickObj;
  int actorNumber = 0;

  static void Declare(ComponentCalls& calls);
  void Initialize(const std::string& name, bool isAdmin, bool isYou, int _actNumber);
  /// The ready button: flips the local player's ready state.
  void Ready();
  void SetPlayerReady(bool isReady);
  /// The remove button: the room host removes this row's player.
  void KickPlayer();

 private:
  void PublishReady(bool ready);
};

}  // namespace hb
