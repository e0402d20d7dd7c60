/*
 * Builds one rat from a placement: a root object with the components, and child shapes that are
 * looks only. The rat component is handed the agent, animator, audio source, walking points and
 * icon it works with.
 */
#include "content/characters/RatFigure.h"

#include <string>

#include "content/build/Blocks.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/Rat.h"
#include "game/interaction/ItemInfo.h"

namespace hb::content {

namespace {
const Color kFur = Color::Hex(0x4a4440);
const Color kTail = Color::Hex(0x9a7a72);

void Figure(World& w, Transform* root) {
  Shape(w, "Rat body", Primitive::Sphere, {{0, 0.07f, 0}, {}, root}, {0.12f, 0.1f, 0.24f}, kFur, false);
  Shape(w, "Rat head", Primitive::Sphere, {{0, 0.07f, 0.14f}, {}, root}, {0.08f, 0.07f, 0.1f}, kFur, false);
  for (float x : {-0.03f, 0.03f}) {
    Shape(w, "Rat ear", Primitive::Sphere, {{x, 0.11f, 0.12f}, {}, root}, {0.03f, 0.03f, 0.01f}, kTail, false);
    Glow(Shape(w, "Rat eye", Primitive::Sphere, {{x, 0.085f, 0.185f}, {}, root}, {0.012f, 0.012f, 0.01f},
               Color::Hex(0x200808), false),
         Color::Hex(0x300000));
  }
  Shape(w, "Rat tail", Primitive::Cylinder, {{0, 0.03f, -0.26f}, {80, 0, 0}, root}, {0.015f, 0.3f, 0.015f}, kTail, false);
}
}  // namespace

Rat* BuildRat(World& w, const RatPlacement& at) {
  GameObject* g = Empty(w, "Rat" + std::to_string(at.ratNumber), {at.position, {0, at.yawDegrees, 0}});
  g->SetLayer("Enemy");
  auto* box = g->AddComponent<BoxCollider>();
  // The box runs from z -0.15 to 0.21 and from the floor to 0.16, enclosing body and head and
  // leaving most of the tail outside.
  box->SetCenter({0, 0.08f, 0.03f});
  box->SetSize({0.16f, 0.16f, 0.36f});
  g->AddComponent<ItemInfo>()->itemTag = "rat";
  auto* agent = g->AddComponent<NavMeshAgent>();
  agent->SetSpeed(0);
  auto* rat = g->AddComponent<Rat>();
  rat->ratNumber = at.ratNumber;
  // The number is part of the seed, so rats with different numbers draw different sequences and a
  // given rat repeats its own on each build.
  rat->random.Seed(0x7A75EEDull + static_cast<uint64_t>(at.ratNumber));
  rat->myAgent = agent;
  rat->walk.walkSpeed = at.walkSpeed;
  for (GameObject* p : at.points) rat->walk.ratRandomWalkingPoints.emplace_back(p);
  rat->ratAnimation = g->AddComponent<Animator>();
  rat->ratSource = g->AddComponent<AudioSource>();
  rat->ratsfxs = {{"ratChirp1", 0.4f}, {"ratChirp2", 0.5f}, {"ratChirp3", 0.3f}};
  // Staggered by number: rats 0, 1 and 2 start at 5, 6 and 7, so their timers do not run out
  // together.
  rat->ratSfxTimer = 5.0f + static_cast<float>(at.ratNumber);
  rat->ratIcon = at.icon;
  Figure(w, &g->transform());
  return rat;
}

}  // namespace hb::content
