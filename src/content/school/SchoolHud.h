#pragma once
// The school level's screen: the game canvas (head message and inventory icons), the waiting
// panel, the objectives panel with its lines, the nine note panels, the cage-lock panel and the
// computer's exit hint.
#include <array>

#include "engine/core/World.h"

namespace hb {
class GameCanvas;
class QuestPanel;
}  // namespace hb

namespace hb::content::school {

inline constexpr uint32_t kQuestPanelViewId = 20;

struct SchoolHud {
  GameCanvas* gameCanvas = nullptr;
  GameObject* waitingPanel = nullptr;
  QuestPanel* questPanel = nullptr;
  /// rituelPanel, ratPanel, serialPanel, computerInfoPanel, redKeyInfoPanel, blueKeyInfoPanel,
  /// evilDollInfoPanel, suicideInfoPane, rituelCandleInfoPanel: the panels of the notes whose
  /// kinds are, in the same order, ritualpaper, ratpaper, serialpaper, computerpaper, redkeyinfo,
  /// bluekeyinfo, evildollinfo, suicideinfo, rituelcandleinfo.
  std::array<GameObject*, 9> notePanels{};
  GameObject* openCageLockPanel = nullptr;
  GameObject* exitComputerInfo = nullptr;
};

SchoolHud BuildSchoolHud(World& w);

}  // namespace hb::content::school
