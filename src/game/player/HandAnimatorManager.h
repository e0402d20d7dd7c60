#pragma once
// Key-driven selector of hand poses on a hands model: a key picks a state number, the model's
// animation controller gets it as "State", and the objects of that state are shown.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"

namespace hb {

struct StateModel {
  int stateNumber = 0;
  Ref<GameObject> go;
};

class HandAnimatorManager : public Behaviour {
  HB_COMPONENT(HandAnimatorManager)
 public:
  std::vector<StateModel> stateModels;
  int currentState = 100;
  int lastState = -1;

  void Awake() override;
  void Update() override;

 private:
  /// The state of the first selector key pressed this frame, or currentState.
  int PressedState() const;
  void ShowState(int state);

  Ref<Animator> m_animator;
};

}  // namespace hb
