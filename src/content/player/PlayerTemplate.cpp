/*
 * Assembles the whole player object and registers the function that does so as a spawnable
 * template. BuildPlayer adds the root's components first, then the first-person rig, hands, held
 * items, screen and character figures, and stores links to them in PlayerSetup and PlayerRay,
 * through which the parts reach each other. The order matters: AddDownedBodies must set the ray's
 * wakeController before BuildPlayerScreen reads it, and the hand sets and held items must be in
 * the setup before WireHeldWeapons uses them. The ray, the movement, input and camera controllers,
 * the held items and the figures start switched off.
 */
#include "content/player/PlayerTemplate.h"

#include "content/build/Blocks.h"
#include "content/characters/CharacterFigures.h"
#include "content/characters/CharacterLooks.h"
#include "content/characters/PlayerDollFigure.h"
#include "content/player/PlayerScreen.h"
#include "content/player/PlayerWeapons.h"
#include "content/text/SceneTexts.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/health/WakeController.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Render.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/PlayerRay.h"
#include "game/lobby/PreferencesApplier.h"
#include "game/lobby/SelectedCharacterNumber.h"
#include "game/player/CameraController.h"
#include "game/player/CameraPivot.h"
#include "game/player/CanvasRaycaster.h"
#include "game/player/FirstPersonController.h"
#include "game/player/FirstPersonRig.h"
#include "game/player/HandObject.h"
#include "game/player/InputHandler.h"
#include "game/player/PlayerSetup.h"
#include "net/AnimatorReplicator.h"
#include "net/NetworkView.h"
#include "net/TransformReplicator.h"

namespace hb::content {

namespace {

// Character numbers run from 1 to this value, both ends included. Numbers for which no figure can
// be built are skipped, so allCharacters may be shorter, and a position in it is not a character
// number.
constexpr int kCharacterCount = 124;

// First-person hands: two forearms with a skin colour, one set per sex. Until the owner's
// character is known they wear the colours given here.
std::vector<Ref<GameObject>> HandSet(World& w, const char* name, Transform& hands, Color skin, Color sleeve) {
  std::vector<Ref<GameObject>> set;
  // The left arm is made first, so it is element 0 and the right one element 1. WireHeldWeapons
  // picks element 1 as the arm that swings with a weapon, so this order must stay.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* arm = Empty(w, std::string(name) + (side < 0 ? " left" : " right"),
                            {{0.22f * side, -0.2f, 0.25f}, {70, 0, 0}, &hands});
    // DressHands tells the parts apart by the name "Sleeve". The sleeve's far end, -0.1 - 0.3 / 2
    // = -0.25 along the arm, is also the elbow that PlayerWeapons.cpp keeps as kElbowInArm; resize
    // or move the sleeve and that value has to follow.
    Shape(w, "Sleeve", Primitive::Capsule, {{0, -0.1f, 0}, {}, &arm->transform()}, {0.09f, 0.3f, 0.09f}, sleeve, false);
    Shape(w, "Hand", Primitive::Sphere, {{0, 0.08f, 0}, {}, &arm->transform()}, {0.08f, 0.1f, 0.06f}, skin, false);
    set.emplace_back(arm);
  }
  return set;
}

// The sleeves take the character's top and the hands its skin, so a player sees their own arms.
void DressHands(const std::vector<Ref<GameObject>>& set, const CharacterLook& look) {
  for (const Ref<GameObject>& arm : set) {
    if (!arm) continue;
    for (Transform* part : arm->transform().children())
      if (auto* mesh = part->gameObject().GetComponent<MeshRenderer>())
        mesh->color = part->gameObject().name() == "Sleeve" ? look.top : look.skin;
  }
}

HandObject* HeldItem(World& w, const char* name, Transform& hands, Vec3 pos, Vec3 rot, bool axe) {
  GameObject* item = Empty(w, name, {{0.25f, -0.2f, 0.45f}, {}, &hands});
  if (axe) {
    Box(w, "Axe handle", {{0, 0, 0}, {}, &item->transform()}, {0.04f, 0.5f, 0.04f}, Color::Hex(0x5a3b22), false);
    Box(w, "Axe head", {{0.06f, 0.22f, 0}, {}, &item->transform()}, {0.14f, 0.1f, 0.02f}, Color::Hex(0x8c9296), false);
  } else {
    Box(w, "Revolver barrel", {{0, 0.03f, 0.1f}, {}, &item->transform()}, {0.03f, 0.03f, 0.2f}, Color::Hex(0x2b2b2e), false);
    Shape(w, "Revolver drum", Primitive::Cylinder, {{0, 0.03f, 0}, {90, 0, 0}, &item->transform()}, {0.06f, 0.06f, 0.06f},
          Color::Hex(0x3a3a3e), false);
    Box(w, "Revolver grip", {{0, -0.04f, -0.04f}, {20, 0, 0}, &item->transform()}, {0.03f, 0.09f, 0.04f},
        Color::Hex(0x4a2e1e), false);
  }
  auto* h = item->AddComponent<HandObject>();
  h->pos = pos;
  h->rot = rot;
  item->SetActive(false);  // shown once taken
  return h;
}

// The interaction component's links into the rig, its sounds and the layers its ray sees (never
// the owning peer's own "Player" layer).
void WireRay(World& w, PlayerRay& ray, const FirstPersonRig& rig, AudioSource& voice, GameObject& light,
             GameObject& beam) {
  ray.myCamPivot = rig.pitch;
  // The mask starts from all layers and takes four away, so a layer added later is hit by the ray
  // unless it is named here.
  ray.rayLayer = kAllLayers & ~w.layers().GetMask({"Player", "Ignore Raycast", "Trigger", "UI"});
  ray.playerCamera = rig.cameraObject;
  ray.fpsCharacter = rig.fpsController;
  ray.camController = rig.camController;
  ray.characterCapsule = rig.characterController;
  ray.characterLight = &light;
  ray.lightBeam = &beam;
  ray.playerAudioSource = &voice;
  ray.flashlightClip = {"flashlight_click", 0.15f};
  ray.radiosfx = {"radio_click", 0.2f};
  ray.papersfx = {"paper_rustle", 0.5f};
  ray.takeItemSfx = {"take_item", 0.3f};
}

// The body's shapes while downed (lying) and as a doll (small); only the standing one is on at
// first. The waking timer runs on every copy.
void AddDownedBodies(GameObject& root, PlayerRay& ray) {
  auto* lying = root.AddComponent<CapsuleCollider>();
  lying->SetHeight(1.6f);
  lying->SetRadius(0.3f);
  // The centre is as high as the radius, so the lying capsule just touches the root's ground
  // level: 0.3 - 0.3 = 0. The upright shapes follow the same rule with half their height: the
  // doll's 0.4 - 0.8 / 2 = 0 and the standing 0.9 - 1.8 / 2 = 0.
  lying->SetCenter({0, 0.3f, 0});
  lying->SetDirection(2);
  lying->SetEnabled(false);
  ray.deadCapsule = lying;
  auto* doll = root.AddComponent<CapsuleCollider>();
  doll->SetHeight(0.8f);
  doll->SetRadius(0.25f);
  doll->SetCenter({0, 0.4f, 0});
  doll->SetEnabled(false);
  ray.dollCapsule = doll;
  ray.myDolls = BuildPlayerDoll(root.world(), &root.transform());
  auto* wake = root.AddComponent<WakeController>();
  wake->playerRay = &ray;
  ray.wakeController = wake;
  ray.malePain = {"pain_male", 0.5f};
  ray.femalePain = {"pain_female", 0.5f};
}

GameObject* BuildPlayer(World& w) {
  GameObject* root = w.CreateObject(kPlayerTemplate);
  root->SetTag("Player");
  root->AddComponent<net::NetworkView>();
  auto* setup = root->AddComponent<PlayerSetup>();
  auto* ray = root->AddComponent<PlayerRay>();
  ray->SetEnabled(false);
  ray->playerSetup = setup;
  auto* info = root->AddComponent<ItemInfo>();
  info->itemTag = "player";
  auto* voice = root->AddComponent<AudioSource>();
  voice->spatialBlend = 1;
  // What other players' rays hit: on the owning peer it shares the "Player" layer with the body,
  // which never collides with itself.
  auto* hitCapsule = root->AddComponent<CapsuleCollider>();
  hitCapsule->SetHeight(1.8f);
  hitCapsule->SetRadius(0.35f);
  hitCapsule->SetCenter({0, 0.9f, 0});
  ray->transformSync = root->AddComponent<net::TransformReplicator>();
  AddDownedBodies(*root, *ray);
  root->AddComponent<net::AnimatorReplicator>();

  FirstPersonRig rig = AddFirstPersonRig(w, *root, FirstPersonTuning{});
  rig.fpsController->playerRay = ray;
  rig.fpsController->handAnim = rig.hands->AddComponent<Animator>();  // takes the hand triggers
  rig.inputHandler->playerRay = ray;
  rig.fpsController->SetEnabled(false);
  rig.inputHandler->SetEnabled(false);
  rig.camController->SetEnabled(false);
  rig.pitch->AddComponent<CameraPivot>()->playerSetup = setup;

  // The carried flashlight: a spot light from the camera with its visible beam.
  GameObject* light = &SpotLight(w, "characterLight", {{0.15f, -0.1f, 0.1f}, {}, &rig.cameraObject->transform()},
                                 Color{1.0f, 0.93f, 0.8f, 1}, 2.2f, 14, 48)->gameObject();
  GameObject* beamObj = Empty(w, "beam", {.parent = &light->transform()});
  auto* beam = beamObj->AddComponent<LightBeam>();
  WireRay(w, *ray, rig, *voice, *light, *beamObj);
  ray->normalCapsule = hitCapsule;
  auto* prefs = root->AddComponent<PreferencesApplier>();
  prefs->inputHandler = rig.inputHandler;
  prefs->camController = rig.camController;

  setup->camController = rig.camController;
  setup->fpsController = rig.fpsController;
  setup->inputHandler = rig.inputHandler;
  setup->camObj = rig.yaw;
  setup->cam = rig.camera;
  setup->girlHand = HandSet(w, "girlHand", rig.hands->transform(), Color::Hex(0xe0b49a), Color::Hex(0x7a2f4a));
  setup->manHand = HandSet(w, "manHand", rig.hands->transform(), Color::Hex(0xc99a7c), Color::Hex(0x2f3f5a));
  // Both sets sit in the same place under the hands, so one has to be hidden; the man's set stays
  // on here.
  for (auto& h : setup->girlHand) h->SetActive(false);
  // The function keeps its own copies of the two lists of refs, so it does not need the setup to
  // find the arms. It colours both sets, the hidden one too, so switching between them later needs
  // no second call.
  setup->dressHands = [girl = setup->girlHand, man = setup->manHand](int number) {
    const CharacterLook look = LookOf(number);
    DressHands(girl, look);
    DressHands(man, look);
  };
  setup->playerRay = ray;
  setup->characterLight = light;
  setup->beam = beam;
  setup->playerItemInfo = info;
  setup->mySource = voice;
  setup->characterController = rig.characterController;
  setup->revolverGun = HeldItem(w, "revolverGun", rig.hands->transform(), {0.02f, 0.05f, 0.08f}, {0, 90, 90}, false);
  setup->horrorAxe = HeldItem(w, "horrorAxe", rig.hands->transform(), {0.02f, 0.1f, 0.05f}, {0, 0, 90}, true);
  WireHeldWeapons(w, *ray, *setup, *voice);
  GameObject* screen = BuildPlayerScreen(w, root->transform(), *ray);
  setup->closedCanvasObjects = {Ref<GameObject>(screen)};
  setup->canvasRaycaster = screen->GetComponent<CanvasRaycaster>();

  // rebuildModel looks this child up by its name, so both strings must stay the same; if they
  // differ, rebuilt figures land directly under the player.
  GameObject* models = Empty(w, "Characters", {.parent = &root->transform()});
  for (int n = 1; n <= kCharacterCount; ++n) {
    GameObject* figure = BuildCharacterFigure(w, n, &models->transform());
    if (!figure) continue;
    figure->SetActive(false);
    setup->allCharacters.emplace_back(figure->GetComponent<SelectedCharacterNumber>());
  }
  // Captures nothing: it gets the player as an argument and finds the parent through it. The new
  // figure is neither hidden nor added to allCharacters here, and the old one is left alone, so
  // those steps fall to the caller. A number without a figure gives null.
  setup->rebuildModel = [](int number, Transform& player) -> SelectedCharacterNumber* {
    Transform* models = player.Find("Characters");
    GameObject* figure = BuildCharacterFigure(player.gameObject().world(), number, models ? models : &player);
    return figure ? figure->GetComponent<SelectedCharacterNumber>() : nullptr;
  };
  return root;
}

}  // namespace

void RegisterPlayerTemplate(World& w) {
  // Hit capsules are for rays only: the owning peer's own one ("Player") must not push its body,
  // and other players' ("Character") do not block it either, as before they had one.
  int player = w.layers().NameToLayer("Player");
  // These rules hold for the layers as a whole, so they apply to anything else put on the two
  // layers, not just to the hit capsules.
  w.layers().SetCollides(player, player, false);
  w.layers().SetCollides(player, w.layers().NameToLayer("Character"), false);
  w.RegisterTemplate(kPlayerTemplate, TemplateWithFixedTexts(BuildPlayer));
  RegisterWeaponPickups(w);
}

}  // namespace hb::content
