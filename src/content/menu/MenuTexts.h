/*
 * Names the menu's texts, so that code asks for a text by meaning and receives its translations
 * together.
 */
#pragma once
// The main menu's fixed texts in the ten languages.
#include "game/text/Language.h"

namespace hb::content {

// Values are row numbers in the text table, so the order matters; Count must stay last because it
// sizes that table.
enum class MenuText {
  Subtitle, CreatePrivateRoom, JoinGame, PlayAlone, ChangeCharacter, Server, Exit, QuitGame, Language,
  AskNickname, Connect, PleaseWait, ChooseServer, Close, RandomGame, EnterRoomCode, Back, RoomCode, Join,
  Cancel, NoSuchRoom, Ok, RoomFull, GameAlreadyStarted, Removed, Players, StartGame, LeaveRoom, Invite,
  Ready, Leader, AskLeaveRoom, Yes, No, ChooseCharacter, Boy, Girl, Select, Loading, InviteFriends,
  InviteHowTo, NoConnection, ProblemUnreachable, ProblemLost, ProblemHostClosed, ProblemRefused, ProblemFull,
  ProblemOldVersion, TryAgain, ServerAddress, ConnectToAddress, HostOnNetwork, OthersTypeAddress, BadAddress,
  HostFailed, InviteCopied, WaitingForReady, ChangeName, PlayerLeft,
  Count,
};

// Pass any id except Count.
const LocalizedText& MenuTextOf(MenuText id);

}  // namespace hb::content
