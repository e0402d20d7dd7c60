#pragma once
// Character numbers: boys 1 to 62, girls 63 to 124 (girl number = girl index + 62).

namespace hb {

inline constexpr int kCharactersPerSex = 62;
inline constexpr int kCharacterCount = 2 * kCharactersPerSex;

inline constexpr bool IsCharacterNumber(int n) { return n >= 1 && n <= kCharacterCount; }
inline constexpr bool IsGirlNumber(int n) { return n > kCharactersPerSex && n <= kCharacterCount; }
/// A girl's number from her index (1 to 62).
inline constexpr int GirlNumber(int girlIndex) { return girlIndex + kCharactersPerSex; }
/// The index within its sex (1 to 62) of a character number.
inline constexpr int IndexWithinSex(int n) { return IsGirlNumber(n) ? n - kCharactersPerSex : n; }

}  // namespace hb
