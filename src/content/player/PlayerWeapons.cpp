#include "content/player/PlayerWeapons.h"

#include <optional>

#include "content/build/Blocks.h"
#include "content/build/UiBuilder.h"
#include "content/text/SceneTexts.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Render.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/Closer.h"
#include "game/interaction/HorrorAxe.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/Pickups.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/HandObject.h"
#include "game/player/PlayerSetup.h"
#include "game/weapons/WeaponMotion.h"

namespace hb::content {

namespace {

constexpr float kFlashSeconds = 0.09f, kHitMarkerSeconds = 0.3f;
constexpr Vec3 kElbowInArm{0, -0.25f, 0};
const Color kFlash = Color::Hex(0xffc860);
const Color kBrass = Color::Hex(0xc8a040);
const Color kMarker = Color::Hex(0xff4030);

// A short burst of flame and light at the muzzle; it hides itself again.
GameObject* MuzzleFlash(World& w, Transform& revolver) {
  GameObject* flash = Empty(w, "muzzleFlash", {{0, 0.03f, 0.24f}, {}, &revolver});
  Glow(Shape(w, "Flame", Primitive::Sphere, {{0, 0, 0.03f}, {}, &flash->transform()}, {0.07f, 0.07f, 0.12f}, kFlash, false),
       kFlash);
  auto* light = Empty(w, "Flash light", {{0, 0, 0.1f}, {}, &flash->transform()})->AddComponent<Light>();
  light->color = kFlash;
  light->intensity = 3;
  light->range = 7;
  flash->AddComponent<Closer>()->time = kFlashSeconds;
  flash->SetActive(false);
  return flash;
}

// The blade's edge runs from the top of the handle to the outer corner of the head.
void Blade(World& w, GameObject& axe, PlayerRay& ray, AudioSource& voice) {
  auto* blade = axe.AddComponent<HorrorAxe>();
  blade->playerRay = &ray;
  blade->playerAudioSource = &voice;
  blade->edgeFrom = Empty(w, "edgeFrom", {{0, 0.26f, 0}, {}, &axe.transform()});
  blade->edgeTo = Empty(w, "edgeTo", {{0.14f, 0.2f, 0}, {}, &axe.transform()});
}

GameObject* DroppedWeapon(World& w, bool axe) {
  GameObject* g = axe ? Shape(w, "droppedAxe", Primitive::Box, {}, {0.7f, 0.05f, 0.16f}, Color::Hex(0x6a4a2a))
                      : Shape(w, "droppedRevolver", Primitive::Box, {}, {0.26f, 0.05f, 0.12f}, Color::Hex(0x26262a));
  // The object stands on the point it is made at (its shape is scaled to the size, so half a unit up).
  if (auto* mesh = g->GetComponent<MeshRenderer>()) mesh->center = {0, 0.5f, 0};
  if (auto* box = g->GetComponent<BoxCollider>()) box->SetCenter({0, 0.5f, 0});
  auto* info = g->AddComponent<ItemInfo>();
  info->itemTag = axe ? "axe" : "revolver";
  info->showedItemInfo = axe ? "Axe" : "Revolver";
  g->AddComponent<Revolver>();
  g->SetLayer("Interactable");
  return g;
}

}  // namespace

void WireHeldWeapons(World& w, PlayerRay& ray, PlayerSetup& setup, AudioSource& voice) {
  GameObject* revolver = setup.revolverGun ? &setup.revolverGun->gameObject() : nullptr;
  GameObject* axe = setup.horrorAxe ? &setup.horrorAxe->gameObject() : nullptr;
  // The first-person right arms (of both hand sets; one is shown) swing with the weapon.
  std::vector<Ref<GameObject>> rightArms;
  for (const auto* set : {&setup.girlHand, &setup.manHand})
    if (set->size() > 1) rightArms.push_back((*set)[1]);
  // Both sets have the same shape: the elbow is the far end of the sleeve.
  std::optional<Vec3> elbow;
  if (!rightArms.empty() && rightArms[0]) {
    const Transform& arm = rightArms[0]->transform();
    elbow = arm.localPosition() + arm.localRotation() * kElbowInArm;
  }
  auto motion = [&](GameObject& weapon) {
    auto* m = weapon.AddComponent<WeaponMotion>();
    m->followers = rightArms;
    m->pivot = elbow;
  };
  if (revolver) {
    ray.revolverObj = revolver;
    motion(*revolver);
    ray.muzzleFlashs = {Ref<GameObject>(MuzzleFlash(w, revolver->transform()))};
  }
  if (axe) {
    ray.horrorAxeObj = axe;
    motion(*axe);
    Blade(w, *axe, ray, voice);
  }
  ray.gunshot = {"gunshot", 0.9f};
  ray.noammo = {"noammo_click", 0.4f};
  ray.foundBullet = {"bullet_found", 0.3f};
  ray.bandagesfx = {"bandage_rustle", 0.5f};
  ray.dropSfx = {"weapon_drop", 0.5f};
  ray.droppedRevolverTemplate = kDroppedRevolverTemplate;
  ray.droppedAxeTemplate = kDroppedAxeTemplate;
}

void BuildWeaponHud(UiBuilder& ui, Transform& canvas, PlayerRay& ray) {
  // The ammunition: a cartridge and the count, low on the right.
  GameObject* ammo = ui.Node("revolverUI", &canvas, {1, 0}, {-130, 130}, {170, 64});
  ui.Picture(ammo, Color{0, 0, 0, 0.55f}, "", 10)->raycastTarget = false;
  GameObject* casing = ui.Node("bulletIcon", &ammo->transform(), {0, 0.5f}, {40, 0}, {16, 40});
  ui.Picture(casing, kBrass, "", 5)->raycastTarget = false;
  GameObject* tip = ui.Node("bulletTip", &ammo->transform(), {0, 0.5f}, {40, 24}, {12, 12});
  ui.Picture(tip, Color::Hex(0x9a6a3a), "", 6)->raycastTarget = false;
  ray.revolverbulletTxt = ui.Label("revolverbulletTxt", &ammo->transform(), {0.5f, 0.5f}, {20, 0}, {100, 60}, "0", 40,
                                   Color::Hex(0xf0e6d2));
  ray.revolverbulletTxt->bold = true;
  ammo->SetActive(false);
  ray.revolverUI = ammo;
  // The hit marker: four short red ticks around the crosshair.
  GameObject* marker = ui.Node("hittedbackcrosshair", &canvas, {0.5f, 0.5f}, {}, {60, 60});
  const Vec2 ticks[][2] = {{{0, 20}, {4, 14}}, {{0, -20}, {4, 14}}, {{20, 0}, {14, 4}}, {{-20, 0}, {14, 4}}};
  for (const auto& [pos, size] : ticks)
    ui.Picture(ui.Node("hitTick", &marker->transform(), {0.5f, 0.5f}, pos, size), kMarker)->raycastTarget = false;
  marker->AddComponent<Closer>()->time = kHitMarkerSeconds;
  marker->SetActive(false);
  ray.hittedbackcrosshair = marker;
}

void RegisterWeaponPickups(World& w) {
  w.RegisterTemplate(kDroppedRevolverTemplate, TemplateWithFixedTexts([](World& w) { return DroppedWeapon(w, false); }));
  w.RegisterTemplate(kDroppedAxeTemplate, TemplateWithFixedTexts([](World& w) { return DroppedWeapon(w, true); }));
}

}  // namespace hb::content
