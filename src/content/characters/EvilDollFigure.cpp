/*
 * Builds the doll from primitives and connects it to its behaviour, poser, sound and navigation.
 * The behaviour and the poser are added first, because the figure and the health bar are built by
 * functions that fill in the fields of both. Joints go to the poser, the glowing eyes to the
 * behaviour, and the bar to the two of them. The root stays active from the start; only the eyes,
 * the bar and the lying collider begin switched off.
 */
#include "content/characters/EvilDollFigure.h"

#include "content/build/Blocks.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Widgets.h"
#include "game/enemies/EnemyFootsteps.h"
#include "game/enemies/EvilDoll.h"
#include "game/enemies/EvilDollBody.h"
#include "game/enemies/EvilDollControllerManager.h"
#include "game/enemies/PlayerList.h"
#include "game/interaction/ItemInfo.h"

namespace hb::content {

namespace {

const Color kPorcelain = Color::Hex(0xe8ddd2);
const Color kCheek = Color::Hex(0xd89a98);
const Color kHair = Color::Hex(0x2a1810);
const Color kDress = Color::Hex(0x6e1420);
const Color kCollar = Color::Hex(0xd8d2c4);
// Also the colour of the knife handle.
const Color kShoe = Color::Hex(0x141012);
// Also the colour of the crack in the face.
const Color kSocket = Color::Hex(0x0c0808);
const Color kBlade = Color::Hex(0xb8bcc0);

void Head(World& w, Transform* h) {
  Shape(w, "Doll face", Primitive::Sphere, {{0, 0, 0}, {}, h}, {0.3f, 0.32f, 0.3f}, kPorcelain, false);
  // Wider than the face but set back: its front reaches 0.16 - 0.04 = 0.12 m, short of the face's
  // 0.15 m, so the face shows through.
  Shape(w, "Doll hair", Primitive::Sphere, {{0, 0.05f, -0.04f}, {}, h}, {0.33f, 0.3f, 0.32f}, kHair, false);
  for (float x : {-0.17f, 0.17f})
    Shape(w, "Doll curl", Primitive::Capsule, {{x, -0.12f, -0.02f}, {}, h}, {0.07f, 0.3f, 0.07f}, kHair, false);
  for (float x : {-0.06f, 0.06f}) {
    Shape(w, "Doll eye socket", Primitive::Sphere, {{x, 0.01f, 0.135f}, {}, h}, {0.06f, 0.055f, 0.03f}, kSocket, false);
    Shape(w, "Doll cheek", Primitive::Sphere, {{x * 1.4f, -0.06f, 0.12f}, {}, h}, {0.05f, 0.03f, 0.02f}, kCheek, false);
  }
  // A thin crack across the porcelain and a painted red mouth.
  Box(w, "Doll crack", {{0.04f, 0.06f, 0.148f}, {0, 0, 35}, h}, {0.1f, 0.006f, 0.004f}, kSocket, false);
  Box(w, "Doll mouth", {{0, -0.085f, 0.14f}, {}, h}, {0.05f, 0.012f, 0.01f}, Color::Hex(0x8a1018), false);
}

// The glowing eyes of a hardcore game, off until it opens them.
std::pair<GameObject*, GameObject*> Eyes(World& w, Transform* h) {
  GameObject* eyes[2] = {};
  for (int i = 0; i < 2; ++i) {
    // Placed over the dark sockets: its front is at 0.145 + 0.01 = 0.155 m against the socket's
    // 0.15 m, so the glow covers the middle of the socket once shown.
    eyes[i] = Glow(Shape(w, "Doll glowing eye", Primitive::Sphere, {{i == 0 ? -0.06f : 0.06f, 0.01f, 0.145f}, {}, h},
                         {0.035f, 0.035f, 0.02f}, Color::Hex(0xff3020), false),
                   Color::Hex(0xff2010));
    eyes[i]->SetActive(false);
  }
  return {eyes[0], eyes[1]};
}

// The returned joint is the pivot at the top, with the limb hanging straight down from it, so
// turning the joint swings the limb. A leg of 0.45 m from a hip at 0.5 m puts the shoe's centre
// 0.05 m above the floor.
GameObject* Limb(World& w, const char* name, Transform* parent, Vec3 at, float length, Color color, Color end) {
  GameObject* joint = Empty(w, name, {at, {}, parent});
  Transform* j = &joint->transform();
  Shape(w, "Doll limb", Primitive::Capsule, {{0, -length * 0.5f, 0}, {}, j}, {0.08f, length, 0.08f}, color, false);
  Shape(w, "Doll limb end", Primitive::Sphere, {{0, -length, 0.02f}, {}, j}, {0.09f, 0.08f, 0.11f}, end, false);
  return joint;
}

// Feet at the origin, facing +Z, about 1.3 m tall.
void Figure(World& w, Transform* root, EvilDollBody& body, EvilDoll& doll) {
  // A node between the root and the shapes, so the whole figure can be moved without moving the
  // colliders on the root.
  GameObject* figure = Empty(w, "Doll figure", {{}, {}, root});
  Transform* f = &figure->transform();
  body.leftHip = Limb(w, "Doll left hip", f, {-0.09f, 0.5f, 0}, 0.45f, kPorcelain, kShoe);
  body.rightHip = Limb(w, "Doll right hip", f, {0.09f, 0.5f, 0}, 0.45f, kPorcelain, kShoe);
  GameObject* upper = Empty(w, "Doll upper body", {{0, 0.5f, 0}, {}, f});
  Transform* u = &upper->transform();
  Shape(w, "Doll skirt", Primitive::Cylinder, {{0, 0.05f, 0}, {}, u}, {0.5f, 0.3f, 0.46f}, kDress, false);
  Shape(w, "Doll bodice", Primitive::Capsule, {{0, 0.32f, 0}, {}, u}, {0.3f, 0.45f, 0.22f}, kDress, false);
  Shape(w, "Doll collar", Primitive::Cylinder, {{0, 0.52f, 0}, {}, u}, {0.26f, 0.04f, 0.22f}, kCollar, false);
  GameObject* head = Empty(w, "Doll head", {{0, 0.72f, 0.02f}, {14, 0, 0}, u});
  Head(w, &head->transform());
  auto [eye1, eye2] = Eyes(w, &head->transform());
  doll.eye1 = eye1;
  doll.eye2 = eye2;
  body.leftShoulder = Limb(w, "Doll left shoulder", u, {-0.19f, 0.48f, 0}, 0.36f, kPorcelain, kPorcelain);
  body.rightShoulder = Limb(w, "Doll right shoulder", u, {0.19f, 0.48f, 0}, 0.36f, kPorcelain, kPorcelain);
  Transform* hand = &body.rightShoulder->transform();
  // The handle and blade hang on the shoulder joint at the height of the hand, 0.36 m down, so
  // they follow the arm. They point forward and overlap by 0.01 m, which leaves no gap.
  Box(w, "Doll knife handle", {{0, -0.38f, 0.06f}, {}, hand}, {0.03f, 0.03f, 0.1f}, kShoe, false);
  Box(w, "Doll knife blade", {{0, -0.38f, 0.2f}, {}, hand}, {0.012f, 0.05f, 0.2f}, kBlade, false);
  body.figure = figure;
  body.upperBody = upper;
  body.head = head;
}

// The bar over the head: a dark frame and a red fill that shrinks toward its left end.
void HealthBar(World& w, Transform* root, EvilDollBody& body, EvilDoll& doll) {
  GameObject* bar = Empty(w, "evilDollCanvas", {{0, 1.62f, 0}, {}, root});
  Transform* b = &bar->transform();
  Box(w, "Doll health frame", {{0, 0, 0.01f}, {}, b}, {0.84f, 0.12f, 0.02f}, Color::Hex(0x101010), false);
  // The node sits at the bar's left end and the red box is offset by half its width, so scaling
  // the node along x keeps that end fixed. At a scale of 0.5 the fill runs from -0.4 to 0 instead
  // of to 0.4.
  GameObject* fill = Empty(w, "Doll health fill", {{-0.4f, 0, 0}, {}, b});
  Glow(Box(w, "Doll health", {{0.4f, 0, 0}, {}, &fill->transform()}, {0.8f, 0.08f, 0.03f}, Color::Hex(0xc01818), false),
       Color::Hex(0x801010));
  doll.healthBarImage = bar->AddComponent<Image>();
  doll.healthBarImage->fillMethod = Image::FillMethod::Horizontal;
  doll.healthBarTxt = bar->AddComponent<Text>();
  doll.evilDollCanvas = bar;
  body.healthBar = bar;
  body.healthFill = fill;
  // The doll and the poser point at the same Image, so a fill amount set through one is seen
  // through the other.
  body.healthBarImage = doll.healthBarImage;
  bar->SetActive(false);
}

// The capsule covers the upright doll from the floor to 1.3 m. The box covers it lying on its
// back: it runs from 0.05 m in front of the root to 1.25 m behind it. It starts off, so only one
// of the two is active at first.
void Colliders(GameObject* g, EvilDoll& doll) {
  auto* standing = g->AddComponent<CapsuleCollider>();
  standing->SetCenter({0, 0.65f, 0});
  standing->SetRadius(0.25f);
  standing->SetHeight(1.3f);
  auto* lying = g->AddComponent<BoxCollider>();
  // Low enough for a player to step over: a body on the floor never bars a corridor.
  lying->SetCenter({0, 0.06f, -0.6f});
  lying->SetSize({0.5f, 0.12f, 1.3f});
  lying->SetEnabled(false);
  doll.normalCollider = standing;
  doll.deadCollider = lying;
}

}  // namespace

EvilDoll* BuildEvilDoll(World& w, const DollPlacement& at) {
  GameObject* g = Empty(w, "Evil doll", {at.position, {0, at.yawDegrees, 0}});
  g->SetLayer("Enemy");
  g->AddComponent<ItemInfo>()->itemTag = "doll";
  auto* agent = g->AddComponent<NavMeshAgent>();
  agent->SetSpeed(0);  // it stands until the room host's start
  auto* doll = g->AddComponent<EvilDoll>();
  doll->myAgent = agent;
  doll->walkSpeed = at.walkSpeed;
  doll->runSpeed = at.runSpeed;
  doll->fastSpeed = at.fastSpeed;
  doll->health = at.health;
  doll->players = at.players;
  for (GameObject* p : at.patrolPoints) doll->patrolPositions.emplace_back(p);
  Colliders(g, *doll);
  doll->anim = g->AddComponent<Animator>();
  auto* pose = g->AddComponent<EvilDollBody>();
  pose->anim = doll->anim;
  Figure(w, &g->transform(), *pose, *doll);
  HealthBar(w, &g->transform(), *pose, *doll);
  doll->evilDollSource = g->AddComponent<AudioSource>();
  // In front of its body, so that its own capsule never hides what it looks at.
  doll->evilDollRay = Empty(w, "evilDollRay", {{0, 1.2f, 0.35f}, {}, &g->transform()});
  auto* steps = g->AddComponent<EnemyFootsteps>();
  steps->agent = agent;
  steps->mySource = doll->evilDollSource;
  steps->walkClips = {{"dollStep1", 0.25f}, {"dollStep2", 0.25f}, {"dollStep3", 0.25f}};
  // The seed is fixed, so each doll built here starts from the same random sequence.
  steps->random.emplace(0xD0115E7Bull);
  doll->footsteps = steps;
  // The manager is optional; without one, the caller has only the returned pointer to reach the
  // doll.
  if (at.manager) at.manager->evilDoll = doll;
  return doll;
}

}  // namespace hb::content
