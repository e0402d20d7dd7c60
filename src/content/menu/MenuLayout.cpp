#include "content/menu/MenuLayout.h"

#include "content/menu/MenuDecor.h"
#include "content/player/SettingsScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/lobby/Panels.h"
#include "game/lobby/PlayerUIControl.h"
#include "game/lobby/SettingsPanel.h"

namespace hb::content {

using namespace ui_colors;

namespace {

constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kBottomRight{1, 0};

constexpr Vec2 kWideButton{440, 64};
constexpr float kButtonStep = 80;
constexpr Vec2 kModalButton{220, 60};

// A modal window with a title (or message) and the given height.
struct Window {
  GameObject* root;
  Transform* box;
};

Window MakeWindow(UiBuilder& ui, const std::string& name, Transform* canvas, Vec2 size) {
  GameObject* box = nullptr;
  GameObject* root = ui.Modal(name, canvas, size, &box);
  return {root, &box->transform()};
}

// A message window with one OK button that calls `closeOp`.
GameObject* MessageWindow(UiBuilder& ui, const std::string& name, Transform* canvas, const LocalizedText& message,
                          const std::string& closeOp) {
  Window win = MakeWindow(ui, name, canvas, {620, 260});
  ui.Label(name + " message", win.box, kTop, {0, -85}, {560, 110}, message, 32);
  ui.Bind(ui.MakeButton(name + " ok", win.box, kBottom, {0, 60}, kModalButton, MenuTextOf(MenuText::Ok),
                        ButtonLook::Primary),
          closeOp);
  return win.root;
}

GameObject* Spinner(UiBuilder& ui, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, float size) {
  GameObject* g = ui.Node(name, parent, anchor, pos, {size, size});
  ui.Picture(g, kBlood, "ring")->raycastTarget = false;
  g->AddComponent<LoadingSpinner>();
  return g;
}

void BuildTitle(UiBuilder& ui, Transform* canvas) {
  ui.Label("Title", canvas, kTopLeft, {500, -120}, {920, 120}, "HOLLOWBELL", 92, kBlood, TextAnchor::MiddleLeft)->bold =
      true;
  ui.Label("Subtitle", canvas, kTopLeft, {490, -195}, {900, 44}, MenuTextOf(MenuText::Subtitle), 28, kDimText,
           TextAnchor::MiddleLeft);
  GameObject* rule = ui.Node("TitleRule", canvas, kTopLeft, {340, -228}, {600, 3});
  ui.Picture(rule, kDarkBlood)->raycastTarget = false;
}

void BuildMainButtons(UiBuilder& ui, Transform* canvas) {
  GameObject* main = ui.Node("mainPanel", canvas, kLeft, {290, -60}, {460, 420});
  Transform* m = &main->transform();
  struct Entry {
    const char* name;
    const LocalizedText& label;
    const char* op;
  };
  const Entry entries[] = {
      {"createRoomButton", MenuTextOf(MenuText::CreatePrivateRoom), "MenuNetworkManager.CreateRoom"},
      {"joinGameButton", MenuTextOf(MenuText::JoinGame), "MenuNetworkManager.OpenJoinGamePanel"},
      {"singleplayerButton", MenuTextOf(MenuText::PlayAlone), "MenuNetworkManager.SingleplayerStart"},
      {"changeServerButton", MenuTextOf(MenuText::Server), "MenuNetworkManager.OpenChangeServerPanel"},
      {"exitGameButton", MenuTextOf(MenuText::Exit), "MenuManager.ExitGameButton"},
  };
  float y = 2 * kButtonStep;
  for (const Entry& e : entries) {
    ui.Bind(ui.MakeButton(e.name, m, kCenter, {0, y}, kWideButton, e.label), e.op);
    y -= kButtonStep;
  }
}

void BuildCharacterButton(UiBuilder& ui, Transform* canvas, MenuLayout& out) {
  GameObject* g = ui.Node("characterButton", canvas, kBottom, {330, 70}, {380, 96});
  ui.Picture(g, Color(0.08f, 0.05f, 0.05f, 0.85f), "", 10);
  ui.Bind(g->AddComponent<Button>(), "MenuNetworkManager.OpenCustomizePanel");
  Transform* t = &g->transform();
  out.characterNameNormalTxt = ui.Label("characterNameNormalTxt", t, kTop, {0, -32}, {360, 44}, "", 34, kText);
  out.characterNameHighlightTxt = ui.Label("characterNameHighlightTxt", t, kTop, {0, -32}, {360, 44}, "", 34, kBlood);
  out.characterNameNormalTxt->bold = out.characterNameHighlightTxt->bold = true;
  ui.Label("characterButtonHint", t, kBottom, {0, 22}, {360, 30}, MenuTextOf(MenuText::ChangeCharacter), 22, kDimText);
  auto* swap = g->AddComponent<HoverSwap>();
  swap->normal = &out.characterNameNormalTxt->gameObject();
  swap->highlight = &out.characterNameHighlightTxt->gameObject();
}

void BuildCorner(UiBuilder& ui, Transform* canvas, MenuLayout& out) {
  ui.Label("languageLabel", canvas, kTopRight, {-430, -50}, {200, 50}, MenuTextOf(MenuText::Language), 26, kDimText,
           TextAnchor::MiddleRight);
  GameObject* dd = ui.Node("languageDropdown", canvas, kTopRight, {-180, -50}, {260, 54});
  out.languageDropdown = dd->AddComponent<Dropdown>();
  // The languages in the drop-down's order, each in its own tongue.
  out.languageDropdown->options = {"English", "Deutsch", "Español", "Français", "中文",
                                   "日本語", "Polski", "Português", "Русский", "Türkçe"};
  out.serverNameTxt = ui.Label("serverNameTxt", canvas, kBottomRight, {-190, 76}, {340, 32}, "", 24, kDimText,
                               TextAnchor::MiddleRight);
  out.pingTxt = ui.Label("pingTxt", canvas, kBottomRight, {-190, 42}, {340, 32}, "", 22, kDimText,
                         TextAnchor::MiddleRight);
}

void BuildJoinPanel(UiBuilder& ui, Transform* canvas, MenuLayout& out) {
  GameObject* p = ui.Box("joinGamePanel", canvas, kLeft, {290, -60}, {500, 470});
  Transform* t = &p->transform();
  ui.Label("joinGameTitle", t, kTop, {0, -56}, {460, 60}, MenuTextOf(MenuText::JoinGame), 36, kText)->bold = true;
  ui.Bind(ui.MakeButton("joinRandomButton", t, kTop, {0, -150}, kWideButton, MenuTextOf(MenuText::RandomGame)),
          "MenuNetworkManager.JoinRandomGame");
  ui.Bind(ui.MakeButton("joinWithCodeButton", t, kTop, {0, -235}, kWideButton, MenuTextOf(MenuText::EnterRoomCode)),
          "MenuNetworkManager.JoinSpecificRoom");
  ui.Bind(ui.MakeButton("joinBackButton", t, kBottom, {0, 60}, {240, 60}, MenuTextOf(MenuText::Back)),
          "MenuNetworkManager.CloseJoinPanel");
  AddPanelAnimator(*p, false);
  out.joinGamePanel = p;
}

void BuildCustomizePanel(UiBuilder& ui, Transform* canvas, MenuLayout& out) {
  GameObject* p = ui.Box("customizePanel", canvas, kLeft, {290, -60}, {500, 520});
  Transform* t = &p->transform();
  Text* title = ui.Label("customizeTitle", t, kTop, {0, -62}, {440, 84}, MenuTextOf(MenuText::ChooseCharacter), 32);
  title->bold = true;
  // The boy/girl switch between its two labels.
  ui.Label("boyLabel", t, kTop, {-130, -160}, {150, 50}, MenuTextOf(MenuText::Boy), 30, kText, TextAnchor::MiddleRight);
  GameObject* sw = ui.Node("boygirlswitcher", t, kTop, {15, -160}, {100, 50});
  out.boygirlswitcher = sw->AddComponent<Toggle>();
  ui.Label("girlLabel", t, kTop, {160, -160}, {150, 50}, MenuTextOf(MenuText::Girl), 30, kText, TextAnchor::MiddleLeft);
  // Previous, the shown number, next.
  ui.Bind(ui.MakeButton("previousButton", t, kTop, {-150, -250}, {90, 76}, "\u25C0"), "CharacterPlatform.Previous");
  out.characterNumberTxt = ui.Label("characterNumberTxt", t, kTop, {0, -250}, {180, 76}, "1/62", 44, kText);
  out.characterNumberTxt->bold = true;
  ui.Bind(ui.MakeButton("nextButton", t, kTop, {150, -250}, {90, 76}, "\u25B6"), "CharacterPlatform.Next");
  ui.Bind(
      ui.MakeButton("selectButton", t, kTop, {0, -350}, kWideButton, MenuTextOf(MenuText::Select), ButtonLook::Primary),
      "CharacterPlatform.Select");
  ui.Bind(ui.MakeButton("customizeBackButton", t, kBottom, {0, 60}, {240, 60}, MenuTextOf(MenuText::Back)),
          "MenuNetworkManager.CloseCustomizePanel");
  AddPanelAnimator(*p, false);
  out.customizePanel = p;
}

void BuildRoomPanel(UiBuilder& ui, Transform* canvas, MenuLayout& out) {
  GameObject* p = ui.Box("roomPanel", canvas, kLeft, {470, -95}, {860, 640});
  Transform* t = &p->transform();
  ui.Label("roomCodeLabel", t, kTopLeft, {150, -55}, {240, 50}, MenuTextOf(MenuText::RoomCode), 28, kDimText,
           TextAnchor::MiddleLeft);
  out.visibleTxt = ui.Label("visibleTxt", t, kTopLeft, {400, -55}, {240, 60}, "", 44, kText, TextAnchor::MiddleLeft);
  out.visibleTxt->bold = true;
  GameObject* eye = ui.Node("eyeButton", t, kTopLeft, {580, -55}, {64, 48});
  ui.Picture(eye, kButton, "", 8);
  ui.Bind(eye->AddComponent<Button>(), "MenuNetworkManager.EyeButton");
  ui.Picture(ui.Node("eyeWhite", &eye->transform(), kCenter, {}, {44, 26}), kText, "circle")->raycastTarget = false;
  ui.Picture(ui.Node("eyePupil", &eye->transform(), kCenter, {}, {14, 14}), kDarkBlood, "dot")->raycastTarget = false;
  out.eyeIconCloser = &ui.Label("eyeIconCloser", &eye->transform(), kCenter, {}, {64, 48}, "/", 46, kBlood)->gameObject();
  out.inviteButton = ui.MakeButton("inviteButton", t, kTopRight, {-110, -55}, {180, 52}, MenuTextOf(MenuText::Invite),
                                   ButtonLook::Small);
  ui.Label("playersLabel", t, kTopLeft, {120, -125}, {200, 40}, MenuTextOf(MenuText::Players), 26, kDimText,
           TextAnchor::MiddleLeft);
  out.playerUiSpawnPos = ui.Node("playerUiSpawnPos", t, kTop, {0, -320}, {780, 340});
  out.playerUiSpawnPos->AddComponent<VerticalList>()->spacing = 12;
  out.startGameButton = ui.MakeButton("startGameButton", t, kBottom, {-205, 64}, {350, 70},
                                      MenuTextOf(MenuText::StartGame), ButtonLook::Primary);
  ui.Bind(out.startGameButton, "MenuNetworkManager.StartGameButton");
  ui.Bind(ui.MakeButton("exitRoomButton", t, kBottom, {195, 64}, {370, 70}, MenuTextOf(MenuText::LeaveRoom)),
          "MenuNetworkManager.ExitRoom");
  AddPanelAnimator(*p, false);
  out.roomPanel = p;
}

void BuildModals(UiBuilder& ui, Transform* canvas, MenuLayout& out, const std::vector<std::string>& regions) {
  {
    Window w = MakeWindow(ui, "enterNicknamePanel", canvas, {640, 330});
    ui.Label("nicknameQuestion", w.box, kTop, {0, -60}, {580, 60}, MenuTextOf(MenuText::AskNickname), 36)->bold = true;
    GameObject* field = ui.Node("nicknameInput", w.box, kTop, {0, -150}, {460, 66});
    out.nicknameInput = field->AddComponent<InputField>();
    out.nicknameInput->characterLimit = 16;
    out.connectButton = ui.MakeButton("connectButton", w.box, kBottom, {0, 64}, {280, 64},
                                      MenuTextOf(MenuText::Connect), ButtonLook::Primary);
    ui.Bind(out.connectButton, "MenuNetworkManager.ConnectButton");
    out.loadingIcon = Spinner(ui, "loadingIcon", &out.connectButton->gameObject().transform(), {1, 0.5f}, {34, 0}, 40);
    out.loadingIcon->SetActive(false);
    out.enterNicknamePanel = w.root;
  }
  {
    Window w = MakeWindow(ui, "joinedRoomPanel", canvas, {520, 220});
    Spinner(ui, "waitingSpinner", w.box, kTop, {0, -72}, 70);
    ui.Label("waitingText", w.box, kBottom, {0, 50}, {480, 50}, MenuTextOf(MenuText::PleaseWait), 32);
    out.joinedRoomPanel = w.root;
  }
  {
    float h = 250 + 76 * static_cast<float>(regions.size());
    Window w = MakeWindow(ui, "changeServerPanel", canvas, {560, h});
    ui.Label("serverTitle", w.box, kTop, {0, -56}, {500, 56}, MenuTextOf(MenuText::ChooseServer), 36)->bold = true;
    float y = -135;
    for (const std::string& region : regions) {
      ui.Bind(ui.MakeButton("region " + region, w.box, kTop, {0, y}, {360, 60}, region),
              "MenuNetworkManager.ConnectToRegion", {region});
      y -= 76;
    }
    out.loadingIcon2 = Spinner(ui, "loadingIcon2", w.box, kTopRight, {-50, -56}, 44);
    out.loadingIcon2->SetActive(false);
    ui.Bind(ui.MakeButton("serverCloseButton", w.box, kBottom, {0, 60}, kModalButton, MenuTextOf(MenuText::Close)),
            "MenuNetworkManager.CloseChangeServerPanel");
    out.changeServerPanel = w.root;
  }
  {
    Window w = MakeWindow(ui, "enterKeyPanel", canvas, {600, 330});
    ui.Label("enterKeyTitle", w.box, kTop, {0, -56}, {540, 56}, MenuTextOf(MenuText::RoomCode), 36)->bold = true;
    GameObject* field = ui.Node("enterKeyInput", w.box, kTop, {0, -145}, {320, 70});
    out.enterKeyInput = field->AddComponent<InputField>();
    out.enterKeyInput->characterLimit = 6;
    out.enterKeyInput->contentType = InputField::ContentType::IntegerNumber;
    out.enterKeyInput->placeholder = "000000";
    ui.Bind(ui.MakeButton("enterKeyJoinButton", w.box, kBottom, {-125, 60}, kModalButton, MenuTextOf(MenuText::Join),
                          ButtonLook::Primary),
            "MenuNetworkManager.JoinCompletedSpecificRoom");
    ui.Bind(
        ui.MakeButton("enterKeyCancelButton", w.box, kBottom, {125, 60}, kModalButton, MenuTextOf(MenuText::Cancel)),
        "MenuNetworkManager.CloseSpecificRoomPanel");
    out.enterKeyPanel = w.root;
  }
  out.wronKeyPanel = MessageWindow(ui, "wronKeyPanel", canvas, MenuTextOf(MenuText::NoSuchRoom),
                                   "MenuNetworkManager.CloseWrongKeyPanel");
  out.roomFullErrorPanel = MessageWindow(ui, "roomFullErrorPanel", canvas, MenuTextOf(MenuText::RoomFull),
                                         "MenuNetworkManager.CloseRoomFullPanel");
  out.gameAlreadyStartedPanel =
      MessageWindow(ui, "gameAlreadyStartedPanel", canvas, MenuTextOf(MenuText::GameAlreadyStarted),
                    "MenuNetworkManager.CloseGameAlreadyStartedPanel");
  out.youArekickedPanel = MessageWindow(ui, "youArekickedPanel", canvas, MenuTextOf(MenuText::Removed),
                                        "MenuNetworkManager.CloseKickedPanel");
  {
    Window w = MakeWindow(ui, "doYouWantExitRoom", canvas, {620, 260});
    ui.Label("exitQuestion", w.box, kTop, {0, -80}, {560, 90}, MenuTextOf(MenuText::AskLeaveRoom), 34);
    ui.Bind(ui.MakeButton("exitYesButton", w.box, kBottom, {-125, 60}, kModalButton, MenuTextOf(MenuText::Yes),
                          ButtonLook::Primary),
            "MenuNetworkManager.ExitRoomYes");
    ui.Bind(ui.MakeButton("exitNoButton", w.box, kBottom, {125, 60}, kModalButton, MenuTextOf(MenuText::No)),
            "MenuNetworkManager.ExitRoomNo");
    out.doYouWantExitRoom = w.root;
  }
  {
    Window w = MakeWindow(ui, "invitePanel", canvas, {640, 300});
    ui.Label("inviteTitle", w.box, kTop, {0, -56}, {580, 56}, MenuTextOf(MenuText::InviteFriends), 36)->bold = true;
    ui.Label("inviteHowTo", w.box, kTop, {0, -130}, {580, 80}, MenuTextOf(MenuText::InviteHowTo), 28, kDimText);
    ui.Bind(ui.MakeButton("inviteCloseButton", w.box, kBottom, {0, 60}, kModalButton, MenuTextOf(MenuText::Close)),
            "MenuNetworkManager.CloseInviteButton");
    out.invitePanel = w.root;
  }
  {
    Window w = MakeWindow(ui, "loadingScenePanel", canvas, {700, 240});
    LoadingDisplay loading = ui.Loading(w.box, MenuTextOf(MenuText::Loading));
    out.loadingSlider = loading.slider;
    out.loadingPercentTxt = loading.percent;
    out.loadingScenePanel = w.root;
  }
}

}  // namespace

GameObject* BuildLobbyRow(World& w) {
  UiBuilder ui(w, nullptr);  // rows are made and re-made in the lobby; they translate when created
  GameObject* row = w.CreateObject(kLobbyRowTemplate);
  row->AddComponent<RectTransform>()->Place(kTop, {}, {760, 76});
  Image* bg = ui.Picture(row, Color(0.1f, 0.09f, 0.09f, 0.85f), "", 8);
  bg->raycastTarget = false;
  Transform* t = &row->transform();
  auto* control = row->AddComponent<PlayerUIControl>();
  control->bg = bg;
  control->playerStar = &ui.Label("playerStar", t, kLeft, {36, 0}, {48, 60}, "\u2605", 40, Color::Hex(0xd8a93a))->gameObject();
  control->playerNameTxt = ui.Label("playerNameTxt", t, kLeft, {240, 0}, {320, 60}, "", 32, kText, TextAnchor::MiddleLeft);
  control->leaderTxt =
      &ui.Label("leaderTxt", t, kLeft, {470, 0}, {150, 50}, MenuTextOf(MenuText::Leader), 24, Color::Hex(0xd8a93a))
           ->gameObject();
  control->playerCheckButton =
      &ui.Label("playerCheckButton", t, kLeft, {580, 0}, {56, 60}, "\u2714", 40, Color::Hex(0x7fbf6a))->gameObject();
  Button* ready =
      ui.MakeButton("readyButton", t, kLeft, {680, 0}, {130, 54}, MenuTextOf(MenuText::Ready), ButtonLook::Small);
  ready->onClick.AddListener([control] { control->Ready(); });
  control->readyButton = &ready->gameObject();
  Button* kick = ui.MakeButton("kickObj", t, {1, 0.5f}, {-36, 0}, {52, 52}, "\u2715", ButtonLook::Small);
  kick->onClick.AddListener([control] { control->KickPlayer(); });
  control->kickObj = &kick->gameObject();
  control->playerStar->SetActive(false);
  control->leaderTxt->SetActive(false);
  control->playerCheckButton->SetActive(false);
  control->kickObj->SetActive(false);
  return row;
}

MenuLayout BuildMenuInterface(UiBuilder& ui, const std::vector<std::string>& regions) {
  World& w = ui.world();
  MenuLayout out{};
  out.canvas = w.CreateObject("MenuCanvas");
  auto* canvas = out.canvas->AddComponent<Canvas>();
  canvas->referenceResolution = {1600, 900};
  Transform* c = &out.canvas->transform();
  BuildTitle(ui, c);
  BuildMainButtons(ui, c);
  BuildCharacterButton(ui, c, out);
  BuildJoinPanel(ui, c, out);
  BuildCustomizePanel(ui, c, out);
  BuildRoomPanel(ui, c, out);
  BuildCorner(ui, c, out);
  BuildModals(ui, c, out, regions);
  // Opening the invite window is the interface's own business; the menu only closes it.
  GameObject* invite = out.invitePanel;
  out.inviteButton->onClick.AddListener([invite] { panels::ShowModal(invite); });
  // Above every window, so a player stuck on a failed connection can still leave.
  out.quitGameButton = ui.MakeButton("quitGameButton", c, kTopRight, {-180, -120}, {260, 54},
                                     MenuTextOf(MenuText::QuitGame), ButtonLook::Small);
  ui.Bind(out.quitGameButton, "MenuNetworkManager.QuitGameButton");
  out.quitGameButton->gameObject().SetActive(false);
  // The same Settings panel as the pause menu's, over everything else.
  Button* settings = ui.MakeButton("settingsButton", c, kBottomRight, {-160, 160}, {260, 54}, "Settings",
                                   ButtonLook::Small);
  Ref<SettingsPanel> panel(BuildSettingsPanel(ui, c));
  settings->onClick.AddListener([panel] {
    if (panel) panel->Open();
  });
  return out;
}

}  // namespace hb::content
