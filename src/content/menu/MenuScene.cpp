/*
 * Builds the menu scene in code: the room, the turntable with the characters, the camera, then the
 * network manager and its interface. RegisterMenuScene only hands the builders to the world;
 * BuildMenuScene does the work when the scene loads. Its order matters: the interface needs the
 * translation list and the region codes, WireMenu needs the finished layout, and the platform gets
 * its widgets and the manager last. Objects reach each other through pointers stored in component
 * fields.
 */
#include "content/menu/MenuScene.h"

#include <cctype>

#include "content/build/Blocks.h"
#include "content/characters/CharacterFigures.h"
#include "content/menu/MenuDecor.h"
#include "content/menu/MenuLayout.h"
#include "content/text/SceneTexts.h"
#include "game/lobby/CharacterNumbers.h"
#include "game/lobby/CharacterPlatform.h"
#include "game/lobby/MenuManager.h"
#include "game/lobby/MenuNetworkManager.h"
#include "game/text/Language.h"
#include "net/NetworkView.h"
#include "net/enet/RegionList.h"

namespace hb::content {

namespace {

// The corner of a classroom at night: plank floor, brick wall, lockers, a chalkboard, a window
// with moonlight and a lamp that stutters. The platform stands in front of the wall.
void BuildRoom(World& w) {
  RenderSettings& rs = w.scenes().renderSettings();
  rs.ambientLight = {0.03f, 0.03f, 0.045f};
  rs.fog = true;
  rs.fogColor = {0.02f, 0.02f, 0.03f};
  rs.fogDensity = 0.09f;
  rs.skyColor = {0.01f, 0.01f, 0.015f};

  auto box = [&](const char* name, Vec3 pos, Vec3 size, Color color, Pattern pattern = Pattern::None,
                 float patternScale = 1) {
    return Patterned(Box(w, name, {pos}, size, color, false), pattern, patternScale);
  };
  box("Floor", {-1, -0.05f, 1}, {12, 0.1f, 9}, Color::Hex(0x2a1d15), Pattern::Planks, 2);
  box("BackWall", {-1, 2, -2.6f}, {12, 4.2f, 0.2f}, Color::Hex(0x2b201d), Pattern::Bricks, 3);
  box("Wainscot", {-1, 0.5f, -2.45f}, {12, 1.0f, 0.1f}, Color::Hex(0x22302a), Pattern::Planks, 1);
  box("SideWall", {3.4f, 2, 1}, {0.2f, 4.2f, 9}, Color::Hex(0x2c2624), Pattern::Bricks, 3);
  for (int i = 0; i < 5; ++i) {
    // Lockers stand 0.62 apart and are 0.58 wide, which leaves a gap of 0.04. They run from x =
    // -5.6 for i = 0 to -5.6 + 0.62 * 4 = -3.12 for i = 4, and the fourth one leans by 2.5
    // degrees.
    float x = -5.6f + 0.62f * static_cast<float>(i);
    GameObject* locker = box("Locker", {x, 0.95f, -2.2f}, {0.58f, 1.9f, 0.5f}, Color::Hex(0x33443f), Pattern::Stripes, 4);
    if (i == 3) locker->transform().SetLocalEulerAngles({0, 0, 2.5f});
  }
  box("Chalkboard", {1.5f, 1.75f, -2.45f}, {2.4f, 1.1f, 0.05f}, Color::Hex(0x17241c));
  box("ChalkboardFrame", {1.5f, 1.17f, -2.42f}, {2.5f, 0.06f, 0.1f}, Color::Hex(0x5a3d25));
  // The board's face is at z = -2.45 + 0.025 = -2.425 and the scrawl's at -2.42 + 0.005 = -2.415,
  // just ahead of it. Moved back by more than that 0.01, the scrawl would vanish inside the board.
  GameObject* scrawl = box("ChalkScrawl", {1.2f, 1.95f, -2.42f}, {1.1f, 0.05f, 0.01f}, Color::Hex(0x6e0f12));
  scrawl->transform().SetLocalEulerAngles({0, 0, -6});
  GameObject* window = box("Window", {-2.9f, 2.3f, -2.48f}, {1.3f, 1.4f, 0.04f}, Color::Hex(0x1a2433));
  Glow(window, Color(0.05f, 0.08f, 0.14f));
  box("WindowBarV", {-2.9f, 2.3f, -2.44f}, {0.05f, 1.4f, 0.04f}, Color::Hex(0x101010));
  box("WindowBarH", {-2.9f, 2.3f, -2.44f}, {1.3f, 0.05f, 0.04f}, Color::Hex(0x101010));
  Light* moon = SpotLight(w, "Moonlight", {{-2.9f, 2.6f, -1.9f}}, Color(0.45f, 0.55f, 0.8f), 0.8f, 7, 60);
  moon->transform().LookAt({-1.5f, 0, 0.5f});
  GameObject* chair = box("ChairSeat", {-1.9f, 0.45f, -0.9f}, {0.45f, 0.05f, 0.45f}, Color::Hex(0x4a3322));
  chair->transform().SetLocalEulerAngles({0, 25, 0});
  box("ChairBack", {-2.0f, 0.75f, -1.1f}, {0.45f, 0.55f, 0.05f}, Color::Hex(0x4a3322))
      ->transform()
      .SetLocalEulerAngles({-8, 25, 0});
  Glow(box("ExitSign", {-4.4f, 3.0f, -2.45f}, {0.6f, 0.22f, 0.05f}, Color::Hex(0x5a0a0a)), Color(0.7f, 0.05f, 0.04f));
  Lamp(w, "ExitGlow", {{-4.4f, 2.8f, -2.2f}}, Color(0.8f, 0.1f, 0.08f), 0.6f, 3.0f);

  GameObject* lamp = Lamp(w, "CeilingLamp", {{-3.4f, 3.2f, 0.6f}}, Color(1.0f, 0.8f, 0.55f), 0.9f, 6);
  // The flicker gets the light and the bulb's renderer by hand. The bulb is taken as the lamp's
  // first child, so Lamp has to keep creating it first.
  auto* flicker = lamp->AddComponent<LampFlicker>();
  flicker->lamp = lamp->GetComponent<Light>();
  flicker->bulb = lamp->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
  box("LampCord", {-3.4f, 3.7f, 0.6f}, {0.02f, 1.0f, 0.02f}, Color::Hex(0x111111));
}

// What BuildPlatform hands back, because the control's menu fields can only be filled once the
// interface exists.
struct Platform {
  GameObject* root;
  CharacterPlatform* control;
};

// The turntable with every figure on it, boy 1 shown; a warm cone of light from above.
Platform BuildPlatform(World& w) {
  GameObject* base = Shape(w, "CharacterPlatform", Primitive::Cylinder, {{0, 0.06f, 0}}, {1.5f, 0.12f, 1.5f},
                           Color::Hex(0x1c1a1b), false);
  GameObject* rimRing =
      Shape(w, "PlatformRim", Primitive::Cylinder, {{0, 0.02f, 0}}, {1.62f, 0.04f, 1.62f}, Color::Hex(0x3a0709), false);
  Glow(rimRing, Color(0.35f, 0.02f, 0.03f));
  // The figures hang under this node and not under the base, so a movement of the turntable
  // carries them while the base and its rim stay still. Its height is the top of the base: 0.06 +
  // 0.12 / 2 = 0.12.
  GameObject* turn = w.CreateObject("Turntable");
  turn->transform().SetPosition({0, 0.12f, 0});
  turn->AddComponent<PlatformSway>();
  auto* control = base->AddComponent<CharacterPlatform>();
  GameObject* boys = w.CreateObject("boy", &turn->transform());
  GameObject* girls = w.CreateObject("girl", &turn->transform());
  // Numbers start at 1, so character n lands at index n - 1 of allCharacters, while boys and girls
  // also get a list each in the same rising order. Only number 1 is left active; to show a girl,
  // both her own figure and the girls' parent have to be switched on.
  for (int n = 1; n <= kCharacterCount; ++n) {
    bool girl = IsGirlNumber(n);
    GameObject* f = BuildCharacterFigure(w, n, girl ? &girls->transform() : &boys->transform());
    (girl ? control->girls : control->boys).emplace_back(f);
    control->allCharacters.emplace_back(f->GetComponent<SelectedCharacterNumber>());
    f->SetActive(n == 1);
  }
  girls->SetActive(false);
  control->boy = boys;
  control->girl = girls;

  Light* spot = SpotLight(w, "PlatformSpot", {{0.3f, 3.6f, 1.6f}}, Color(1.0f, 0.88f, 0.72f), 2.6f, 8, 38);
  spot->transform().LookAt({0, 0.9f, 0});
  Light* rim = SpotLight(w, "PlatformRimLight", {{1.2f, 1.6f, -1.4f}}, Color(0.7f, 0.12f, 0.1f), 1.2f, 5, 50);
  rim->transform().LookAt({0, 1.2f, 0});
  return {base, control};
}

void BuildCamera(World& w) {
  GameObject* cam = w.CreateObject("MenuCamera");
  // Looking along -Z, the camera's right is the world's -X: standing at +X puts the platform
  // right of the screen's centre, clear of the menu on the left.
  cam->transform().SetPosition({1.2f, 1.25f, 3.1f});
  // The target shares the camera's x, so the view has no sideways turn and only tips down a
  // little. The sideOffset below repeats that 1.2 and has to change along with it.
  cam->transform().LookAt({1.2f, 0.95f, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 60;
  cam->AddComponent<MenuCameraFit>()->sideOffset = 1.2f;  // to x = 0, the platform's centre
  camera->background = Color(0.01f, 0.01f, 0.015f);
}

std::vector<std::string> RegionCodes(World& w) {
  std::vector<std::string> codes;
  const net::RegionList list = net::RegionList::FromSettings(w.settings());
  for (const net::Region& r : list.regions()) codes.push_back(r.code);
  return codes;
}

// "german" -> "MenuNetworkManager.German".
std::string LanguageOperation(std::string_view name) {
  std::string op(name);
  // The cast to unsigned char is needed because toupper is undefined for most negative values,
  // which a plain char can hold. Only the first letter changes, so the rest must already match the
  // operation's spelling.
  op[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(op[0])));
  return "MenuNetworkManager." + op;
}

void WireMenu(World& w, MenuNetworkManager& m, const MenuLayout& ui, TranslateTime* translations) {
  m.enterNicknamePanel = ui.enterNicknamePanel;
  m.joinedRoomPanel = ui.joinedRoomPanel;
  m.changeServerPanel = ui.changeServerPanel;
  m.roomPanel = ui.roomPanel;
  m.doYouWantExitRoom = ui.doYouWantExitRoom;
  m.youArekickedPanel = ui.youArekickedPanel;
  m.joinGamePanel = ui.joinGamePanel;
  m.enterKeyPanel = ui.enterKeyPanel;
  m.wronKeyPanel = ui.wronKeyPanel;
  m.roomFullErrorPanel = ui.roomFullErrorPanel;
  m.gameAlreadyStartedPanel = ui.gameAlreadyStartedPanel;
  m.customizePanel = ui.customizePanel;
  m.loadingScenePanel = ui.loadingScenePanel;
  m.invitePanel = ui.invitePanel;
  m.connectionProblemPanel = ui.connectionProblemPanel;
  m.relayAddressInput = ui.relayAddressInput;
  m.badAddressTxt = ui.badAddressTxt;
  m.hostAddressLabel = ui.hostAddressLabel;
  m.hostFailedTxt = ui.hostFailedTxt;
  m.hostAddressTxt = ui.hostAddressTxt;
  m.inviteCodeTxt = ui.inviteCodeTxt;
  m.startWaitTxt = ui.startWaitTxt;
  for (auto& [code, txt] : ui.regionPingTxt) m.regionPingTxt[code] = txt;
  // Stops at the shorter of the two lists: with six slots and four texts, slots 0 to 3 would be
  // filled and 4 and 5 would keep their values. Both lists have to follow the same order, since
  // only the index pairs them.
  for (size_t i = 0; i < m.connectionProblemTxt.size() && i < ui.connectionProblemTxt.size(); ++i)
    m.connectionProblemTxt[i] = ui.connectionProblemTxt[i];
  m.nicknameInput = ui.nicknameInput;
  m.connectButton = ui.connectButton;
  m.loadingIcon = ui.loadingIcon;
  m.loadingIcon2 = ui.loadingIcon2;
  m.pingTxt = ui.pingTxt;
  m.serverNameTxt = ui.serverNameTxt;
  m.playerUiControl = kLobbyRowTemplate;
  m.playerUiSpawnPos = ui.playerUiSpawnPos;
  m.startGameButton = ui.startGameButton;
  m.quitGameButton = ui.quitGameButton;
  m.visibleTxt = ui.visibleTxt;
  m.eyeIconCloser = ui.eyeIconCloser;
  m.enterKeyInput = ui.enterKeyInput;
  m.characterNameNormalTxt = ui.characterNameNormalTxt;
  m.characterNameHighlightTxt = ui.characterNameHighlightTxt;
  m.loadingSlider = ui.loadingSlider;
  m.loadingPercentTxt = ui.loadingPercentTxt;
  m.languageDropdown = ui.languageDropdown;
  m._translateTime = translations;
  // The listener outlives this call, so it captures a pointer to the world by value and nothing
  // from the layout. An item outside 0 to kLanguageCount - 1, such as -1, is dropped before it can
  // index the language names.
  World* world = &w;
  ui.languageDropdown->onValueChanged.AddListener([world](int item) {
    if (item >= 0 && item < kLanguageCount)
      world->CallOperation(LanguageOperation(kDropdownLanguages[static_cast<size_t>(item)]));
  });
}

}  // namespace

void BuildMenuScene(World& w) {
  // Held in a named local so that it lasts until the function returns and spans everything built
  // below.
  World::BuildBatch batch(w);
  BuildRoom(w);
  Platform platform = BuildPlatform(w);
  BuildCamera(w);

  GameObject* menu = w.CreateObject("MenuNetworkManager");
  menu->AddComponent<net::NetworkView>(kMenuViewId);
  auto* manager = menu->AddComponent<MenuNetworkManager>();
  menu->AddComponent<MenuManager>();
  auto* translations = menu->AddComponent<TranslateTime>();

  UiBuilder ui(w, translations);
  MenuLayout layout = BuildMenuInterface(ui, RegionCodes(w));
  WireMenu(w, *manager, layout, translations);

  platform.control->boygirlswitcher = layout.boygirlswitcher;
  platform.control->characterNumberTxt = layout.characterNumberTxt;
  platform.control->menuNetworkManager = manager;
}

void RegisterMenuScene(World& w) {
  // Nothing is built here; the world keeps the wrapped builders. The row's name must stay the one
  // WireMenu stores in the manager's playerUiControl.
  w.RegisterTemplate(kLobbyRowTemplate, TemplateWithFixedTexts(BuildLobbyRow));
  w.scenes().Register(kMenuSceneIndex, kMenuSceneName, SceneWithFixedTexts(BuildMenuScene));
}

}  // namespace hb::content
