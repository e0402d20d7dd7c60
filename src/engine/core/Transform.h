/*
 * Holds a local pose and the links of the hierarchy, from which world values are derived through
 * the parents. Local setters write the fields directly, while world setters first convert into the
 * parent's space.
 */
#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
#include <string_view>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"

namespace hb {

class GameObject;

// Not copyable, since parent and children refer to each other by address.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  // Normalising here keeps repeated Rotate calls from drifting away from unit length.
  void SetLocalRotation(const Quat& r) { localRotation_ = r.Normalized(); }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(const Quat& r);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  void SetPositionAndRotation(Vec3 p, const Quat& r) { SetPosition(p); SetRotation(r); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  // Multiplying on the right turns the object about its own axes, whereas Translate moves it along
  // the world's.
  void Rotate(Vec3 eulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDeg)); }

  Mat4 localToWorldMatrix() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Directions use rotation only, so neither scale nor position affects them and their length is
  // kept.
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // An index out of range, negative ones included, throws std::out_of_range.
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  // Refers to the live list: re-parenting a child while iterating over it invalidates the
  // iterators, so loop over a copy in that case.
  const std::vector<Transform*>& children() const { return children_; }
  /// Direct child by name, or a path "a/b/c" of names.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform& other) const;

 private:
  friend class GameObject;
  friend class World;
  GameObject& owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  Transform* parent_ = nullptr;
  // Non-owning, and the counterpart of each child's parent_; SetParent updates both together and
  // appends new children at the end.
  std::vector<Transform*> children_;
};

}  // namespace hb
