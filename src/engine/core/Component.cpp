#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace hb {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
  return owner_ && !destroyed() && owner_->activeInHierarchy() && enabled();
}

void Component::RegisterMethod(std::string name, Method fn) {
  for (auto& [n, f] : methods_)
    if (n == name) {
      f = std::move(fn);
      return;
    }
  methods_.emplace_back(std::move(name), std::move(fn));
}

bool Component::HasMethod(std::string_view name) const {
  for (auto& [n, f] : methods_)
    if (n == name) return true;
  return false;
}

bool Component::CallMethod(std::string_view name, const Args& args) {
  for (auto& [n, f] : methods_)
    if (n == name) {
      auto fn = f;  // the method may register others and move the table
      fn(args);
      return true;
    }
  return false;
}

}  // namespace hb
