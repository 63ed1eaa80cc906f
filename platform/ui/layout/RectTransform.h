#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle:
//   size           = parent size * (anchorMax - anchorMin) + sizeDelta
//   pivot position = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// (positions relative to the parent's pivot). It sits next to the object's Transform and keeps the
// Transform's local position on the pivot, so `transform()->position()` of a widget on a screen-space
// canvas is its pivot in screen pixels. A local or world position written on the Transform by game code, and
// the local position kept through a change of parent, are taken over as the new anchored position at the next
// layout pass (or at once by SyncChain).

#include <array>
#include <cstdint>
#include <optional>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/Rect.h"

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

class Canvas;

class RectTransform final : public Component {
 public:
  // The object's rect transform, added when it has none.
  static RectTransform* Ensure(GameObject* object);

  const Vector2& anchorMin() const { return anchorMin_; }
  void setAnchorMin(const Vector2& value);
  const Vector2& anchorMax() const { return anchorMax_; }
  void setAnchorMax(const Vector2& value);
  const Vector2& pivot() const { return pivot_; }
  void setPivot(const Vector2& value);
  Vector2 anchoredPosition() const { return {anchored_.x, anchored_.y}; }
  void setAnchoredPosition(const Vector2& value);
  const Vector3& anchoredPosition3D() const { return anchored_; }
  void setAnchoredPosition3D(const Vector3& value);
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(const Vector2& value);
  // Edge offsets from the anchors (bottom-left and top-right corners).
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local units, relative to the pivot.
  engine::Rect rect() const;
  // Corners in world space: bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> GetWorldCorners();
  // The axis-aligned bounds of the world corners; for a screen-space canvas these are screen pixels.
  engine::Rect screenRect();

  // Brings this object's Transform (and those of its ancestors) up to date with the layout.
  void SyncChain();
  // Brings this object's and every descendant's Transform up to date.
  void SyncTree();
  // The same for a tree laid out at stamp `since`: this object is synced, and below it only where a Transform
  // was written after that stamp (a Transform above this object, or a field of this object: the whole tree; a
  // Transform in the tree: it and everything below it).
  void SyncTreeWrittenSince(std::uint64_t since);

  void Awake() override;

 private:
  // What a layout pass knows when it reaches an object: the rect of its parent (when the parent has a
  // RectTransform) and whether an enabled canvas is above it. Found once per object as a pass walks down.
  struct Above {
    bool hasParentRect = false;
    engine::Rect parentRect;
    bool canvasAbove = false;
    Vector2 parentSize() const { return hasParentRect ? parentRect.size() : Vector2(0.f, 0.f); }
  };
  // What the children of `t` see; with `sync`, every RectTransform from the root down to `t` is synced on the way
  // (writing only the Transforms of rects that move, so that the rects above a write are not marked written).
  static Above AboveChildrenOf(const Transform* t, bool sync);
  static void SyncBelow(const Transform* t, const Above& above);
  static void SyncWrittenBelow(const Transform* t, std::uint64_t since);

  Above above() const;
  engine::Rect RectWithin(const Canvas* driving, const Above& above) const;
  // With `writeUnmoved` false, a rect in the parent's space that stays where it is leaves its Transform unwritten.
  void Sync(const Above& above, const Canvas* driving, bool writeUnmoved = true);
  void SyncTree(const Above& above);
  // The rect and those below it move at once, and the rect is marked written for the next pass.
  void Changed();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector3 anchored_{0.f, 0.f, 0.f};
  Vector2 sizeDelta_{100.f, 100.f};
  std::optional<Vector3> written_;  // the local position last put on the Transform
  const Transform* writtenParent_ = nullptr;  // compared only, never followed
  std::uint64_t changedStamp_ = 0;  // when a field last changed (the stamp of the write it left on the Transform)
};

}  // namespace engine::ui
