#pragma once
// The localized prompts and warnings of the interaction ray and the captions of the touch
// buttons, as data, and the one lookup that
// every prompt and warning goes through. A stored language that matches none of the ten names
// yields no text: the caller then shows nothing (the interaction itself still works).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/text/Language.h"

namespace hb {

class World;

/// Label: a fixed caption of the on-screen controls, shown at no object.
enum class MessageKind { Prompt, Warning, Label };

struct Message {
  int number;  // 1-based row
  MessageKind kind;
  /// The interaction tags of the objects at which the message is shown (none for a label).
  std::vector<std::string> objectKinds;
  LocalizedText text;
};

/// Every row, in row order (row n at index n - 1).
const std::vector<Message>& MessageTable();
/// The row with that number, or null.
const Message* FindMessage(int number);
/// The row whose English text is exactly `english`, or null.
const Message* FindMessage(std::string_view english);

/// The text of row `number` in the world's current language; none when the language matches no
/// name (or the row does not exist, which is also logged).
std::optional<std::string> LocalizedMessage(World& world, int number);
/// The same, naming the row by its English text.
std::optional<std::string> LocalizedMessage(World& world, std::string_view english);

}  // namespace hb
