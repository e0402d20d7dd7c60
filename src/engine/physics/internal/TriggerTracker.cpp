#include "engine/physics/internal/TriggerTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace hb {

namespace {

// Trigger contacts are between a trigger and a collider of a rigid body or character capsule.
bool Tracked(const ColliderProxy& p) { return p.body != nullptr || p.character; }

// The box the broadphase keeps for a collider (its own, widened as the broadphase sees fit).
const btDbvtVolume& BroadphaseBox(const ColliderProxy& p) {
  return static_cast<const btDbvtProxy*>(p.object.getBroadphaseHandle())->leaf->volume;
}

}  // namespace

// The colliders near a trigger are those whose broadphase box meets the trigger's own box, the
// test a broadphase box query makes; only the few that can meet a trigger are looked at, not
// the whole level.
void TriggerTracker::FindOverlaps(std::vector<Pair>& found) {
  Layers& layers = scene_.world().layers();
  for (ColliderProxy* t : scene_.triggerProxies()) {
    const btBroadphaseProxy* handle = t->object.getBroadphaseHandle();
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(handle->m_aabbMin, handle->m_aabbMax);
    int triggerLayer = t->collider->gameObject().layer();
    for (ColliderProxy* c : scene_.trackedProxies()) {
      if (c == t || !c->inWorld || !Tracked(*c) || !Intersect(BroadphaseBox(*c), bounds)) continue;
      if (c->body && c->body == t->body) continue;  // parts of one body do not trigger each other
      // Two triggers that both qualify meet twice; keep the meeting from the older trigger.
      if (c->group == kGroupTrigger && Tracked(*t) && c->serial < t->serial) continue;
      if (!layers.Collides(triggerLayer, c->collider->gameObject().layer())) continue;
      if (!scene_.Overlaps(*t, *c)) continue;
      found.push_back({t, c, Ref<Collider>(t->collider), Ref<Collider>(c->collider)});
    }
  }
  std::sort(found.begin(), found.end(), [](const Pair& a, const Pair& b) {
    return a.trigger->serial != b.trigger->serial ? a.trigger->serial < b.trigger->serial
                                                  : a.other->serial < b.other->serial;
  });
}

TriggerTracker::Pair* TriggerTracker::FindPair(const ColliderProxy* trigger, const ColliderProxy* other) {
  for (Pair& p : pairs_)
    if (p.trigger == trigger && p.other == other) return &p;
  return nullptr;
}

void TriggerTracker::Update() {
  std::vector<Pair> found;
  FindOverlaps(found);
  std::vector<Pair> exits;
  for (Pair& old : pairs_) {
    auto same = [&](const Pair& f) { return f.trigger == old.trigger && f.other == old.other; };
    if (auto it = std::find_if(found.begin(), found.end(), same); it != found.end()) it->entered = old.entered;
    else if (old.entered) exits.push_back(old);
  }
  pairs_ = found;
  // Callbacks may switch colliders off, which removes their pairs (with an exit if they had
  // entered); so each event checks that its pair still stands before it is delivered.
  for (Pair& e : exits) Deliver(e, Event::Exit);
  for (const Pair& f : found)
    if (Pair* p = FindPair(f.trigger, f.other); p && !p->entered) {
      p->entered = true;
      Pair copy = *p;
      Deliver(copy, Event::Enter);
    }
  for (const Pair& f : found)
    if (f.entered)
      if (Pair* p = FindPair(f.trigger, f.other); p && p->entered) {
        Pair copy = *p;
        Deliver(copy, Event::Stay);
      }
}

void TriggerTracker::ColliderLeft(const ColliderProxy& proxy) {
  std::vector<Pair> gone;
  auto involves = [&](const Pair& p) { return p.trigger == &proxy || p.other == &proxy; };
  for (const Pair& p : pairs_)
    if (involves(p) && p.entered) gone.push_back(p);
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), involves), pairs_.end());
  for (Pair& p : gone) Deliver(p, Event::Exit);
}

void TriggerTracker::Deliver(Pair& pair, Event e) {
  Collider* trigger = pair.triggerRef.get();
  Collider* other = pair.otherRef.get();
  if (!trigger || !other) return;
  // An exit reaches objects that were just deactivated; enter and stay need live objects.
  bool evenIfInactive = e == Event::Exit;
  Notify(*trigger, *other, e, evenIfInactive);
  if (pair.otherRef && pair.triggerRef) Notify(*other, *trigger, e, evenIfInactive);
}

void TriggerTracker::Notify(Collider& self, Collider& other, Event e, bool evenIfInactive) {
  GameObject* targets[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
  Ref<Collider> otherRef(&other);
  for (GameObject* g : targets) {
    if (!g || g->destroyed() || (!evenIfInactive && !g->activeInHierarchy())) continue;
    Ref<GameObject> alive(g);
    // Index loop: a callback may add components.
    for (size_t i = 0; alive && otherRef && i < g->components().size(); ++i) {
      Component* c = g->components()[i].get();
      if (c->destroyed() || !c->enabled()) continue;
      switch (e) {
        case Event::Enter: c->OnTriggerEnter(other); break;
        case Event::Stay: c->OnTriggerStay(other); break;
        case Event::Exit: c->OnTriggerExit(other); break;
      }
    }
  }
}

}  // namespace hb
