#pragma once
// The full-screen panels of a scene's notes and the cage lock, in the order in which "exitpaper"
// closes them. One per scene that has notes; the interaction ray opens the panel of a note's kind
// and closes them again.
#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace hb {

class DocumentPanels : public Behaviour, public SingleInstance<DocumentPanels, InstanceRule::KeepFirst> {
  HB_COMPONENT(DocumentPanels)
 public:

  Ref<GameObject> rituelPanel, ratPanel, serialPanel, computerInfoPanel, redKeyInfoPanel, blueKeyInfoPanel,
      evilDollInfoPanel, suicideInfoPane, rituelCandleInfoPanel;
  /// The cage lock's panel, closed after every note panel.
  Ref<GameObject> openCageLockPanel;

  /// The panel a note of this kind opens, or null.
  GameObject* PanelFor(std::string_view itemTag) const;
  /// The nine note panels in closing order (unset ones are null).
  std::array<GameObject*, 9> ReadingPanels() const;
  /// The first active note panel, or null.
  GameObject* FirstOpenReading() const;
  /// The first active panel of the note panels followed by the cage lock's, or null.
  GameObject* FirstOpen() const;
};

}  // namespace hb
