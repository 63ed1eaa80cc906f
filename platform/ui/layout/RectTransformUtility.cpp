/*
 * Turns a screen position into a rectangle's local x and y, and builds the hit test on that
 * result. Without a projecting camera the screen position is used directly as a world point at the
 * rectangle's depth; with one, a ray is met with the rectangle's plane.
 */
#include "platform/ui/layout/RectTransformUtility.h"

#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/layout/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& localPoint, bool syncFirst) {
  if (!rect) return false;
  if (syncFirst) rect->SyncChain();
  const Transform* t = rect->transform();
  Vector3 world{screenPoint.x, screenPoint.y, t->position().z};
  Canvas* canvas = Canvas::Of(rect->gameObject());
  if (engine::Camera* camera = canvas ? canvas->rootCanvas()->projectingCamera() : nullptr) {
    // Where the ray through the screen point meets the rectangle's plane.
    const Vector3 origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane()});
    const Vector3 through = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane() + 1.f});
    const Vector3 direction = through - origin;
    const Vector3 normal = t->forward();
    // The direction is not normalized, so distance counts multiples of it: with facing 2 and the
    // plane 10 away along the normal, distance is 5. Facing near zero means the ray runs parallel
    // to the plane, and the division would blow up.
    const float facing = glm::dot(direction, normal);
    if (std::abs(facing) < math::Epsilon) return false;
    const float distance = glm::dot(t->position() - origin, normal) / facing;
    if (distance < 0.f) return false;
    world = origin + direction * distance;
  }
  const Vector3 local = t->InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, bool syncFirst) {
  Vector2 local;
  // The && matters: after a failure neither a null rect nor the unset local is read.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, local, syncFirst) && rect->rect().Contains(local);
}

}  // namespace engine::ui
