#pragma once
// Lists every text widget and every pointed-at object's name in a world that does not follow the
// language: a text with letters and no translator, or a translator with an empty variant. Tests
// and the content authors use it to keep the ten translations complete.
#include <string>
#include <string_view>
#include <vector>

namespace hb {

class World;
class GameObject;

/// Whether the text holds a letter of some script (digits, symbols and spacing need no translation).
bool HasLetters(std::string_view utf8);

/// The object's path from its root, "Canvas/panel/label".
std::string ObjectPath(const GameObject& g);

/// One line per fault, naming the object, its text and the languages it lacks. Inactive objects
/// count: a hidden panel shows its texts once it opens.
std::vector<std::string> MissingTranslations(World& w);

}  // namespace hb
