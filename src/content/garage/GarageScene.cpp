/*
 * Turns the bare garage into a working scene. The layout is built first and returns its objects;
 * the helpers then add the components that make the radio, laptop and note usable, and the screen
 * panels that go with them. Two canvases keep the garage's own screen apart from the loading
 * panel. The garage manager and the player spawner sit on objects of their own and are wired to
 * the parts and points they work with.
 */
#include "content/garage/GarageScene.h"

#include "content/build/UiBuilder.h"
#include "content/garage/GarageLayout.h"
#include "content/garage/LaptopTerminal.h"
#include "content/menu/MenuTexts.h"
#include "content/player/PlayerTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Render.h"
#include "game/interaction/DocumentPanels.h"
#include "game/interaction/ItemInfo.h"
#include "game/lobby/CanvasController.h"
#include "game/interaction/Paper.h"
#include "game/lobby/GarageManager.h"
#include "game/lobby/GarageSceneNetworkManager.h"
#include "game/lobby/LaptopManager.h"
#include "game/lobby/PlayerLeftNotice.h"
#include "net/NetworkView.h"

namespace hb::content {

namespace {

AudioSource* Radio(GameObject& radio) {
  auto* info = radio.AddComponent<ItemInfo>();
  info->itemTag = "radio";
  info->showedItemInfo = "Radio";
  auto* src = radio.AddComponent<AudioSource>();
  src->clip = {"radio_music", 60};
  src->loop = true;
  src->volume = 0.3f;
  src->spatialBlend = 1;
  src->playOnAwake = true;
  return src;
}

// The hardcore switch on the garage's screen: a switch whose animation controller has the
// states "Switch On" and "Switch Off". Its mark is the red lamp on the garage wall.
Toggle* HardcoreSwitch(UiBuilder& ui, Transform* canvas, Animator*& animator) {
  // The track and its knob take the left 100 px; the label sits to their right.
  GameObject* sw = ui.Node("hardcoreSwitch", canvas, {0, 1}, {155, -60}, {250, 50});
  sw->AddComponent<Image>()->color = Color{0.12f, 0.12f, 0.13f, 0.9f};
  auto* toggle = sw->AddComponent<Toggle>();
  // Handed back through the reference parameter, since the toggle is already the return value and
  // the manager needs both.
  animator = sw->AddComponent<Animator>();
  animator->AddState({.name = "Switch Off", .length = 0.2f});
  animator->AddState({.name = "Switch On", .length = 0.2f});
  // The label hangs from the right edge with its centre 72 in from it, so it covers pixels 106 to
  // 250 and stays clear of the switch.
  ui.Label("hardcoreLabel", &sw->transform(), {1, 0.5f}, {-72, 0}, {144, 50}, "HARDCORE", 24,
           Color{0.8f, 0.8f, 0.8f, 1});
  return toggle;
}

// Has to stay above the orders of the other canvases built for this scene: 1 for the garage's and
// 3 for the laptop's.
constexpr int kLoadingCanvasOrder = 20;

// The full-screen panel that covers the garage while the school loads, hidden until then.
void LoadingPanel(UiBuilder& ui, Transform* canvas) {
  GameObject* panel = ui.Fill("loadingPanel", canvas);
  ui.Picture(panel, Color{0.01f, 0.01f, 0.015f, 0.97f});
  AddPanelAnimator(*panel, false);
  ui.Loading(&ui.Node("loadingDisplay", &panel->transform(), {0.5f, 0.5f}, {0, 0}, {700, 240})->transform(), "LOADING");
  panel->SetActive(false);
}

void Laptop(UiBuilder& ui, const GarageObjects& layout) {
  GameObject& obj = *layout.laptop;
  obj.AddComponent<net::NetworkView>(kLaptopViewId);
  auto* info = obj.AddComponent<ItemInfo>();
  info->itemTag = "laptop";
  info->showedItemInfo = "Laptop";
  auto* laptop = obj.AddComponent<LaptopManager>();
  laptop->sitPosition = layout.laptopSitPosition;
  laptop->laptopCamera = layout.laptopCamera;
  BuildLaptopTerminal(ui, *layout.laptopCamera, *laptop);
  // Has to follow the terminal, which creates the windows that the mirror reads from the laptop
  // manager.
  MirrorOnScreen(ui.world(), *layout.laptopScreen, *laptop);
}

// The keys F and E are written into the text, so a changed binding must be changed here as well.
constexpr const char* kNoteText =
    "If you are reading this, you are the next team.\n\n"
    "The laptop has the case file. Read it before you go.\n"
    "Keep your flashlight on (F). Do not split up.\n"
    "If one of you goes down, hold E beside them until they wake.\n\n"
    "When everyone is ready, start the operation on the laptop.\n\n"
    "- M.";

// The note beside the laptop and the panel that shows it.
void Note(UiBuilder& ui, const GarageObjects& layout, Transform* canvas) {
  GameObject& note = *layout.note;
  auto* info = note.AddComponent<ItemInfo>();
  info->itemTag = "computerpaper";
  info->showedItemInfo = "Note";
  auto* paper = note.AddComponent<Paper>();
  paper->outlinable = note.AddComponent<Outline>();

  GameObject* panel = ui.Node("computerInfoPanel", canvas, {0.5f, 0.5f}, {0, 0}, {980, 600});
  ui.Picture(panel, Color::Hex(0xd9d0b9));
  AddPanelAnimator(*panel, true);
  // Leaves a margin of 50 at the sides and 40 at top and bottom of the 980 by 600 panel.
  ui.Label("computerInfoText", &panel->transform(), {0.5f, 0.5f}, {0, 0}, {880, 520}, kNoteText, 30,
           Color::Hex(0x2a2018), TextAnchor::UpperLeft);
  panel->SetActive(false);
  // Lives on its own object because the panel is inactive while closed, and a component there
  // would be switched off with it.
  auto* docs = ui.world().CreateObject("DocumentPanels")->AddComponent<DocumentPanels>();
  docs->computerInfoPanel = panel;
}

}  // namespace

void BuildGarageScene(World& w) {
  GarageObjects layout = BuildGarageLayout(w);

  UiBuilder ui(w, nullptr);
  GameObject* canvas = ui.Canvas("GarageCanvas", 1);
  // Its own canvas, above every player's screen: nothing of the garage shows through while the
  // school loads.
  LoadingPanel(ui, &ui.Canvas("LoadingCanvas", kLoadingCanvasOrder)->transform());
  GameObject* exitInfo = ui.Node("computerExitInfo", &canvas->transform(), {0.5f, 0}, {0, 60}, {600, 40});
  exitInfo->AddComponent<Text>()->text = "Q  -  stand up";
  exitInfo->SetActive(false);

  GameObject* managers = w.CreateObject("GarageManager");
  // The id is a constant, so this object has the same one on each machine that builds the scene.
  // It must differ from the laptop's.
  managers->AddComponent<net::NetworkView>(kGarageManagerViewId);
  auto* garage = managers->AddComponent<GarageManager>();
  garage->radioSource = Radio(*layout.radio);
  garage->computerExitInfo = exitInfo;
  // Filled by the call that makes the switch, so the manager's animator can only be assigned after
  // it.
  Animator* switchAnim = nullptr;
  garage->hardcoreSwitch = HardcoreSwitch(ui, &canvas->transform(), switchAnim);
  garage->hardcoreSwitchAnimator = switchAnim;
  garage->_hardcoreIcon = layout.hardcoreIcon;

  Laptop(ui, layout);
  Note(ui, layout, &canvas->transform());

  w.CreateObject("CanvasController")->AddComponent<CanvasController>();
  // Starts empty; the notice gets this text together with the format for its message.
  Text* leftText = ui.Label("playerLeftTxt", &canvas->transform(), {0.5f, 1}, {0, -40}, {800, 40}, "", 26);
  auto* notice = canvas->AddComponent<PlayerLeftNotice>();
  notice->format = MenuTextOf(MenuText::PlayerLeft);
  notice->text = leftText;
  GameObject* spawner = w.CreateObject("GarageSceneNetworkManager");
  auto* gsnm = spawner->AddComponent<GarageSceneNetworkManager>();
  gsnm->playerObj = kPlayerTemplate;
  // The list begins with the single front spot and then goes back row by row.
  gsnm->playerSpawnPoints = layout.spawnPoints;
}

}  // namespace hb::content
