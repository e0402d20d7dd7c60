/*
 * Plays a panel's fade through its Animator, or switches the object on and off when it has none.
 * Play and IsShown both judge by how the current state's name ends, so new states must keep the "
 * In" and " Out" endings.
 */
#include "game/lobby/Panels.h"

#include "engine/animation/Animator.h"

namespace hb::panels {

namespace {
bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::char_traits<char>::length(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

void Play(GameObject* panel, const char* state, bool shown) {
  if (!panel) return;
  if (auto* anim = panel->GetComponent<Animator>()) {
    // Activation comes before the early return, so an inactive panel whose state already ends in "
    // In" still appears.
    if (shown && !panel->activeSelf()) panel->SetActive(true);
    // Replaying the fade of a panel that is already in or out would flash it.
    if (EndsWith(anim->currentState(), shown ? " In" : " Out")) return;
    anim->Play(state);
  } else {
    panel->SetActive(shown);
  }
}
}  // namespace

void ShowPanel(GameObject* panel) { Play(panel, "Panel In", true); }
void HidePanel(GameObject* panel) { Play(panel, "Panel Out", false); }
void ShowModal(GameObject* modal) { Play(modal, "Modal Window In", true); }
void HideModal(GameObject* modal) { Play(modal, "Modal Window Out", false); }

bool IsShown(const GameObject* panel) {
  if (!panel) return false;
  auto* anim = panel->GetComponent<Animator>();
  if (!anim) return panel->activeInHierarchy();
  return EndsWith(anim->currentState(), " In");
}

}  // namespace hb::panels
