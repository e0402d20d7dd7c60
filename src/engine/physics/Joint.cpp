/*
 * Forwards a joint's lifecycle to the physics scene: Awake registers it, enabling and disabling
 * switch it, and OnDestroy unregisters it.
 */
#include "engine/physics/Joint.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace hb {

namespace {
PhysicsScene& SceneOf(const Component& c) { return c.world().physics().scene(); }
}  // namespace

Joint::~Joint() {
  // Covers a joint destroyed while still registered, without an earlier OnDestroy.
  if (proxy_) SceneOf(*this).Unregister(*this);
}

bool Joint::IsActing() const { return SceneOf(*this).JointActing(*this); }

void Joint::Awake() { SceneOf(*this).Register(*this); }
void Joint::OnEnable() { SceneOf(*this).Activate(*this); }
void Joint::OnDisable() { SceneOf(*this).Deactivate(*this); }
void Joint::OnDestroy() { SceneOf(*this).Unregister(*this); }

}  // namespace hb
