#pragma once
// World-wide physics settings and queries for game code.

#include <cstdint>
#include <limits>

#include "platform/engine/Math.h"

namespace engine {
class Transform;
}

namespace engine::physics {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vector3 point{};
  Vector3 normal{};
  float distance = 0.f;
  Collider* collider = nullptr;  // valid until the next step or destruction
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
  // Every layer but "Ignore Raycast" (2).
  static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);

  static Vector3 gravity();
  static void setGravity(const Vector3& gravity);
  static float bounceThreshold();
  static void setBounceThreshold(float speed);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // The nearest collider along the ray; triggers only when asked.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      std::uint32_t layerMask = DefaultRaycastLayers, bool hitTriggers = false);
  static void SyncTransforms();
};

}  // namespace engine::physics
