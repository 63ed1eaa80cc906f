/*
 * Gives glm's types engine names, adds a Color struct and declares free functions in engine::math.
 * Names such as Lerp, Angle and SmoothDamp are overloaded, so the argument types choose between
 * the float, vector, rotation and colour versions. Results come back by value; SmoothDamp also
 * writes its velocity argument. Angle conversion factors and axis constants sit beside them.
 */
#pragma once
// Vectors, rotations and colours, with the helpers game code uses every frame.
// Conventions: +y is up, +z is forward, +x is right; angles in the API are degrees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Channels are plain floats that nothing here clamps, so values outside 0..1 are kept. A default
// Color is opaque black.
struct Color {
  float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  // Black with zero alpha, so halfway from it to white is (0.5, 0.5, 0.5, 0.5).
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // Exact, channel by channel: colours that went through arithmetic may differ in the last bit.
  friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;
inline constexpr float Epsilon = 1e-5f;

inline constexpr Vector3 zero{0.f, 0.f, 0.f};
inline constexpr Vector3 one{1.f, 1.f, 1.f};
inline constexpr Vector3 up{0.f, 1.f, 0.f};
inline constexpr Vector3 down{0.f, -1.f, 0.f};
inline constexpr Vector3 forward{0.f, 0.f, 1.f};
inline constexpr Vector3 back{0.f, 0.f, -1.f};
inline constexpr Vector3 right{1.f, 0.f, 0.f};
inline constexpr Vector3 left{-1.f, 0.f, 0.f};

// This constructor takes w first.
inline Quaternion Identity() { return Quaternion(1.f, 0.f, 0.f, 0.f); }

// The bounds must be in order: min is tested first, so Clamp(5, 10, 0) gives 10.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);        // shortest signed difference, -180..180
float LerpAngle(float a, float b, float t);            // the short way round
// velocity is read and written: keep one variable per smoothed value and pass it back unchanged on
// the next call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
bool Approximately(float a, float b);
float Sign(float value);  // 1 for zero, as game code expects

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);
// Shortens v to maxLength, keeping its direction; shorter vectors and zero come back as they are.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Normalized(const Vector3& v);  // zero stays zero
float Distance(const Vector3& a, const Vector3& b);
float Angle(const Vector3& from, const Vector3& to);                            // 0..180
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);  // -180..180 about the axis
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 FlattenToGround(const Vector3& v);  // drops the height

Quaternion Euler(float x, float y, float z);  // z, then x, then y
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);     // each in 0..360
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation taking +z to forward and +y as near to up as that allows; a near-zero forward gives
// the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = math::up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// The identity when either vector is near zero.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
float Angle(const Quaternion& a, const Quaternion& b);

Color Lerp(const Color& a, const Color& b, float t);

}  // namespace math
}  // namespace engine
