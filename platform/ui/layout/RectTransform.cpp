#include "platform/ui/layout/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Screen.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/Canvas.h"

namespace engine::ui {

namespace {
bool HasEnabledCanvas(const GameObject* object) {
  for (Canvas* canvas : object->EachComponent<Canvas>())
    if (canvas->enabled()) return true;
  return false;
}
// The canvas that sizes the object's rect to the screen: an enabled screen-space canvas with none above it.
const Canvas* DrivingCanvas(const GameObject* object, bool canvasAbove) {
  if (canvasAbove) return nullptr;
  for (Canvas* canvas : object->EachComponent<Canvas>())
    if (canvas->enabled() && canvas->renderMode() != RenderMode::WorldSpace) return canvas;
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

void RectTransform::Awake() {
  const Above up = above();
  Sync(up, DrivingCanvas(gameObject(), up.canvasAbove));
}

void RectTransform::setAnchorMin(const Vector2& value) {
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

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (Vector2(1.f, 1.f) - pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  Vector2 delta = sizeDelta_;
  delta[i] = size - above().parentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
  setSizeDelta(delta);
}

RectTransform::Above RectTransform::AboveChildrenOf(const Transform* t, bool sync) {
  if (!t) return {};
  const Above up = AboveChildrenOf(t->parent(), sync);
  const GameObject* object = t->gameObject();
  const bool canvas = up.canvasAbove || HasEnabledCanvas(object);
  auto* rt = object->GetComponent<RectTransform>();
  if (!rt) return {false, {}, canvas};
  const Canvas* driving = DrivingCanvas(object, up.canvasAbove);
  if (sync) rt->Sync(up, driving, false);
  return {true, rt->RectWithin(driving, up), canvas};
}

RectTransform::Above RectTransform::above() const { return AboveChildrenOf(transform()->parent(), false); }

engine::Rect RectTransform::rect() const {
  const Above up = above();
  return RectWithin(DrivingCanvas(gameObject(), up.canvasAbove), up);
}

engine::Rect RectTransform::RectWithin(const Canvas* driving, const Above& above) const {
  Vector2 size;
  if (driving) {
    size = ScreenSizeOver(driving->scaleFactor());
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  }
  size = above.parentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Sync(const Above& above, const Canvas* driving, bool writeUnmoved) {
  Transform* t = transform();
  if (driving) {
    const float scale = driving->scaleFactor();
    if (engine::Camera* camera = driving->projectingCamera()) {
      // Fill the camera's view at the plane distance.
      const float distance = driving->planeDistance();
      const float viewHeight = camera->orthographic() ? 2.f * camera->orthographicSize()
                                                      : 2.f * distance * std::tan(camera->fieldOfView() * 0.5f * math::Deg2Rad);
      const float height = static_cast<float>(std::max(Screen::height(), 1));
      const float worldScale = viewHeight * scale / height;
      const Transform* eye = camera->transform();
      t->setRotation(eye->rotation());
      t->setPosition(eye->position() + eye->forward() * distance);
      const Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : math::one;
      t->setLocalScale(Vector3(worldScale) / parentScale);
    } else {
      t->setLocalRotation(math::Identity());
      t->setLocalScale({scale, scale, scale});
      t->setPosition({static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.f});
    }
    written_ = t->localPosition();
    writtenParent_ = t->parent();
    return;
  }
  // The pivot's place in the parent: the parent's rect min plus its size at the anchor (no parent rect: 0).
  Vector2 reference{0.f, 0.f};
  if (above.hasParentRect) {
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    reference = above.parentRect.min() + above.parentRect.size() * anchor;
  }
  // A position written on the Transform since the last pass (or a new parent) becomes the anchored position.
  const Vector3 current = t->localPosition();
  if (written_ && (current != *written_ || t->parent() != writtenParent_))
    anchored_ = {current.x - reference.x, current.y - reference.y, current.z};
  const Vector3 local{reference.x + anchored_.x, reference.y + anchored_.y, anchored_.z};
  if (writeUnmoved || current != local) t->setLocalPosition(local);
  written_ = local;
  writtenParent_ = t->parent();
}

void RectTransform::SyncChain() { AboveChildrenOf(transform(), true); }

void RectTransform::SyncTree() { SyncTree(above()); }

void RectTransform::SyncTree(const Above& above) {
  const Canvas* driving = DrivingCanvas(gameObject(), above.canvasAbove);
  Sync(above, driving);
  SyncBelow(transform(), {true, RectWithin(driving, above), above.canvasAbove || HasEnabledCanvas(gameObject())});
}

void RectTransform::SyncBelow(const Transform* t, const Above& above) {
  // Last child first, as the pass has always gone; an object without a rect passes its parent's view on.
  const auto& children = t->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const GameObject* object = (*it)->gameObject();
    if (auto* rt = object->GetComponent<RectTransform>()) {
      rt->SyncTree(above);
      continue;
    }
    SyncBelow(*it, {false, {}, above.canvasAbove || HasEnabledCanvas(object)});
  }
}

void RectTransform::Changed() {
  SyncTree();  // writes the Transforms of the rect and all below it, which marks them for the next pass
  changedStamp_ = transform()->ownStamp();
}

void RectTransform::SyncTreeWrittenSince(std::uint64_t since) {
  // The top is synced at every pass (a canvas over the screen writes its Transform whenever it syncs); the whole
  // tree is, when a field of the top or a transform above it changed.
  const Transform* parent = transform()->parent();
  if (changedStamp_ > since || (parent && parent->poseStamp() > since)) {
    SyncTree();
    return;
  }
  const Above up = above();
  Sync(up, DrivingCanvas(gameObject(), up.canvasAbove));
  SyncWrittenBelow(transform(), since);
}

void RectTransform::SyncWrittenBelow(const Transform* t, std::uint64_t since) {
  // A rect reads only its own fields and Transform and its parent's rect, and a write to a rect's fields
  // writes the Transforms of the rect and all below it: so a subtree whose top was not written since is
  // left as it is, and one whose top was is synced whole. In the same order as a whole pass.
  const auto& children = t->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Transform* child = *it;
    if (child->ownStamp() <= since) {
      SyncWrittenBelow(child, since);
      continue;
    }
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>())
      rt->SyncTree();
    else
      SyncBelow(child, AboveChildrenOf(child, false));
  }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
  SyncChain();
  const engine::Rect r = rect();
  const Transform* t = transform();
  return {t->TransformPoint({r.xMin(), r.yMin(), 0.f}), t->TransformPoint({r.xMin(), r.yMax(), 0.f}),
          t->TransformPoint({r.xMax(), r.yMax(), 0.f}), t->TransformPoint({r.xMax(), r.yMin(), 0.f})};
}

engine::Rect RectTransform::screenRect() {
  auto corners = GetWorldCorners();
  if (Canvas* canvas = Canvas::Of(gameObject()))
    if (engine::Camera* camera = canvas->rootCanvas()->projectingCamera())
      for (auto& corner : corners) corner = camera->WorldToScreenPoint(corner);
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
