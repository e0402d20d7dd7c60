/*
 * Draws a string in the level as thin boxes. Start builds it once from the object's Text;
 * LateUpdate compares the Text with the string last drawn and calls Rebuild only when they differ.
 */
#include "game/level/WrittenText.h"

#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/ui/Widgets.h"
#include "game/level/DotFont.h"

namespace hb {

void WrittenText::Start() {
  text_ = gameObject().GetComponent<Text>();
  if (text_) Rebuild(text_->text);
}

void WrittenText::LateUpdate() {
  if (text_ && text_->text != shown_) Rebuild(text_->text);
}

void WrittenText::Rebuild(const std::string& text) {
  shown_ = text;
  boxes_ = 0;
  // The boxes hang under one parent, so destroying it clears the old text.
  if (dots_) world().Destroy(dots_.get());
  dots_ = world().CreateObject(gameObject().name() + " dots", &transform());
  // One blank column separates neighbouring characters.
  const float pitch = dotSize * static_cast<float>(dotfont::kColumns + 1);
  // Centres the text: two characters start at minus one pitch, and the second begins at 0.
  const float left = -0.5f * pitch * static_cast<float>(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto glyph = dotfont::Glyph(text[i]);
    for (int row = 0; row < dotfont::kRows; ++row)
      for (int col = 0; col < dotfont::kColumns;) {
        if (!dotfont::Dot(glyph, col, row)) {
          ++col;
          continue;
        }
        // Neighbouring dots merge into one box: columns 1 to 3 give a run of 3, centred 2.5 dots
        // from the character's left edge.
        int run = 1;
        while (col + run < dotfont::kColumns && dotfont::Dot(glyph, col + run, row)) ++run;
        GameObject* box = world().CreateObject("dot", &dots_->transform());
        float x = left + pitch * static_cast<float>(i) + dotSize * (static_cast<float>(col) + 0.5f * static_cast<float>(run));
        float y = dotSize * (0.5f * static_cast<float>(dotfont::kRows) - static_cast<float>(row) - 0.5f);
        // A reader in front of the object looks along its -forward, so their right is the object's -x.
        box->transform().SetLocalPosition({-x, y, 0});
        box->transform().SetLocalScale({dotSize * static_cast<float>(run), dotSize, 0.005f});
        auto* mr = box->AddComponent<MeshRenderer>();
        mr->color = color;
        mr->emission = emission;
        mr->castShadows = false;
        ++boxes_;
        col += run;
      }
  }
}

}  // namespace hb
