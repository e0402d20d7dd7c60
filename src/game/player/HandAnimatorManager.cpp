#include "game/player/HandAnimatorManager.h"

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hb {

void HandAnimatorManager::Awake() { m_animator = GetComponent<Animator>(); }

int HandAnimatorManager::PressedState() const {
  static const std::array<std::pair<const char*, int>, 12> kKeys = {{
      {"`", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6},
      {"7", 7}, {"8", 8}, {"9", 9}, {"0", 10}, {"i", 100},
  }};
  const Input& in = world().input();
  for (const auto& [key, state] : kKeys)
    if (in.GetKeyDown(key)) return state;
  return currentState;
}

// The chosen state's hidden objects are shown; every visible object is hidden, including one of
// the chosen state that something else had already shown, so a selection toggles such an object.
void HandAnimatorManager::ShowState(int state) {
  if (Animator* a = m_animator.get()) a->SetInteger("State", state);
  for (StateModel& m : stateModels) {
    GameObject* go = m.go.get();
    if (!go) continue;
    if (m.stateNumber == state && !go->activeSelf()) go->SetActive(true);
    else if (go->activeSelf()) go->SetActive(false);
  }
}

void HandAnimatorManager::Update() {
  currentState = PressedState();
  if (currentState != lastState) {
    lastState = currentState;
    ShowState(currentState);
  }
  if (Animator* a = m_animator.get()) {
    const Input& in = world().input();
    a->SetBool("Action", in.GetMouseButton(0));
    a->SetBool("Hold", in.GetMouseButton(1));
  }
}

}  // namespace hb
