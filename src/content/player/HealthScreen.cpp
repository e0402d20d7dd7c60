/*
 * Builds the health display and hands its parts to the two components that drive it. PlayerRay
 * receives the blood effect, the health bar, the rescuer's panel and the game-over panel;
 * WakeController receives the downed player's panel. The help and game-over panels start inactive,
 * so the gameplay code has to switch them on.
 */
#include "content/player/HealthScreen.h"

#include "content/build/UiBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Widgets.h"
#include "game/health/ScreenDamage.h"
#include "game/health/TriggerHealth.h"
#include "game/health/WakeController.h"
#include "game/interaction/PlayerRay.h"

namespace hb::content {

namespace {

const Color kBar = Color::Hex(0xb3261e);
const Color kHelp = Color::Hex(0xe8e2d6);
const Color kTrack{0, 0, 0, 0.55f};

// A bar with a dark track; returns the fill image.
Image* Bar(UiBuilder& ui, GameObject* node, Vec2 size, Color fill) {
  ui.Picture(node, kTrack, "", 4)->raycastTarget = false;
  // The fill is placed by its centre from the track's left edge: at a width of 300 the centre sits
  // at 150, so both left edges meet.
  GameObject* f = ui.Node(node->name() + "Fill", &node->transform(), {0, 0.5f}, {size.x / 2, 0}, size);
  Image* img = ui.Picture(f, fill, "", 4);
  img->raycastTarget = false;
  img->fillMethod = Image::FillMethod::Horizontal;
  img->fillAmount = 0;
  return img;
}

void BloodFrame(UiBuilder& ui, Transform& canvas, PlayerRay& ray) {
  GameObject* frame = ui.Fill("bloodyFrame", &canvas);
  // Alpha starts at 0, so the frame is invisible until something raises it.
  Image* img = ui.Picture(frame, Color{0.6f, 0.6f, 0.6f, 0}, "bloodframe");
  img->raycastTarget = false;
  auto* pulse = frame->AddComponent<AudioSource>();
  pulse->clip = {"heartbeat", 0.9f};
  pulse->loop = true;
  pulse->playOnAwake = false;
  auto* effect = frame->AddComponent<ScreenDamage>();
  effect->BloodyFrame = img;
  effect->PulseSound = pulse;
  frame->AddComponent<TriggerHealth>();
  ray.screenDamage = effect;
}

void HealthBar(UiBuilder& ui, Transform& canvas, PlayerRay& ray) {
  // The bar spans x = 190 - 150 = 40 to 340, and the number's box starts right there, at 380 - 40
  // = 340.
  GameObject* bar = ui.Node("healthBar", &canvas, {0, 0}, {190, 50}, {300, 22});
  ray.healthBarImage = Bar(ui, bar, {300, 22}, kBar);
  ray.healthBarImage->fillAmount = 1;
  ray.healthBarTxt = ui.Label("healthBarTxt", &canvas, {0, 0}, {380, 50}, {80, 40}, "100", 26, kHelp);
}

// The fill goes out through a reference because the two help bars store theirs in different
// components.
GameObject* HelpBar(UiBuilder& ui, Transform& canvas, const char* name, const char* text, Vec2 pos, Ref<Image>& fill) {
  GameObject* panel = ui.Node(name, &canvas, {0.5f, 0.5f}, pos, {420, 70});
  ui.Label(std::string(name) + "Txt", &panel->transform(), {0.5f, 1}, {0, -14}, {420, 30}, text, 24, kHelp);
  GameObject* bar = ui.Node(std::string(name) + "Bar", &panel->transform(), {0.5f, 0}, {0, 14}, {400, 18});
  fill = Bar(ui, bar, {400, 18}, kHelp);
  panel->SetActive(false);
  return panel;
}

void GameOverPanel(UiBuilder& ui, Transform& canvas, PlayerRay& ray) {
  GameObject* panel = ui.Fill("gameOverPanel", &canvas);
  ui.Picture(panel, Color{0, 0, 0, 0.8f})->raycastTarget = false;
  ui.Label("gameOverTxt", &panel->transform(), {0.5f, 0.5f}, {0, 20}, {900, 90}, "GAME OVER", 72, kBar)->bold = true;
  ui.Label("gameOverSubTxt", &panel->transform(), {0.5f, 0.5f}, {0, -50}, {900, 40}, "Everyone is down.", 28, kHelp);
  panel->SetActive(false);
  ray.gameOverPanel = panel;
}

}  // namespace

// Both help panels come from one builder and differ in text, height and owner.
void BuildHealthScreen(UiBuilder& ui, Transform& canvas, PlayerRay& ray, WakeController& wake) {
  BloodFrame(ui, canvas, ray);
  HealthBar(ui, canvas, ray);
  ray.wakeUpPanel = HelpBar(ui, canvas, "wakeUpPanel", "Helping", {0, -170}, ray.wakeUpImage);
  wake.wakeUpPanelFake = HelpBar(ui, canvas, "wakeUpPanelFake", "Someone is helping you", {0, 100}, wake.wakeUpImageFake);
  GameOverPanel(ui, canvas, ray);
}

}  // namespace hb::content
