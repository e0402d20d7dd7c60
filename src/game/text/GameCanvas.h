#pragma once
// The level's screen: the head message ("Red key found!") and the inventory icons of what the
// players carry. One per level; reached through Instance().
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Widgets.h"

namespace hb {

class GameCanvas : public Behaviour, public SingleInstance<GameCanvas, InstanceRule::LastWins> {
  HB_COMPONENT(GameCanvas)
 public:
  /// How long a head message stays up.
  static constexpr float kHeadMessageSeconds = 3;

  Ref<Text> headMessageTxt;
  /// Shows the head message while its bool "open" is true.
  Ref<Animator> headMesageAnimator;

  // Keys and the CD the players hold.
  Ref<GameObject> redKeyIcon, blueKeyIcon, yellowKeyIcon, formatCd;
  // Ritual items carried and not yet placed.
  Ref<GameObject> candle1, candle2, candle3, candle4, horrorKnife, horrorBook, DollMask;

  static void Declare(ComponentCalls& calls);

  /// Shows the text and closes it 3 s later. An earlier close still runs at its own time, so a
  /// message shown soon after another closes with the first one's time.
  void ShowHeadMessage(const std::string& headMessage);
  void CloseHeadMessage();
};

}  // namespace hb
