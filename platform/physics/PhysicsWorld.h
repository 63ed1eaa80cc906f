#pragma once
// The physics simulation of one engine. Added to the engine when the first body or collider is enabled, it
// runs at every fixed step (0.02 s), after the components' FixedUpdate:
//   1. bodies take their transforms' poses (kinematic ones always, dynamic ones when game code moved them);
//   2. dynamic bodies integrate, semi-implicit Euler, and move with swept tests so that a fast ball stops at
//      the first solid it meets (a rim, a board) instead of passing through it;
//   3. overlaps left are pushed apart; contacts and trigger overlaps are gathered (a moving collider is swept
//      from its pose before the step to the pose after it, so a thin trigger zone is never skipped);
//   4. dynamic bodies write their poses to their transforms;
//   5. callbacks: trigger events, then contact events, each in the creation order of the colliders; every
//      component of both parties' objects is called (a collider's object and its body's object).
// Bullet does the collision detection; the motion and the contact response are our own.
//
// Choices worth knowing:
//   - Contact impulses act on the centre of mass only: spin turns a body but never changes its path.
//   - Angular speed is capped by Rigidbody::maxAngularVelocity (7 rad/s unless raised).
//   - Trigger and contact events need a body on at least one side; contacts need a dynamic one.
//   - A collider that is disabled, deactivated or destroyed leaves its pairs without exit calls.
//   - Enter comes on the first step of an overlap, Stay on each later one, Exit on the first step without.

#include <cstdint>
#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/PairTable.h"

namespace engine::physics {

class Collider;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld final : public EngineSystem {
 public:
  // Contact points kept per pair of colliders and step.
  static constexpr std::size_t kMaxContactsPerPair = 8;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The running engine's world, added on first use.
  static PhysicsWorld& Current();

  void FixedStep(double fixedDeltaTime) override;

  Vector3 gravity() const { return gravity_; }
  void setGravity(const Vector3& gravity) { gravity_ = gravity; }
  // Approach speed under which contacts do not bounce.
  float bounceThreshold() const { return bounceThreshold_; }
  void setBounceThreshold(float speed) { bounceThreshold_ = speed; }
  CollisionLayers& layers() { return layers_; }
  const CollisionLayers& layers() const { return layers_; }
  std::uint64_t stepCount() const { return steps_; }

  // Brings the colliders' poses up to date with their transforms (queries do it themselves).
  void SyncTransforms();
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
               std::uint32_t layerMask, bool hitTriggers);

  // The collider's attachedRigidbody(), from the membership resolved in the step while the object structure has not
  // changed since (the callbacks of a step ask it for every event).
  Rigidbody* AttachedBodyOf(const Collider* collider) const;

  // Membership, kept by the components themselves.
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct TriggerPair {
    Ref<Collider> a, b;
  };
  struct ContactPair {
    Ref<Collider> a, b;  // `a` belongs to the dynamic body that found the contact
    std::array<ContactPoint, kMaxContactsPerPair> contacts{};  // from a's side, the first `contactCount`
    std::size_t contactCount = 0;
    Vector3 relativeVelocity{};          // b's velocity minus a's, before the contact
    Vector3 impulse{};                   // on a
  };
  struct SweepHit;
  struct Bullet;

  static PairKey KeyOf(const Collider* a, const Collider* b);
  bool CanTouch(const Collider* a, const Collider* b) const;
  // Whether a trigger query of `own` reports the candidate.
  bool TriggerWanted(const Collider* own, const Collider* candidate) const;
  // Builds the collider's shape for the scale and gives it to Bullet.
  static void BuildShapeOf(Collider* collider, const Vector3& scale);

  void SyncBodies(double dt);
  void SyncColliders();
  // Gives Bullet the collider's pose when its transform's pose stamp is not the one it was taken at.
  void UpdateCollider(Collider* collider, std::uint64_t poseStamp);
  // A transform's pose stamp in a pass over the bodies or the colliders (BeginPosePass first): the ancestors' pose
  // stamps are kept for the pass, so that transforms under a common ancestor share its walk to the root. A pass
  // that writes a transform begins again after the write.
  void BeginPosePass() { stampMemo_.fill({}); }
  std::uint64_t PoseStampOf(const Transform* transform);
  std::uint64_t AncestorPoseStamp(const Transform* ancestor);
  void PlaceBodyColliders(Rigidbody* body);
  void Integrate(Rigidbody* body, double dt);
  void Move(Rigidbody* body, double dt);
  // The first solid in the way of the displacement; `sliding` are solids the body already slides along in this
  // step, which do not stop it again.
  bool Sweep(Rigidbody* body, const glm::dvec3& displacement, SweepHit& hit, std::span<const Collider* const> sliding);
  glm::dvec3 Respond(Rigidbody* body, Collider* other, const glm::dvec3& normal, Collider* own);
  void WakeTouchedBy(Rigidbody* kinematic);
  void ResolveOverlaps(Rigidbody* body);
  void QueryTriggers(Collider* collider);
  // Whether a pair of the last step that was not found in this one still holds: its colliders did not move.
  bool Carries(const TriggerPair& pair) const;
  bool Carries(const ContactPair& pair) const;
  void UpdateSleep();
  void WriteBack();
  void Dispatch();
  void DropPairsOf(const Collider* collider, bool wakePartners);
  void RecordContact(Collider* own, Collider* other, const ContactPoint& point, const Vector3& relativeVelocity,
                     const Vector3& impulse);

  std::unique_ptr<Bullet> bullet_;
  CollisionLayers layers_;
  Vector3 gravity_{0.f, -9.81f, 0.f};
  float bounceThreshold_ = 2.f;
  std::uint64_t steps_ = 0;
  std::vector<Collider*> colliders_;  // by creation
  std::vector<Rigidbody*> bodies_;    // by creation

  PairTable<TriggerPair> triggers_, stepTriggers_;
  PairTable<ContactPair> contacts_, stepContacts_;
  // The colliders' bodies and the bodies' colliders were resolved at this structure stamp, and nothing joined or
  // left the world since unless `membershipDirty_`.
  std::uint64_t membershipStamp_ = 0;
  bool membershipDirty_ = true;
  // Ancestors met in a pose pass with their pose stamps, by a hash of the address (no transform is written in a
  // pass; an entry taken by another ancestor is only computed again).
  std::array<std::pair<const Transform*, std::uint64_t>, 64> stampMemo_{};
  // Kept between steps so that a step allocates nothing.
  std::vector<Collider*> triggersFound_;
  std::vector<Collider*> resolveColliders_;
  std::vector<std::pair<Collider*, ContactPoint>> gatheredPoints_;
};

}  // namespace engine::physics
