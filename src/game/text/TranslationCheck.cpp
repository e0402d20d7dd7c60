/*
 * Finds texts that would stay in one language by pairing each text widget and object name with the
 * translator that targets it. MissingTranslations first builds a map from target to translator,
 * then walks the targets and looks each one up. Targets with a translator are checked for empty
 * variants, the others for letters, and Report turns the result into a line or into nothing.
 */
#include "game/text/TranslationCheck.h"

#include <map>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/ItemInfo.h"
#include "game/text/ItemInfoTranslator.h"
#include "game/text/WidgetTranslator.h"

namespace hb {

namespace {

// Code points of a UTF-8 string; a malformed byte counts as itself.
std::vector<char32_t> CodePoints(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 110 means two bytes, 1110 three, 11110 four.
    // Anything else, such as a stray 0x80, is taken as a single byte.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the string is read byte by byte, which keeps the loop below
    // within bounds.
    if (i + static_cast<size_t>(len) > s.size()) len = 1;
    // The mask strips the length bits from the first byte. For 0xC3 0xA9 the length is 2 and the
    // mask 0x1F, leaving 3; the next byte adds 0x29, so the result is (3 << 6) | 0x29 = 0xE9.
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

bool IsLetter(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (c < 0xC0) return false;                     // Latin-1 punctuation and signs
  if (c >= 0x2000 && c <= 0x2BFF) return false;   // punctuation, arrows, shapes, dingbats
  if (c >= 0x3000 && c <= 0x303F) return false;   // CJK punctuation
  if (c >= 0xE000 && c <= 0xF8FF) return false;   // private use
  if (c >= 0xFF00 && c <= 0xFF20) return false;   // full-width punctuation and digits
  // Whatever was not ruled out counts as a letter, so accented Latin, Cyrillic and CJK text need
  // no ranges of their own.
  return true;
}

std::string Lacking(const LocalizedText& t) {
  std::string out;
  for (int i = 0; i < kLanguageCount; ++i)
    if (t.At(i).empty()) out += (out.empty() ? "" : ", ") + std::string(kLanguageNames[static_cast<size_t>(i)]);
  return out;
}

void Report(std::vector<std::string>& out, const GameObject& g, const std::string& text, const Translator* t) {
  // An empty `what` means that all ten variants are filled, and then no line is written.
  std::string what = !t ? "no translation" : Lacking(*t).empty() ? "" : "lacks " + Lacking(*t);
  if (!what.empty()) out.push_back(ObjectPath(g) + " \"" + (t ? t->english : text) + "\": " + what);
}

}  // namespace

bool HasLetters(std::string_view utf8) {
  for (char32_t c : CodePoints(utf8))
    if (IsLetter(c)) return true;
  return false;
}

std::string ObjectPath(const GameObject& g) {
  std::string path = g.name();
  // Climbs to the root and puts each parent's name in front, so the path reads from the root down.
  for (const Transform* p = g.transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

std::vector<std::string> MissingTranslations(World& w) {
  // Keyed by target: a translator without one is left out, and if two share a target the later one
  // found is used.
  std::map<const Text*, const Translator*> textTranslators;
  for (WidgetTranslator* t : w.FindObjectsOfType<WidgetTranslator>(true))
    if (t->_txt) textTranslators[t->_txt.get()] = t;
  std::map<const ItemInfo*, const Translator*> nameTranslators;
  for (ItemInfoTranslator* t : w.FindObjectsOfType<ItemInfoTranslator>(true))
    if (t->_txt) nameTranslators[t->_txt.get()] = t;

  std::vector<std::string> out;
  for (Text* text : w.FindObjectsOfType<Text>(true)) {
    auto it = textTranslators.find(text);
    // A text with a translator is checked even if it shows no letters now, since one of its
    // variants may still be empty.
    if (it != textTranslators.end() || HasLetters(text->text))
      Report(out, text->gameObject(), text->text, it == textTranslators.end() ? nullptr : it->second);
  }
  for (ItemInfo* info : w.FindObjectsOfType<ItemInfo>(true)) {
    if (info->itemTag == "player") continue;  // a player's shown name is the nickname
    auto it = nameTranslators.find(info);
    if (it != nameTranslators.end() || HasLetters(info->showedItemInfo))
      Report(out, info->gameObject(), info->showedItemInfo, it == nameTranslators.end() ? nullptr : it->second);
  }
  return out;
}

}  // namespace hb
