#pragma once
// Base of every collider: a shape posed by the object's transform. It takes part in the physics world while
// it is enabled on an active object. A trigger reports overlaps and never pushes; a solid collider stops
// bodies. Its layer and tag are the object's.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"

class btCollisionObject;

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;
struct ColliderShape;

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger) { isTrigger_ = trigger; }

  // The body that moves this collider: the nearest rigid body on this object or one of its parents.
  Rigidbody* attachedRigidbody() const;

  // Surface response, combined with the other collider's by averaging.
  float bounciness() const { return bounciness_; }
  void setBounciness(float value);
  float friction() const { return friction_; }
  void setFriction(float value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The shape for the current dimensions and the transform's lossy scale.
  virtual std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const = 0;
  // Offset of the shape in the collider's own (unscaled) space.
  virtual Vector3 shapeCenter() const { return math::zero; }
  void MarkShapeDirty() { shapeDirty_ = true; }

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<ColliderShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // kept while the collider is out of the world, for its return
  std::uint64_t shapeSerial_ = 0;              // names the shape built last, never reused
  Vector3 builtScale_{};
  bool shapeDirty_ = true;
  bool isTrigger_ = false;
  float bounciness_ = 0.f;
  float friction_ = 0.6f;

  // Filled by the world during a step; the body is resolved again only when the object structure changed.
  Rigidbody* body_ = nullptr;
  Rigidbody* attachedBody_ = nullptr;  // what attachedRigidbody() answered then, a body of this world or not
  Vector3 startPosition_{};
  Quaternion startRotation_{1.f, 0.f, 0.f, 0.f};
  Vector3 offsetPosition_{};  // pose relative to the body
  Quaternion offsetRotation_{1.f, 0.f, 0.f, 0.f};
  // The poses the offset was taken from (the collider's start pose and the body's), the same bits giving the same offset.
  std::array<float, 14> offsetFrom_{};
  bool queried_ = false;
  // The transform's pose stamp when the pose in Bullet was last taken from it; 0 when Bullet holds another pose.
  std::uint64_t syncedStamp_ = 0;
};

}  // namespace engine::physics
