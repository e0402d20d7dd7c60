/*
 * Resolves a scenario value that points at on-screen text by looking up the named object, inactive
 * ones included.
 */
#include "app/sim/ScenarioText.h"

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace hb::sim {

std::optional<std::string> ShownText(World& w, const std::string& value, std::string& error) {
  static const std::string kPrefix = "$text:";
  // `error` is untouched on this path, so callers should pass it in empty.
  if (value.rfind(kPrefix, 0) != 0) return std::nullopt;
  const std::string name = value.substr(kPrefix.size());
  GameObject* g = w.FindIncludingInactive(name);
  Text* t = g ? g->GetComponent<Text>() : nullptr;
  if (!t) {
    error = "no text named " + name;
    return std::nullopt;
  }
  return t->text;
}

}  // namespace hb::sim
