/*
 * Builds a tall enemy from primitive shapes hung on joint objects and wires it to the components
 * that drive it. The same figure is built twice: under the live root, where its joints go to the
 * poser and its right hand gets the strike volume, and again at the same spot as a bent, lifeless
 * copy. The creature component is added early because the animator, colliders, sound and footsteps
 * are then handed to it one by one. The live root is switched off last, while the manager sits on
 * an object of its own.
 */
#include "content/characters/CreatureFigure.h"

#include "content/build/Blocks.h"
#include "content/characters/EnemyBody.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Creature.h"
#include "game/enemies/CreatureBody.h"
#include "game/enemies/CreatureHitArm.h"
#include "game/enemies/CreatureManager.h"
#include "game/enemies/EnemyFootsteps.h"
#include "game/interaction/ItemInfo.h"
#include "net/NetworkView.h"

namespace hb::content {

namespace {

const Color kHide = Color::Hex(0x3c4038);
// Shared by the feet, the spine ridge and the claws.
const Color kDark = Color::Hex(0x2c2e2a);
const Color kMouth = Color::Hex(0x3a0c0c);

// The joints go to the poser; the right hand is kept apart because only the strike volume needs
// it.
struct FigureParts {
  FigureJoints joints;
  GameObject* rightHand = nullptr;
};

// Feet at the origin, facing +Z; 2.6 m when it stands up, hunched forward over its short legs.
FigureParts Figure(World& w, Transform* root, const std::string& name) {
  FigureParts parts;
  FigureJoints& p = parts.joints;
  p.figure = Empty(w, name + " figure", {{}, {}, root});
  Transform* f = &p.figure->transform();
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.22f : 0.22f;
    // The joint sits at the top of the leg and the shapes hang below it, so turning it swings the
    // leg from the hip. The foot's centre ends up 0.95 - 0.92 = 0.03 m above the floor.
    GameObject* hip = Empty(w, name + (side == 0 ? " left hip" : " right hip"), {{x, 0.95f, 0}, {}, f});
    Shape(w, name + " leg", Primitive::Capsule, {{0, -0.47f, 0}, {}, &hip->transform()}, {0.26f, 1.0f, 0.26f}, kHide, false);
    Shape(w, name + " foot", Primitive::Box, {{0, -0.92f, 0.12f}, {}, &hip->transform()}, {0.22f, 0.08f, 0.4f}, kDark, false);
    (side == 0 ? p.leftHip : p.rightHip) = hip;
  }
  p.upperBody = Empty(w, name + " upper body", {{0, 0.95f, 0}, {}, f});
  Transform* u = &p.upperBody->transform();
  Patterned(Shape(w, name + " torso", Primitive::Capsule, {{0, 0.6f, 0}, {}, u}, {0.7f, 1.35f, 0.45f}, kHide, false), Pattern::Noise, 3);
  Shape(w, name + " spine ridge", Primitive::Box, {{0, 0.75f, -0.22f}, {}, u}, {0.08f, 1.0f, 0.06f}, kDark, false);
  p.head = Empty(w, name + " head", {{0, 1.32f, 0.2f}, {}, u});
  Transform* h = &p.head->transform();
  Shape(w, name + " skull", Primitive::Sphere, {{0, 0, 0}, {}, h}, {0.24f, 0.3f, 0.26f}, kHide, false);
  Glow(Shape(w, name + " mouth", Primitive::Box, {{0, -0.06f, 0.12f}, {}, h}, {0.14f, 0.1f, 0.04f}, kMouth, false),
       Color::Hex(0x400808));
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.42f : 0.42f;
    // The shoulder is 0.95 + 1.12 = 2.07 m up, so the hand, 1.62 m lower, hangs 0.45 m above the
    // floor while the body is upright.
    GameObject* sh = Empty(w, name + (side == 0 ? " left shoulder" : " right shoulder"), {{x, 1.12f, 0.05f}, {}, u});
    Transform* s = &sh->transform();
    Shape(w, name + " arm", Primitive::Capsule, {{0, -0.8f, 0}, {}, s}, {0.17f, 1.6f, 0.17f}, kHide, false);
    GameObject* hand = Empty(w, name + " hand", {{0, -1.62f, 0}, {}, s});
    for (float fx : {-0.07f, 0.0f, 0.07f})
      Shape(w, name + " claw", Primitive::Capsule, {{fx, -0.12f, 0.03f}, {}, &hand->transform()}, {0.04f, 0.3f, 0.04f}, kDark, false);
    (side == 0 ? p.leftShoulder : p.rightShoulder) = sh;
    if (side == 1) parts.rightHand = hand;
  }
  return parts;
}

// The swing: raised by 0.85 s, the strike volume on from then until the arm has come down in front.
void AddSwing(Animator& a) {
  a.AddState({.name = "idle", .length = 1, .loop = true});
  // The times come from CreatureBody's constants, so changing one of those moves the events or the
  // length here too.
  a.AddState({.name = "attack",
              .length = CreatureBody::kRecovered,
              .events = {{CreatureBody::kRaised, "MonsterBegin", {}},
                         {CreatureBody::kRaised + 0.1f, "MonsterHit", {}},
                         {CreatureBody::kStruck, "MonsterHitEnd", {}}},
              .next = "idle"});
  a.AddState({.name = "die", .length = 1});
  a.AddTransition({.from = "", .to = "die", .conditions = {{"die", AnimatorCondition::Op::Trigger}}});
  // Attack is entered from idle alone, so another trigger cannot restart a swing already under
  // way.
  a.AddTransition({.from = "idle", .to = "attack", .conditions = {{"attack", AnimatorCondition::Op::Trigger}}});
}

// The box is on the hand, so it sweeps along with the arm; it reaches from 0.35 m above the hand
// to 0.55 m below it, past the claw tips. It starts disabled, and the creature keeps the pointer
// through which it can be switched on.
CreatureHitArm* AddStrikeVolume(GameObject& hand, Creature& creature) {
  hand.SetLayer("Enemy");
  auto* box = hand.AddComponent<BoxCollider>();
  box->SetSize({0.8f, 0.9f, 0.8f});
  box->SetCenter({0, -0.1f, 0});
  box->SetTrigger(true);
  box->SetEnabled(false);
  creature.hitCollider = box;
  return hand.AddComponent<CreatureHitArm>();
}

FootstepTable CreatureSteps() {
  FootstepTable t;
  t.walk = FootstepPace{1.0f, 0.1f};
  return t;
}

}  // namespace

CreatureObjects BuildCreature(World& w, const CreaturePlacement& at) {
  EnemyBody e = BuildEnemyBody(w, "Creature", at.position, at.yawDegrees,
                               {.height = 2.4f, .radius = 0.4f, .corpseSize = {0.8f, 0.4f, 2.4f}}, "creature");
  GameObject* g = e.root;
  auto* agent = e.agent;
  auto* creature = g->AddComponent<Creature>();
  creature->myAgent = agent;
  creature->walkSpeed = at.walkSpeed;
  creature->anim = g->AddComponent<Animator>();
  AddSwing(*creature->anim);
  auto* pose = g->AddComponent<CreatureBody>();
  pose->anim = creature->anim;
  FigureParts parts = Figure(w, &g->transform(), "Creature");
  pose->joints = parts.joints;
  CreatureHitArm* arm = AddStrikeVolume(*parts.rightHand, *creature);
  creature->mySource = g->AddComponent<AudioSource>();
  creature->normalCapsule = e.body;
  creature->dieCapsule = e.corpse;
  for (GameObject* p : at.patrolPoints) creature->creatureRandomPos.emplace_back(p);
  // At 0.5 m ahead of the root the eye lies outside the body capsule, whose radius is 0.4 m.
  creature->head = Empty(w, "head", {{0, 1.9f, 0.5f}, {}, &g->transform()});
  auto* steps = g->AddComponent<EnemyFootsteps>();
  steps->agent = agent;
  steps->mySource = creature->mySource;
  steps->runSpeed = -1;  // it only walks
  steps->walkClips = {{"creatureStep1", 0.4f}, {"creatureStep2", 0.4f}};
  steps->table = CreatureSteps();
  creature->footsteps = steps;

  // It has no parent, so switching the live creature off leaves this copy in view.
  GameObject* old = Empty(w, "oldCreature", {at.position, {0, at.yawDegrees, 0}});
  FigureParts dormant = Figure(w, &old->transform(), "Dormant creature");
  TurnJoint(dormant.joints.upperBody, {55, 0, 0});
  TurnJoint(dormant.joints.leftShoulder, {-5, 0, 0});
  TurnJoint(dormant.joints.rightShoulder, {-5, 0, 0});

  // A separate object keeps the manager and its network view active while the creature is hidden.
  GameObject* m = Empty(w, "CreatureManager");
  m->AddComponent<net::NetworkView>(at.managerViewId);
  auto* manager = m->AddComponent<CreatureManager>();
  manager->creature = creature;
  manager->oldCreature = old;
  g->SetActive(false);
  return {creature, manager, arm, old};
}

}  // namespace hb::content
