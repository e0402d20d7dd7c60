#pragma once
// The one table of the game's fixed texts and object names outside the menu's own list, each in
// the ten languages. Scenes write their texts in English; the translation pass (SceneTexts.h)
// finds each text's row by its English variant and gives the text its translator.
//
// To add a text: write it in English where the scene builds it, then add one row to the section
// of FixedTexts.cpp for that screen, in the column order english, turkish, french, german,
// spanish, chinese, japanese, polish, portuguese, russian. A text that stays English in every
// language (key names, found messages) gets a row made by Same("..."). The completeness test
// lists every text that still lacks its row.
#include <string_view>
#include <vector>

#include "game/text/Language.h"

namespace hb::content {

/// Every row, in table order.
const std::vector<LocalizedText>& FixedTexts();
/// The row whose English variant is exactly `english`, or null.
const LocalizedText* FindFixedText(std::string_view english);

}  // namespace hb::content
