#pragma once
// The ten interface languages, the persistent "language" setting, and the choice of one variant of
// a localized text. The setting is read each time a text is chosen, so a change applies at once.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace hb {

class World;

inline constexpr int kLanguageCount = 10;

/// The values of the "language" setting, in the order in which a text's variants are matched.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {
    "english", "turkish", "french", "german", "spanish", "chinese", "japanese", "polish", "portuguese", "russian"};

/// The names in the order of the menu's language drop-down (item 0 is English).
inline constexpr std::array<std::string_view, kLanguageCount> kDropdownLanguages = {
    "english", "german", "spanish", "french", "chinese", "japanese", "polish", "portuguese", "russian", "turkish"};

inline constexpr const char* kLanguageKey = "language";

/// Position of `name` in kLanguageNames: an exact, case-sensitive match, or none.
std::optional<int> LanguageIndex(std::string_view name);
/// Item of the language drop-down that shows `name`, or none.
std::optional<int> DropdownIndex(std::string_view name);

/// The stored "language" value of the world's settings ("" when absent).
std::string CurrentLanguage(World& world);

/// One text in all ten languages.
struct LocalizedText {
  std::string english, turkish, french, german, spanish, chinese, japanese, polish, portuguese, russian;

  /// The variant at a position of kLanguageNames.
  const std::string& At(int languageIndex) const;
  std::string& At(int languageIndex);
  /// The variant of `language`; null when the name matches none of the ten.
  const std::string* Find(std::string_view language) const;
  /// The variant of `language`, or the English one when the name matches none. An empty variant
  /// stays empty: there is no fallback for a missing translation.
  const std::string& OrEnglish(std::string_view language) const;
};

}  // namespace hb
