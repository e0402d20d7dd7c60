/*
 * Drives the menu from the nickname to the start of the game. Buttons arrive as named operations,
 * requests go to net::Network, and its callbacks close the waiting window (joinedRoomPanel, used
 * for connecting and for room requests alike) and show what comes next. The fields region_,
 * enterServerRoutine, _dc and kickable carry the meaning of a request over to the callback that
 * answers it, so they must be set before the request is made. Playing alone runs through a
 * disconnect: OnDisconnected sees _dc and creates an offline room, and OnJoinedRoom then loads the
 * garage.
 */
#include "game/lobby/MenuNetworkManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/lobby/CharacterSelectionKeys.h"
#include "game/lobby/ClipboardRequest.h"
#include "game/lobby/LanHosting.h"
#include "game/lobby/Panels.h"
#include "game/lobby/PlayerPropertyKeys.h"
#include "game/lobby/PlayerUIControl.h"
#include "game/lobby/QuitRequest.h"
#include "game/text/Language.h"
#include "net/Network.h"
#include "net/NetworkView.h"
#include "net/enet/RegionList.h"

namespace hb {

using namespace panels;

namespace {

// The language operations, by the name each one stores.
struct LanguageOperation {
  // The value stored under kLanguageKey and looked up again at the next start.
  const char* name;
  // The name Declare registers the operation under.
  const char* operation;
  void (MenuNetworkManager::*fn)();
};
// The size is fixed by kLanguageCount: a row too many does not compile, but a row too few does,
// and leaves null pointers that Declare and ApplyStoredLanguage would then use.
constexpr std::array<LanguageOperation, kLanguageCount> kLanguageOperations = {{
    {"english", "English", &MenuNetworkManager::English},
    {"turkish", "Turkish", &MenuNetworkManager::Turkish},
    {"french", "French", &MenuNetworkManager::French},
    {"german", "German", &MenuNetworkManager::German},
    {"spanish", "Spanish", &MenuNetworkManager::Spanish},
    {"chinese", "Chinese", &MenuNetworkManager::Chinese},
    {"japanese", "Japanese", &MenuNetworkManager::Japanese},
    {"polish", "Polish", &MenuNetworkManager::Polish},
    {"portuguese", "Portuguese", &MenuNetworkManager::Portuguese},
    {"russian", "Russian", &MenuNetworkManager::Russian},
}};

// An unassigned reference is skipped, so callers can pass optional scene objects without a check.
void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
// For widgets: the whole game object is switched, not just the component. A Ref<GameObject> still
// goes to the overload above, because a non-template wins over a template on an equal match.
template <typename T>
void SetShown(const Ref<T>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

std::string WithoutRegionMarks(std::string region) {
  std::erase_if(region, [](char c) { return c == '/' || c == '*'; });
  return region;
}

}  // namespace

void MenuNetworkManager::Declare(net::NetworkCalls& calls) {
  // The helper accepts only operations without arguments; the two that take a region or a
  // character number are registered directly at the end.
  auto op = [&calls](const char* name, void (MenuNetworkManager::*fn)()) { calls.Operation(name, fn); };
  op("ConnectButton", &MenuNetworkManager::ConnectButton);
  op("OpenChangeServerPanel", &MenuNetworkManager::OpenChangeServerPanel);
  op("CloseChangeServerPanel", &MenuNetworkManager::CloseChangeServerPanel);
  op("CreateRoom", &MenuNetworkManager::CreateRoom);
  op("JoinRandomGame", &MenuNetworkManager::JoinRandomGame);
  op("OpenJoinGamePanel", &MenuNetworkManager::OpenJoinGamePanel);
  op("CloseJoinPanel", &MenuNetworkManager::CloseJoinPanel);
  op("JoinSpecificRoom", &MenuNetworkManager::JoinSpecificRoom);
  op("CloseSpecificRoomPanel", &MenuNetworkManager::CloseSpecificRoomPanel);
  op("JoinCompletedSpecificRoom", &MenuNetworkManager::JoinCompletedSpecificRoom);
  op("CloseWrongKeyPanel", &MenuNetworkManager::CloseWrongKeyPanel);
  op("CloseRoomFullPanel", &MenuNetworkManager::CloseRoomFullPanel);
  op("CloseGameAlreadyStartedPanel", &MenuNetworkManager::CloseGameAlreadyStartedPanel);
  op("CloseKickedPanel", &MenuNetworkManager::CloseKickedPanel);
  op("EyeButton", &MenuNetworkManager::EyeButton);
  op("ExitRoom", &MenuNetworkManager::ExitRoom);
  op("ExitRoomYes", &MenuNetworkManager::ExitRoomYes);
  op("ExitRoomNo", &MenuNetworkManager::ExitRoomNo);
  op("StartGameButton", &MenuNetworkManager::StartGameButton);
  op("SingleplayerStart", &MenuNetworkManager::SingleplayerStart);
  op("OpenCustomizePanel", &MenuNetworkManager::OpenCustomizePanel);
  op("CloseCustomizePanel", &MenuNetworkManager::CloseCustomizePanel);
  op("CloseInviteButton", &MenuNetworkManager::CloseInviteButton);
  op("QuitGameButton", &MenuNetworkManager::QuitGameButton);
  op("RetryConnection", &MenuNetworkManager::RetryConnection);
  op("ConnectionProblemChooseServer", &MenuNetworkManager::ConnectionProblemChooseServer);
  op("ConnectionProblemPlayAlone", &MenuNetworkManager::ConnectionProblemPlayAlone);
  op("ConnectToAddress", &MenuNetworkManager::ConnectToAddress);
  op("InviteButton", &MenuNetworkManager::InviteButton);
  op("ChangeNameButton", &MenuNetworkManager::ChangeNameButton);
  op("HostOnThisNetwork", &MenuNetworkManager::HostOnThisNetwork);
  for (const LanguageOperation& l : kLanguageOperations) op(l.operation, l.fn);
  calls.Operation("ConnectToRegion", &MenuNetworkManager::ConnectToRegion);
  calls.Operation("SetPlayerSelectionCharacter", &MenuNetworkManager::SetPlayerSelectionCharacter);
  // The target is All, so the host that sends it gets the loading window by the same path as the
  // other players.
  calls.Rpc("LoadingScenePanelRPC", &MenuNetworkManager::LoadingScenePanelRPC, net::RpcTarget::All, net::ViewKind::Scene);
}

// Writes a log line on each call that finds no network. Code that runs every frame (Update,
// ShowRegionPings) asks Network::Of directly, which keeps the log from filling up.
net::Network* MenuNetworkManager::network() const {
  net::Network* n = net::Network::Of(world());
  if (!n) world().log().Write("MenuNetworkManager: the world has no network");
  return n;
}

void MenuNetworkManager::Awake() {
  if (!GetComponent<net::NetworkView>()) world().log().Write("MenuNetworkManager has no network view");
}

// ---- start and each frame ----

void MenuNetworkManager::Start() {
  ApplyStoredLanguage();
  net::Network* net = network();
  // Cleared before the connection is taken up below, which writes the region back.
  if (serverNameTxt) serverNameTxt->text.clear();
  // Filled in by ProblemOf and read only when that returned true.
  ConnectionProblem problem{};
  if (!StoredNickname().empty()) {
    ShowModal(joinedRoomPanel.get());
    if (net) net->SetNickname(StoredNickname());
    // The name plate shows the player even before (or without) a connection.
    if (characterNameNormalTxt) characterNameNormalTxt->text = StoredNickname();
    if (characterNameHighlightTxt) characterNameHighlightTxt->text = StoredNickname();
    // Back from a game scene the peer is still connected, and no new connected event will come:
    // the menu takes up the connection it has. An offline peer connects for real again. One
    // whose connection broke in the game is told why first and chooses how to go on.
    if (net && net->IsConnected() && !net->offlineMode()) OnConnected();
    else if (net && !net->IsConnected() && ProblemOf(net->lastDisconnectCause(), net->lastDisconnectReason(), problem))
      ShowConnectionProblem(problem);
    else Connect();
  } else {
    ShowModal(enterNicknamePanel.get());
    FocusField(nicknameInput);
  }
  ClearEntries();
  if (net) net->SetAutomaticallySyncScene(true);
  // Doubles as the default name, for example "Player4821": ConnectButton takes the placeholder
  // when the field is left empty.
  if (nicknameInput) nicknameInput->placeholder = "Player" + std::to_string(world().random().Range(0, 9999));
}

// Enter in a window with one text field does what its main button does.
void MenuNetworkManager::SubmitOnEnter() {
  if (!world().input().GetKeyDown("Return")) return;
  // The branches exclude each other, so one key press starts at most one action. In the server
  // window Enter counts only while the address field has the focus.
  if (IsShown(enterNicknamePanel.get()) && connectButton && connectButton->usable()) ConnectButton();
  else if (IsShown(enterKeyPanel.get())) JoinCompletedSpecificRoom();
  else if (IsShown(changeServerPanel.get()) && relayAddressInput && relayAddressInput->focused()) ConnectToAddress();
}

// A missing or unusable field leaves the focus where it is.
void MenuNetworkManager::FocusField(const Ref<InputField>& field) {
  if (field && field->usable()) world().ui().SetFocus(field.get());
}

void MenuNetworkManager::ApplyStoredLanguage() {
  const std::string stored = world().settings().GetString(kLanguageKey);
  auto it = std::find_if(kLanguageOperations.begin(), kLanguageOperations.end(),
                         [&](const LanguageOperation& l) { return stored == l.name; });
  // The operation found stores its name again and translates. An absent or unknown value falls
  // through to English(), which stores "english", so the dropdown below reads the language that
  // was really applied.
  if (world().settings().HasKey(kLanguageKey) && it != kLanguageOperations.end()) (this->*(it->fn))();
  else English();
  // Set without notifying, so that showing the current entry does not count as the player choosing
  // a language. A name with no dropdown entry shows entry 0.
  if (languageDropdown)
    languageDropdown->SetValueWithoutNotify(DropdownIndex(world().settings().GetString(kLanguageKey)).value_or(0));
}

void MenuNetworkManager::Update() {
  net::Network* net = net::Network::Of(world());
  if (!net) return;
  if (net->IsConnected() && pingTxt) pingTxt->text = "ms: " + std::to_string(net->GetPing());
  // No probes while the region changes: the link being made there is the one that matters.
  if (IsShown(changeServerPanel.get()) && enterServerRoutine == 0) ShowRegionPings();
  else regionProbes_.clear();
  // The name may change in the Settings panel too: the plate follows the stored name.
  if (characterNameNormalTxt && !StoredNickname().empty() && characterNameNormalTxt->text != StoredNickname()) {
    characterNameNormalTxt->text = StoredNickname();
    if (characterNameHighlightTxt) characterNameHighlightTxt->text = StoredNickname();
  }
  SubmitOnEnter();
  // Set by LoadingScenePanelRPC; until then the slider and its text are left alone.
  if (loadingTime) {
    float percent = net->levelLoadingProgress() * 100;
    if (loadingSlider) loadingSlider->SetValue(percent);
    // Rounded to the nearest whole number, so a progress of 0.996 already reads "%100" while the
    // slider stands at 99.6.
    if (loadingPercentTxt) loadingPercentTxt->text = "%" + std::to_string(static_cast<int>(std::lround(percent)));
  }
}

// ---- nickname, connection, region ----

void MenuNetworkManager::Connect() {
  net::Network* net = network();
  if (!net) return;
  // While no region has been picked in this menu the settings decide. Afterwards region_ does, so
  // RetryConnection goes back to the region that was picked and not to the default.
  if (region_.empty()) net->ConnectUsingSettings();
  else net->ConnectToRegion(region_);
}

// Ends every waiting state before the problem window opens: the waiting window, the server window
// and both loading icons go.
void MenuNetworkManager::ShowConnectionProblem(ConnectionProblem problem) {
  HideModal(joinedRoomPanel.get());
  if (IsShown(changeServerPanel.get())) HideModal(changeServerPanel.get());
  SetShown(loadingIcon, false);
  SetShown(loadingIcon2, false);
  // ConnectButton switched it off when it began to connect.
  if (connectButton) connectButton->interactable = true;
  // The texts must stand in the order of the ConnectionProblem values. A timeout maps to Lost,
  // which is value 1, so connectionProblemTxt[1] is shown and the others are hidden.
  for (size_t i = 0; i < connectionProblemTxt.size(); ++i)
    SetShown(connectionProblemTxt[i], i == static_cast<size_t>(problem));
  ShowModal(connectionProblemPanel.get());
}

void MenuNetworkManager::HideConnectionProblem() {
  if (IsShown(connectionProblemPanel.get())) HideModal(connectionProblemPanel.get());
}

void MenuNetworkManager::RetryConnection() {
  HideConnectionProblem();
  ShowModal(joinedRoomPanel.get());
  Connect();
}

void MenuNetworkManager::ConnectionProblemChooseServer() {
  HideConnectionProblem();
  OpenChangeServerPanel();
}

void MenuNetworkManager::ConnectionProblemPlayAlone() {
  HideConnectionProblem();
  SingleplayerStart();
}

void MenuNetworkManager::ChangeNameButton() {
  net::Network* net = network();
  if (nicknameInput && net) nicknameInput->SetText(net->nickname());
  // The button may still be off from the connect that brought the player here, since OnConnected
  // does not switch it on. Without this the new name could not be confirmed.
  if (connectButton) connectButton->interactable = true;
  SetShown(loadingIcon, false);
  ShowModal(enterNicknamePanel.get());
  FocusField(nicknameInput);
}

void MenuNetworkManager::InviteButton() {
  net::Network* net = network();
  // Outside a room, or in an offline one, the code is empty: the clipboard request is then left
  // untouched and the window opens with a blank code.
  const std::string code = net && net->CurrentRoom() && !net->offlineMode() ? net->CurrentRoom()->name : "";
  if (!code.empty()) {
    ClipboardRequest& clip = world().Asset<ClipboardRequest>();
    clip.text = code;
    clip.pending = true;
  }
  if (inviteCodeTxt) inviteCodeTxt->text = code;
  ShowModal(invitePanel.get());
}

// Called every frame while the server window is open and no region change is pending. The region
// in use shows the live ping; the others are measured by probes kept in regionProbes_, which
// Update clears when the window closes, so that the next opening measures afresh.
void MenuNetworkManager::ShowRegionPings() {
  net::Network* net = net::Network::Of(world());
  std::string current = region_;
  // With no region picked, the default one from the settings is taken as the region in use.
  if (current.empty()) current = net::RegionList::FromSettings(world().settings()).Default().code;
  const bool connected = net && net->IsConnected() && !net->offlineMode();
  for (auto& [code, txt] : regionPingTxt) {
    if (!txt) continue;
    // Without a real connection there is no live ping, so the current region is probed like the
    // others.
    if (connected && code == current) {
      txt->text = std::to_string(net->GetPing()) + " ms";
      continue;
    }
    // Every other region is measured once per opening of the panel, on a link of its own.
    std::unique_ptr<net::RegionPing>& probe = regionProbes_[code];
    // A region seen for the first time has a null entry from operator[] above. Its probe is made
    // once and reused in later frames; without a connector it stays null and the row shows "-".
    if (!probe && net && net->connector()) probe = std::make_unique<net::RegionPing>(net->connector()(code));
    if (probe) probe->Poll();
    const std::optional<uint32_t> ms = probe ? probe->roundTripMs() : std::nullopt;
    txt->text = ms ? std::to_string(*ms) + " ms" : "-";
  }
}

void MenuNetworkManager::ConnectToAddress() {
  const std::string typed = relayAddressInput ? relayAddressInput->text() : "";
  const bool valid = net::Endpoint::Parse(typed).has_value();
  // Set on each attempt, so the error text also disappears once a valid address is typed.
  SetShown(badAddressTxt, !valid);
  if (!valid) return;
  // Has to be stored before the region change, because ConnectToRegion is given only the region
  // code and not the address.
  world().settings().SetString(net::RegionList::kAddressKey, typed);
  ConnectToRegion(net::RegionList::kAddressRegion);
}

// The running connection goes first (by request, so no problem window), then the relay moves
// onto the network and this game joins it again like any other region change.
void MenuNetworkManager::HostOnThisNetwork() {
  LanHosting& hosting = world().Asset<LanHosting>();
  // A pending region change blocks hosting as well. The failure text appears only if this world
  // has no way to host, not when the menu is merely busy.
  if (enterServerRoutine != 0 || !hosting.start) {
    SetShown(hostFailedTxt, !hosting.start);
    return;
  }
  if (net::Network* net = network()) net->Disconnect();
  const std::string address = hosting.start();
  // An empty address means hosting failed: either the failure text is shown or the address with
  // its label, never both.
  SetShown(hostFailedTxt, address.empty());
  SetShown(hostAddressLabel, !address.empty());
  SetShown(hostAddressTxt, !address.empty());
  if (hostAddressTxt) hostAddressTxt->text = address;
  const net::RegionList regions = net::RegionList::FromSettings(world().settings());
  const net::Region* embedded = regions.Embedded();
  // The old connection has been dropped by now; without an address or an embedded region no new
  // one is made.
  if (address.empty() || !embedded) return;
  // Remembering the code also makes RetryConnection return to this relay.
  region_ = embedded->code;  // the list stays open: the host reads the address from it
  if (net::Network* net = network()) net->ConnectToRegion(region_);
}

// Called when a room request could not even be sent, after the waiting window was shown. While
// still connecting the window stays; when connected it just closes; otherwise the connection is
// gone and the problem window says why.
void MenuNetworkManager::RoomRequestRefused() {
  net::Network* net = network();
  if (net && net->state() == net::ClientState::Connecting) return;  // the connected event takes the window down
  if (net && net->IsConnected()) {
    HideModal(joinedRoomPanel.get());  // refused for another reason, which the service's log names
    return;
  }
  // The fallback for a world without a network and for a disconnect the player asked for:
  // ProblemOf returns false for ClientRequest and leaves `problem` as it was.
  ConnectionProblem problem = ConnectionProblem::Lost;
  if (net) ProblemOf(net->lastDisconnectCause(), net->lastDisconnectReason(), problem);
  ShowConnectionProblem(problem);
}

void MenuNetworkManager::ConnectButton() {
  if (!nicknameInput) return;
  // Writes the placeholder into the field itself, so the player sees the name that was taken.
  if (nicknameInput->text().empty()) nicknameInput->SetText(nicknameInput->placeholder);
  const std::string nickname = nicknameInput->text();
  net::Network* net = network();
  SetPlayerNickname(world(), nickname);
  // A new name for a player already connected: nothing to wait for.
  if (net && net->IsConnected() && !net->offlineMode()) {
    if (characterNameNormalTxt) characterNameNormalTxt->text = nickname;
    if (characterNameHighlightTxt) characterNameHighlightTxt->text = nickname;
    HideModal(enterNicknamePanel.get());
    return;
  }
  Connect();
  // Stays off during the attempt; ShowConnectionProblem and ChangeNameButton switch it on again.
  if (connectButton) connectButton->interactable = false;
  SetShown(loadingIcon, true);
  HideModal(enterNicknamePanel.get());
  ShowModal(joinedRoomPanel.get());
}

void MenuNetworkManager::OpenChangeServerPanel() { ShowModal(changeServerPanel.get()); }
void MenuNetworkManager::CloseChangeServerPanel() { HideModal(changeServerPanel.get()); }

void MenuNetworkManager::ConnectToRegion(const std::string& region) {
  // One change at a time. The id is not cleared when the routine finishes but when its outcome is
  // known, in OnConnected or OnDisconnected, so a second pick is also ignored while the new link
  // is being made.
  if (enterServerRoutine != 0) return;
  enterServerRoutine = StartRoutine(ChangeRegion(region));
  SetShown(loadingIcon2, true);
}

// The region is taken by value because the routine goes on after its caller has returned; a
// reference could dangle after the wait.
Routine MenuNetworkManager::ChangeRegion(std::string region) {
  region_ = region;
  if (net::Network* net = network()) net->Disconnect();
  // A disconnect event that arrives during this second finds the routine still running, and that
  // is how OnDisconnected tells the intended disconnect from a failed connect.
  co_await Wait(1.0f);
  // The network is looked up again instead of keeping a pointer across the wait.
  if (net::Network* net = network()) net->ConnectToRegion(region);
}

// Reached by the connected event, and directly from Start when the peer returns from a game scene
// with its connection intact. It therefore has to set up everything the menu shows about the
// connection.
void MenuNetworkManager::OnConnected() {
  HideModal(joinedRoomPanel.get());
  HideConnectionProblem();
  // Completes a pending region change and closes the server window. HostOnThisNetwork does not set
  // the id, so there the window stays open with the address to pass on.
  if (enterServerRoutine != 0) {
    HideModal(changeServerPanel.get());
    enterServerRoutine = 0;
    SetShown(loadingIcon2, false);
  }
  net::Network* net = network();
  const std::string nickname = net ? net->nickname() : "";
  const std::string region = net ? net->region() : "";
  world().log().Write(nickname + " is connected to: " + region);
  if (serverNameTxt) serverNameTxt->text = WithoutRegionMarks(region);
  if (characterNameNormalTxt) characterNameNormalTxt->text = nickname;
  if (characterNameHighlightTxt) characterNameHighlightTxt->text = nickname;

  using namespace character_keys;
  Settings& s = world().settings();
  // Stored numbers start at 1 and an absent key reads as 0, so two zeros mean that no character
  // was chosen yet, and the customize panel opens instead.
  if (s.GetInt(kGirlsSelectedNumber) > 0 || s.GetInt(kBoysSelectedNumber) > 0) {
    // With a boy flag of 50 and a stored number of 7, 50 is above the threshold of 5 and 7 is
    // published. The girl flag is tested separately and afterwards, so her number would be the one
    // that remains if both were set.
    if (s.GetInt(kIsSelectedBoy) > kMenuFlagThreshold) SetPlayerSelectionCharacter(s.GetInt(kBoysSelectedNumber));
    if (s.GetInt(kIsSelectedGirl) > kMenuFlagThreshold) SetPlayerSelectionCharacter(s.GetInt(kGirlsSelectedNumber));
  } else {
    ShowPanel(customizePanel.get());
  }
}

void MenuNetworkManager::OnDisconnected(net::DisconnectCause cause) {
  net::Network* net = network();
  world().log().Write((net ? net->nickname() : std::string()) + " is disconnectreason is: " + net::ToString(cause));
  SetShown(quitGameButton, true);
  // A region change whose connect failed is over: let the player pick a region again.
  if (enterServerRoutine != 0 && !IsRunning(enterServerRoutine)) {
    // The routine has finished but its id is still set, so the connect it issued did not succeed.
    // Clearing the id lets ConnectToRegion accept a new choice.
    enterServerRoutine = 0;
    SetShown(loadingIcon2, false);
  }
  // _dc together with ClientRequest marks the disconnect made by SingleplayerStart. Any other
  // cause goes on to the problem window even if the player wanted to play alone.
  if (_dc && cause == net::DisconnectCause::ClientRequest && net) {
    // Offline mode has to be on before CreateRoom, or the room would be asked of the service that
    // was just left. Joining this room makes OnJoinedRoom load the garage.
    net->SetOfflineMode(true);
    net->CreateRoom("offlineplayer" + std::to_string(world().random().Range(0, 99999)));
    if (startGameButton) startGameButton->interactable = false;
    return;
  }
  // A connection that failed or broke never leaves the player waiting: they are told why.
  ConnectionProblem problem{};
  // ProblemOf returns false for a requested disconnect, so changing the region or starting to host
  // opens no problem window.
  if (ProblemOf(cause, net ? net->lastDisconnectReason() : std::string(), problem)) ShowConnectionProblem(problem);
}

// ---- rooms ----

std::string MenuNetworkManager::NewRoomName() { return std::to_string(world().random().Range(100000, 999999)); }

// Unlisted rooms come from CreateRoom and are entered by their code; listed ones come from a
// random join that found nothing.
void MenuNetworkManager::CreateRoomNamed(bool listed) {
  net::Network* net = network();
  // A false result means the request was not sent. A refusal by the service arrives later, through
  // OnCreateRoomFailed.
  if (!net || !net->CreateRoom(NewRoomName(), {.maxPlayers = kMaxPlayers, .listed = listed, .open = true}))
    RoomRequestRefused();
}

void MenuNetworkManager::CreateRoom() {
  ShowModal(joinedRoomPanel.get());
  CreateRoomNamed(false);
}

void MenuNetworkManager::JoinRandomGame() {
  // The waiting window is up while the service searches, as it is for every other room request.
  ShowModal(joinedRoomPanel.get());
  net::Network* net = network();
  if (!net || !net->JoinRandomRoom()) RoomRequestRefused();
}

// Whatever the reason given, a failed search ends in a new listed room, where the next player who
// searches can be placed.
void MenuNetworkManager::OnJoinRandomFailed(int, const std::string&) {
  ShowModal(joinedRoomPanel.get());
  CreateRoomNamed(true);
}

void MenuNetworkManager::OpenJoinGamePanel() { ShowPanel(joinGamePanel.get()); }
void MenuNetworkManager::CloseJoinPanel() { HidePanel(joinGamePanel.get()); }
void MenuNetworkManager::JoinSpecificRoom() {
  ShowModal(enterKeyPanel.get());
  FocusField(enterKeyInput);
}

// A nickname stored as anything but a non-empty string (a hand-edited file) counts as none: the
// player is asked again rather than shown a blank name.
std::string MenuNetworkManager::StoredNickname() const { return world().settings().GetString(kNicknameKey); }
void MenuNetworkManager::CloseSpecificRoomPanel() { HideModal(enterKeyPanel.get()); }

void MenuNetworkManager::JoinCompletedSpecificRoom() {
  // An empty key gets the same window as an unknown room, without asking the service, and the key
  // window is not closed.
  if (!enterKeyInput || enterKeyInput->text().empty()) {
    ShowModal(wronKeyPanel.get());
    return;
  }
  net::Network* net = network();
  const bool asked = net && net->JoinRoom(enterKeyInput->text());
  HideModal(enterKeyPanel.get());
  ShowModal(joinedRoomPanel.get());
  // Handled last because RoomRequestRefused may close the waiting window; called any earlier, the
  // window shown above would stay up with no answer to come.
  if (!asked) RoomRequestRefused();
}

void MenuNetworkManager::CloseWrongKeyPanel() { HideModal(wronKeyPanel.get()); }
void MenuNetworkManager::CloseRoomFullPanel() { HideModal(roomFullErrorPanel.get()); }
void MenuNetworkManager::CloseGameAlreadyStartedPanel() { HideModal(gameAlreadyStartedPanel.get()); }
void MenuNetworkManager::CloseKickedPanel() { HideModal(youArekickedPanel.get()); }

void MenuNetworkManager::OnCreateRoomFailed(int, const std::string& message) {
  world().log().Write("CREATE ROOM FAILED: " + message);
  HideModal(joinedRoomPanel.get());
}

void MenuNetworkManager::OnJoinRoomFailed(int code, const std::string& message) {
  world().log().Write("Room enter failed: " + message + " Return Code: " + std::to_string(code));
  switch (code) {
    case net::error_code::kNoSuchRoom: ShowModal(wronKeyPanel.get()); break;
    case net::error_code::kRoomFull: ShowModal(roomFullErrorPanel.get()); break;
    case net::error_code::kRoomClosed: ShowModal(gameAlreadyStartedPanel.get()); break;
    case net::error_code::kRemovedFromRoom: ShowModal(youArekickedPanel.get()); break;
    // Other codes open no window of their own; the log line above holds the reason, and the
    // waiting window closes in every case.
    default: break;
  }
  HideModal(joinedRoomPanel.get());
}

void MenuNetworkManager::OnJoinedRoom() {
  net::Network* net = network();
  if (!net || !net->CurrentRoom()) return;
  HideModal(joinedRoomPanel.get());
  ShowPanel(roomPanel.get());
  world().log().Write(net->nickname() + " joined to " + net->CurrentRoom()->name);
  // The list below contains everyone in the room, so rows left from before would appear twice.
  ClearEntries();
  for (const net::NetPlayer& p : net->PlayerList()) {
    PlayerUIControl* row = AddEntry(p, p.isLocal);
    if (!row) continue;
    // The type is checked first because std::get throws on a mismatch. A player without the
    // property keeps the row as Initialize left it.
    if (const Value* ready = p.Find(player_keys::kIsPlayerReady); ready && TypeOf(*ready) == ValueType::Bool)
      row->SetPlayerReady(std::get<bool>(*ready));
  }
  UpdateStartButton();
  // From here on, leaving the room counts as being removed unless ExitRoomYes clears the flag
  // first.
  kickable = true;
  ShowRoomCode();
  // If another player has the same name, a number is appended: "Player12" may become "Player1257".
  // Each comparison uses the current name, so a changed name is checked only against the players
  // still to come in the loop.
  for (const net::NetPlayer* other : net->PlayerListOthers())
    if (other->nickname == net->nickname())
      net->SetNickname(net->nickname() + std::to_string(world().random().Range(0, 100)));
  // Playing alone has no lobby to wait in, so the offline room goes straight to the garage.
  if (_dc) net->LoadLevel(kGarageScene);
}

void MenuNetworkManager::ShowRoomCode() {
  net::Network* net = network();
  // Playing alone has no code to share; the offline room's own name is nobody's business.
  const std::string code = net && net->CurrentRoom() && !net->offlineMode() ? net->CurrentRoom()->name : "";
  // When true the code is readable. When false five stars stand in its place whatever its length,
  // even if there is no code.
  if (eyeIcon) {
    SetShown(eyeIconCloser, false);
    if (visibleTxt) visibleTxt->text = code;
  } else {
    if (visibleTxt) visibleTxt->text = "*****";
    SetShown(eyeIconCloser, true);
  }
}

void MenuNetworkManager::EyeButton() {
  eyeIcon = !eyeIcon;
  ShowRoomCode();
}

void MenuNetworkManager::OnLeftRoom(net::LeftRoomCause) {
  ClearEntries();
  HidePanel(roomPanel.get());
  // The cause passed in is ignored; this flag alone decides whether the player is told of a
  // removal.
  if (kickable) {
    ShowModal(youArekickedPanel.get());
    if (enterKeyInput) enterKeyInput->SetText("");
  }
}

void MenuNetworkManager::ExitRoom() { ShowModal(doYouWantExitRoom.get()); }

void MenuNetworkManager::ExitRoomYes() {
  // Must come before LeaveRoom: OnLeftRoom reads the flag, and would show the kicked window to a
  // player who left by choice.
  kickable = false;
  if (net::Network* net = network()) net->LeaveRoom();
  HideModal(doYouWantExitRoom.get());
}

void MenuNetworkManager::ExitRoomNo() { HideModal(doYouWantExitRoom.get()); }

// ---- lobby rows ----

PlayerUIControl* MenuNetworkManager::AddEntry(const net::NetPlayer& p, bool isYou) {
  GameObject* g = world().Instantiate(playerUiControl, {}, Quat::Identity());
  auto* row = g ? g->GetComponent<PlayerUIControl>() : nullptr;
  if (!row) {
    world().log().Write("MenuNetworkManager: the lobby row template " + playerUiControl + " is missing");
    // The template exists but has no PlayerUIControl; the object just made is removed so that no
    // stray row stays in the scene.
    if (g) world().Destroy(g);
    return nullptr;
  }
  if (playerUiSpawnPos) g->transform().SetParent(&playerUiSpawnPos->transform(), false);
  row->Initialize(p.nickname, p.isRoomHost, isYou, p.actorNumber);
  // Keyed by actor number, which the leave and property events use to find the row; names can
  // change or coincide.
  playerList[p.actorNumber] = row;
  return row;
}

// Destroys the row objects before dropping the map, which holds the way to reach them. Null rows
// are skipped.
void MenuNetworkManager::ClearEntries() {
  for (auto& [actor, row] : playerList)
    if (row) world().Destroy(&row->gameObject());
  playerList.clear();
}

void MenuNetworkManager::OnPlayerEnteredRoom(const net::NetPlayer& player) {
  AddEntry(player, false);
  // A newcomer who is marked as not ready has to block the start at once.
  UpdateStartButton();
}

void MenuNetworkManager::OnPlayerLeftRoom(const net::NetPlayer& player) {
  if (auto it = playerList.find(player.actorNumber); it != playerList.end()) {
    if (it->second) world().Destroy(&it->second->gameObject());
    playerList.erase(it);
  }
  // A new host gets the star and loses its ready button; the host's remove buttons appear.
  if (net::Network* net = network())
    for (const net::NetPlayer& p : net->PlayerList())
      if (auto it = playerList.find(p.actorNumber); it != playerList.end() && it->second)
        it->second->Initialize(p.nickname, p.isRoomHost, p.isLocal, p.actorNumber);
  UpdateStartButton();
}

void MenuNetworkManager::OnPlayerPropertiesUpdated(const net::NetPlayer& player, const net::PropertyList& changed) {
  auto it = playerList.find(player.actorNumber);
  if (it != playerList.end() && it->second)
    for (const net::Property& p : changed)
      if (p.key == player_keys::kIsPlayerReady && TypeOf(p.value) == ValueType::Bool)
        it->second->SetPlayerReady(std::get<bool>(p.value));
  // Runs even if the player has no row, because readiness is counted from the network's player
  // list and not from the rows.
  UpdateStartButton();
}

// Has to be called after each change to the players, their readiness or the host. Peers that are
// not the host see neither the button nor the waiting text.
void MenuNetworkManager::UpdateStartButton() {
  if (!startGameButton) return;
  net::Network* net = network();
  if (!net || !net->IsRoomHost()) {
    SetShown(startGameButton, false);
    SetShown(startWaitTxt, false);
    return;
  }
  SetShown(startGameButton, true);
  bool allReady = true;
  for (const net::NetPlayer& p : net->PlayerList()) {
    const Value* ready = p.Find(player_keys::kIsPlayerReady);
    // Only an explicit false blocks the start; a player without the property counts as ready. With
    // a host who has none and a guest at false, the button is visible but off and the waiting text
    // shows; once the guest is at true, it turns on.
    if (ready && TypeOf(*ready) == ValueType::Bool && !std::get<bool>(*ready)) allReady = false;
  }
  startGameButton->interactable = allReady;
  SetShown(startWaitTxt, !allReady);
}

// ---- starting ----

void MenuNetworkManager::StartGameButton() {
  net::Network* net = network();
  // Checked here too, since the operation can be called by name while the button is hidden.
  if (!net || !net->IsRoomHost()) return;
  // Unlisted and closed before loading begins, so nobody enters halfway. Someone trying the code
  // now is answered with kRoomClosed, which OnJoinRoomFailed shows as a game already started.
  net->SetRoomListed(false);
  net->SetRoomOpen(false);
  net::Rpc(*this, &MenuNetworkManager::LoadingScenePanelRPC);
  // The list includes the host, so 2 or more means a shared game. A host alone leaves the service
  // instead, and the garage is loaded later, from OnJoinedRoom.
  if (net->PlayerList().size() > 1) {
    net->LoadLevel(kGarageScene);
    if (startGameButton) startGameButton->interactable = false;
  } else {
    SingleplayerStart();
  }
}

void MenuNetworkManager::SingleplayerStart() {
  // Set before Disconnect because OnDisconnected reads it to choose between an offline game and
  // the ordinary handling.
  _dc = true;
  if (net::Network* net = network()) net->Disconnect();
}

void MenuNetworkManager::LoadingScenePanelRPC() {
  ShowModal(loadingScenePanel.get());
  // Lets Update feed the slider and the percentage on each peer that received the call.
  loadingTime = true;
}

// ---- character, language, invite, quit ----

void MenuNetworkManager::OpenCustomizePanel() { ShowPanel(customizePanel.get()); }
void MenuNetworkManager::CloseCustomizePanel() { HidePanel(customizePanel.get()); }

// Only publishes the number, it stores nothing. Without a network the call has no effect;
// OnConnected publishes the stored choice at the next connection.
void MenuNetworkManager::SetPlayerSelectionCharacter(int selectionID) {
  if (net::Network* net = network())
    net->SetLocalPlayerProperties({{player_keys::kPlayerSelectionModel, static_cast<int32_t>(selectionID)}});
}

void MenuNetworkManager::SetLanguage(const std::string& name) {
  // Stored before Translate(), which is not told the new language through an argument.
  world().settings().SetString(kLanguageKey, name);
  if (_translateTime) _translateTime->Translate();
}

// The names passed by these operations must equal the `name` column of kLanguageOperations; a name
// that differs would be stored but not found at the next start, which would fall back to English.
void MenuNetworkManager::English() { SetLanguage("english"); }
void MenuNetworkManager::Turkish() { SetLanguage("turkish"); }
void MenuNetworkManager::French() { SetLanguage("french"); }
void MenuNetworkManager::German() { SetLanguage("german"); }
void MenuNetworkManager::Spanish() { SetLanguage("spanish"); }
void MenuNetworkManager::Chinese() { SetLanguage("chinese"); }
void MenuNetworkManager::Japanese() { SetLanguage("japanese"); }
void MenuNetworkManager::Polish() { SetLanguage("polish"); }
void MenuNetworkManager::Portuguese() { SetLanguage("portuguese"); }
void MenuNetworkManager::Russian() { SetLanguage("russian"); }

void MenuNetworkManager::CloseInviteButton() {
  if (IsShown(invitePanel.get())) HideModal(invitePanel.get());
}

void MenuNetworkManager::QuitGameButton() {
  world().log().Write("QUIT GAME");
  // Only raises the flag, so the menu keeps running until the request is acted on.
  world().Asset<QuitRequest>().requested = true;
}

}  // namespace hb
