#pragma once
// Values a scenario's text step can read from a peer's screen instead of spelling them out:
// "$text:NAME" is what the text widget NAME shows on that peer (a key written on a wall, a code
// on a screen), so a scenario can type what a player would read.
#include <optional>
#include <string>

namespace hb {
class World;
}

namespace hb::sim {

/// The text shown by the widget named in a "$text:NAME" value, or nullopt when `value` is not of
/// that form; `error` is set when it is but no such text exists.
std::optional<std::string> ShownText(World& w, const std::string& value, std::string& error);

}  // namespace hb::sim
