/*
 * Maps item tags to their document panels and finds which panel is open. The panels' own active
 * state is the only record of what is open, so nothing here needs resetting when one closes.
 */
#include "game/interaction/DocumentPanels.h"

#include "engine/core/World.h"

namespace hb {

namespace {
bool Open(const GameObject* g) { return g && g->activeSelf(); }
}  // namespace

GameObject* DocumentPanels::PanelFor(std::string_view itemTag) const {
  struct Row {
    std::string_view tag;
    const Ref<GameObject>* panel;
  };
  // The rows point at the member references, so each lookup reads the panel set at that moment.
  // Tags must match exactly, and an unknown tag gives null.
  const Row rows[] = {{"ritualpaper", &rituelPanel},        {"ratpaper", &ratPanel},
                      {"serialpaper", &serialPanel},        {"computerpaper", &computerInfoPanel},
                      {"bluekeyinfo", &blueKeyInfoPanel},   {"redkeyinfo", &redKeyInfoPanel},
                      {"rituelcandleinfo", &rituelCandleInfoPanel}, {"evildollinfo", &evilDollInfoPanel},
                      {"suicideinfo", &suicideInfoPane}};
  for (const Row& r : rows)
    if (r.tag == itemTag) return r.panel->get();
  return nullptr;
}

std::array<GameObject*, 9> DocumentPanels::ReadingPanels() const {
  // The order decides which panel is reported when several are open; unset panels stay in as null
  // and Open skips them.
  return {rituelPanel.get(),      ratPanel.get(),          serialPanel.get(),
          computerInfoPanel.get(), redKeyInfoPanel.get(),  blueKeyInfoPanel.get(),
          evilDollInfoPanel.get(), suicideInfoPane.get(),  rituelCandleInfoPanel.get()};
}

GameObject* DocumentPanels::FirstOpenReading() const {
  for (GameObject* g : ReadingPanels())
    if (Open(g)) return g;
  return nullptr;
}

GameObject* DocumentPanels::FirstOpen() const {
  if (GameObject* g = FirstOpenReading()) return g;
  // The cage lock panel is not a reading panel, so it is reported only when none of those is open.
  return Open(openCageLockPanel.get()) ? openCageLockPanel.get() : nullptr;
}

}  // namespace hb
