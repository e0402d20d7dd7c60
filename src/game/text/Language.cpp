/*
 * Turns a language name into a position and a position into one variant of a text. Both name lists
 * share one linear search, and its empty result becomes a null pointer in Find and the English
 * text in OrEnglish. The position is the only link between the names and the variants, so the
 * switch in At must keep the order of kLanguageNames.
 */
#include "game/text/Language.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace hb {

namespace {
std::optional<int> IndexIn(const std::array<std::string_view, kLanguageCount>& names, std::string_view name) {
  for (int i = 0; i < kLanguageCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return std::nullopt;
}
}  // namespace

std::optional<int> LanguageIndex(std::string_view name) { return IndexIn(kLanguageNames, name); }
std::optional<int> DropdownIndex(std::string_view name) { return IndexIn(kDropdownLanguages, name); }

std::string CurrentLanguage(World& world) { return world.settings().GetString(kLanguageKey); }

std::string& LocalizedText::At(int languageIndex) {
  switch (languageIndex) {
    case 0: return english;
    case 1: return turkish;
    case 2: return french;
    case 3: return german;
    case 4: return spanish;
    case 5: return chinese;
    case 6: return japanese;
    case 7: return polish;
    case 8: return portuguese;
    case 9: return russian;
  }
  // Reached for positions outside 0 to 9; Find cannot get here, as LanguageIndex yields only
  // positions within the list.
  throw std::out_of_range("language index " + std::to_string(languageIndex));
}

const std::string& LocalizedText::At(int languageIndex) const {
  // Shares the one switch; the cast is harmless because the other overload only picks a reference
  // and writes nothing.
  return const_cast<LocalizedText*>(this)->At(languageIndex);
}

const std::string* LocalizedText::Find(std::string_view language) const {
  std::optional<int> i = LanguageIndex(language);
  return i ? &At(*i) : nullptr;
}

const std::string& LocalizedText::OrEnglish(std::string_view language) const {
  const std::string* v = Find(language);
  return v ? *v : english;
}

}  // namespace hb
