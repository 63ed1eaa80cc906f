#pragma once
// What a contact callback receives. Pointers are valid only during the call.

#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::physics {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vector3 point{};
  Vector3 normal{};  // from the other collider towards this one
  float separation = 0.f;  // negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other body, if it has one
  GameObject* gameObject = nullptr;  // the other body's object, else the other collider's
  Transform* transform = nullptr;
  std::vector<ContactPoint> contacts;  // empty when the contact ends
  Vector3 relativeVelocity{};  // the other's velocity minus this one's, before the contact
  Vector3 impulse{};           // total impulse of the step on this party

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace engine::physics
