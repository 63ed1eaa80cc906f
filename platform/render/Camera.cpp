/*
 * Finds the enabled cameras and converts points between world space and screen pixels. The two
 * conversions are inverses: both take the view's half height at depth 1 (or the fixed orthographic
 * size), widen it by aspect() and, in perspective, scale by depth. The z value carries the
 * distance in front of the camera through both.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/Screen.h"

namespace engine {

Camera* Camera::main() {
  for (Camera* camera : FindObjectsOfType<Camera>())
    if (camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* camera : FindObjectsOfType<Camera>())
    if (camera->isActiveAndEnabled()) out.push_back(camera);
  return out;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  if (aspect_) return *aspect_;
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 local = transform()->InverseTransformPoint(world);
  const float w = static_cast<float>(pixelWidth());
  const float h = static_cast<float>(pixelHeight());
  float halfHeight = orthographicSize_;
  float depthScale = 1.f;
  if (!orthographic_) {
    halfHeight = std::tan(fieldOfView_ * 0.5f * math::Deg2Rad);
    // A depth near zero becomes Epsilon, to keep the divisions below from dividing by zero. A
    // negative depth is kept, so a point behind the camera lands mirrored on the screen and is
    // told apart by its negative z.
    depthScale = std::abs(local.z) > math::Epsilon ? local.z : math::Epsilon;
  }
  const float halfWidth = halfHeight * aspect();
  const float nx = local.x / (halfWidth * depthScale);
  const float ny = local.y / (halfHeight * depthScale);
  return {(nx * 0.5f + 0.5f) * w, (ny * 0.5f + 0.5f) * h, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const float w = static_cast<float>(pixelWidth());
  const float h = static_cast<float>(pixelHeight());
  // Maps pixels to -1 at the left edge and 1 at the right: with a width of 800, x = 600 gives 0.5.
  // A screen without width gives the centre.
  const float nx = w > 0.f ? (screen.x / w - 0.5f) * 2.f : 0.f;
  const float ny = h > 0.f ? (screen.y / h - 0.5f) * 2.f : 0.f;
  float halfHeight = orthographicSize_;
  float depthScale = 1.f;
  if (!orthographic_) {
    halfHeight = std::tan(fieldOfView_ * 0.5f * math::Deg2Rad);
    depthScale = screen.z;
  }
  const float halfWidth = halfHeight * aspect();
  return transform()->TransformPoint({nx * halfWidth * depthScale, ny * halfHeight * depthScale, screen.z});
}

}  // namespace engine
