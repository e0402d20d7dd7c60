#pragma once
// Trigger volume contacts: after each physics step, every pair of a trigger and a collider of a
// rigid body or character capsule that overlap. Enter, stay and exit go to the components on
// both objects (and on the body's object when the collider sits on a child).
#include <vector>

#include "engine/core/Ref.h"

namespace hb {

class Collider;
class PhysicsScene;
struct ColliderProxy;

class TriggerTracker {
 public:
  explicit TriggerTracker(PhysicsScene& scene) : scene_(scene) {}
  /// Recomputes the overlapping pairs and delivers the changes.
  void Update();
  /// A collider leaves the scene (disabled, deactivated, destroyed): its contacts exit now.
  void ColliderLeft(const ColliderProxy& p);
  /// Forgets every contact without callbacks (the scene is being torn down).
  void DropAll() { pairs_.clear(); }

 private:
  struct Pair {
    const ColliderProxy* trigger;
    const ColliderProxy* other;
    Ref<Collider> triggerRef;
    Ref<Collider> otherRef;
    bool entered = false;
  };
  enum class Event { Enter, Stay, Exit };

  void FindOverlaps(std::vector<Pair>& found);
  void Deliver(Pair& pair, Event e);
  static void Notify(Collider& self, Collider& other, Event e, bool evenIfInactive);
  Pair* FindPair(const ColliderProxy* trigger, const ColliderProxy* other);

  PhysicsScene& scene_;
  std::vector<Pair> pairs_;
};

}  // namespace hb
