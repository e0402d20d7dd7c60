/*
 * Builds the canvas a player looks at and stores each piece in the PlayerRay that drives it.
 * BuildPlayerScreen creates the canvas first, then lets each helper add its objects and write the
 * matching ray fields. The hints, the close button and the pause menu start inactive, and the key
 * and warning strips follow animation bools. The buttons call back into the ray or the settings
 * panel through a Ref, so a click after the target is gone does nothing. The ray's wakeController
 * has to be set before the call, or the health screen is left out.
 */
#include "content/player/PlayerScreen.h"

#include "content/build/UiBuilder.h"
#include "content/player/HealthScreen.h"
#include "content/player/PlayerWeapons.h"
#include "content/player/SettingsScreen.h"
#include "engine/animation/Animator.h"
#include "game/interaction/PlayerRay.h"
#include "game/lobby/SettingsPanel.h"
#include "game/player/CanvasRaycaster.h"

namespace hb::content {

namespace {

const Color kPrompt = Color::Hex(0xe8e2d6);
const Color kWarning = Color::Hex(0xff6a55);
const Color kStrip{0, 0, 0, 0.55f};

// A panel that fades in while the animation bool `parameter` is true and out when it is false.
Animator* ShownWhile(GameObject& g, const char* parameter) {
  Animator* a = AddPanelAnimator(g, false);
  a->AddTransition({"Panel Out", "Panel In", {{parameter, AnimatorCondition::Op::IfTrue}}});
  a->AddTransition({"Panel In", "Panel Out", {{parameter, AnimatorCondition::Op::IfFalse}}});
  return a;
}

// A dark rounded strip that keeps a line readable over a lit note or wall.
GameObject* Strip(UiBuilder& ui, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                  float corner) {
  GameObject* g = ui.Node(name, parent, anchor, pos, size);
  ui.Picture(g, kStrip, "", corner)->raycastTarget = false;
  return g;
}

void Crosshair(UiBuilder& ui, Transform* canvas, PlayerRay& ray) {
  Image* img = ui.Picture(ui.Node("crosshair", canvas, {0.5f, 0.5f}, {0, 0}, {26, 26}), Color::White(), ray.crosshairOff);
  img->raycastTarget = false;
  ray.crosshairImage = img;
  // The strip shows while there is a name.
  ray.itemInfoStrip = Strip(ui, "itemInfoStrip", canvas, {0.5f, 0.5f}, {0, -42}, {360, 40}, 8);
  ray.itemInfoStrip->SetActive(false);
  // The label hangs on the canvas, not on the strip, so switching the strip off does not hide it;
  // it is unseen at first because its text is empty. At 800 wide it can also hold a name that runs
  // past the 360 of the strip.
  ray.itemInfoTxt = ui.Label("itemInfoTxt", canvas, {0.5f, 0.5f}, {0, -42}, {800, 40}, "", 26, kPrompt);
}

void KeyHelper(UiBuilder& ui, Transform* canvas, PlayerRay& ray) {
  GameObject* helper = Strip(ui, "keyHelper", canvas, {0.5f, 0.5f}, {0, -100}, {760, 58}, 10);
  ray.keyHelperAnim = ShownWhile(*helper, "keyhelper");
  // With positions as centres, the box covers 7 to 55 from the strip's left edge (31 minus and
  // plus 24), and the text below covers 72 to 752 of its 760 width. Widening one means shifting
  // the other.
  GameObject* key = ui.Node("keyBox", &helper->transform(), {0, 0.5f}, {31, 0}, {48, 48});
  ui.Picture(key, Color{0.9f, 0.88f, 0.82f, 0.92f}, "", 7)->raycastTarget = false;
  ray.keyTxt = ui.Label("keyTxt", &key->transform(), {0.5f, 0.5f}, {}, {48, 48}, PlayerRay::kInteractKey, 30,
                        Color::Hex(0x151515));
  ray.keyTxt->bold = true;
  ray.keyinfotxt = ui.Label("keyinfotxt", &helper->transform(), {0, 0.5f}, {412, 0}, {680, 54}, "", 27, kPrompt,
                            TextAnchor::MiddleLeft);
}

void WarningLine(UiBuilder& ui, Transform* canvas, PlayerRay& ray) {
  GameObject* warning = Strip(ui, "warning", canvas, {0.5f, 0}, {0, 190}, {1100, 58}, 0);
  ray.warningAnim = ShownWhile(*warning, "warning");
  ray.warningTxt = ui.Label("warningTxt", &warning->transform(), {0.5f, 0.5f}, {}, {1080, 58}, "", 30, kWarning);
}

// Makes a hidden one-line hint and returns its object for the caller to keep in the ray. The
// position is counted from the anchor, so at a side edge it has to allow for half the width of
// 700: 380 leaves 30 free.
GameObject* Hint(UiBuilder& ui, Transform* canvas, const char* name, Vec2 anchor, Vec2 pos, const char* text) {
  GameObject* g = &ui.Label(name, canvas, anchor, pos, {700, 44}, text, 26, kPrompt)->gameObject();
  g->SetActive(false);
  return g;
}

void PauseMenu(UiBuilder& ui, Transform* canvas, PlayerRay& ray) {
  GameObject* menu = ui.Fill("escapeMenu", canvas);
  ui.Picture(menu, ui_colors::kDim);
  ray.escapeAnim = AddPanelAnimator(*menu, true);
  Transform* b = &ui.Box("escapeBox", &menu->transform(), {0.5f, 0.5f}, {}, {560, 400})->transform();
  ui.Label("escapeTitle", b, {0.5f, 1}, {0, -60}, {500, 70}, "PAUSED", 46, ui_colors::kBlood)->bold = true;
  Ref<PlayerRay> r(&ray);
  // The panel is put on the canvas beside the menu, not inside it, so hiding the menu does not
  // hide the settings.
  SettingsPanel* settings = BuildSettingsPanel(ui, canvas);
  Ref<SettingsPanel> s(settings);
  ray.settingsPanel = settings;
  // Buttons 64 high at steps of 80 leave gaps of 16. A fourth one at -400 would be centred on the
  // bottom edge of the 400 high box.
  ActionButton(ui, "resumeButton", b, {0.5f, 1}, {0, -160}, {400, 64}, "Resume", [r] {
    if (r) r->PauseMenuClosed();
  });
  ActionButton(ui, "settingsButton", b, {0.5f, 1}, {0, -240}, {400, 64}, "Settings", [s] {
    if (s) s->Open();
  });
  ActionButton(ui, "leaveButton", b, {0.5f, 1}, {0, -320}, {400, 64}, "Leave game", [r] {
    if (r) r->PlayerGoMainMenu();
  });
  menu->SetActive(false);
}

}  // namespace

GameObject* BuildPlayerScreen(World& w, Transform& root, PlayerRay& ray) {
  UiBuilder ui(w, nullptr);
  GameObject* canvas = w.CreateObject("PlayerCanvas", &root);
  auto* c = canvas->AddComponent<Canvas>();
  c->sortingOrder = 5;
  canvas->AddComponent<CanvasRaycaster>();
  ray.canvas = canvas;
  ray.cnvs = c;
  Transform* t = &canvas->transform();
  if (ray.wakeController) BuildHealthScreen(ui, *t, ray, *ray.wakeController);
  Crosshair(ui, t, ray);
  KeyHelper(ui, t, ray);
  WarningLine(ui, t, ray);
  ray.dropUI = Hint(ui, t, "dropUI", {1, 0}, {-380, 60}, "G  -  drop");
  BuildWeaponHud(ui, *t, ray);
  ray.helpPanel = Hint(ui, t, "helpPanel", {0.5f, 0.5f}, {0, 160}, "You are down. Wait for help.");
  ray.hideIcon = Hint(ui, t, "hideIcon", {0, 1}, {380, -60}, "Hidden");
  Ref<PlayerRay> r(&ray);
  Button* close = ActionButton(ui, "closeDocumentObj", t, {1, 0}, {-170, 70}, {260, 60}, "Close  (Esc)", [r] {
    if (r) r->ExitPaper();
  });
  close->gameObject().SetActive(false);
  ray.closeDocumentObj = &close->gameObject();
  PauseMenu(ui, t, ray);
  return canvas;
}

}  // namespace hb::content
