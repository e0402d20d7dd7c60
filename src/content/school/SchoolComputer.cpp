/*
 * Builds the school computer: its manager, drive tray, sounds and the whole set of screens.
 * BuildSchoolComputer finds the desk's pieces, adds the components, then hands over to Screens,
 * which creates the canvas and lets Desktop, Installation and Prompt fill it. Each screen is made
 * twice by ScreenBuilder, as a panel on the canvas and as a glowing patch on the monitor, and the
 * pair is registered with one LaptopScreenMirror. The builders store panels in ComputerManager's
 * fields, so the manager must exist before the screens do.
 */
#include "content/school/SchoolComputer.h"

#include "content/build/Blocks.h"
#include "content/build/UiBuilder.h"
#include "content/player/SettingsScreen.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Render.h"
#include "engine/ui/Widgets.h"
#include "game/computer/ComputerManager.h"
#include "game/computer/DriveTray.h"
#include "game/computer/FillMirror.h"
#include "game/computer/YesButton.h"
#include "game/level/SchoolGameManager.h"
#include "game/lobby/LaptopScreenMirror.h"
#include "net/NetworkView.h"

namespace hb::content {

namespace {

// The desktop on the seated view, in canvas units, and the monitor's glass it stands for, in metres.
constexpr Vec2 kDesk{1010, 800};
// Fixes the scale between canvas and glass: 0.37 / 1010 is about 0.000366 m per unit, so the
// 800-unit height of the desktop becomes about 0.293 m. Changing kDesk.x rescales every patch.
constexpr float kGlassWidth = 0.37f;
constexpr float kMetresPerUnit = kGlassWidth / kDesk.x;

const Color kText = Color::Hex(0xd8e0e8);
const Color kDim = Color::Hex(0x8898a8);

// A screen of the computer: the panel the seated player sees and the patch of light on the
// monitor that stands for it, each inside its parent's.
struct Part {
  // The two halves have to be nested alike: a child's position is relative to its parent on the
  // canvas and on the glass, so both must come from the same parent Part.
  GameObject* panel = nullptr;
  GameObject* patch = nullptr;
};

// Keeps references to the UiBuilder and the mirror, so it must not outlive either; Screens holds
// all three as locals or components for the length of the build.
class ScreenBuilder {
 public:
  ScreenBuilder(UiBuilder& ui, LaptopScreenMirror& mirror) : ui_(ui), mirror_(mirror) {}

  // Makes both halves from one position and size, so they cannot drift apart. The mail window, 760
  // by 600 at x = 90, gets a patch of about 0.278 by 0.220 m, shifted 0.033 m. No caller passes
  // shown, so the panels made here start hidden along with their patches.
  Part Panel(const std::string& name, Part parent, Vec2 pos, Vec2 size, Color color, bool shown = false) {
    Part p;
    p.panel = ui_.Node(name, &parent.panel->transform(), {0.5f, 0.5f}, pos, size);
    ui_.Picture(p.panel, color);
    World& w = ui_.world();
    // Each level of nesting moves 1.5 mm further along local z. The light box is 1 mm thick, so a
    // child's patch does not share a surface with its parent's.
    p.patch = Empty(w, name + " on screen", {{pos.x * kMetresPerUnit, pos.y * kMetresPerUnit, 0.0015f}, {}, &parent.patch->transform()});
    // A screen gives its own light: little lit colour, most of it glow.
    Glow(Box(w, name + " light", {{}, {}, &p.patch->transform()}, {size.x * kMetresPerUnit, size.y * kMetresPerUnit, 0.001f},
             Color{color.r * 0.25f, color.g * 0.25f, color.b * 0.25f, 1}, false),
         color);
    p.panel->SetActive(shown);
    p.patch->SetActive(shown);
    // Registers the pair with the mirror; a panel created without this step would have no patch
    // tied to it.
    mirror_.windows.emplace_back(p.panel, p.patch);
    return p;
  }

  // Adds text to the canvas half alone, so the words of a screen do not appear on the monitor's
  // patch.
  Text* Label(Part parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text, float fontSize,
              Color color = kText, TextAnchor align = TextAnchor::MiddleCenter) {
    return ui_.Label(name, &parent.panel->transform(), {0.5f, 0.5f}, pos, size, text, fontSize, color, align);
  }

  // Like Label, this touches the canvas half alone; the patch gets no button.
  Button* Action(Part parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& label,
                 std::function<void()> fn, ButtonLook look = ButtonLook::Small) {
    return ActionButton(ui_, name, &parent.panel->transform(), {0.5f, 0.5f}, pos, size, label, std::move(fn), look);
  }

  UiBuilder& ui() { return ui_; }

 private:
  UiBuilder& ui_;
  LaptopScreenMirror& mirror_;
};

constexpr const char* kBootText = "HOLLOWBELL BIOS 1.02\nMemory test: 640K OK\nStarting the system...";
constexpr const char* kBlueScreenText =
    "A fatal error has occurred and the system has been halted.\n\n"
    "Press the power button on the case to restart.";
constexpr const char* kInstallText = "Installing the system...\nDo not open the drive.";
constexpr const char* kMailOne =
    "The bell in the tower rang again last night. I did not ring it. I have locked the laboratory; "
    "its code is on the screen in the library.";
constexpr const char* kMailTwo =
    "Whatever you hear, do not let the bell ring while you are inside. Something comes when it rings.";

// Mail and the folder are children of the desktop panel, so their positions count from its centre.
// The two messages are in turn children of the mail window.
void Desktop(ScreenBuilder& s, Part root, ComputerManager& c) {
  Part desk = s.Panel("mainPanel", root, {}, kDesk, Color::Hex(0x1d5a5a));
  c.mainPanel = desk.panel;
  s.Action(desk, "mailButton", {-380, 300}, {180, 70}, "Mail", CallOn(c, &ComputerManager::ClickedMailButton));
  c.xxxButton = &s.Action(desk, "xxxButton", {-380, 200}, {180, 70}, "XXX", CallOn(c, &ComputerManager::OpenXXXPanel))
                     ->gameObject();
  s.Action(desk, "computerStandUp", {-380, -330}, {220, 60}, "Stand up (Q)", CallOn(c, &ComputerManager::ExitComputer));

  Part mail = s.Panel("mailPanel", desk, {90, 0}, {760, 600}, Color::Hex(0x0f1c2a));
  c.mailPanel = mail.panel;
  s.Label(mail, "mailTitle", {-250, 270}, {200, 44}, "Mail", 28, kText, TextAnchor::MiddleLeft);
  s.Action(mail, "mailClose", {345, 270}, {50, 44}, "X", CallOn(c, &ComputerManager::CloseMainPanel));
  // Sender and body are matched by index, and the loop below runs to 2, so a further mail needs an
  // entry in both arrays and a higher bound.
  const char* from[] = {"From: the caretaker", "From: the headmaster"};
  const char* body[] = {kMailOne, kMailTwo};
  for (int i = 0; i < 2; ++i) {
    // The handler runs long after this loop, so it copies the Ref and the index instead of
    // referring to the locals.
    Ref<ComputerManager> m(&c);
    s.Action(mail, "mailFrom" + std::to_string(i + 1), {-230, 180.0f - 80.0f * static_cast<float>(i)}, {260, 60}, from[i],
             [m, i] {
               if (m) m->OpenMessagePanel(i);
             });
    Part msg = s.Panel("mailMessage" + std::to_string(i + 1), mail, {130, -40}, {460, 480}, Color::Hex(0x17283a));
    s.Label(msg, "mailText" + std::to_string(i + 1), {}, {420, 440}, body[i], 24, kText, TextAnchor::UpperLeft);
    // Filled in loop order, so the index passed to OpenMessagePanel is also the position of that
    // message in this list.
    c.messagesPanel.emplace_back(msg.panel);
  }

  Part folder = s.Panel("xxxPanel", desk, {120, 40}, {560, 360}, Color::Hex(0x1a1a1a));
  c.xxxPanel = folder.panel;
  s.Label(folder, "xxxTitle", {-180, 150}, {150, 44}, "XXX", 28, kText, TextAnchor::MiddleLeft);
  s.Action(folder, "openMeFile", {0, 20}, {240, 70}, "open_me.exe", CallOn(c, &ComputerManager::OpenDoyouWantPanel));
}

// The prompt whose yes button escapes the pointer; the no button lets the face out.
void Prompt(ScreenBuilder& s, Part root, ComputerManager& c) {
  Part ask = s.Panel("doYouWantPanel", root, {0, -40}, {560, 260}, Color::Hex(0x2a2a2a));
  c.doYouWantPanel = ask.panel;
  s.Label(ask, "doYouWantText", {0, 60}, {500, 60}, "Do you want to open it?", 30);
  // The click handler is empty on purpose of the wiring below: this button's behaviour comes from
  // the YesButton component added to the same object.
  Button* yes = s.Action(ask, "yesBtn", {-120, -50}, {170, 64}, "YES", [] {});
  // A child of the root and not of the prompt, so it spans the full 1010 by 800 desktop and does
  // not depend on the prompt staying active.
  Part face = s.Panel("jumpscarePanel", root, {}, kDesk, Color::Hex(0x2a0000));
  s.Label(face, "jumpscareText", {}, {900, 200}, "I SEE YOU", 110, Color::Hex(0xff2020))->bold = true;
  Ref<GameObject> faceRef = face.panel;
  // Shows the canvas panel directly, without going through ComputerManager. The patch on the
  // monitor is left to the mirror that knows the pair.
  Button* no = s.Action(ask, "noBtn", {120, -50}, {170, 64}, "NO", [faceRef] {
    if (faceRef) faceRef->SetActive(true);
  });
  GameObject& y = yes->gameObject();
  y.AddComponent<net::NetworkView>(kYesButtonViewId);
  auto* escape = y.AddComponent<YesButton>();
  escape->yesBtn = &y;
  escape->noBtn = &no->gameObject();
  escape->jumpscarePanel = face.panel;
  escape->doyouwantpanel = ask.panel;
}

// The four stages and the bar are nested under formatScreen, so that panel has to be active for
// any of them to be seen. Which stage shows is up to the manager, which receives each panel
// separately.
void Installation(ScreenBuilder& s, Part root, ComputerManager& c) {
  Part format = s.Panel("formatScreen", root, {}, kDesk, Color::Hex(0x101848));
  c.formatScreen = format.panel;
  Part build = s.Panel("buildWindowsPanel", format, {}, {700, 260}, Color::Hex(0x1c2a6a));
  s.Label(build, "buildWindowsText", {}, {660, 220}, kInstallText, 32);
  c.buildWindowsPanel = build.panel;

  Part serial = s.Panel("SerialPanel", format, {}, {720, 360}, Color::Hex(0x1c2a6a));
  c.SerialPanel = serial.panel;
  s.Label(serial, "serialQuestion", {0, 120}, {660, 60}, "Enter the serial key", 32);
  GameObject* field = s.ui().Node("serialInputfield", &serial.panel->transform(), {0.5f, 0.5f}, {0, 20}, {420, 66});
  auto* input = field->AddComponent<InputField>();
  input->characterLimit = 9;
  c.serialInputfield = input;
  s.Action(serial, "serialNext", {0, -90}, {200, 64}, "NEXT", CallOn(c, &ComputerManager::NextButton), ButtonLook::Primary);
  // Nested in the serial panel, so the message is hidden together with the key entry.
  Part wrong = s.Panel("wrongSerial", serial, {0, -150}, {420, 44}, Color::Hex(0x6a1010));
  s.Label(wrong, "wrongSerialText", {}, {400, 40}, "Wrong serial key", 26);
  c.wrongSerial = wrong.panel;

  Part progress = s.Panel("FormatLoadingPanel", format, {}, {720, 260}, Color::Hex(0x1c2a6a));
  c.FormatLoadingPanel = progress.panel;
  s.Label(progress, "formatText", {0, 70}, {660, 60}, "Formatting the disk...", 32);
  GameObject* back = s.ui().Node("formatBarBack", &progress.panel->transform(), {0.5f, 0.5f}, {0, -20}, {600, 36});
  s.ui().Picture(back, Color::Hex(0x0a0f30));
  // The inset of 3 on each side turns the 600 by 36 back into a bar of 594 by 30. The monitor's
  // copy below repeats those two numbers, so a change to the inset or the back must be made there
  // too.
  GameObject* bar = s.ui().Fill("computerFormatLoadingImage", &back->transform(), 3);
  Image* fill = s.ui().Picture(bar, Color::Hex(0x60a0ff));
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  c.computerFormatLoadingImage = fill;
  // The same bar on the monitor, for the players standing by.
  const Vec3 barSize{594 * kMetresPerUnit, 30 * kMetresPerUnit, 0.001f};
  // The bar hangs on the progress patch at the same -20 units as the canvas bar, about 7 mm below
  // the centre, and measures about 0.218 by 0.011 m.
  GameObject* onScreen = Glow(Box(s.ui().world(), "formatBar light", {{0, -20 * kMetresPerUnit, 0.0015f}, {}, &progress.patch->transform()},
                                  barSize, Color::Hex(0x60a0ff), false),
                              Color::Hex(0x5090f0));
  auto* mirrorBar = onScreen->AddComponent<FillMirror>();
  // Reads the same Image that the manager is given as computerFormatLoadingImage, so one fill
  // value serves both bars.
  mirrorBar->source = fill;
  mirrorBar->fullSize = barSize;
  // Half the width to the left of the centre, about -0.109 m, which is where the full-size bar has
  // its left end.
  mirrorBar->leftEdge = -barSize.x * 0.5f;
  c.percentTxt = s.Label(progress, "percentTxt", {0, -80}, {300, 50}, "", 30);

  Part fixed = s.Panel("ComputerIsFixedPanel", format, {}, {720, 200}, Color::Hex(0x1c5a2a));
  s.Label(fixed, "computerFixedText", {}, {680, 160}, "The system is repaired. Restarting...", 32);
  c.ComputerIsFixedPanel = fixed.panel;
}

// The screens, drawn over the seated view, with their patches on the monitor's glass.
void Screens(World& w, ComputerManager& c, GameObject& glass) {
  UiBuilder ui(w, nullptr);
  GameObject* canvasObj = ui.Canvas("computerScreenCanvas", 3);
  auto* canvas = canvasObj->GetComponent<Canvas>();
  // The canvas starts disabled and is handed to the manager, so the screens stay out of view until
  // it is enabled.
  canvas->SetEnabled(false);
  c.screenCanvas = canvas;
  auto* mirror = glass.AddComponent<LaptopScreenMirror>();
  ScreenBuilder s(ui, *mirror);
  Part root;
  // Made directly and not through Panel, so the root is neither hidden at the start nor registered
  // with the mirror.
  root.panel = ui.Node("computerDesktop", &canvasObj->transform(), {0.5f, 0.5f}, {0, 20}, kDesk);
  ui.Picture(root.panel, Color::Hex(0x020304));
  // The 0.55 is in the glass's own scaled units, since the correction below changes the size of
  // what hangs on this object and not its own offset.
  root.patch = Empty(w, "computerGlass", {{0, 0, 0.55f}, {}, &glass.transform()});
  // The patches are sized in metres: undo the scale of the glass and of the monitor it sits in.
  const Vec3 scale = glass.transform().lossyScale();
  // With this, one unit under the root patch is one metre: a lossy scale of 0.4 on an axis gives a
  // local scale of 2.5, and the product is 1. No axis of the glass may have a scale of zero.
  root.patch->transform().SetLocalScale({1 / scale.x, 1 / scale.y, 1 / scale.z});

  Part boot = s.Panel("bootPanel", root, {}, kDesk, Color::Hex(0x000000));
  s.Label(boot, "bootText", {-100, 200}, {760, 240}, kBootText, 28, kDim, TextAnchor::UpperLeft);
  c.bootPanel = boot.panel;
  Part loading = s.Panel("LoadingPanel", root, {}, kDesk, Color::Hex(0x06224a));
  s.Label(loading, "loadingText", {}, {600, 80}, "Please wait...", 34);
  c.LoadingPanel = loading.panel;
  Desktop(s, root, c);
  Installation(s, root, c);
  Part blue = s.Panel("blueScreenErrorPanel", root, {}, kDesk, Color::Hex(0x0a2aa8));
  s.Label(blue, "blueScreenText", {}, {900, 500}, kBlueScreenText, 30, Color::White(), TextAnchor::UpperLeft);
  c.blueScreenErrorPanel = blue.panel;
  Prompt(s, root, c);
}

// Gives null for a name that is not found, so optional pieces can be assigned straight to the
// manager's fields.
GameObject* Child(GameObject& root, std::string_view name) {
  Transform* t = root.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

void BuildSchoolComputer(World& w, Text* serialKey1, Text* serialKey2, Text* labCode) {
  GameObject* desk = w.Find("ComputerDesk");
  GameObject* monitor = desk ? Child(*desk, "computer") : nullptr;
  GameObject* glass = monitor ? Child(*monitor, "computerScreen") : nullptr;
  GameObject* rom = desk ? Child(*desk, "cdRom") : nullptr;
  // Checked before any component is added, so a desk lacking the monitor, glass or drive is left
  // as it was and not half wired.
  if (!monitor || !glass || !rom) return;
  monitor->AddComponent<net::NetworkView>(kComputerManagerViewId);
  auto* c = monitor->AddComponent<ComputerManager>();
  c->sitPosition = Child(*desk, "sitPosition");
  c->laptopCamera = Child(*desk, "laptopCamera");
  // The seated view: the monitor's glass fills most of it.
  if (GameObject* cam = c->laptopCamera.get()) cam->transform().SetLocalPosition({0, 1.06f, 0.43f});
  c->cdRoom = rom->GetComponent<Animator>();
  c->cdInDrive = Child(*rom, "cdInDrive");
  auto* tray = rom->AddComponent<DriveTray>();
  // The tray and the manager's cdRoom share one Animator, so both work on the same animation
  // state.
  tray->tray = c->cdRoom;
  auto* traySound = rom->AddComponent<AudioSource>();
  traySound->spatialBlend = 1;
  c->cdRomSource = traySound;
  auto* fan = Child(*desk, "computerCase")->AddComponent<AudioSource>();
  fan->clip = {"computer_fan_drone", 3};
  fan->loop = true;
  fan->volume = 0.25f;
  fan->spatialBlend = 1;
  // The clip is set to loop, but the source is disabled here, so the drone waits for something to
  // enable it.
  fan->SetEnabled(false);
  c->computerFanSource = fan;
  c->serialKey1Txt = serialKey1;
  c->serialKey2Txt = serialKey2;
  c->labkeyCodeTxt = labCode;
  // Runs last, because the button handlers and panel fields inside it are tied to this manager.
  Screens(w, *c, *glass);
}

}  // namespace hb::content
