/*
 * Builds a stooped old woman from primitives and wires her to her behaviour, poser, footsteps and
 * manager. The figure hands its moving parts to the poser, while the behaviour receives the
 * colliders, animator, sound, patrol points and eye. Her root is switched off at the very end,
 * once everything is attached, and the manager keeps a pointer to her from a separate object that
 * stays active.
 */
#include "content/characters/GrannyFigure.h"

#include "content/build/Blocks.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/EnemyFootsteps.h"
#include "game/enemies/Granny.h"
#include "game/enemies/GrannyBody.h"
#include "game/enemies/GrannyManager.h"
#include "game/enemies/PlayerList.h"
#include "game/interaction/ItemInfo.h"
#include "net/NetworkView.h"

namespace hb::content {

namespace {

const Color kDress = Color::Hex(0x1c1a22);
const Color kSkin = Color::Hex(0xb8a48e);
const Color kHair = Color::Hex(0x9c9a96);
const Color kApron = Color::Hex(0x3a3530);

// Feet at the origin, facing +Z; the upper body bends forward over a stick-thin frame. The parts
// that move are handed to her body's poser.
void Figure(World& w, Transform* root, GrannyBody& body) {
  GameObject* figure = Empty(w, "Granny figure", {{}, {}, root});
  Transform* f = &figure->transform();
  // There are no legs: the skirt reaches from the floor to 0.9 m, and the upper body pivots at its
  // top edge.
  Shape(w, "Granny skirt", Primitive::Cylinder, {{0, 0.45f, 0}, {}, f}, {0.62f, 0.9f, 0.55f}, kDress, false);
  GameObject* upper = Empty(w, "Granny upper body", {{0, 0.9f, 0}, {28, 0, 0}, f});
  Transform* u = &upper->transform();
  Shape(w, "Granny torso", Primitive::Capsule, {{0, 0.3f, 0}, {}, u}, {0.44f, 0.7f, 0.34f}, kDress, false);
  Box(w, "Granny apron", {{0, 0.22f, 0.16f}, {}, u}, {0.3f, 0.45f, 0.03f}, kApron, false);
  Shape(w, "Granny hump", Primitive::Sphere, {{0, 0.55f, -0.1f}, {}, u}, {0.36f, 0.3f, 0.3f}, kDress, false);
  // Tilted back against the stoop, so the face looks nearly ahead: 28 - 20 leaves it 8 degrees
  // down.
  GameObject* head = Empty(w, "Granny head", {{0, 0.78f, 0.08f}, {-20, 0, 0}, u});
  Transform* h = &head->transform();
  Shape(w, "Granny face", Primitive::Sphere, {{0, 0, 0}, {}, h}, {0.24f, 0.28f, 0.25f}, kSkin, false);
  Shape(w, "Granny hair", Primitive::Sphere, {{0, 0.06f, -0.03f}, {}, h}, {0.27f, 0.24f, 0.27f}, kHair, false);
  Shape(w, "Granny bun", Primitive::Sphere, {{0, 0.1f, -0.15f}, {}, h}, {0.14f, 0.14f, 0.14f}, kHair, false);
  for (float x : {-0.06f, 0.06f})
    Glow(Shape(w, "Granny eye", Primitive::Sphere, {{x, 0.01f, 0.12f}, {}, h}, {0.035f, 0.025f, 0.02f},
               Color::Hex(0xd8d0b0), false),
         Color::Hex(0x605830));
  GameObject* shoulders[2] = {};
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.27f : 0.27f;
    // The arms inherit the 28 degree stoop, so -50 leaves them reaching forward at 22 degrees from
    // straight down. Changing the lean of the upper body changes their reach too.
    shoulders[side] = Empty(w, side == 0 ? "Granny left shoulder" : "Granny right shoulder", {{x, 0.52f, 0.05f}, {-50, 0, 0}, u});
    Transform* sh = &shoulders[side]->transform();
    Shape(w, "Granny arm", Primitive::Capsule, {{0, -0.3f, 0}, {}, sh}, {0.1f, 0.62f, 0.1f}, kDress, false);
    Shape(w, "Granny hand", Primitive::Sphere, {{0, -0.62f, 0}, {}, sh}, {0.09f, 0.11f, 0.09f}, kSkin, false);
  }
  body.figure = figure;
  body.upperBody = upper;
  body.head = head;
  body.leftShoulder = shoulders[0];
  body.rightShoulder = shoulders[1];
}

// The first number of the run pace is half that of the walk. Fields not set here keep the table's
// defaults.
FootstepTable GrannySteps() {
  FootstepTable t;
  t.walk = FootstepPace{1.0f, 0.1f};
  t.run = FootstepPace{0.5f, 0.07f};
  t.runStepAfterWalk = true;
  return t;
}

}  // namespace

GrannyObjects BuildGranny(World& w, const GrannyPlacement& at) {
  GameObject* g = Empty(w, "Granny", {at.position, {0, at.yawDegrees, 0}});
  g->SetLayer("Enemy");
  auto* body = g->AddComponent<CapsuleCollider>();
  body->SetCenter({0, 0.85f, 0});
  body->SetRadius(0.3f);
  body->SetHeight(1.7f);
  auto* corpse = g->AddComponent<BoxCollider>();
  corpse->SetCenter({0, 0.15f, 0});
  corpse->SetSize({0.6f, 0.3f, 1.6f});
  // Off at first, so that only the standing capsule collides; the behaviour gets both colliders as
  // normalCapsule and dieCapsule.
  corpse->SetEnabled(false);
  g->AddComponent<ItemInfo>()->itemTag = "granny";
  auto* agent = g->AddComponent<NavMeshAgent>();
  agent->SetSpeed(0);  // she stands until her first move
  auto* granny = g->AddComponent<Granny>();
  granny->myAgent = agent;
  granny->walkSpeed = at.walkSpeed;
  granny->runSpeed = at.runSpeed;
  granny->anim = g->AddComponent<Animator>();
  auto* pose = g->AddComponent<GrannyBody>();
  pose->anim = granny->anim;
  Figure(w, &g->transform(), *pose);
  granny->mySource = g->AddComponent<AudioSource>();
  granny->normalCapsule = body;
  granny->dieCapsule = corpse;
  // Despite its name, this field takes the player list, not a doll.
  granny->evilDoll = at.players;
  for (GameObject* p : at.patrolPoints) granny->grannyRandPos.emplace_back(p);
  // In front of her body, so that her own capsule never hides what she looks at.
  granny->head = Empty(w, "head", {{0, 1.5f, 0.4f}, {}, &g->transform()});
  auto* steps = g->AddComponent<EnemyFootsteps>();
  steps->agent = agent;
  // Footsteps share the source of her other sounds, so its settings affect both.
  steps->mySource = granny->mySource;
  steps->walkClips = {{"grannyStep1", 0.3f}, {"grannyStep2", 0.3f}, {"grannyStep3", 0.3f}};
  steps->table = GrannySteps();
  granny->footsteps = steps;

  // On its own object, because a manager on her root would be switched off together with her.
  GameObject* m = Empty(w, "GrannyManager");
  m->AddComponent<net::NetworkView>(at.managerViewId);
  auto* manager = m->AddComponent<GrannyManager>();
  manager->granny = granny;
  // A second source, apart from hers, which is on the root hidden below.
  manager->_sound = m->AddComponent<AudioSource>();
  for (GameObject* light : at.lights) manager->lightObjs.emplace_back(light);
  // Kept last: she is built complete but inactive, and the manager's pointer is the way to bring
  // her out.
  g->SetActive(false);
  return {granny, manager};
}

}  // namespace hb::content
