/*
 * Holds an object's components and carries a change of its active flag through the subtree below
 * it. SetActive works from the parent's state, and the world is then told of each object whose
 * effective state changed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace hb {

GameObject::GameObject(World& world, std::string name) : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer >= 0 && layer < 32) layer_ = layer;
}

void GameObject::SetLayer(const std::string& layerName) {
  int l = world_.layers().NameToLayer(layerName);
  if (l >= 0) layer_ = l;
  else world_.log().Warn("Unknown layer " + layerName + " for " + name_);
}

namespace {
// Lists the objects whose effective state flips, parents before children, without changing them.
// If a parent is activated while its child's own flag is off, only the parent is listed.
void CollectChanges(GameObject& g, bool parentActive, std::vector<GameObject*>& changed, std::vector<bool>& to) {
  bool now = g.activeSelf() && parentActive;
  if (now != g.activeInHierarchy()) {
    changed.push_back(&g);
    to.push_back(now);
  }
  for (Transform* c : g.transform().children()) CollectChanges(c->gameObject(), now, changed, to);
}
}  // namespace

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  std::vector<GameObject*> changed;
  std::vector<bool> to;
  CollectChanges(*this, parentActive, changed, to);
  // Flags of the whole subtree change first, so hooks see a consistent hierarchy.
  for (size_t i = 0; i < changed.size(); ++i) changed[i]->activeInHierarchy_ = to[i];
  for (size_t i = 0; i < changed.size(); ++i) {
    // A hook run for an earlier object in the list may have destroyed this one.
    if (changed[i]->destroyed()) continue;
    if (to[i]) world_.OnActivated(*changed[i]);
    else world_.OnDeactivated(*changed[i]);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_.parent();
  RefreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  c->order_ = world_.NextOrder();
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Remembered look-ups are dropped before registration, so a GetComponent call made during it
  // cannot return an outdated null.
  ComponentsChanged();
  world_.RegisterComponent(ref);
}

bool GameObject::SendMessage(std::string_view method, const Args& args) {
  bool any = false;
  // Index loop: a method may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The size is read again each round, so components added by a method also get the message.
    Component* c = components_[i].get();
    if (!c->destroyed() && c->CallMethod(method, args)) any = true;
  }
  return any;
}

}  // namespace hb
