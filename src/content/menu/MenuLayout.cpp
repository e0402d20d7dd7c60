/*
 * Builds the main menu and the lobby's player rows in code, laid out in units of a 1600 by 900
 * canvas. BuildMenuInterface calls one builder per area, and widgets that have to be reached later
 * are stored in the MenuLayout it returns. Most buttons are tied to their action by an operation
 * name, a plain string, so the compiler does not notice a renamed operation. Later children are
 * drawn over earlier ones, which makes the order of the build calls the stacking order.
 * BuildLobbyRow stands apart: it makes a single row whose buttons call that row's own control.
 */
#include "content/menu/MenuLayout.h"

#include "content/menu/MenuDecor.h"
#include "content/player/SettingsScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/lobby/ConnectionProblem.h"
#include "game/lobby/Panels.h"
#include "game/lobby/PlayerLeftNotice.h"
#include "game/lobby/PlayerUIControl.h"
#include "game/lobby/PlayerNickname.h"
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
  // The object to show or hide as a whole; this is what goes into the MenuLayout.
  GameObject* root;
  // The parent for the window's contents, so their anchors refer to the box and not to the screen.
  Transform* box;
};

// Modal hands back two objects, the root as its result and the inner box through the out
// parameter; both are needed, one for visibility and one for placing contents.
Window MakeWindow(UiBuilder& ui, const std::string& name, Transform* canvas, Vec2 size) {
  GameObject* box = nullptr;
  GameObject* root = ui.Modal(name, canvas, size, &box);
  return {root, &box->transform()};
}

// A message window with one OK button that calls `closeOp`.
GameObject* MessageWindow(UiBuilder& ui, const std::string& name, Transform* canvas, const LocalizedText& message,
                          const std::string& closeOp) {
  // The height of 260 leaves the message the band from 30 to 140 below the top, and the button the
  // one from 30 to 90 above the bottom.
  Window win = MakeWindow(ui, name, canvas, {620, 260});
  ui.Label(name + " message", win.box, kTop, {0, -85}, {560, 110}, message, 32);
  ui.Bind(ui.MakeButton(name + " ok", win.box, kBottom, {0, 60}, kModalButton, MenuTextOf(MenuText::Ok),
                        ButtonLook::Primary),
          closeOp);
  return win.root;
}

// LoadingSpinner looks for an Image on its own object, so the picture and the behaviour have to
// sit on the same node. The ring ignores the pointer and cannot block what lies under it.
GameObject* Spinner(UiBuilder& ui, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, float size) {
  GameObject* g = ui.Node(name, parent, anchor, pos, {size, size});
  ui.Picture(g, kBlood, "ring")->raycastTarget = false;
  g->AddComponent<LoadingSpinner>();
  return g;
}

// The three boxes share a left edge at 40: 500 - 460, 490 - 450 and 340 - 300. When changing a
// width, move the centre by half the difference to keep them aligned.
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
  // Two steps above the middle centres five buttons, at 160, 80, 0, -80 and -160. Adding or
  // removing an entry means changing this start value, and perhaps the panel's height of 420.
  float y = 2 * kButtonStep;
  for (const Entry& e : entries) {
    ui.Bind(ui.MakeButton(e.name, m, kCenter, {0, y}, kWideButton, e.label), e.op);
    y -= kButtonStep;
  }
}

// The character's name exists twice in the same place, in a normal and a highlight colour, and
// hovering swaps which one is shown. Code that sets the name must therefore write both texts.
void BuildCharacterButton(UiBuilder& ui, Transform* canvas, MenuLayout& out) {
  GameObject* g = ui.Node("characterButton", canvas, kBottom, {330, 70}, {380, 96});
  ui.Picture(g, Color(0.08f, 0.05f, 0.05f, 0.85f), "", 10);
  ui.Bind(g->AddComponent<Button>(), "MenuNetworkManager.OpenCustomizePanel");
  ui.Bind(ui.MakeButton("changeNameButton", canvas, kBottom, {330, 150}, {170, 52}, MenuTextOf(MenuText::ChangeName), ButtonLook::Small),
          "MenuNetworkManager.ChangeNameButton");
  Transform* t = &g->transform();
  out.characterNameNormalTxt = ui.Label("characterNameNormalTxt", t, kTop, {0, -32}, {360, 44}, "", 34, kText);
  out.characterNameHighlightTxt = ui.Label("characterNameHighlightTxt", t, kTop, {0, -32}, {360, 44}, "", 34, kBlood);
  out.characterNameNormalTxt->bold = out.characterNameHighlightTxt->bold = true;
  // Both copies get the same fitting, so a long name does not change size when the pointer enters
  // the button.
  out.characterNameNormalTxt->gameObject().AddComponent<FitTextToWidth>();
  out.characterNameHighlightTxt->gameObject().AddComponent<FitTextToWidth>();
  ui.Label("characterButtonHint", t, kBottom, {0, 22}, {360, 30}, MenuTextOf(MenuText::ChangeCharacter), 22, kDimText);
  // The behaviour sits on the button's node because it reacts to the pointer events of its own
  // object. Its Start shows the normal label, so the highlight needs no hiding here.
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
  // Server name and ping start empty and are filled through the MenuLayout; right alignment keeps
  // their ends in line as their lengths change.
  out.serverNameTxt = ui.Label("serverNameTxt", canvas, kBottomRight, {-140, 76}, {240, 32}, "", 24, kDimText,
                               TextAnchor::MiddleRight);
  out.pingTxt = ui.Label("pingTxt", canvas, kBottomRight, {-140, 42}, {240, 32}, "", 22, kDimText,
                         TextAnchor::MiddleRight);
}

// Takes the same place as the main buttons, centred at 290, -60 from the left edge, but is
// slightly larger, so it covers them while open.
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
  // The labels are aligned towards the switch, with an equal gap of 20 on each side: the boy label
  // ends at -55 and the switch starts at -35, the switch ends at 65 and the girl label starts at
  // 85.
  GameObject* sw = ui.Node("boygirlswitcher", t, kTop, {15, -160}, {100, 50});
  out.boygirlswitcher = sw->AddComponent<Toggle>();
  ui.Label("girlLabel", t, kTop, {160, -160}, {150, 50}, MenuTextOf(MenuText::Girl), 30, kText, TextAnchor::MiddleLeft);
  // Previous, the shown number, next.
  ui.Bind(ui.MakeButton("previousButton", t, kTop, {-150, -250}, {90, 76}, "\u25C0"), "CharacterPlatform.Previous");
  out.characterNumberTxt = ui.Label("characterNumberTxt", t, kTop, {0, -250}, {180, 76}, "1/62", 44, kText);
  out.characterNumberTxt->bold = true;
  ui.Bind(ui.MakeButton("nextButton", t, kTop, {150, -250}, {90, 76}, "\u25B6"), "CharacterPlatform.Next");
  Button* select = ui.MakeButton("selectButton", t, kTop, {0, -350}, kWideButton, MenuTextOf(MenuText::Select), ButtonLook::Primary);
  ui.Bind(select, "CharacterPlatform.Select");
  // Choosing is done with the choice: the chooser closes after it is stored.
  World* world = &ui.world();
  // Captures the world pointer and not the builder, which is only a reference to the caller's
  // object and may be gone when the button is clicked. This listener is added after the Select
  // binding and should stay after it.
  select->onClick.AddListener([world] { world->CallOperation("MenuNetworkManager.CloseCustomizePanel"); });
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
  // White and pupil ignore the pointer, so a click on the drawn eye still reaches the button
  // beneath them.
  ui.Picture(ui.Node("eyeWhite", &eye->transform(), kCenter, {}, {44, 26}), kText, "circle")->raycastTarget = false;
  ui.Picture(ui.Node("eyePupil", &eye->transform(), kCenter, {}, {14, 14}), kDarkBlood, "dot")->raycastTarget = false;
  // A slash drawn across the eye. It is stored as an object of its own so that it can be switched
  // on and off without touching the eye.
  out.eyeIconCloser = &ui.Label("eyeIconCloser", &eye->transform(), kCenter, {}, {64, 48}, "/", 46, kBlood)->gameObject();
  // Left without an action here; BuildMenuInterface binds it once the panels exist.
  out.inviteButton = ui.MakeButton("inviteButton", t, kTopRight, {-110, -55}, {180, 52}, MenuTextOf(MenuText::Invite),
                                   ButtonLook::Small);
  ui.Label("playersLabel", t, kTopLeft, {120, -125}, {200, 40}, MenuTextOf(MenuText::Players), 26, kDimText,
           TextAnchor::MiddleLeft);
  // The height fits exactly four lobby rows: 4 * 76 plus 3 gaps of 12 is 340. A fifth row would
  // run down over the line for players who left and the buttons, so a larger room needs a taller
  // panel or lower rows.
  out.playerUiSpawnPos = ui.Node("playerUiSpawnPos", t, kTop, {0, -320}, {780, 340});
  // The list sets the anchor, pivot and position of each active row on every late update, so
  // positions given to rows by hand do not last. Only their height and order count.
  out.playerUiSpawnPos->AddComponent<VerticalList>()->spacing = 12;
  out.startGameButton = ui.MakeButton("startGameButton", t, kBottom, {-205, 64}, {350, 70},
                                      MenuTextOf(MenuText::StartGame), ButtonLook::Primary);
  ui.Bind(out.startGameButton, "MenuNetworkManager.StartGameButton");
  // Lies just under the start button and starts hidden; whoever decides whether the game can start
  // has to switch it.
  out.startWaitTxt =
      &ui.Label("startWaitTxt", t, kBottom, {-205, 16}, {380, 28}, MenuTextOf(MenuText::WaitingForReady), 20, kDimText)->gameObject();
  out.startWaitTxt->SetActive(false);
  ui.Bind(ui.MakeButton("exitRoomButton", t, kBottom, {195, 64}, {370, 70}, MenuTextOf(MenuText::LeaveRoom)),
          "MenuNetworkManager.ExitRoom");
  // Who left, for a few seconds, between the list and the buttons.
  Text* left = ui.Label("playerLeftTxt", t, kBottom, {0, 130}, {760, 34}, "", 24, kDimText);
  // The notice is given the translated wording and the label separately; the label itself starts
  // empty.
  auto* notice = p->AddComponent<PlayerLeftNotice>();
  notice->format = MenuTextOf(MenuText::PlayerLeft);
  notice->text = left;
  AddPanelAnimator(*p, false);
  out.roomPanel = p;
}

// Each window is built in a block of its own, which lets the short names w and field be reused.
// Only the roots and the parts that change later leave the block, through out.
void BuildModals(UiBuilder& ui, Transform* canvas, MenuLayout& out, const std::vector<std::string>& regions) {
  {
    Window w = MakeWindow(ui, "enterNicknamePanel", canvas, {640, 330});
    ui.Label("nicknameQuestion", w.box, kTop, {0, -60}, {580, 60}, MenuTextOf(MenuText::AskNickname), 36)->bold = true;
    GameObject* field = ui.Node("nicknameInput", w.box, kTop, {0, -150}, {460, 66});
    out.nicknameInput = field->AddComponent<InputField>();
    out.nicknameInput->characterLimit = kNicknameCharacterLimit;
    out.connectButton = ui.MakeButton("connectButton", w.box, kBottom, {0, 64}, {280, 64},
                                      MenuTextOf(MenuText::Connect), ButtonLook::Primary);
    ui.Bind(out.connectButton, "MenuNetworkManager.ConnectButton");
    // A child of the connect button, anchored to its right edge: centred 34 units out and 40 wide,
    // it turns 14 to 54 units beside the button and moves along with it.
    out.loadingIcon = Spinner(ui, "loadingIcon", &out.connectButton->gameObject().transform(), {1, 0.5f}, {34, 0}, 40);
    out.loadingIcon->SetActive(false);
    out.enterNicknamePanel = w.root;
  }
  {
    // No button is added to this window, so the player cannot dismiss it from here. Whatever shows
    // it must also hide it, on failure as well as on success.
    Window w = MakeWindow(ui, "joinedRoomPanel", canvas, {520, 220});
    Spinner(ui, "waitingSpinner", w.box, kTop, {0, -72}, 70);
    ui.Label("waitingText", w.box, kBottom, {0, 50}, {480, 50}, MenuTextOf(MenuText::PleaseWait), 32);
    out.joinedRoomPanel = w.root;
  }
  {
    // The regions with their ping, then a typed relay address, then hosting on this network.
    float h = 250 + 76 * static_cast<float>(regions.size()) + 250;
    // The height grows by one step of 76 per region, between 250 above and 250 below. Three
    // regions give 728 units and five give 880, which nearly fills the canvas height of 900; an
    // empty list still leaves 500 for the address and hosting parts.
    Window w = MakeWindow(ui, "changeServerPanel", canvas, {640, h});
    ui.Label("serverTitle", w.box, kTop, {0, -56}, {560, 56}, MenuTextOf(MenuText::ChooseServer), 36)->bold = true;
    float y = -135;
    for (const std::string& region : regions) {
      Button* b = ui.MakeButton("region " + region, w.box, kTop, {-60, y}, {360, 60}, region);
      // A region's name is a plain string and is marked to stay as written. The label is reached
      // as the button's first child, so this line depends on the order in which MakeButton creates
      // children.
      ui.KeepAsWritten(b->gameObject().transform().GetChild(0)->gameObject().GetComponent<Text>());
      // The region buttons share one operation and differ only in the argument, which is the name
      // exactly as it came in the list.
      ui.Bind(b, "MenuNetworkManager.ConnectToRegion", {region});
      // Keyed by the region's name, so ping results must use the same spelling. If a name came
      // twice there would be two rows, but only the later one's label would be kept. The dash
      // stands until a value is written.
      out.regionPingTxt[region] =
          ui.Label("regionPing " + region, w.box, kTop, {190, y}, {130, 60}, "-", 26, kDimText, TextAnchor::MiddleLeft);
      y -= 76;
    }
    // From here on y is where the next region would have gone, and the offsets hang from it, so
    // these parts move down as regions are added. With three regions y is -363 and the address
    // field lies at -403.
    ui.Label("serverAddressLabel", w.box, kTop, {0, y + 6}, {560, 40}, MenuTextOf(MenuText::ServerAddress), 24, kDimText);
    GameObject* field = ui.Node("relayAddressInput", w.box, kTop, {-80, y - 40}, {380, 60});
    out.relayAddressInput = field->AddComponent<InputField>();
    out.relayAddressInput->characterLimit = 64;
    out.relayAddressInput->placeholder = "192.168.1.20:7777";
    ui.Bind(ui.MakeButton("connectAddressButton", w.box, kTop, {200, y - 40}, {160, 60}, MenuTextOf(MenuText::ConnectToAddress),
                          ButtonLook::Small),
            "MenuNetworkManager.ConnectToAddress");
    // Built hidden and placed below the address field, in space that is kept free for it, so
    // showing it moves nothing.
    out.badAddressTxt =
        &ui.Label("badAddressTxt", w.box, kTop, {0, y - 88}, {560, 34}, MenuTextOf(MenuText::BadAddress), 22, kBlood)->gameObject();
    out.badAddressTxt->SetActive(false);
    // Clears the address part, whose lowest line is centred at y - 88 and reaches to y - 105.
    y -= 150;
    ui.Bind(ui.MakeButton("hostNetworkButton", w.box, kTop, {0, y}, {420, 60}, MenuTextOf(MenuText::HostOnNetwork)),
            "MenuNetworkManager.HostOnThisNetwork");
    // This label, the address beside it and the failure text share the line at y - 52. All three
    // start hidden; show either the label with the address or the failure text, as they would
    // overlap.
    out.hostAddressLabel = &ui.Label("hostAddressLabel", w.box, kTop, {-90, y - 52}, {340, 40},
                                     MenuTextOf(MenuText::OthersTypeAddress), 22, kDimText, TextAnchor::MiddleRight)
                                ->gameObject();
    out.hostAddressTxt =
        ui.Label("hostAddressTxt", w.box, kTop, {180, y - 52}, {240, 40}, "", 26, kText, TextAnchor::MiddleLeft);
    out.hostAddressTxt->bold = true;
    out.hostFailedTxt =
        &ui.Label("hostFailedTxt", w.box, kTop, {0, y - 52}, {600, 40}, MenuTextOf(MenuText::HostFailed), 22, kBlood)->gameObject();
    // The address needs hiding through its gameObject because out keeps it as a Text, while the
    // label and the failure text are kept as objects.
    out.hostAddressLabel->SetActive(false);
    out.hostAddressTxt->gameObject().SetActive(false);
    out.hostFailedTxt->SetActive(false);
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
    // Only an upper bound: a shorter code, or none, can still be in the field when Join is
    // clicked. The placeholder has the same six places and should change along with this limit.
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
  // These four differ only in message and closing operation. Each has its own root, so they are
  // shown and closed independently of each other.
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
    // Yes and No call operations of their own, apart from the ExitRoom operation bound to the room
    // panel's leave button.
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
    ui.Label("inviteHowTo", w.box, kTop, {0, -115}, {580, 60}, MenuTextOf(MenuText::InviteCopied), 24, kDimText);
    // Starts empty, so the code has to be written before the window is shown.
    out.inviteCodeTxt = ui.Label("inviteCodeTxt", w.box, kTop, {0, -170}, {580, 56}, "", 44, kText);
    out.inviteCodeTxt->bold = true;
    ui.Bind(ui.MakeButton("inviteCloseButton", w.box, kBottom, {0, 60}, kModalButton, MenuTextOf(MenuText::Close)),
            "MenuNetworkManager.CloseInviteButton");
    out.invitePanel = w.root;
  }
  {
    // Why there is no connection, and the three ways on: again, elsewhere, alone.
    Window w = MakeWindow(ui, "connectionProblemPanel", canvas, {680, 330});
    ui.Label("connectionProblemTitle", w.box, kTop, {0, -50}, {620, 50}, MenuTextOf(MenuText::NoConnection), 36)->bold = true;
    const MenuText messages[] = {MenuText::ProblemUnreachable, MenuText::ProblemLost,    MenuText::ProblemHostClosed,
                                 MenuText::ProblemRefused,     MenuText::ProblemFull,    MenuText::ProblemOldVersion};
    // A message's place in this array becomes its index in connectionProblemTxt. The check catches
    // a missing or extra message, but not two in the wrong order, so keep the order in step with
    // the problems' numbering.
    static_assert(std::size(messages) == kConnectionProblemCount);
    for (size_t i = 0; i < std::size(messages); ++i) {
      // The messages lie on top of each other and all start hidden, so exactly one should be made
      // active at a time. Separate labels let each keep its own translated text instead of having
      // one label rewritten.
      Text* t = ui.Label("connectionProblemTxt" + std::to_string(i), w.box, kTop, {0, -128}, {620, 90}, MenuTextOf(messages[i]), 30);
      t->gameObject().SetActive(false);
      out.connectionProblemTxt.push_back(&t->gameObject());
    }
    // At a width of 200 and centres 210 apart, the three buttons leave gaps of 10 and span 620 of
    // the window's 680 units.
    const Vec2 button{200, 60};
    ui.Bind(ui.MakeButton("retryConnectionButton", w.box, kBottom, {-210, 60}, button, MenuTextOf(MenuText::TryAgain),
                          ButtonLook::Primary),
            "MenuNetworkManager.RetryConnection");
    ui.Bind(ui.MakeButton("problemServerButton", w.box, kBottom, {0, 60}, button, MenuTextOf(MenuText::Server)),
            "MenuNetworkManager.ConnectionProblemChooseServer");
    ui.Bind(ui.MakeButton("problemAloneButton", w.box, kBottom, {210, 60}, button, MenuTextOf(MenuText::PlayAlone)),
            "MenuNetworkManager.ConnectionProblemPlayAlone");
    out.connectionProblemPanel = w.root;
  }
  {
    Window w = MakeWindow(ui, "loadingScenePanel", canvas, {700, 240});
    // The builder makes the bar and its percentage together; both are passed on because progress
    // has to be written to each.
    LoadingDisplay loading = ui.Loading(w.box, MenuTextOf(MenuText::Loading));
    out.loadingSlider = loading.slider;
    out.loadingPercentTxt = loading.percent;
    out.loadingScenePanel = w.root;
  }
}

}  // namespace

// Returns a row without a parent and with an empty name; the caller has to attach it and fill it
// in through its PlayerUIControl.
GameObject* BuildLobbyRow(World& w) {
  // Rows are made and re-made in the lobby; their labels join the menu's list, so a language
  // picked while in the room reaches them at once.
  UiBuilder ui(w, w.FindObjectOfType<TranslateTime>(true));
  GameObject* row = w.CreateObject(kLobbyRowTemplate);
  // The height of 76 is what VerticalList reads to place the next row: with its spacing of 12,
  // rows start at 0, -88, -176 and -264.
  row->AddComponent<RectTransform>()->Place(kTop, {}, {760, 76});
  Image* bg = ui.Picture(row, Color(0.1f, 0.09f, 0.09f, 0.85f), "", 8);
  bg->raycastTarget = false;
  Transform* t = &row->transform();
  auto* control = row->AddComponent<PlayerUIControl>();
  control->bg = bg;
  control->playerStar = &ui.Label("playerStar", t, kLeft, {36, 0}, {48, 60}, "\u2605", 40, Color::Hex(0xd8a93a))->gameObject();
  control->playerNameTxt = ui.Label("playerNameTxt", t, kLeft, {240, 0}, {320, 60}, "", 32, kText, TextAnchor::MiddleLeft);
  // Shrinks a long nickname to the box of 320, which ends at 400 and so stays clear of the leader
  // label that starts at 395 only by its left alignment and generous estimate.
  control->playerNameTxt->gameObject().AddComponent<FitTextToWidth>();
  control->leaderTxt =
      &ui.Label("leaderTxt", t, kLeft, {470, 0}, {150, 50}, MenuTextOf(MenuText::Leader), 24, Color::Hex(0xd8a93a))
           ->gameObject();
  control->playerCheckButton =
      &ui.Label("playerCheckButton", t, kLeft, {580, 0}, {56, 60}, "\u2714", 40, Color::Hex(0x7fbf6a))->gameObject();
  Button* ready =
      ui.MakeButton("readyButton", t, kLeft, {680, 0}, {130, 54}, MenuTextOf(MenuText::Ready), ButtonLook::Small);
  // Calls this row's control directly, since an operation name alone would not say which row was
  // clicked. The captured pointer is to a component on the same row, so it lasts as long as the
  // button does.
  ready->onClick.AddListener([control] { control->Ready(); });
  control->readyButton = &ready->gameObject();
  Button* kick = ui.MakeButton("kickObj", t, {1, 0.5f}, {-36, 0}, {52, 52}, "\u2715", ButtonLook::Small);
  kick->onClick.AddListener([control] { control->KickPlayer(); });
  control->kickObj = &kick->gameObject();
  // Star, leader mark, check and kick button start hidden and the ready button stays active, so a
  // new row claims nothing about its player until the control is updated.
  control->playerStar->SetActive(false);
  control->leaderTxt->SetActive(false);
  control->playerCheckButton->SetActive(false);
  control->kickObj->SetActive(false);
  return row;
}

MenuLayout BuildMenuInterface(UiBuilder& ui, const std::vector<std::string>& regions) {
  World& w = ui.world();
  // Value-initialised, so plain pointers in it are null until a builder fills them.
  MenuLayout out{};
  out.canvas = w.CreateObject("MenuCanvas");
  auto* canvas = out.canvas->AddComponent<Canvas>();
  // Positions and sizes in the menu are in these units, and FitCanvas takes its reference shape of
  // 1.78 from here. A window of 1920 by 1080 scales them by 1.2; a portrait one of 900 by 1600
  // follows the width, at 0.5625.
  canvas->referenceResolution = {1600, 900};
  out.canvas->AddComponent<FitCanvas>();
  Transform* c = &out.canvas->transform();
  BuildTitle(ui, c);
  BuildMainButtons(ui, c);
  BuildCharacterButton(ui, c, out);
  BuildJoinPanel(ui, c, out);
  BuildCustomizePanel(ui, c, out);
  BuildRoomPanel(ui, c, out);
  BuildCorner(ui, c, out);
  // Must come after the panels, or an open panel would be drawn over a message or question window.
  BuildModals(ui, c, out, regions);
  // Needs BuildRoomPanel to have run, as that is where out.inviteButton is set.
  ui.Bind(out.inviteButton, "MenuNetworkManager.InviteButton");
  // Above every window, so a player stuck on a failed connection can still leave.
  out.quitGameButton = ui.MakeButton("quitGameButton", c, kTopRight, {-180, -120}, {260, 54},
                                     MenuTextOf(MenuText::QuitGame), ButtonLook::Small);
  ui.Bind(out.quitGameButton, "MenuNetworkManager.QuitGameButton");
  // Hidden until there is a reason to offer it; the normal way out is the exit button among the
  // main buttons.
  out.quitGameButton->gameObject().SetActive(false);
  // The same Settings panel as the pause menu's, over everything else.
  Button* settings = ui.MakeButton("settingsButton", c, kBottomRight, {-160, 160}, {260, 54}, "Settings",
                                   ButtonLook::Small);
  // Built after the settings button and everything else on the canvas, which is what puts the open
  // panel on top.
  Ref<SettingsPanel> panel(BuildSettingsPanel(ui, c));
  // Holds the Ref by value and tests it on each click, so the button does nothing if the panel is
  // no longer there.
  settings->onClick.AddListener([panel] {
    if (panel) panel->Open();
  });
  return out;
}

}  // namespace hb::content
