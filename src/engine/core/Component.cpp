/*
 * Reaches the transform, world and name through the owning object, and runs named operations from
 * the class's declaration. The owner is set on attaching, so a component's constructor cannot use
 * these accessors.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hb {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
  return owner_ && !destroyed() && owner_->activeInHierarchy() && enabled();
}

bool Component::HasMethod(std::string_view name) const { return calls_ && calls_->FindOperation(name); }

namespace {
std::string TakesText(std::span<const ValueType> types) {
  if (types.empty()) return "no arguments";
  if (types.size() == 1) return std::string("one ") + TypeName(types[0]);
  return TypesText(types);
}
}  // namespace

bool Component::CallMethod(std::string_view name, const Args& args) {
  // The result says that the name was found, not that it ran: mismatched arguments are logged and
  // still return true.
  if (const TypedCall* op = calls_ ? calls_->FindOperation(name) : nullptr) {
    if (ArgsMatch(op->types, args)) op->Run(*this, args);
    else world().log().Write(std::string(TypeName()) + "." + op->name + " takes " + TakesText(op->types));
    return true;
  }
  return false;
}

}  // namespace hb
