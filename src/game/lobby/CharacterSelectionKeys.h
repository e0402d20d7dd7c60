#pragma once
// The persistent settings keys of the character choice (ints; an absent key reads as 0).

namespace hb::character_keys {

inline constexpr const char* kBoysSelectedNumber = "boysselectednumber";    // 1 to 62
inline constexpr const char* kGirlsSelectedNumber = "girlsselectednumber";  // 63 to 124
inline constexpr const char* kIsSelectedBoy = "isselectedboy";              // 50 or 0
inline constexpr const char* kIsSelectedGirl = "isselectedgirl";            // 50 or 0
/// The value a flag gets when its sex is chosen; readers test thresholds, not this value.
inline constexpr int kChosen = 50;
/// The menu treats a flag above this as set.
inline constexpr int kMenuFlagThreshold = 5;

}  // namespace hb::character_keys
