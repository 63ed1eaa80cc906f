/*
 * Stores each pose relative to the parent and works out world values on demand by walking up the
 * parents, so moving a parent needs no update of its children. World setters convert into the
 * parent's space, store the local value and then call Touch. Change tracking uses one rising
 * counter: stamps from it mark structure changes and watched writes, and a reader compares them
 * with a stamp it kept earlier. Sibling order lives in the parent's child list or, for a root, in
 * its scene's root list.
 */
#include "platform/engine/objects/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Scene.h"

namespace engine {

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(const Vector3& position) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  Touch();
}

Quaternion Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(const Quaternion& rotation) {
  // Since world rotation is parent * local, the parent's inverse goes on the left. Normalizing
  // keeps rounding errors from building up over repeated writes.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * rotation) : glm::normalize(rotation);
  Touch();
}

namespace {
std::uint64_t lastStamp = 0;
std::uint64_t lastStructureStamp = 0;

constexpr std::uint32_t kEverySlot = 0xffffffffu;
std::vector<std::uint64_t> watchedStamps;  // per slot; kept between generations, so no allocation once grown
std::uint64_t everySlotStamp = 0;
}  // namespace

std::uint64_t Transform::NextStamp() { return ++lastStamp; }

std::uint64_t Transform::latestStamp() { return lastStamp; }

std::uint64_t Transform::structureStamp() { return lastStructureStamp; }

// Drawn from the same counter as the other stamps, so structure and pose changes can be put in
// order.
void Transform::NoteStructureChange() { lastStructureStamp = NextStamp(); }

// Raising the generation makes the slots taken earlier count as stale in Watch, without visiting
// any transform.
void Transform::BeginWatchGeneration(std::size_t slots) {
  ++currentWatchGeneration_;
  watchedStamps.assign(slots, 0);
  everySlotStamp = 0;
}

// A transform holds a single slot. If it is watched under slot 2 and then slot 5 in one
// generation, it moves to kEverySlot and stays there, so its writes show in all slots instead of
// being missed by one.
void Transform::Watch(std::uint32_t slot) {
  if (watchGeneration_ == currentWatchGeneration_ && watchSlot_ != slot) slot = kEverySlot;
  watchGeneration_ = currentWatchGeneration_;
  watchSlot_ = slot;
}

std::uint64_t Transform::watchedStamp(std::uint32_t slot) {
  return std::max(everySlotStamp, slot < watchedStamps.size() ? watchedStamps[slot] : 0);
}

// kEverySlot lies beyond the list, as does a slot number that is too large; both raise the stamp
// that watchedStamp mixes into every slot.
void Transform::NoteWatchedWrite() const {
  if (watchSlot_ < watchedStamps.size())
    watchedStamps[watchSlot_] = stamp_;
  else
    everySlotStamp = stamp_;
}

// A moved ancestor counts as a change here: own stamp 5, parent 9 and grandparent 7 give 9.
std::uint64_t Transform::poseStamp() const {
  std::uint64_t stamp = stamp_;
  for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->stamp_);
  return stamp;
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Matrix4x4 Transform::localToWorldMatrix() const {
  // Read from right to left: scale, then rotate, then move, the same order as TransformPoint.
  Matrix4x4 local = glm::translate(Matrix4x4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4x4(1.f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
  const Vector3 local = localRotation_ * (localScale_ * point) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the outermost ancestor inwards. With no rotation, scale 2 and
// position x = 1, a local x of 3 maps to 7, and back through (7 - 1) / 2 to 3. An axis with zero
// scale cannot be undone and gives 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(point) : point;
  const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDivide = [](float v, float s) { return s != 0.f ? v / s : 0.f; };
  return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
          safeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return glm::inverse(rotation()) * direction;
}

void Transform::Translate(const Vector3& offset, Space space) {
  // A Self offset is turned but not scaled, so its length is in world units.
  setPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion delta = math::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * delta);
  } else {
    setRotation(delta * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion delta = math::AngleAxis(degrees, axis);
  setPosition(point + delta * (position() - point));
  setRotation(delta * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(direction) > 1e-6f) setRotation(math::LookRotation(direction, worldUp));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  setPosition(position);
  setRotation(rotation);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Empty parts are skipped, so "/Arm//Hand" works like "Arm/Hand", and an empty path answers this
// transform. The first child with a matching name is taken for good: a second "Arm" is not tried
// when the first has no "Hand".
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      if (child->gameObject()->name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

std::vector<Transform*>& Transform::siblings() const {
  if (parent_) return parent_->children_;
  return scene()->roots();
}

int Transform::GetSiblingIndex() const {
  const auto& list = siblings();
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  NoteStructureChange();
  auto& list = siblings();
  std::erase(list, this);
  // Clamped after the removal, when the list is one shorter: in a list of four, SetAsLastSibling
  // passes 4, which becomes 3, the end of the remaining three.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblings().size())); }

std::string Transform::path() const {
  std::string out = gameObject()->name();
  for (const Transform* t = parent_; t; t = t->parent_) out = t->gameObject()->name() + "/" + out;
  return out;
}

// Only the root's scene_ is read, so a child belongs to whatever scene its root is in.
Scene* Transform::scene() const { return root()->scene_; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  Engine::Current().world().Reparent(this, parent, worldPositionStays);
}

}  // namespace engine
