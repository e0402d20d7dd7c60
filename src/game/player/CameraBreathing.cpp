/*
 * Writes scrolling noise into the object's local position, rotation or both in LateUpdate, as the
 * data asset chooses. Without data nothing moves.
 */
#include "game/player/CameraBreathing.h"

#include "engine/core/GameObject.h"

namespace hb {

void CameraBreathing::Awake() {
  if (data) m_perlinNoiseScroller.emplace(*data);
}

Vec3 CameraBreathing::Compose(Vec3 noise, Vec3 current) const {
  // With only y on, noise (1, 2, 3) over current (7, 8, 9) gives (7, 2, 9).
  return {x ? noise.x : current.x, y ? noise.y : current.y, z ? noise.z : current.z};
}

void CameraBreathing::LateUpdate() {
  if (!data) return;
  // An asset assigned after creation gets its scroller here.
  if (!m_perlinNoiseScroller || m_perlinNoiseScroller->data() != data) m_perlinNoiseScroller.emplace(*data);
  m_perlinNoiseScroller->UpdateNoise();
  // One sample serves both targets, so position and rotation drift together.
  Vec3 noise = m_perlinNoiseScroller->Noise();
  Transform& t = transform();
  TransformTarget target = data->transformTarget;
  if (target == TransformTarget::Position || target == TransformTarget::Both) {
    m_finalPos = Compose(noise, t.localPosition());
    t.SetLocalPosition(m_finalPos);
  }
  if (target == TransformTarget::Rotation || target == TransformTarget::Both) {
    m_finalRot = Compose(noise, t.localEulerAngles());
    t.SetLocalEulerAngles(m_finalRot);
  }
}

}  // namespace hb
