/*
 * Keeps the anchored layout values and the Transform's position in agreement. Sizes are computed
 * on demand by climbing the parents, while Sync writes the position: from the screen or camera for
 * a canvas that drives its rect, from the parent's rectangle plus the anchored position otherwise.
 * Sync also takes over positions that other code wrote straight to the Transform, which it detects
 * by comparing with its own last write. Setters and corner queries therefore sync the chain of
 * ancestors first.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace engine::ui {

namespace {
Canvas* DrivingCanvas(const GameObject* object) {
  for (Canvas* canvas : object->GetComponents<Canvas>())
    if (canvas->enabled() && canvas->drivesRect()) return canvas;
  return nullptr;
}
Vector2 ScreenSizeOver(float scale) {
  return {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
}
}  // namespace

RectTransform* RectTransform::Ensure(GameObject* object) {
  if (!object) return nullptr;
  if (auto* existing = object->GetComponent<RectTransform>()) return existing;
  return object->AddComponent<RectTransform>();
}

void RectTransform::Awake() { Sync(); }

void RectTransform::setAnchorMin(const Vector2& value) {
  // A pending Transform write must be converted with the old anchors. Under a parent 200 wide, all
  // pivots and anchors at 0.5, a written x of 30 means anchored 30; with anchorMin.x already 0 the
  // reference would be -50 and the result 80.
  SyncChain();
  if (anchorMin_ == value) return;
  anchorMin_ = value;
  Changed();
}
void RectTransform::setAnchorMax(const Vector2& value) {
  SyncChain();
  if (anchorMax_ == value) return;
  anchorMax_ = value;
  Changed();
}
void RectTransform::setPivot(const Vector2& value) {
  // The pivot also enters anchorReference, so pending writes are taken over before it changes here
  // too.
  SyncChain();
  if (pivot_ == value) return;
  pivot_ = value;
  Changed();
}
void RectTransform::setAnchoredPosition(const Vector2& value) {
  SyncChain();  // take over a pending Transform write first, so its depth survives
  if (anchored_.x == value.x && anchored_.y == value.y) return;
  anchored_.x = value.x;
  anchored_.y = value.y;
  Changed();
}
void RectTransform::setAnchoredPosition3D(const Vector3& value) {
  SyncChain();
  if (anchored_ == value) return;
  anchored_ = value;
  Changed();
}
void RectTransform::setSizeDelta(const Vector2& value) {
  SyncChain();
  if (sizeDelta_ == value) return;
  sizeDelta_ = value;
  Changed();
}

// Distance from the anchorMin point to the lower-left corner: anchored 20, sizeDelta 100 and pivot
// 0.5 give -30, and offsetMax gives 70.
Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (Vector2(1.f, 1.f) - pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  Vector2 delta = sizeDelta_;
  // Inverse of the size formula in rect(): parent 200, anchors 0.25 to 0.75 and a wanted size of
  // 150 leave a delta of 50.
  delta[i] = size - parentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
  setSizeDelta(delta);
}

RectTransform* RectTransform::parentRect() const {
  // Only the direct parent counts. Below a plain Transform the parent size is zero, so anchors add
  // nothing and sizeDelta is the whole size.
  const Transform* parent = transform()->parent();
  return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::parentSize() const {
  const RectTransform* parent = parentRect();
  return parent ? parent->rect().size() : Vector2(0.f, 0.f);
}

engine::Rect RectTransform::rect() const {
  Vector2 size;
  if (const Canvas* canvas = DrivingCanvas(gameObject())) {
    size = ScreenSizeOver(canvas->scaleFactor());
    // Centred whatever the pivot: a 1920x1080 screen at scale 2 gives 960x540 starting at (-480,
    // -270).
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  }
  size = parentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return {0.f, 0.f};
  const engine::Rect parentRectangle = parent->rect();
  // With split anchors the reference lies between them at the pivot's fraction, so the anchored
  // position is measured from there to the pivot.
  const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentRectangle.min() + parentRectangle.size() * anchor;
}

void RectTransform::Sync() {
  Transform* t = transform();
  if (const Canvas* canvas = DrivingCanvas(gameObject())) {
    const float scale = canvas->scaleFactor();
    if (engine::Camera* camera = canvas->projectingCamera()) {
      // Fill the camera's view at the plane distance.
      const float distance = canvas->planeDistance();
      const float viewHeight = camera->orthographic() ? 2.f * camera->orthographicSize()
                                                      : 2.f * distance * std::tan(camera->fieldOfView() * 0.5f * math::Deg2Rad);
      const float height = static_cast<float>(std::max(Screen::height(), 1));
      // The canvas is height / scale units tall and must span viewHeight: orthographic size 5,
      // height 1000 and scale 2 give 0.02, and 500 units times 0.02 is 10.
      const float worldScale = viewHeight * scale / height;
      const Transform* eye = camera->transform();
      t->setRotation(eye->rotation());
      t->setPosition(eye->position() + eye->forward() * distance);
      // The local scale is multiplied by the parent's, so that is divided out first.
      const Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : math::one;
      t->setLocalScale(Vector3(worldScale) / parentScale);
    } else {
      t->setLocalRotation(math::Identity());
      t->setLocalScale({scale, scale, scale});
      t->setPosition({static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.f});
    }
    // Recorded here as well, so that a canvas that stops driving its rect does not mistake this
    // placement for an outside write.
    written_ = t->localPosition();
    writtenParent_ = t->parent();
    return;
  }
  // A position written on the Transform since the last pass (or a new parent) becomes the anchored position.
  const Vector3 current = t->localPosition();
  // On the first pass written_ is empty, so the stored anchored position wins over whatever the
  // Transform holds. After a change of parent the local position is kept and measured against the
  // new parent's reference.
  if (written_ && (current != *written_ || t->parent() != writtenParent_)) {
    const Vector2 reference = anchorReference();
    anchored_ = {current.x - reference.x, current.y - reference.y, current.z};
  }
  const Vector2 reference = anchorReference();
  const Vector3 local{reference.x + anchored_.x, reference.y + anchored_.y, anchored_.z};
  t->setLocalPosition(local);
  written_ = local;
  writtenParent_ = t->parent();
}

// Collects from this object up, then syncs from the top down. Objects without a RectTransform are
// skipped but do not end the climb.
void RectTransform::SyncChain() {
  std::vector<RectTransform*> chain;
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) chain.push_back(rt);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

void RectTransform::SyncTree() {
  Sync();
  std::vector<Transform*> pending(transform()->children().begin(), transform()->children().end());
  while (!pending.empty()) {
    Transform* t = pending.back();
    pending.pop_back();
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
      rt->SyncTree();
      continue;
    }
    // A plain Transform has nothing to sync, but rects further down still need their pass.
    pending.insert(pending.end(), t->children().begin(), t->children().end());
  }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
  SyncChain();
  const engine::Rect r = rect();
  const Transform* t = transform();
  // Lower left, upper left, upper right, lower right.
  return {t->TransformPoint({r.xMin(), r.yMin(), 0.f}), t->TransformPoint({r.xMin(), r.yMax(), 0.f}),
          t->TransformPoint({r.xMax(), r.yMax(), 0.f}), t->TransformPoint({r.xMax(), r.yMin(), 0.f})};
}

engine::Rect RectTransform::screenRect() {
  auto corners = GetWorldCorners();
  // Corners of a camera canvas are scene units and need projecting; without a projecting camera
  // they are used as pixels unchanged.
  if (Canvas* canvas = Canvas::Of(gameObject()))
    if (engine::Camera* camera = canvas->rootCanvas()->projectingCamera())
      for (auto& corner : corners) corner = camera->WorldToScreenPoint(corner);
  // The result is the upright box around the corners, so a rotated rectangle reports a larger area
  // than it covers.
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const auto& corner : corners) {
    minX = std::min(minX, corner.x);
    minY = std::min(minY, corner.y);
    maxX = std::max(maxX, corner.x);
    maxY = std::max(maxY, corner.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine::ui
