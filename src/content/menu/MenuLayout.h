#pragma once
// The main menu's interface, laid out on one canvas: the title and main buttons on the left, the
// character button under the platform on the right, language and quit in the top corner, server
// and ping at the bottom, and every panel and modal window of the menu and the lobby (hidden at
// first). The objects carry the names the menu's components know them by.
#include <map>
#include <string>
#include <vector>

#include "content/build/UiBuilder.h"
#include "content/menu/MenuTexts.h"

namespace hb::content {

struct MenuLayout {
  GameObject* canvas = nullptr;
  // Panels and modal windows.
  GameObject *enterNicknamePanel, *joinedRoomPanel, *changeServerPanel, *roomPanel, *doYouWantExitRoom,
      *youArekickedPanel, *joinGamePanel, *enterKeyPanel, *wronKeyPanel, *roomFullErrorPanel,
      *gameAlreadyStartedPanel, *customizePanel, *loadingScenePanel, *invitePanel, *connectionProblemPanel;
  /// The problem window's messages, by ConnectionProblem.
  std::vector<GameObject*> connectionProblemTxt;
  // The region list's ping texts by code, the typed address and hosting on this network.
  std::map<std::string, Text*> regionPingTxt;
  InputField* relayAddressInput;
  GameObject *badAddressTxt, *hostAddressLabel, *hostFailedTxt;
  Text* hostAddressTxt;
  Text* inviteCodeTxt;
  GameObject* startWaitTxt;
  // Widgets.
  InputField* nicknameInput;
  Text* nicknamePlaceholder;
  Button* connectButton;
  GameObject *loadingIcon, *loadingIcon2;
  Text *pingTxt, *serverNameTxt;
  GameObject* playerUiSpawnPos;
  Button *startGameButton, *quitGameButton, *inviteButton;
  Text* visibleTxt;
  GameObject* eyeIconCloser;
  InputField* enterKeyInput;
  Text *characterNameNormalTxt, *characterNameHighlightTxt;
  Slider* loadingSlider;
  Text* loadingPercentTxt;
  Dropdown* languageDropdown;
  // Character selection.
  Toggle* boygirlswitcher;
  Text* characterNumberTxt;
};

/// Region buttons pass these codes to the region change.
MenuLayout BuildMenuInterface(UiBuilder& ui, const std::vector<std::string>& regions);

/// The template name of a lobby row, and its builder (registered by the menu scene).
inline constexpr const char* kLobbyRowTemplate = "PlayerUIControl";
GameObject* BuildLobbyRow(World& w);

}  // namespace hb::content
