/*
 * Implements the scalar, vector, rotation and colour helpers. They build on each other: Clamp01
 * bounds the factor of the clamped blends, Repeat serves DeltaAngle, which serves LerpAngle, and
 * the vector SmoothDamp runs the scalar one per axis. Angles are degrees at the edges and radians
 * only around the trigonometric work. The functions keep no state between calls, so SmoothDamp's
 * caller holds its velocity.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace engine::math {

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Equal ends return 0 to avoid dividing by zero. The ends may be reversed: InverseLerp(10, 0, 2.5)
// is -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// floor, unlike fmod, brings negatives into range: Repeat(-30, 360) is -30 + 360 = 330. The clamp
// catches rounding just outside the ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }

// From 350 to 10, Repeat(-340, 360) gives 20; from 10 to 350 it gives 340, which becomes -20. A
// half turn stays +180.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

// The result is not wrapped: from 350 to 10 with t = 1 it is 370.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // Critically damped spring, as a second-order approximation.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  // Limiting the distance the spring sees to maxSpeed * smoothTime limits its pull; the target is
  // then moved to match the shortened distance.
  const float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Both sides agree once output has passed the target: from 0 to 10, an output of 10.5 makes both
  // true, so it is pulled back to 10.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}

// The tolerance is a millionth of the larger magnitude, with a floor near 9.5e-7 so that values
// around zero can still match.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.f);
}

float Sign(float value) { return value >= 0.f ? 1.f : -1.f; }

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0.f) return target;
  return current + delta / distance * maxDistance;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  Vector3 out;
  for (int i = 0; i < 3; ++i) out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, maxSpeed, deltaTime);
  return out;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float length = glm::length(v);
  if (length <= maxLength || length == 0.f) return v;
  return v / length * maxLength;
}

Vector3 Normalized(const Vector3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : zero;
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  return std::acos(Clamp(glm::dot(from, to) / denominator, -1.f, 1.f)) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float angle = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0.f ? -angle : angle;
}

// Dividing by the squared length lets the normal have any length; a near-zero one leaves v
// unchanged.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float sqrLength = glm::dot(planeNormal, planeNormal);
  if (sqrLength < 1e-15f) return v;
  return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

Vector3 FlattenToGround(const Vector3& v) { return {v.x, 0.f, v.z}; }

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = Normalized(axis);
  if (n == zero) return Identity();
  return glm::angleAxis(degrees * Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
  return AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward);
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

namespace {
// Brings -30 to 330, and sends values within 1e-4 of 360 to 0 so that rounding noise does not show
// as a full turn.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0.f) wrapped += 360.f;
  if (wrapped >= 360.f - 1e-4f) wrapped = 0.f;
  return wrapped;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[column][row]; the rotation is Ry * Rx * Rz.
  const float sinX = Clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sinX);
  float y;
  float z;
  // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same axis, so z
  // is set to 0 and y takes the whole turn.
  if (std::fabs(sinX) > 0.9999f) {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  } else {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  }
  return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardDirection, const Vector3& upDirection) {
  const Vector3 f = Normalized(forwardDirection);
  if (f == zero) return Identity();
  Vector3 r = glm::cross(upDirection, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along the up axis: any right vector perpendicular to it will do.
    r = glm::cross(std::fabs(f.x) < 0.9f ? right : forward, f);
  }
  r = glm::normalize(r);
  // f and r are perpendicular unit vectors, so u needs no normalising; it replaces upDirection,
  // which may lean towards f.
  const Vector3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.f) return to;
  return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 f = Normalized(from);
  const Vector3 t = Normalized(to);
  if (f == zero || t == zero) return Identity();
  return glm::rotation(f, t);
}

Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine::math
