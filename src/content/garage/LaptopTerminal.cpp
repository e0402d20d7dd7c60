/*
 * Builds the laptop's desktop on a canvas under the seated camera, with icons, three windows and a
 * start button, and pairs the windows with patches on the laptop model. Clicks go straight to
 * methods of the laptop manager, which also receives pointers to the windows. The canvas is a
 * child of the camera object, so the desktop is there only while the seated view is on. The
 * terminal has to be built before the mirror, which takes its windows from the manager.
 */
#include "content/garage/LaptopTerminal.h"

#include "content/build/Blocks.h"
#include "content/player/SettingsScreen.h"
#include "game/lobby/LaptopManager.h"
#include "game/lobby/LaptopScreenMirror.h"

namespace hb::content {

namespace {

const Color kDesktop = Color::Hex(0x0d1a2b);
const Color kTitleBar = Color::Hex(0x1f3b5c);
const Color kWindow = Color::Hex(0x0a1220);
const Color kScreenText = Color::Hex(0xb8d4ee);
const Color kGreen = Color::Hex(0x7fd68a);

// A window with a title bar, a body text and (when given) a close control.
GameObject* Window(UiBuilder& ui, Transform* desk, const std::string& name, const char* title, Vec2 pos, Vec2 size,
                   const char* body, std::function<void()> close) {
  GameObject* win = ui.Node(name, desk, {0.5f, 0.5f}, pos, size);
  ui.Picture(win, kWindow);
  GameObject* bar = ui.Node(name + " bar", &win->transform(), {0.5f, 1}, {0, -22}, {size.x, 44});
  ui.Picture(bar, kTitleBar);
  // In a window 900 wide the title runs from 30 to 850 and the close button from 854 to 894; the
  // gap of 4 is the same at other widths.
  ui.Label(name + " title", &bar->transform(), {0, 0.5f}, {size.x * 0.5f - 10, 0}, {size.x - 80, 44}, title, 24,
           Color::White(), TextAnchor::MiddleLeft);
  // An empty function means a window without a close button, as the school file has.
  if (close)
    ActionButton(ui, name + " close", &bar->transform(), {1, 0.5f}, {-26, 0}, {40, 36}, "X", std::move(close),
                 ButtonLook::Small);
  // Leaves 18 below the title bar and 18 above the window's bottom edge, whatever the height.
  ui.Label(name + " text", &win->transform(), {0.5f, 0.5f}, {0, -22}, {size.x - 50, size.y - 80}, body, 25,
           kScreenText, TextAnchor::UpperLeft);
  win->SetActive(false);
  return win;
}

constexpr const char* kDatabaseText =
    "CASE 0412  -  Hollowbell Primary, Marsh Road\n"
    "Closed 1998. Three teachers missing, never found.\n"
    "Night guard, last report: the bell rang at 03:00.\n"
    "Nobody was in the tower.\n\n"
    "Last entry: \"Do not go in alone. Take a light.\"";

// Keep this short: in the 350 high window the text starts 62 from the top and the start button at
// 258, which leaves 196 for the lines.
constexpr const char* kSchoolText =
    "OPERATION HOLLOWBELL\n"
    "Target: the old school, tonight.\n"
    "Find the three keys. Read every note you find.\n"
    "Stay together. Leave before the bell.";

constexpr const char* kDllText =
    "bellsync.dll  -  integrity check\n"
    "14 of 15 modules loaded\n"
    "missing: tower_clock.dll\n\n"
    "The school's network still answers.\nSomething there is online.";

}  // namespace

void MirrorOnScreen(World& w, GameObject& screen, LaptopManager& laptop) {
  auto* mirror = screen.AddComponent<LaptopScreenMirror>();
  struct Patch {
    GameObject* window;
    Vec3 at;
    Vec3 size;
  };
  // In the screen's own frame: its face looks along -z, 0.5 wide and 0.32 high.
  const Patch patches[] = {{laptop.databasePanel.get(), {-0.07f, 0.04f, -0.012f}, {0.26f, 0.12f, 0.004f}},
                           {laptop.schoolContent.get(), {0.0f, -0.01f, -0.013f}, {0.24f, 0.14f, 0.004f}},
                           {laptop.dllPanel.get(), {0.09f, -0.07f, -0.014f}, {0.2f, 0.1f, 0.004f}}};
  for (const Patch& p : patches) {
    GameObject* g = Box(w, std::string(p.window->name()) + " on screen", {p.at, {}, &screen.transform()}, p.size,
                        kWindow, false);
    Glow(g, Color::Hex(0x3f5a78));
    g->SetActive(false);
    // Ties a desktop window to its patch. Both start inactive, so the two begin in step.
    mirror->windows.emplace_back(p.window, g);
  }
}

void BuildLaptopTerminal(UiBuilder& ui, GameObject& laptopCamera, LaptopManager& laptop) {
  GameObject* screen = ui.world().CreateObject("laptopScreenCanvas", &laptopCamera.transform());
  screen->AddComponent<Canvas>()->sortingOrder = 3;
  // The desktop leaves a frame of the seated view around it, like the laptop's bezel.
  GameObject* desk = ui.Node("laptopDesktop", &screen->transform(), {0.5f, 0.5f}, {0, 10}, {1380, 780});
  ui.Picture(desk, kDesktop);
  Transform* d = &desk->transform();
  ui.Label("laptopHeader", d, {0.5f, 1}, {0, -30}, {1300, 50}, "FIELD TERMINAL  -  Hollowbell unit", 26, kGreen);
  struct Icon {
    const char* name;
    const char* label;
    void (LaptopManager::*op)();
  };
  // Only operations without arguments or result fit this table; CallOn ties each to this laptop.
  const Icon icons[] = {{"databaseIcon", "Database", &LaptopManager::OpenDatabase},
                        {"schoolIcon", "School file", &LaptopManager::OpenSchoolContent},
                        {"dllIcon", "bellsync.dll", &LaptopManager::OpenDllPanel},
                        {"standUpIcon", "Stand up (Q)", &LaptopManager::ExitLaptop}};
  // Icons are 70 high and 95 apart, at -120, -215, -310 and -405, which leaves gaps of 25.
  float y = -120;
  for (const Icon& i : icons) {
    ActionButton(ui, i.name, d, {0, 1}, {130, y}, {220, 70}, i.label, CallOn(laptop, i.op), ButtonLook::Small);
    y -= 95;
  }
  // This window spans 10 to 340 in height and the school file -360 to -10, so both can be open
  // without covering each other.
  laptop.databasePanel = Window(ui, d, "databasePanel", "database - case 0412", {150, 175}, {900, 330}, kDatabaseText,
                                CallOn(laptop, &LaptopManager::CloseDatabase));
  GameObject* school = Window(ui, d, "schoolContent", "school file", {150, -185}, {900, 350}, kSchoolText, {});
  laptop.schoolContent = school;
  // A child of the school window, so it can be pressed only while that window is open.
  laptop.startSchoolOperationButton =
      ActionButton(ui, "startSchoolOperationButton", &school->transform(), {0.5f, 0}, {0, 60}, {420, 64},
                   "START OPERATION", CallOn(laptop, &LaptopManager::StartSchoolOperation), ButtonLook::Primary);
  laptop.dllPanel = Window(ui, d, "dllPanel", "bellsync.dll", {330, 10}, {640, 300}, kDllText,
                           CallOn(laptop, &LaptopManager::CloseDllPanel));
}

}  // namespace hb::content
