/*
 * Copies components between the two libraries' types without changing axes or scale; doubles are
 * narrowed to btScalar on the way in.
 */
#pragma once
// Internal: conversions between engine vectors and Bullet's.

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Math.h"

namespace engine::physics::bullet {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btVector3 ToBt(const glm::dvec3& v) {
  return {static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z)};
}
// Bullet takes w last, whereas GLM's own quaternion constructor takes it first.
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::dvec3 FromBtD(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// btTransform wants the rotation before the position.
inline btTransform Pose(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine::physics::bullet
