/*
 * Builds the clown enemy as three separate root objects: the active enemy with its body, sounds
 * and footsteps, a slumped dormant figure at the same spot, and a manager that refers to both.
 * `Figure` makes the jointed body for both clowns; the enemy hands its joints to
 * `BallgagClownBody`, while the dormant one is posed once and left. `BuildClown` registers the
 * puff template first, wires the components to each other, and deactivates the enemy at the end,
 * so that at first only the dormant figure stands in the scene.
 */
#include "content/characters/ClownFigure.h"

#include "content/build/Blocks.h"
#include "content/characters/EnemyBody.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/BallgagClown.h"
#include "game/enemies/BallgagClownBody.h"
#include "game/enemies/BallgagClownManager.h"
#include "game/enemies/BallgagClownPuff.h"
#include "game/enemies/EnemyFootsteps.h"
#include "game/enemies/PlayerList.h"
#include "game/health/PlayerCarrier.h"
#include "game/interaction/Door.h"
#include "game/interaction/ItemInfo.h"
#include "net/NetworkView.h"

namespace hb::content {

namespace {

const Color kSkin = Color::Hex(0xe8e2d8);
const Color kSuit = Color::Hex(0xd8d0c0);
const Color kStripe = Color::Hex(0x8a1420);
const Color kRuff = Color::Hex(0xf0ece4);
const Color kGag = Color::Hex(0xc81818);
const Color kStrap = Color::Hex(0x141010);
const Color kHair = Color::Hex(0xd05a14);

// Red rings round a limb or the torso: `count` bands spread over `length` below `top`.
void Bands(World& w, const std::string& name, Transform* parent, float top, float length, Vec3 size, int count) {
  // Each band sits in the middle of its equal share of the length. For a leg (top -0.1, length
  // 0.75, four bands) the heights are about -0.194, -0.381, -0.569 and -0.756. A count of zero
  // makes no bands and never reaches the division.
  for (int i = 0; i < count; ++i) {
    const float y = top - length * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    Shape(w, name + " stripe", Primitive::Cylinder, {{0, y, 0}, {}, parent}, size, kStripe, false);
  }
}

// Feet at the origin, facing +Z. Tall and thin, with long limbs.
FigureJoints Figure(World& w, Transform* root, const std::string& name) {
  FigureJoints p;
  p.figure = Empty(w, name + " figure", {{}, {}, root});
  Transform* f = &p.figure->transform();
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.13f : 0.13f;
    // The joint is an empty at the top of the leg, and the leg, bands and shoe hang below it, so
    // rotating the joint swings the whole limb from the hip. The shoulders work the same way.
    GameObject* hip = Empty(w, name + (side == 0 ? " left hip" : " right hip"), {{x, 1.0f, 0}, {}, f});
    Shape(w, name + " leg", Primitive::Capsule, {{0, -0.5f, 0}, {}, &hip->transform()}, {0.16f, 1.0f, 0.16f}, kSuit, false);
    Bands(w, name, &hip->transform(), -0.1f, 0.75f, {0.175f, 0.07f, 0.175f}, 4);
    Shape(w, name + " shoe", Primitive::Sphere, {{0, -0.98f, 0.1f}, {}, &hip->transform()}, {0.18f, 0.1f, 0.34f}, kStripe, false);
    (side == 0 ? p.leftHip : p.rightHip) = hip;
  }
  // Pivots at hip height. The head and shoulders are its children and follow when it bends, while
  // the hips belong to the figure itself and stay put.
  p.upperBody = Empty(w, name + " upper body", {{0, 1.0f, 0}, {}, f});
  Transform* u = &p.upperBody->transform();
  Shape(w, name + " torso", Primitive::Capsule, {{0, 0.38f, 0}, {}, u}, {0.42f, 0.8f, 0.28f}, kSuit, false);
  Bands(w, name, u, 0.66f, 0.58f, {0.435f, 0.07f, 0.295f}, 4);
  for (float y : {0.2f, 0.42f})
    Shape(w, name + " button", Primitive::Sphere, {{0, y, 0.14f}, {}, u}, {0.06f, 0.06f, 0.04f}, kStripe, false);
  Shape(w, name + " ruff", Primitive::Cylinder, {{0, 0.78f, 0}, {}, u}, {0.5f, 0.07f, 0.42f}, kRuff, false);
  p.head = Empty(w, name + " head", {{0, 0.95f, 0.02f}, {}, u});
  Transform* h = &p.head->transform();
  Shape(w, name + " face", Primitive::Sphere, {{0, 0, 0}, {}, h}, {0.26f, 0.32f, 0.27f}, kSkin, false);
  for (float x : {-0.15f, 0.15f})
    Shape(w, name + " hair tuft", Primitive::Sphere, {{x, 0.06f, -0.03f}, {}, h}, {0.14f, 0.16f, 0.16f}, kHair, false);
  for (float x : {-0.055f, 0.055f}) {
    // The socket's front reaches z = 0.13 and the eye's 0.1355, so the eye shows in front of its
    // socket.
    Shape(w, name + " eye socket", Primitive::Sphere, {{x, 0.05f, 0.115f}, {}, h}, {0.07f, 0.05f, 0.03f}, Color::Hex(0x201818), false);
    Glow(Shape(w, name + " eye", Primitive::Sphere, {{x, 0.05f, 0.128f}, {}, h}, {0.025f, 0.025f, 0.015f}, Color::Hex(0xe0e0c0), false),
         Color::Hex(0x505040));
  }
  Shape(w, name + " nose", Primitive::Sphere, {{0, -0.01f, 0.14f}, {}, h}, {0.05f, 0.05f, 0.05f}, kGag, false);
  Shape(w, name + " gag strap", Primitive::Cylinder, {{0, -0.08f, 0}, {}, h}, {0.275f, 0.025f, 0.285f}, kStrap, false);
  Glow(Shape(w, name + " ball gag", Primitive::Sphere, {{0, -0.08f, 0.13f}, {}, h}, {0.1f, 0.09f, 0.08f}, kGag, false),
       Color::Hex(0x300404));
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.26f : 0.26f;
    GameObject* sh = Empty(w, name + (side == 0 ? " left shoulder" : " right shoulder"), {{x, 0.68f, 0}, {}, u});
    Shape(w, name + " arm", Primitive::Capsule, {{0, -0.36f, 0}, {}, &sh->transform()}, {0.11f, 0.74f, 0.11f}, kSuit, false);
    Bands(w, name, &sh->transform(), -0.1f, 0.55f, {0.122f, 0.06f, 0.122f}, 3);
    Shape(w, name + " glove", Primitive::Sphere, {{0, -0.76f, 0}, {}, &sh->transform()}, {0.12f, 0.14f, 0.12f}, kRuff, false);
    (side == 0 ? p.leftShoulder : p.rightShoulder) = sh;
  }
  return p;
}

// Sets only the run pace; whatever else the table holds keeps its default.
FootstepTable ClownSteps() {
  FootstepTable t;
  t.run = FootstepPace{0.25f, 0.1f};
  return t;
}

// The view of a carried player: from behind and above its head, over the shoulder it is carried on.
GameObject* CarryCamera(World& w, Transform* root) {
  // A child of the clown's root, so the view moves and turns with the clown. It is returned
  // inactive and shows nothing until something activates it.
  GameObject* cam = Empty(w, "clownCamera", {{0.35f, 2.35f, -1.1f}, {22, 0, 0}, root});
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 70;
  c->depth = 5;
  cam->SetActive(false);
  return cam;
}

void AddCarrier(World& w, GameObject& managerObj, GameObject& clownObj) {
  // The component goes on the manager, but its camera and both carry points hang on the clown.
  // They travel with the clown, while the carrier stays on an object that remains active when the
  // clown is switched off.
  auto* carrier = managerObj.AddComponent<PlayerCarrier>();
  carrier->clownCamera = CarryCamera(w, &clownObj.transform());
  // Across its shoulders, head behind it and legs in front.
  carrier->leftHand = Empty(w, "leftHand", {{0.05f, 1.75f, 0}, {}, &clownObj.transform()});
  carrier->playerCarriyingPos = Empty(w, "playerCarriyingPos", {{0.05f, 1.75f, 0.75f}, {-90, 0, 0}, &clownObj.transform()});
}

void DormantFigure(World& w, GameObject& oldClown) {
  // The joints are used only for this pose and then dropped; no body component receives them.
  // Lowering the figure by 0.45 brings the hips from 1.0 to 0.55 above the origin, with the legs
  // swung almost level.
  FigureJoints p = Figure(w, &oldClown.transform(), "Dormant clown");
  // Slumped against the wall, head on its chest.
  p.figure->transform().SetLocalPosition({0, -0.45f, 0});
  p.upperBody->transform().SetLocalEulerAngles({30, 0, 0});
  p.head->transform().SetLocalEulerAngles({40, 0, 15});
  p.leftHip->transform().SetLocalEulerAngles({-80, 0, 0});
  p.rightHip->transform().SetLocalEulerAngles({-75, 0, 0});
  p.leftShoulder->transform().SetLocalEulerAngles({-5, 0, -10});
  p.rightShoulder->transform().SetLocalEulerAngles({-5, 0, 10});
}

}  // namespace

void RegisterClownPuff(World& w) {
  // `BuildClown` calls this each time, so the check keeps a second clown in the same world from
  // registering the name again.
  if (w.HasTemplate("ballgagParticle")) return;
  // The builder captures nothing and works on the world it is given, so it does not depend on this
  // function's locals after the return.
  w.RegisterTemplate("ballgagParticle", [](World& world) {
    GameObject* puff = Empty(world, "ballgagParticle");
    const Vec3 balls[] = {{0, 0.9f, 0}, {0.3f, 0.6f, 0.1f}, {-0.3f, 0.7f, -0.1f}, {0.1f, 1.3f, -0.2f}, {-0.1f, 0.3f, 0.25f}};
    // Counts the balls to alternate two colours: the first, third and fifth get one, the second
    // and fourth the other.
    int i = 0;
    for (Vec3 b : balls)
      Shape(world, "ballgag smoke", Primitive::Sphere, {b, {}, &puff->transform()}, Vec3{0.6f, 0.6f, 0.6f},
            i++ % 2 ? Color::Hex(0x5a1a1a, 0.8f) : Color::Hex(0x6a6a6a, 0.8f), false);
    puff->AddComponent<BallgagClownPuff>();
    return puff;
  });
}

ClownObjects BuildClown(World& w, const ClownPlacement& at) {
  RegisterClownPuff(w);
  // Supplies the root, the agent and the two capsules, for the living and the dead clown, that are
  // handed to `BallgagClown` below.
  EnemyBody e = BuildEnemyBody(w, "BallgagClown", at.position, at.yawDegrees, {.height = 1.9f, .radius = 0.3f},
                               "ballgagclown");
  GameObject* g = e.root;
  // Carried along by its agent; the body lets trigger volumes (the cage door's) notice it.
  g->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* agent = e.agent;
  auto* clown = g->AddComponent<BallgagClown>();
  clown->myAgent = agent;
  clown->runSpeed = at.runSpeed;
  // Set before the body component copies it, so the clown's behaviour and its visible pose share
  // one animator.
  clown->anim = g->AddComponent<Animator>();
  auto* pose = g->AddComponent<BallgagClownBody>();
  pose->anim = clown->anim;
  pose->joints = Figure(w, &g->transform(), "Clown");
  clown->mySource = g->AddComponent<AudioSource>();
  // The running loop has a source of its own, since `mySource` is also used by the footsteps. It
  // is only configured here, not started.
  GameObject* loopObj = Empty(w, "clownRunLoop", {{0, 1.5f, 0}, {}, &g->transform()});
  auto* loop = loopObj->AddComponent<AudioSource>();
  loop->clip = {"clownCarryRunLoop", 2.0f};
  loop->loop = true;
  clown->runLoop = loop;
  clown->normalCapsule = e.body;
  clown->dieCapsule = e.corpse;
  clown->evilDoll = at.players;
  // Keeps the order in which the placement lists the points.
  for (GameObject* p : at.patrolPoints) clown->creatureRandomPos.emplace_back(p);
  clown->head = Empty(w, "head", {{0, 1.85f, 0.35f}, {}, &g->transform()});
  clown->ballgagParticleSpawnPos = Empty(w, "ballgagParticleSpawnPos", {{0, 0.2f, 0}, {}, &g->transform()});
  clown->carriedArea = at.carriedArea;
  clown->roofTeleportPos = at.roofTeleportPos;
  auto* steps = g->AddComponent<EnemyFootsteps>();
  // The footsteps follow the agent that moves the clown and play through the clown's own source,
  // so both must exist by now.
  steps->agent = agent;
  steps->mySource = clown->mySource;
  steps->walkSpeed = -1;  // it only runs
  steps->walkClips = {{"clownStep1", 0.25f}, {"clownStep2", 0.25f}, {"clownStep3", 0.25f}};
  steps->table = ClownSteps();
  clown->footsteps = steps;

  // A root object rather than a child of the enemy, so deactivating the enemy does not hide it.
  GameObject* old = Empty(w, "oldClown", {at.position, {0, at.yawDegrees, 0}});
  DormantFigure(w, *old);

  GameObject* m = Empty(w, "BallgagClownManager");
  m->AddComponent<net::NetworkView>(at.managerViewId);
  auto* manager = m->AddComponent<BallgagClownManager>();
  manager->clown = clown;
  manager->oldClown = old;
  manager->cageDoor = at.cageDoor;
  manager->doorCageTriggedCollider = at.doorCageTriggedCollider;
  AddCarrier(w, *m, *g);
  // Comes last, once every reference is in place. The manager is a separate object and stays
  // active, holding the pointer through which the clown can be switched on.
  g->SetActive(false);
  return {clown, manager, old};
}

}  // namespace hb::content
