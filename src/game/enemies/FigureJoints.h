#pragma once
// The moving parts of an enemy's primitive figure that its body poser turns: the whole figure (it
// bobs and falls), the upper body, the head, the shoulders and the hips.
#include "engine/core/GameObject.h"

namespace hb {

struct FigureJoints {
  Ref<GameObject> figure, upperBody, head, leftShoulder, rightShoulder, leftHip, rightHip;
};

/// Sets a joint's local rotation (Euler degrees), when the joint is there.
inline void TurnJoint(const Ref<GameObject>& joint, Vec3 euler) {
  if (GameObject* g = joint.get()) g->transform().SetLocalEulerAngles(euler);
}

}  // namespace hb
