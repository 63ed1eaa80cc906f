#pragma once
// A body moved by the physics world at its fixed step, with semi-implicit Euler: first the velocity takes
// gravity and the forces (v += (g + F/m) dt), then the position takes the new velocity (x += v dt). No
// damping unless `drag` is set, no sub-steps, no interpolation, so a free body's positions are exact.
//
// A dynamic body writes its pose to its transform after each step and takes the transform's pose when game
// code moved the transform (or a parent of it) in between. A kinematic body follows its transform (or the
// target of MovePosition) and pushes dynamic bodies without being pushed.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/objects/Component.h"
#include "platform/engine/Math.h"

namespace engine::physics {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // mass times acceleration, over the next step
  Acceleration,    // over the next step, whatever the mass
  Impulse,         // mass times velocity change, at once
  VelocityChange,  // at once, whatever the mass
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use) { useGravity_ = use; }
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool kinematic);
  // Mass-normalised kinetic energy under which a body falls asleep after a short while.
  float sleepThreshold() const { return sleepThreshold_; }
  void setSleepThreshold(float threshold);
  // Angular speed cap in radians per second (7 by default: a spin of -1500 ends at 7).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radiansPerSecond);

  Vector3 velocity() const;
  void setVelocity(const Vector3& velocity);
  // Radians per second about the world axes.
  Vector3 angularVelocity() const;
  void setAngularVelocity(const Vector3& velocity);

  // The body's pose; setting it teleports the body and its transform.
  Vector3 position() const;
  void setPosition(const Vector3& position);
  Quaternion rotation() const;
  void setRotation(const Quaternion& rotation);
  // Moves the body to the pose at the next step (a kinematic body pushes what is in the way).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  void WakeUp();
  void Sleep();
  bool IsSleeping() const { return sleeping_; }

  // Principal moments of inertia of the first solid collider (a sphere of radius 0.5 without one).
  Vector3 inertiaTensor() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // Takes the transform's pose, whose pose stamp is given.
  void TakeTransformPose(std::uint64_t poseStamp);
  glm::dvec3 InverseInertiaTimes(const glm::dvec3& torque) const;

  PhysicsWorld* world_ = nullptr;
  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float sleepThreshold_ = 0.005f;
  float maxAngularVelocity_ = 7.f;

  glm::dvec3 position_{0.0};
  glm::dquat rotation_{1.0, 0.0, 0.0, 0.0};
  glm::dvec3 velocity_{0.0};
  glm::dvec3 angularVelocity_{0.0};

  // Accumulated until the next step.
  glm::dvec3 force_{0.0}, acceleration_{0.0}, impulse_{0.0}, velocityChange_{0.0};
  glm::dvec3 torque_{0.0}, angularAcceleration_{0.0}, angularImpulse_{0.0}, angularVelocityChange_{0.0};
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  glm::dvec3 movePosition_{0.0};
  glm::dquat moveRotation_{1.0, 0.0, 0.0, 0.0};

  bool sleeping_ = false;
  int quietSteps_ = 0;
  glm::dvec3 stepStart_{0.0};  // position before the current step's motion
  glm::dvec3 inertia_{0.1};  // principal moments, refreshed from the colliders when their shapes or the mass change
  std::uint64_t inertiaShape_ = ~std::uint64_t{0};  // serial of the shape that gave them (0: none)
  float inertiaMass_ = -1.f;
  Vector3 writtenPosition_{};
  Quaternion writtenRotation_{1.f, 0.f, 0.f, 0.f};
  // The transform's pose stamp when the two above were read from it (0: not known to match it).
  std::uint64_t writtenStamp_ = 0;
  // What the world last put on the transform and the stamp that gave it, to leave an unchanged transform alone.
  std::uint64_t placedStamp_ = 0;
  Vector3 placedPosition_{};
  Quaternion placedRotation_{1.f, 0.f, 0.f, 0.f};
  std::vector<Collider*> colliders_;  // kept by the world, in creation order, resolved with the colliders' bodies
  bool moved_ = false;
};

}  // namespace engine::physics
