/*
 * Keeps one body's motion state in double precision and converts to and from the engine's float
 * vectors at the public methods. Forces, torques and move targets are only stored here until a
 * physics step uses them; velocities and poses set directly take effect at once. A write that
 * should set the body moving also ends its sleep. The pose exists twice, in the transform and in
 * the body, and the written pose with its stamp tells whether the transform has changed since the
 * body last read it.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/engine/objects/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine::physics {

namespace {
glm::dvec3 D(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 F(const glm::dvec3& v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
}  // namespace

Rigidbody::~Rigidbody() {
  // The world lists bodies by raw pointer, so this one must leave before its memory goes.
  if (world_) world_->Remove(this);
}

// The floor keeps the mass above zero, so it can be divided by.
void Rigidbody::setMass(float mass) { mass_ = std::max(1e-7f, mass); }
void Rigidbody::setDrag(float drag) { drag_ = std::max(0.f, drag); }
void Rigidbody::setAngularDrag(float drag) { angularDrag_ = std::max(0.f, drag); }
void Rigidbody::setSleepThreshold(float threshold) { sleepThreshold_ = std::max(0.f, threshold); }
void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.f, radiansPerSecond); }

void Rigidbody::setIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (!kinematic) WakeUp();
}

Vector3 Rigidbody::velocity() const { return F(velocity_); }
void Rigidbody::setVelocity(const Vector3& velocity) {
  velocity_ = D(velocity);
  WakeUp();
}

Vector3 Rigidbody::angularVelocity() const { return F(angularVelocity_); }
void Rigidbody::setAngularVelocity(const Vector3& velocity) {
  angularVelocity_ = D(velocity);
  const double cap = maxAngularVelocity_;
  // Scales the whole vector, so the axis of spin stays: at a cap of 7, a speed of 14 is halved. A
  // zero speed never exceeds the cap, so the division is by a positive number.
  if (const double speed = glm::length(angularVelocity_); speed > cap) angularVelocity_ *= cap / speed;
  WakeUp();
}

Vector3 Rigidbody::position() const { return world_ ? F(position_) : transform()->position(); }
void Rigidbody::setPosition(const Vector3& position) {
  transform()->setPosition(position);
  position_ = D(position);
  writtenPosition_ = transform()->position();
  // With the stamp at 0, the next TakeTransformPose given any other stamp reads the transform
  // again.
  writtenStamp_ = 0;
  WakeUp();
}

Quaternion Rigidbody::rotation() const { return world_ ? Quaternion(rotation_) : transform()->rotation(); }
void Rigidbody::setRotation(const Quaternion& rotation) {
  transform()->setRotation(rotation);
  rotation_ = glm::dquat(transform()->rotation());
  writtenRotation_ = transform()->rotation();
  writtenStamp_ = 0;
  WakeUp();
}

void Rigidbody::MovePosition(const Vector3& position) {
  movePosition_ = D(position);
  hasMovePosition_ = true;
  WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  // A second call before the target is used replaces the first.
  moveRotation_ = glm::normalize(glm::dquat(rotation));
  hasMoveRotation_ = true;
  WakeUp();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  const glm::dvec3 value = D(force);
  switch (mode) {
    case ForceMode::Force: force_ += value; break;
    case ForceMode::Acceleration: acceleration_ += value; break;
    case ForceMode::Impulse: impulse_ += value; break;
    case ForceMode::VelocityChange: velocityChange_ += value; break;
  }
  // A zero force leaves a sleeping body asleep, even when added every frame.
  if (value != glm::dvec3(0.0)) WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  const glm::dvec3 value = D(torque);
  switch (mode) {
    case ForceMode::Force: torque_ += value; break;
    case ForceMode::Acceleration: angularAcceleration_ += value; break;
    case ForceMode::Impulse: angularImpulse_ += value; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += value; break;
  }
  if (value != glm::dvec3(0.0)) WakeUp();
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  quietSteps_ = 0;
}

void Rigidbody::Sleep() {
  sleeping_ = true;
  velocity_ = glm::dvec3(0.0);
  angularVelocity_ = glm::dvec3(0.0);
}

Vector3 Rigidbody::inertiaTensor() const { return F(inertia_); }

glm::dvec3 Rigidbody::InverseInertiaTimes(const glm::dvec3& torque) const {
  // Into body space, divide by the principal moments, back to world space.
  const glm::dvec3 local = glm::inverse(rotation_) * torque;
  // An axis with a zero moment gets no spin: moments (2, 0, 4) and a local torque of (6, 5, 8)
  // give (3, 0, 2).
  const glm::dvec3 scaled(inertia_.x > 0 ? local.x / inertia_.x : 0.0, inertia_.y > 0 ? local.y / inertia_.y : 0.0,
                          inertia_.z > 0 ? local.z / inertia_.z : 0.0);
  return rotation_ * scaled;
}

void Rigidbody::TakeTransformPose(std::uint64_t stamp) {
  // An unchanged transform has the pose read last time.
  if (stamp != writtenStamp_) {
    writtenPosition_ = transform()->position();
    writtenRotation_ = transform()->rotation();
    writtenStamp_ = stamp;
  }
  // Runs for an unchanged stamp too, so the body returns to the last written pose.
  position_ = D(writtenPosition_);
  rotation_ = glm::dquat(writtenRotation_);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Add(this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(this);
}

}  // namespace engine::physics
