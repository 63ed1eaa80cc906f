/*
 * Works out, without any state, the velocity of a throw over a given apex and the angles and
 * points used for aiming around the rim.
 */
#include "match/launch/ShotGeometry.h"

#include <cmath>

namespace ShotGeometry {

LaunchData CalculateLaunchData(const engine::Vector3& ball, const engine::Vector3& aim, float apexAboveBall, float gravity) {
  const float h = apexAboveBall;
  const engine::Vector3 displacement{aim.x - ball.x, 0.f, aim.z - ball.z};
  // The aim point may not lie above the apex, or the second root is NaN. With gravity -10, apex 5
  // and the aim 3.75 above the ball, the rise takes 1 s and the fall 0.5 s; the vertical speed
  // below is 10.
  const float time = std::sqrt(-2.f * h / gravity) + std::sqrt(2.f * (aim.y - ball.y - h) / gravity);
  const engine::Vector3 vertical = engine::math::up * std::sqrt(-2.f * gravity * h) * -engine::math::Sign(gravity);
  return LaunchData{displacement / time + vertical, time};
}

float ApproachAngle(const engine::Vector3& rimCentre, const engine::Vector3& stand) {
  const engine::Vector3 approach = engine::math::FlattenToGround(rimCentre - stand);
  return engine::math::SignedAngle(engine::math::FlattenToGround(rimCentre), approach, engine::math::up);
}

engine::Vector3 PointOnCircle(const engine::Vector3& rimCentre, float radius, float angleDegrees, float height) {
  const float a = angleDegrees * engine::math::Deg2Rad;
  // Angle 0 lies towards +z and 90 towards +x. The height is absolute, not relative to the rim.
  return {rimCentre.x + std::sin(a) * radius, height, rimCentre.z + std::cos(a) * radius};
}

}  // namespace ShotGeometry
