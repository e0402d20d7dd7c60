#pragma once
// The main menu's network-aware component: nickname, connection and region, private, random and
// coded rooms, the lobby's player list, ready ticks and start button, the single-player start in
// offline mode, the language operations, and the loading display. Its buttons call the
// operations below by name ("MenuNetworkManager.CreateRoom").
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Widgets.h"
#include "game/lobby/ConnectionProblem.h"
#include "game/lobby/PlayerNickname.h"
#include "game/text/TranslateTime.h"
#include "net/NetworkCallbacks.h"
#include "net/NetworkCalls.h"
#include "net/enet/RegionPing.h"

namespace hb {

namespace net {
class Network;
class NetworkView;
}  // namespace net

class PlayerUIControl;

class MenuNetworkManager : public Behaviour,
                           public SingleInstance<MenuNetworkManager, InstanceRule::KeepFirst>,
                           public net::NetworkCallbacks {
  HB_COMPONENT(MenuNetworkManager)
 public:
  static constexpr const char* kNicknameKey = hb::kNicknameKey;
  static constexpr const char* kGarageScene = "Garage";
  static constexpr int kMaxPlayers = 4;

  /// Lobby rows by actor number.
  std::map<int, Ref<PlayerUIControl>> playerList;
  bool kickable = true;
  bool eyeIcon = true;
  bool loadingTime = false;
  bool _dc = false;
  /// The running region change (0: none).
  RoutineId enterServerRoutine = 0;

  // Panels (played "Modal Window In/Out" or "Panel In/Out").
  Ref<GameObject> enterNicknamePanel, joinedRoomPanel, changeServerPanel, roomPanel, doYouWantExitRoom,
      youArekickedPanel, joinGamePanel, enterKeyPanel, wronKeyPanel, roomFullErrorPanel, gameAlreadyStartedPanel,
      customizePanel, loadingScenePanel, invitePanel;
  /// The window that says why there is no connection and offers a way on (retry, another
  /// server, play alone); one message per problem, only the current one shown.
  Ref<GameObject> connectionProblemPanel;
  std::array<Ref<GameObject>, kConnectionProblemCount> connectionProblemTxt;
  // The region list's own address and hosting rows.
  Ref<InputField> relayAddressInput;
  Ref<GameObject> badAddressTxt, hostAddressLabel, hostFailedTxt;
  Ref<Text> hostAddressTxt;
  /// The room code in the invite window, and the line under a greyed start button.
  Ref<Text> inviteCodeTxt;
  Ref<GameObject> startWaitTxt;
  /// Per region code, the text beside its button that shows its ping once connected there.
  std::map<std::string, Ref<Text>> regionPingTxt;
  // Widgets.
  Ref<InputField> nicknameInput;
  Ref<Button> connectButton;
  Ref<GameObject> loadingIcon, loadingIcon2;
  Ref<Text> pingTxt, serverNameTxt;
  /// The template name of a lobby row, and the rows' parent.
  std::string playerUiControl = "PlayerUIControl";
  Ref<GameObject> playerUiSpawnPos;
  Ref<Button> startGameButton, quitGameButton;
  Ref<Text> visibleTxt;
  Ref<GameObject> eyeIconCloser;
  Ref<InputField> enterKeyInput;
  Ref<Text> characterNameNormalTxt, characterNameHighlightTxt;
  Ref<Slider> loadingSlider;
  Ref<Text> loadingPercentTxt;
  Ref<Dropdown> languageDropdown;
  Ref<TranslateTime> _translateTime;

  static void Declare(net::NetworkCalls& calls);
  void Awake() override;
  void Start() override;
  void Update() override;

  // User operations.
  void ConnectButton();
  void OpenChangeServerPanel();
  void CloseChangeServerPanel();
  void ConnectToRegion(const std::string& region);
  void CreateRoom();
  void JoinRandomGame();
  void OpenJoinGamePanel();
  void CloseJoinPanel();
  void JoinSpecificRoom();
  void CloseSpecificRoomPanel();
  void JoinCompletedSpecificRoom();
  void CloseWrongKeyPanel();
  void CloseRoomFullPanel();
  void CloseGameAlreadyStartedPanel();
  void CloseKickedPanel();
  void EyeButton();
  void ExitRoom();
  void ExitRoomYes();
  void ExitRoomNo();
  void StartGameButton();
  void SingleplayerStart();
  void OpenCustomizePanel();
  void CloseCustomizePanel();
  void SetPlayerSelectionCharacter(int selectionID);
  void English();
  void Turkish();
  void French();
  void German();
  void Spanish();
  void Chinese();
  void Japanese();
  void Polish();
  void Portuguese();
  void Russian();
  void CloseInviteButton();
  void QuitGameButton();
  /// The problem window's retry: connect again to the region last asked for.
  void RetryConnection();
  /// The problem window's server choice: closes it and opens the region list.
  void ConnectionProblemChooseServer();
  /// The problem window's "Play alone".
  void ConnectionProblemPlayAlone();
  /// Copies the room code to the clipboard and shows the invite window with it.
  void InviteButton();
  /// Opens the name window again with the current name, to change it.
  void ChangeNameButton();
  /// Stores the typed relay address ("host:port") and connects to it.
  void ConnectToAddress();
  /// Makes this game's relay listen on the local network and shows the address others type.
  void HostOnThisNetwork();

  /// RPC: the game is starting; show the loading panel and its progress.
  void LoadingScenePanelRPC();

  // Service events.
  void OnConnected() override;
  void OnDisconnected(net::DisconnectCause cause) override;
  void OnJoinedRoom() override;
  void OnLeftRoom(net::LeftRoomCause cause) override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnJoinRandomFailed(int code, const std::string& message) override;
  void OnPlayerEnteredRoom(const net::NetPlayer& player) override;
  void OnPlayerLeftRoom(const net::NetPlayer& player) override;
  void OnPlayerPropertiesUpdated(const net::NetPlayer& player, const net::PropertyList& changed) override;

 private:
  net::Network* network() const;
  Routine ChangeRegion(std::string region);
  std::string NewRoomName();
  void CreateRoomNamed(bool listed);
  PlayerUIControl* AddEntry(const net::NetPlayer& p, bool isYou);
  void ClearEntries();
  void UpdateStartButton();
  void ShowRoomCode();
  void ApplyStoredLanguage();
  /// Stores one of the ten language names and re-translates the listed texts.
  void SetLanguage(const std::string& name);
  void Connect();
  /// Takes down the waiting windows and shows why the connection ended.
  void ShowConnectionProblem(ConnectionProblem problem);
  void HideConnectionProblem();
  /// A room request the service could not take (not connected): the player is told, not left waiting.
  void RoomRequestRefused();
  void ShowRegionPings();
  void SubmitOnEnter();
  void FocusField(const Ref<InputField>& field);
  std::string StoredNickname() const;
  /// The region asked for last (empty: the default region).
  std::string region_;
  /// While the Server panel is open: the probe measuring each region other than the one in use.
  std::map<std::string, std::unique_ptr<net::RegionPing>> regionProbes_;
};

}  // namespace hb
