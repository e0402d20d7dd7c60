/*
 * Fills one player row and links its buttons to the network. Initialize sets the row up for its
 * player and keeps the actor number that KickPlayer later sends; Ready flips the local state, the
 * tick and the published property together. SetPlayerReady moves only the tick and leaves
 * playerIsReady as it was.
 */
#include "game/lobby/PlayerUIControl.h"

#include "engine/core/World.h"
#include "game/lobby/PlayerPropertyKeys.h"
#include "net/Network.h"

namespace hb {

namespace {
void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void PlayerUIControl::Declare(ComponentCalls& calls) {
  calls.Operation("Initialize", &PlayerUIControl::Initialize);
  calls.Operation("Ready", &PlayerUIControl::Ready);
  calls.Operation("SetPlayerReady", &PlayerUIControl::SetPlayerReady);
  calls.Operation("KickPlayer", &PlayerUIControl::KickPlayer);
}

void PlayerUIControl::PublishReady(bool ready) {
  if (auto* net = net::Network::Of(world())) net->SetLocalPlayerProperties({{player_keys::kIsPlayerReady, ready}});
}

void PlayerUIControl::Initialize(const std::string& name, bool isAdmin, bool isYou, int _actNumber) {
  _isYou = isYou;
  if (playerNameTxt) playerNameTxt->text = name;
  if (isYou) {
    SetShown(readyButton, true);
    if (bg) bg->color = youColor;
    PublishReady(playerIsReady);
  } else {
    SetShown(readyButton, false);
    if (bg) bg->color = normalColor;
  }
  // Comes after the own-row branch because it hides the ready button that branch may have shown:
  // the host's own row is made ready here without a press.
  if (isAdmin) {
    SetShown(playerStar, true);
    SetShown(leaderTxt, true);
    SetShown(readyButton, false);
    if (isYou) {
      playerIsReady = true;
      SetShown(playerCheckButton, true);
      PublishReady(true);
    }
  } else {
    SetShown(playerStar, false);
    SetShown(leaderTxt, false);
  }
  auto* net = net::Network::Of(world());
  SetShown(kickObj, net && net->IsRoomHost() && !isYou);
  actorNumber = _actNumber;
}

// Other players' rows are refused, since the published property belongs to the local player.
void PlayerUIControl::Ready() {
  if (!_isYou) {
    world().log().Write("access denied");
    return;
  }
  playerIsReady = !playerIsReady;
  SetShown(playerCheckButton, playerIsReady);
  PublishReady(playerIsReady);
}

void PlayerUIControl::SetPlayerReady(bool isReady) { SetShown(playerCheckButton, isReady); }

void PlayerUIControl::KickPlayer() {
  if (auto* net = net::Network::Of(world())) net->RemovePlayer(actorNumber);
}

}  // namespace hb
