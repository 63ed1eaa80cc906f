#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Scene;

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Vector3 position() const;
  void setPosition(const Vector3& position);
  Quaternion rotation() const;
  void setRotation(const Quaternion& rotation);
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void setEulerAngles(const Vector3& degrees) { setRotation(math::Euler(degrees)); }

  const Vector3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vector3& position) {
    localPosition_ = position;
    Touch();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& rotation) {
    localRotation_ = glm::normalize(rotation);
    Touch();
  }
  Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void setLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = math::Euler(degrees);
    Touch();
  }
  const Vector3& localScale() const { return localScale_; }
  void setLocalScale(const Vector3& scale) {
    localScale_ = scale;
    Touch();
  }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * math::forward; }
  Vector3 right() const { return rotation() * math::right; }
  Vector3 up() const { return rotation() * math::up; }
  void setForward(const Vector3& direction) { setRotation(math::LookRotation(direction)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;

  void Translate(const Vector3& offset, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& worldUp = math::up);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default; with worldPositionStays false the local pose is kept instead.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by a path of names, "A/B/C"; null when any step is missing.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // The path from the root, "Root/Child/Leaf".
  std::string path() const;

  Scene* scene() const;

  // When the world pose last changed: the latest write to this transform or one above it, or a change of parent.
  // Stamps grow with every write to any transform, so an unchanged stamp means an unchanged pose.
  std::uint64_t poseStamp() const;
  // The stamp of the latest write to this transform alone (or its latest change of parent).
  std::uint64_t ownStamp() const { return stamp_; }
  // The latest stamp handed out, to any transform or to a change of structure.
  static std::uint64_t latestStamp();
  // When the object structure last changed: an object activated or deactivated, a component added, enabled,
  // disabled or destroyed, an object destroyed, a parent or a sibling order changed. Kept in the same series
  // as the pose stamps, so a pass can ask "has anything changed since stamp S".
  static std::uint64_t structureStamp();
  static void NoteStructureChange();

  // Watching writes, for a pass that keeps a result between frames (the UI layout): the pass marks the
  // transforms its result reads, each with a slot of its own (a transform marked into two slots stands for all
  // of them), and a later write to a marked transform stamps its slot. A new generation drops every mark.
  static void BeginWatchGeneration(std::size_t slots);
  void Watch(std::uint32_t slot);
  // The latest write to a transform marked into the slot in this generation (0 when none).
  static std::uint64_t watchedStamp(std::uint32_t slot);

 private:
  friend class World;
  friend class GameObject;

  std::vector<Transform*>& siblings() const;
  static std::uint64_t NextStamp();
  void Touch() {
    stamp_ = NextStamp();
    if (watchGeneration_ == currentWatchGeneration_) NoteWatchedWrite();
  }
  void NoteWatchedWrite() const;

  static inline std::uint32_t currentWatchGeneration_ = 1;

  Vector3 localPosition_ = math::zero;
  Quaternion localRotation_ = math::Identity();
  Vector3 localScale_ = math::one;
  Transform* parent_ = nullptr;
  Scene* scene_ = nullptr;  // for roots; children follow their root
  std::vector<Transform*> children_;
  std::uint64_t stamp_ = NextStamp();
  std::uint32_t watchGeneration_ = 0;  // marks of an earlier generation than the current one do not count
  std::uint32_t watchSlot_ = 0;
};

}  // namespace engine
