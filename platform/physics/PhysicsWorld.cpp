/*
 * Moves rigid bodies with its own solver and asks Bullet for sweeps, contact tests and rays. A
 * fixed step pulls transform poses into bodies and colliders, moves the awake bodies, pushes
 * overlaps apart, looks for triggers, puts quiet bodies to sleep, writes poses back and only then
 * calls game code. Pairs found on the way gather in tables of the step, which are merged with the
 * standing ones to tell enter, stay and exit. Bodies and colliders are kept in order of instance
 * id, so solving and callbacks follow a fixed order. During a step Bullet's poses run ahead of the
 * transforms.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <span>
#include <array>
#include <cmath>
#include <cstring>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/engine/objects/ComponentSnapshot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/colliders/Collider.h"
#include "platform/physics/colliders/ColliderShape.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"

namespace engine::physics {

namespace {

constexpr double kContactSlop = 0.01;  // closer than this counts as touching
constexpr double kSkin = 1e-4;         // a swept body stops this far off the surface it meets
constexpr double kMinSweep = 1e-7;     // shorter moves are not swept
constexpr int kSweepIterations = 3;    // a step may bounce this many times
constexpr int kStepsToSleep = 10;      // quiet steps before a body falls asleep
// The end of a ray has to be a finite point, so an infinite distance is cut to this length.
constexpr double kMaxRayLength = 1e6;

glm::dvec3 D(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 F(const glm::dvec3& v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }

// Add stores the collider in the user pointer of its Bullet object, so the way back needs no
// lookup table.
Collider* ColliderOf(const btCollisionObject* object) {
  return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

Collider* ColliderOf(const btBroadphaseProxy* proxy) {
  return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// SyncColliders copies and compares these types as raw floats, so neither may hold padding or
// further members.
static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Quaternion) == 4 * sizeof(float));

// A layer outside 0 to 31 has no bit and passes any mask; testing the range first also keeps the
// shift within the width of the type. With the mask ~(1u << 2), layer 2 fails and layer 3 passes.
bool InMask(std::uint32_t mask, int layer) { return layer < 0 || layer >= 32 || ((mask >> layer) & 1u); }

// Angular velocity that turns `from` into `to` over dt.
glm::dvec3 AngularVelocityBetween(const glm::dquat& from, const glm::dquat& to, double dt) {
  glm::dquat delta = to * glm::inverse(from);
  // A quaternion and its negative are the same rotation. The one with w of zero or more takes the
  // shorter way: a turn of 350 degrees is read as 10 degrees the other way round.
  if (delta.w < 0) delta = -delta;
  const double sinHalf = glm::length(glm::dvec3(delta.x, delta.y, delta.z));
  // Without a turn there is no axis, and the division below would be by a length near zero.
  if (sinHalf < 1e-12) return glm::dvec3(0.0);
  // atan2 stays accurate for small angles, where an arc cosine of w near 1 would not. A quarter
  // turn has sinHalf and w of about 0.707, so the angle is 1.571, and over 0.02 s that makes about
  // 78.5 radians per second.
  const double angle = 2.0 * std::atan2(sinHalf, delta.w);
  return glm::dvec3(delta.x, delta.y, delta.z) / sinHalf * (angle / dt);
}

}  // namespace

// The order of the members matters: the dispatcher, the broadphase and the world hold pointers to
// members declared before them, and destruction runs the other way, with the world going first.
struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btNullPairCache pairCache;  // only queries are run: no pair bookkeeping
  btDbvtBroadphase broadphase{&pairCache};
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};

  // With deferred collision the broadphase does not search for overlapping pairs each time a proxy
  // is added or moved. The queries need nothing but its trees of bounds.
  Bullet() { broadphase.m_deferedcollide = true; }
};

// The nearest obstacle of a sweep over all colliders of a body. The fraction is the part of the
// displacement travelled before the hit; it starts at 1, the whole way, and a candidate has to be
// below it to be taken.
struct PhysicsWorld::SweepHit {
  double fraction = 1.0;
  Collider* own = nullptr;
  Collider* other = nullptr;
  glm::dvec3 normal{0.0};  // from the other towards the body
  Vector3 point{};
};

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()), layers_(CollisionLayers::FromContent()) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders and bodies can outlive the world. Each Bullet object leaves the world before it is
  // freed, and the cleared pointers let the collider join another world later, where it gets a new
  // object and shape.
  for (Collider* collider : colliders_) {
    bullet_->world.removeCollisionObject(collider->object_.get());
    collider->object_.reset();
    collider->shape_.reset();
    collider->world_ = nullptr;
    collider->body_ = nullptr;
  }
  for (Rigidbody* body : bodies_) body->world_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().EnsureSystem<PhysicsWorld>(); }

// --- membership -------------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider* collider) {
  if (collider->world_ == this) return;
  collider->world_ = this;
  // Which body carries the collider is not worked out here but in the next SyncColliders, which
  // this flag forces to search again.
  membershipDirty_ = true;
  // A collider that comes back keeps its Bullet object, and its shape while its dimensions and scale are the same.
  if (!collider->object_) {
    collider->object_ = std::make_unique<btCollisionObject>();
    collider->object_->setUserPointer(collider);
  }
  // Forgets the stamp of an earlier placement, so that UpdateCollider below puts the object in
  // place instead of returning early.
  collider->syncedStamp_ = 0;
  const Vector3 scale = collider->transform()->lossyScale();
  // The shape has to be there before the object enters the world, because Bullet takes the bounds
  // for the broadphase from it on insertion.
  if (!collider->shape_ || collider->shapeDirty_ || scale != collider->builtScale_) BuildShapeOf(collider, scale);
  // It enters the broadphase from the origin, as a new object does, and is then put in place.
  collider->object_->setWorldTransform(btTransform::getIdentity());
  bullet_->world.addCollisionObject(collider->object_.get());
  UpdateCollider(collider, collider->transform()->poseStamp());
  // Sorted by instance id, so the order of handling does not depend on the order in which
  // colliders were added or came back.
  const auto at = std::upper_bound(colliders_.begin(), colliders_.end(), collider,
                                   [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  colliders_.insert(at, collider);
}

void PhysicsWorld::Remove(Collider* collider) {
  if (collider->world_ != this) return;
  DropPairsOf(collider, true);
  // The body's list holds plain pointers and is otherwise rebuilt only in SyncColliders, so the
  // collider is taken out at once.
  if (Rigidbody* body = collider->body_) std::erase(body->colliders_, collider);
  bullet_->world.removeCollisionObject(collider->object_.get());
  collider->world_ = nullptr;
  collider->body_ = nullptr;
  std::erase(colliders_, collider);
  membershipDirty_ = true;
}

void PhysicsWorld::Add(Rigidbody* body) {
  if (body->world_ == this) return;
  body->world_ = this;
  membershipDirty_ = true;
  body->TakeTransformPose(body->transform()->poseStamp());
  body->WakeUp();
  const auto at = std::upper_bound(bodies_.begin(), bodies_.end(), body,
                                   [](const Rigidbody* a, const Rigidbody* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  bodies_.insert(at, body);
}

void PhysicsWorld::Remove(Rigidbody* body) {
  if (body->world_ != this) return;
  // The colliders stay in the world without a body, as fixed geometry, until SyncColliders looks
  // for another body above them. Since their pairs are dropped, a touch that is found again later
  // counts as a new enter.
  for (Collider* collider : colliders_) {
    if (collider->body_ != body) continue;
    DropPairsOf(collider, true);
    collider->body_ = nullptr;
  }
  body->colliders_.clear();
  body->world_ = nullptr;
  std::erase(bodies_, body);
  membershipDirty_ = true;
}

// Ends the pairs of a collider that leaves, without exit calls; bodies that rested on it wake up.
void PhysicsWorld::DropPairsOf(const Collider* collider, bool wakePartners) {
  auto wake = [&](const Ref<Collider>& partner) {
    // The partner may be gone already, and one without a body has nothing to wake.
    if (Collider* other = partner.get(); wakePartners && other && other != collider && other->body_)
      other->body_->WakeUp();
  };
  for (auto* pairs : {&triggers_, &stepTriggers_}) {
    // std::erase_if asks the predicate once for each entry, so waking the partner from inside it
    // happens once for each pair dropped.
    pairs->erase_if([&](const auto& entry) {
      const bool involved = entry.second.a.get() == collider || entry.second.b.get() == collider;
      if (involved) wake(entry.second.a.get() == collider ? entry.second.b : entry.second.a);
      return involved;
    });
  }
  for (auto* pairs : {&contacts_, &stepContacts_}) {
    pairs->erase_if([&](const auto& entry) {
      const bool involved = entry.second.a.get() == collider || entry.second.b.get() == collider;
      if (involved) wake(entry.second.a.get() == collider ? entry.second.b : entry.second.a);
      return involved;
    });
  }
}

// The smaller id goes first, so both orders of two colliders lead to one entry: ids 9 and 4 give
// (4, 9) either way.
PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider* a, const Collider* b) {
  const auto ia = a->GetInstanceID(), ib = b->GetInstanceID();
  return ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
}

bool PhysicsWorld::CanTouch(const Collider* a, const Collider* b) const {
  if (!a || !b || a == b || a->world_ != this || b->world_ != this) return false;
  // Parts of one body do not collide with each other. The null test in front keeps two colliders
  // without a body from counting as parts of the same one.
  if (a->body_ && a->body_ == b->body_) return false;
  return layers_.Collide(a->gameObject()->layer(), b->gameObject()->layer());
}

bool PhysicsWorld::TriggerWanted(const Collider* own, const Collider* candidate) const {
  // One trigger of the two is enough. A pair of solids is left to the contact code, so a pair is
  // treated either as a trigger or as a contact.
  return candidate && (own->isTrigger_ || candidate->isTrigger_) && CanTouch(own, candidate);
}

// Asked for a pair that this step did not find. If either side ran its trigger query, the query
// would have found a lasting overlap, so its absence means the overlap has ended. If neither did,
// nobody looked, and the pair goes on as long as the two may still touch.
bool PhysicsWorld::Carries(const TriggerPair& pair) const {
  const Collider* a = pair.a.get();
  const Collider* b = pair.b.get();
  return a && b && !a->queried_ && !b->queried_ && CanTouch(a, b);
}

bool PhysicsWorld::Carries(const ContactPair& pair) const {
  const Collider* a = pair.a.get();
  const Collider* b = pair.b.get();
  // Contacts are gathered for moved bodies, so a missing pair has ended if one of its bodies moved
  // and has merely not been looked for otherwise.
  if (!a || !b || (a->body_ && a->body_->moved_) || (b->body_ && b->body_->moved_)) return false;
  // A change of layer rules, or a collider turned into a trigger, ends the contact here even when
  // nothing moved.
  return CanTouch(a, b) && !a->isTrigger_ && !b->isTrigger_;
}

// --- the step ---------------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(double dt) {
  // Kinematic velocities are divided by dt, so a step without length is skipped whole, callbacks
  // included.
  if (dt <= 0.0) return;
  ++steps_;
  stepTriggers_.clear();
  stepContacts_.clear();

  // Bodies take their poses first, because the collider offsets worked out next are relative to
  // them.
  SyncBodies(dt);
  SyncColliders();
  // Sleepers are woken before the loop that moves bodies, so a body reached by a kinematic one
  // already reacts in this step.
  for (Rigidbody* body : bodies_)
    if (body->isKinematic_ && body->position_ != body->stepStart_) WakeTouchedBy(body);

  // Bodies move one after another. Each sweeps against the others where they stand at that moment,
  // so a later body meets the earlier ones at their new places.
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic_ || body->sleeping_) continue;
    Integrate(body, dt);
    Move(body, dt);
  }
  // Pushing out waits until all bodies have moved, and triggers wait until the pushing is done, so
  // that they are tested at the final poses.
  for (Rigidbody* body : bodies_)
    if (body->moved_) ResolveOverlaps(body);
  // Triggers that do not move run no query of their own: the moving side finds them, and the pair
  // is the same from either side.
  for (Collider* collider : colliders_) {
    Rigidbody* body = collider->body_;
    if (body && (body->isKinematic_ || body->moved_)) QueryTriggers(collider);
  }
  UpdateSleep();
  WriteBack();
  // Callbacks come last, when the transforms hold the new poses and no loop over bodies or
  // colliders is running, since game code may add, remove or move objects.
  Dispatch();
}

void PhysicsWorld::SyncBodies(double dt) {
  BeginPosePass();
  for (Rigidbody* body : bodies_) {
    body->moved_ = false;
    Transform* transform = body->transform();
    if (body->isKinematic_) {
      const glm::dvec3 before = body->position_;
      const glm::dquat beforeRotation = body->rotation_;
      if (body->hasMovePosition_) transform->setPosition(F(body->movePosition_));
      if (body->hasMoveRotation_) transform->setRotation(Quaternion(body->moveRotation_));
      // The transform has just moved, so stamps remembered for it as an ancestor are out of date;
      // a new pass starts before stamps are read again.
      if (body->hasMovePosition_ || body->hasMoveRotation_) BeginPosePass();
      body->TakeTransformPose(PoseStampOf(transform));
      // A kinematic body gets its velocity from its change of pose, and contacts use it as the
      // speed of the surface. Going from x = 1 to x = 1.1 in 0.02 s gives 5; standing still gives
      // zero.
      body->velocity_ = (body->position_ - before) / dt;
      body->angularVelocity_ = AngularVelocityBetween(beforeRotation, body->rotation_, dt);
      // The position before the move: FixedStep compares it with the new one to see whether the
      // body moved, and QueryTriggers sweeps from it.
      body->stepStart_ = before;
    } else {
      // The stamp is the cheap test, and the pose decides. A new stamp with the pose last written
      // is no move by game code and leaves a sleeping body asleep; a different pose is taken over
      // and wakes it.
      if (const std::uint64_t stamp = PoseStampOf(transform);
          stamp != body->writtenStamp_ &&
          (transform->position() != body->writtenPosition_ || transform->rotation() != body->writtenRotation_)) {
        body->TakeTransformPose(stamp);
        body->WakeUp();
      }
      if (body->hasMovePosition_ || body->hasMoveRotation_) {
        if (body->hasMovePosition_) transform->setPosition(F(body->movePosition_));
        if (body->hasMoveRotation_) transform->setRotation(Quaternion(body->moveRotation_));
        BeginPosePass();
        body->TakeTransformPose(PoseStampOf(transform));
        // The pose read back from the transform has been through floats, so the requested position
        // is put in again as it was given.
        if (body->hasMovePosition_) body->position_ = body->movePosition_;
        body->WakeUp();
      }
      // Taken after a requested move, so triggers lying between the old place and the new one do
      // not count as crossed.
      body->stepStart_ = body->position_;
    }
    // A requested move holds for one step; left set, it would pull the body back to the same place
    // in the next one.
    body->hasMovePosition_ = body->hasMoveRotation_ = false;
  }
}

void PhysicsWorld::SyncColliders() {
  // Which body moves a collider changes only with the object structure (a parent, a body or a collider that
  // comes or goes): otherwise the last answer holds.
  if (const std::uint64_t structure = Transform::structureStamp(); membershipDirty_ || structure != membershipStamp_) {
    for (Rigidbody* body : bodies_) body->colliders_.clear();
    for (Collider* collider : colliders_) {
      collider->body_ = collider->attachedBody_ = nullptr;
      // Goes up from the collider's own object to the nearest body and stops there even if that
      // body is not in this world. The collider is then attached to it but moved by nobody here:
      // body_ stays null, and no body further up takes it over.
      for (const Transform* t = collider->transform(); t; t = t->parent()) {
        auto* body = t->gameObject()->GetComponent<Rigidbody>();
        if (!body) continue;
        collider->attachedBody_ = body;
        if (body->world_ == this) {
          collider->body_ = body;
          body->colliders_.push_back(collider);
        }
        break;
      }
    }
    membershipStamp_ = structure;
    membershipDirty_ = false;
  }
  BeginPosePass();
  for (Collider* collider : colliders_) {
    collider->queried_ = false;
    UpdateCollider(collider, PoseStampOf(collider->transform()));
    if (Rigidbody* body = collider->body_) {
      const Vector3 bodyPosition = F(body->position_);
      const Quaternion bodyRotation(body->rotation_);
      // A collider at rest on a body at rest keeps its offset.
      std::array<float, 14> from;
      std::memcpy(from.data(), &collider->startPosition_, 3 * sizeof(float));
      std::memcpy(from.data() + 3, &collider->startRotation_, 4 * sizeof(float));
      std::memcpy(from.data() + 7, &bodyPosition, 3 * sizeof(float));
      std::memcpy(from.data() + 10, &bodyRotation, 4 * sizeof(float));
      // The fourteen floats are all that the offset is computed from, so equal bytes mean an equal
      // result and the inverse can be skipped. A mere change from 0.0 to -0.0 counts as different,
      // which costs one needless calculation and nothing else.
      if (std::memcmp(from.data(), collider->offsetFrom_.data(), sizeof from) == 0) continue;
      collider->offsetFrom_ = from;
      const Quaternion inverse = glm::inverse(bodyRotation);
      // The collider's pose as seen from the body, which PlaceBodyColliders applies the other way
      // round. An unrotated body at (5, 0, 0) with a collider at (5, 1, 0) gives the offset (0, 1,
      // 0).
      collider->offsetPosition_ = inverse * (collider->startPosition_ - bodyPosition);
      collider->offsetRotation_ = inverse * collider->startRotation_;
    }
  }
  // Moments of inertia from the first solid collider that has any, taken again when that shape or the mass changed.
  for (Rigidbody* body : bodies_) {
    const Collider* solid = nullptr;
    for (const Collider* collider : body->colliders_) {
      if (collider->isTrigger_ || !collider->shape_->convex) continue;
      solid = collider;
      break;
    }
    // Shape serials start at 1, so 0 can stand for a body without a solid convex collider.
    const std::uint64_t shape = solid ? solid->shapeSerial_ : 0;
    if (shape == body->inertiaShape_ && body->mass_ == body->inertiaMass_) continue;
    // Without a solid convex collider each axis gets a tenth of the mass, so a mass of 10 gives 1.
    // That is also the inertia of a solid ball of radius 0.5.
    body->inertia_ = glm::dvec3(0.4 * body->mass_ * 0.25);
    if (solid) {
      btVector3 inertia(0, 0, 0);
      solid->shape_->convex->calculateLocalInertia(body->mass_, inertia);
      body->inertia_ = bullet::FromBtD(inertia);
    }
    body->inertiaShape_ = shape;
    body->inertiaMass_ = body->mass_;
  }
}

Rigidbody* PhysicsWorld::AttachedBodyOf(const Collider* collider) const {
  // A callback may add, remove or reparent objects after the last SyncColliders. The stored body
  // then no longer counts, and the collider is asked directly.
  if (collider->world_ != this || membershipDirty_ || Transform::structureStamp() != membershipStamp_)
    return collider->attachedRigidbody();
  return collider->attachedBody_;
}

// A world pose depends on the transform and on everything above it, so its stamp is the largest of
// them: own 7, parent 12 and grandparent 3 give 12. Colliders below the same ancestors share the
// remembered part of the walk.
std::uint64_t PhysicsWorld::PoseStampOf(const Transform* transform) {
  const Transform* parent = transform->parent();
  return parent ? std::max(transform->ownStamp(), AncestorPoseStamp(parent)) : transform->ownStamp();
}

std::uint64_t PhysicsWorld::AncestorPoseStamp(const Transform* ancestor) {
  const auto address = reinterpret_cast<std::uintptr_t>(ancestor);
  // Each ancestor has one slot, picked from its address without the low bits, which alignment
  // makes alike. Two ancestors that share a slot push each other out but are not mixed up, because
  // the stored pointer is compared; the loser is walked again.
  auto& entry = stampMemo_[((address >> 4) ^ (address >> 10)) % stampMemo_.size()];
  if (entry.first == ancestor) return entry.second;
  const Transform* parent = ancestor->parent();
  const std::uint64_t stamp = parent ? std::max(ancestor->ownStamp(), AncestorPoseStamp(parent)) : ancestor->ownStamp();
  entry = {ancestor, stamp};  // the walk above may have taken the entry for another ancestor: this one replaces it
  return stamp;
}

void PhysicsWorld::UpdateCollider(Collider* collider, std::uint64_t stamp) {
  Transform* transform = collider->transform();
  // Nothing above it moved since Bullet got its pose: the shape, the pose and the bounds are what they were.
  if (!collider->shapeDirty_ && stamp == collider->syncedStamp_) return;
  const Vector3 scale = transform->lossyScale();
  if (collider->shapeDirty_ || scale != collider->builtScale_) BuildShapeOf(collider, scale);
  const Quaternion rotation = transform->rotation();
  // The centre is given in the collider's own space, so it is scaled, then turned, then added. A
  // centre of (0, 1, 0) at scale 2 without rotation lies 2 above the transform.
  const Vector3 position = transform->position() + rotation * (collider->shapeCenter() * scale);
  collider->object_->setWorldTransform(bullet::Pose(position, rotation));
  // Setting the pose does not touch the bounds in the broadphase. Without this, queries would look
  // for the collider where it was before.
  bullet_->world.updateSingleAabb(collider->object_.get());
  collider->startPosition_ = position;
  collider->startRotation_ = rotation;
  collider->syncedStamp_ = stamp;
}

void PhysicsWorld::BuildShapeOf(Collider* collider, const Vector3& scale) {
  static std::uint64_t lastSerial = 0;
  auto shape = collider->BuildShape(scale);
  // The Bullet object is pointed at the new shape before the next line frees the old one.
  collider->object_->setCollisionShape(shape->shape.get());
  collider->shape_ = std::move(shape);
  // Serials rise across all worlds and are not used twice, so the inertia code can tell a rebuilt
  // shape from the old one. An address could not serve, since a new shape may get the place of a
  // freed one.
  collider->shapeSerial_ = ++lastSerial;
  collider->builtScale_ = scale;
  collider->shapeDirty_ = false;
}

void PhysicsWorld::SyncTransforms() {
  BeginPosePass();
  for (Collider* collider : colliders_) UpdateCollider(collider, PoseStampOf(collider->transform()));
}

// Moves Bullet's copies alone; the transforms follow in WriteBack. It has to run after a change of
// the body's position or rotation and before the next sweep or contact test, which start from the
// poses set here.
void PhysicsWorld::PlaceBodyColliders(Rigidbody* body) {
  const Vector3 position = F(body->position_);
  const Quaternion rotation(body->rotation_);
  for (Collider* collider : body->colliders_) {
    collider->object_->setWorldTransform(
        bullet::Pose(position + rotation * collider->offsetPosition_, rotation * collider->offsetRotation_));
    bullet_->world.updateSingleAabb(collider->object_.get());
    collider->syncedStamp_ = 0;  // Bullet holds the body's pose now, not the transform's
  }
}

// Semi-implicit Euler, velocity part: v += dv, then v += (g + a + F/m) dt.
void PhysicsWorld::Integrate(Rigidbody* body, double dt) {
  const double inverseMass = 1.0 / body->mass_;
  glm::dvec3 velocity = body->velocity_;
  // Impulses and velocity changes act at once, while forces and accelerations below count by the
  // length of the step. With a mass of 2, an impulse of 4 adds 2 to the speed, and a force of 4
  // over 0.02 s adds 0.04.
  velocity += body->velocityChange_ + body->impulse_ * inverseMass;
  const glm::dvec3 gravity = body->useGravity_ ? D(gravity_) : glm::dvec3(0.0);
  velocity += (gravity + body->acceleration_ + body->force_ * inverseMass) * dt;
  // Dividing by 1 + dt * drag slows the body without turning it round, however large the drag.
  // Multiplying by 1 - dt * drag would reverse it once the product passes 1. A drag of 5 at 0.02 s
  // leaves 1 / 1.1, about 0.909.
  if (body->drag_ > 0.f) velocity *= 1.0 / (1.0 + dt * body->drag_);
  body->velocity_ = velocity;

  glm::dvec3 spin = body->angularVelocity_;
  spin += body->angularVelocityChange_ + body->InverseInertiaTimes(body->angularImpulse_);
  spin += (body->angularAcceleration_ + body->InverseInertiaTimes(body->torque_)) * dt;
  if (body->angularDrag_ > 0.f) spin *= 1.0 / (1.0 + dt * body->angularDrag_);
  // The speed is cut to the limit and the axis stays as it is.
  if (const double speed = glm::length(spin); speed > body->maxAngularVelocity_)
    spin *= body->maxAngularVelocity_ / speed;
  body->angularVelocity_ = spin;

  // What was added since the last step is used up. Left in place, a single push would act again in
  // the next step.
  body->force_ = body->acceleration_ = body->impulse_ = body->velocityChange_ = glm::dvec3(0.0);
  body->torque_ = body->angularAcceleration_ = body->angularImpulse_ = body->angularVelocityChange_ = glm::dvec3(0.0);
}

// Semi-implicit Euler, position part: x += v dt, cut short at the first solid in the way.
void PhysicsWorld::Move(Rigidbody* body, double dt) {
  // Set even when the body ends where it began: it says that the body was simulated in this step,
  // which is what the later passes and Carries go by.
  body->moved_ = true;
  glm::dvec3 displacement = body->velocity_ * dt;
  // A body that meets a surface it already touches (a ball in the crease between two facets of a rim) is turned
  // along it and slides on: that surface does not stop the rest of the step again, and what the body then
  // overlaps is pushed out after the move.
  std::array<const Collider*, kSweepIterations> slidingOn{};
  std::size_t slidingCount = 0;
  // When each sweep meets something, what is left of the displacement after the last one is
  // dropped, not travelled unchecked.
  for (int i = 0; i < kSweepIterations; ++i) {
    const std::span<const Collider* const> sliding(slidingOn.data(), slidingCount);
    const double length = glm::length(displacement);
    SweepHit hit;
    if (length < kMinSweep || !Sweep(body, displacement, hit, sliding)) {
      body->position_ += displacement;
      break;
    }
    const bool touching = hit.fraction * length <= kSkin;
    // Stops the skin's width short of the surface. With a length of 0.5 and a hit at fraction 0.4,
    // the body goes 0.4 - 0.0002 = 0.3998 of the way, or 0.1999. The max keeps a surface nearer
    // than the skin from driving the body backwards.
    body->position_ += displacement * std::max(0.0, hit.fraction - kSkin / length);
    PlaceBodyColliders(body);
    const glm::dvec3 before = body->velocity_;
    const glm::dvec3 impulse = Respond(body, hit.other, hit.normal, hit.own);
    Rigidbody* otherBody = hit.other->body_;
    const glm::dvec3 otherVelocity = otherBody ? otherBody->velocity_ : glm::dvec3(0.0);
    RecordContact(hit.own, hit.other, ContactPoint{hit.point, F(hit.normal), 0.f, hit.own, hit.other},
                  F(otherVelocity - before), F(impulse));
    // The response has changed the velocity, so the rest of the step is travelled with the new
    // one: after a hit at fraction 0.4, for 0.6 of dt.
    displacement = body->velocity_ * dt * (1.0 - hit.fraction);
    // At most one entry is added in each pass, so the array, as long as the number of passes,
    // cannot overflow.
    if (touching) slidingOn[slidingCount++] = hit.other;  // the response has taken out its approach
  }
  // The turn is made in one go after the move, as the sweeps cover translation alone. Multiplying
  // from the left turns about world axes, and normalizing keeps rounding errors from piling up
  // over many steps. A body without spin is skipped because its axis would be a division by zero.
  if (const double speed = glm::length(body->angularVelocity_); speed > 0.0) {
    body->rotation_ = glm::normalize(glm::angleAxis(speed * dt, body->angularVelocity_ / speed) * body->rotation_);
  }
  PlaceBodyColliders(body);
}

bool PhysicsWorld::Sweep(Rigidbody* body, const glm::dvec3& displacement, SweepHit& hit,
                         std::span<const Collider* const> sliding) {
  // Keeps the nearest hit that the motion runs into. Triggers, colliders that may not touch this
  // one and surfaces already being slid along are turned away before Bullet does any exact test.
  struct SolidCast : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world = nullptr;
    const Collider* own = nullptr;
    btVector3 motion;
    const btCollisionObject* object = nullptr;
    btVector3 normal;
    btVector3 point;

    std::span<const Collider* const> sliding;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const Collider* candidate = ColliderOf(proxy);
      return candidate && !candidate->isTrigger_ && world->CanTouch(own, candidate) &&
             std::find(sliding.begin(), sliding.end(), candidate) == sliding.end();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
      btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                       : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      // Leaving the closest fraction unchanged passes over this hit, so others can still be found.
      // A normal this short has no usable direction.
      if (n.length2() < 1e-12f) return m_closestHitFraction;
      n.normalize();
      if (n.dot(motion) >= 0) return m_closestHitFraction;  // moving away from it
      m_closestHitFraction = result.m_hitFraction;
      object = result.m_hitCollisionObject;
      normal = n;
      point = result.m_hitPointLocal;
      return result.m_hitFraction;
    }
  };

  bool found = false;
  for (Collider* collider : body->colliders_) {
    // Bullet can sweep convex shapes only, so a collider without one does not hold its body back
    // here.
    if (collider->isTrigger_ || !collider->shape_->convex) continue;
    SolidCast cast;
    cast.world = this;
    cast.own = collider;
    cast.sliding = sliding;
    cast.motion = bullet::ToBt(displacement);
    // Starts from Bullet's pose, which PlaceBodyColliders keeps up to date between the passes of
    // Move, and not from the transform. Both ends have the same rotation, so the shape slides
    // without turning.
    const btTransform from = collider->object_->getWorldTransform();
    btTransform to = from;
    to.setOrigin(from.getOrigin() + cast.motion);
    bullet_->world.convexSweepTest(collider->shape_->convex, from, to, cast);
    // A hit has to be nearer than the one held, so on a tie the collider with the lower id keeps
    // it.
    if (!cast.object || cast.m_closestHitFraction >= hit.fraction) continue;
    found = true;
    hit.fraction = cast.m_closestHitFraction;
    hit.own = collider;
    hit.other = ColliderOf(cast.object);
    hit.normal = bullet::FromBtD(cast.normal);
    hit.point = bullet::FromBt(cast.point);
  }
  return found;
}

namespace {
double SphereRadius(const SphereCollider& sphere) {
  // A ball stays round under uneven scale and takes the largest axis: a radius of 0.5 at scale (1,
  // -3, 2) becomes 1.5.
  const Vector3 scale = sphere.transform()->lossyScale();
  return sphere.radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}
}  // namespace

// Velocity response at a contact: restitution above the bounce threshold, Coulomb friction. Returns the
// impulse on the body; a dynamic partner takes the opposite one.
glm::dvec3 PhysicsWorld::Respond(Rigidbody* body, Collider* other, const glm::dvec3& normal, Collider* own) {
  Rigidbody* otherBody = other->body_;
  const bool otherDynamic = otherBody && !otherBody->isKinematic_;
  const glm::dvec3 otherVelocity = otherBody ? otherBody->velocity_ : glm::dvec3(0.0);
  const double inverseMass = 1.0 / body->mass_;
  // An inverse mass of zero makes a partner immovable: fixed geometry and kinematic bodies take no
  // share of the impulse.
  const double otherInverseMass = otherDynamic ? 1.0 / otherBody->mass_ : 0.0;
  const glm::dvec3 relative = body->velocity_ - otherVelocity;
  const double approach = glm::dot(relative, normal);
  // The normal points towards the body, so a negative value means that the two are closing in.
  // Once they part there is nothing to answer, so a contact already dealt with by Move gets no
  // second push from ResolveOverlaps.
  if (approach >= 0.0) return glm::dvec3(0.0);

  const double restitution = -approach > bounceThreshold_ ? 0.5 * (own->bounciness_ + other->bounciness_) : 0.0;
  const double inverseSum = inverseMass + otherInverseMass;
  // A body of mass 2 hits fixed ground at speed 4 with restitution 0.5: the impulse is 1.5 * 4 /
  // 0.5 = 12, which changes the velocity by 6, and the body leaves at speed 2.
  const double normalImpulse = -(1.0 + restitution) * approach / inverseSum;
  glm::dvec3 impulse = normal * normalImpulse;
  // A ball that touches a surface without bouncing off it rolls: its friction acts at the contact point, which
  // also moves with its spin, and turns sliding into rolling, so that it rolls down a slope instead of resting
  // on it. Impacts keep plain sliding friction.
  const auto* sphere = restitution == 0.0 ? dynamic_cast<const SphereCollider*>(own) : nullptr;
  const glm::dvec3 lever = sphere ? -normal * SphereRadius(*sphere) : glm::dvec3(0.0);
  const glm::dvec3 slip = relative + glm::cross(body->angularVelocity_, lever);
  const glm::dvec3 tangent = slip - glm::dot(slip, normal) * normal;
  glm::dvec3 friction(0.0);
  if (const double slide = glm::length(tangent); slide > 1e-9) {
    const glm::dvec3 direction = tangent / slide;
    // How far the contact point gives way through spin, to be added to the inverse masses. A solid
    // ball of mass 1 has 2.5 here, whatever its radius. Sliding at 7 over fixed ground, it needs a
    // friction of 7 / 3.5 = 2: the speed drops to 5, the spin rises to 5 / radius, and the ball
    // rolls.
    const double turning =
        sphere ? glm::dot(direction, glm::cross(body->InverseInertiaTimes(glm::cross(lever, direction)), lever)) : 0.0;
    const double mu = 0.5 * (own->friction_ + other->friction_);
    // Friction takes out the slip and no more, so it cannot reverse the sliding, and it is capped
    // by the normal impulse times the mean coefficient. With mu 0.5 and a normal impulse of 2, at
    // most 1 is available.
    friction = -direction * std::min(slide / (inverseSum + turning), mu * normalImpulse);
    impulse += friction;
  }
  if (sphere) body->angularVelocity_ += body->InverseInertiaTimes(glm::cross(lever, friction));
  body->velocity_ += impulse * inverseMass;
  if (otherDynamic) {
    otherBody->velocity_ -= impulse * otherInverseMass;
    // A sleeping body is not moved by FixedStep, so without waking, the velocity it has just got
    // would have no effect.
    otherBody->WakeUp();
  }
  return impulse;
}

// A moving kinematic body wakes the sleeping bodies it reaches, so that they get out of its way.
void PhysicsWorld::WakeTouchedBy(Rigidbody* kinematic) {
  struct Touch : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world = nullptr;
    Collider* own = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const Collider* candidate = ColliderOf(proxy);
      return candidate && !candidate->isTrigger_ && candidate->body_ && candidate->body_->sleeping_ &&
             !candidate->body_->isKinematic_ && world->CanTouch(own, candidate);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
      if (cp.getDistance() > kContactSlop) return 0;
      // Bullet may pass the two objects in either order, so the other one is found by comparing
      // with our own.
      Collider* other = ColliderOf(first->getCollisionObject() == own->object_.get() ? second->getCollisionObject()
                                                                                      : first->getCollisionObject());
      if (other && other->body_) other->body_->WakeUp();
      return 0;
    }
  };
  for (Collider* collider : kinematic->colliders_) {
    if (collider->isTrigger_) continue;
    Touch touch;
    touch.world = this;
    touch.own = collider;
    // Makes Bullet report gaps up to the slop as well as overlaps, so that bodies resting against
    // the collider are reached too.
    touch.m_closestDistanceThreshold = static_cast<btScalar>(kContactSlop);
    bullet_->world.contactTest(collider->object_.get(), touch);
  }
}

// Pushes the body out of what it still overlaps and gathers the contacts of the step.
void PhysicsWorld::ResolveOverlaps(Rigidbody* body) {
  struct Gather : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world = nullptr;
    Collider* own = nullptr;
    std::vector<std::pair<Collider*, ContactPoint>>* points = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const Collider* candidate = ColliderOf(proxy);
      return candidate && !candidate->isTrigger_ && world->CanTouch(own, candidate);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
      if (cp.getDistance() > kContactSlop) return 0;
      const bool ownFirst = first->getCollisionObject() == own->object_.get();
      Collider* other = ColliderOf(ownFirst ? second->getCollisionObject() : first->getCollisionObject());
      // Bullet's normal points from the second object to the first. It is turned when ours is the
      // second, so that it points towards our collider, and the point is taken on the other
      // collider's surface in both cases.
      const btVector3 normal = ownFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      const btVector3 point = ownFirst ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
      points->push_back({other, ContactPoint{bullet::FromBt(point), bullet::FromBt(normal), cp.getDistance(), own, other}});
      return 0;
    }
  };

  std::vector<Collider*>& colliders = resolveColliders_;
  // The loop walks a copy, so it does not depend on the body's own list staying unchanged. Both
  // buffers are members and keep their room from call to call.
  colliders.assign(body->colliders_.begin(), body->colliders_.end());
  std::vector<std::pair<Collider*, ContactPoint>>& points = gatheredPoints_;
  for (Collider* collider : colliders) {
    if (collider->isTrigger_) continue;
    Gather gather;
    gather.world = this;
    gather.own = collider;
    gather.points = &points;
    points.clear();
    gather.m_closestDistanceThreshold = static_cast<btScalar>(kContactSlop);
    bullet_->world.contactTest(collider->object_.get(), gather);
    // By the other collider's age, keeping the order found among points of one collider (a stable insertion
    // sort: a few points, and no buffer to allocate).
    for (std::size_t i = 1; i < points.size(); ++i) {
      auto point = points[i];
      std::size_t j = i;
      for (; j > 0 && point.first->GetInstanceID() < points[j - 1].first->GetInstanceID(); --j) points[j] = points[j - 1];
      points[j] = point;
    }

    // After the sort the points of one partner lie side by side, so begin to end is one pair. It
    // is answered once, at its deepest point: answering each of a box's four corner points would
    // push the body out four times.
    for (std::size_t begin = 0; begin < points.size();) {
      Collider* other = points[begin].first;
      std::size_t end = begin;
      std::size_t deepest = begin;
      while (end < points.size() && points[end].first == other) {
        if (points[end].second.separation < points[deepest].second.separation) deepest = end;
        ++end;
      }
      const ContactPoint& contact = points[deepest].second;
      const glm::dvec3 normal = glm::normalize(D(contact.normal));
      Rigidbody* otherBody = other->body_;
      const bool otherDynamic = otherBody && !otherBody->isKinematic_;
      if (contact.separation < 0.f) {
        const double depth = -contact.separation;
        const double inverseMass = 1.0 / body->mass_;
        const double otherInverseMass = otherDynamic ? 1.0 / otherBody->mass_ : 0.0;
        // The lighter body gives way more. Masses of 1 and 3 give a share of 1 / (1 + 1/3) = 0.75,
        // so a depth of 0.04 moves this body by 0.03 and the other by 0.01. Against an immovable
        // partner the share is 1.
        const double share = inverseMass / (inverseMass + otherInverseMass);
        body->position_ += normal * (depth * share);
        PlaceBodyColliders(body);
        if (otherDynamic) {
          otherBody->position_ -= normal * (depth * (1.0 - share));
          otherBody->WakeUp();
          PlaceBodyColliders(otherBody);
        }
      }
      // The velocities are answered even when the two merely touch within the slop and nothing was
      // pushed, which takes out the speed that gravity gives a resting body.
      const glm::dvec3 before = body->velocity_;
      const glm::dvec3 otherVelocity = otherBody ? otherBody->velocity_ : glm::dvec3(0.0);
      const glm::dvec3 impulse = Respond(body, other, normal, collider);
      // Impulse and relative velocity belong to the pair as a whole. They go with the first point
      // alone, because RecordContact adds the impulses up and would otherwise count the same one
      // for every point.
      for (std::size_t i = begin; i < end; ++i) {
        const bool first = i == begin;
        RecordContact(collider, other, points[i].second, first ? F(otherVelocity - before) : Vector3{},
                      first ? F(impulse) : Vector3{});
      }
      begin = end;
    }
  }
}

void PhysicsWorld::RecordContact(Collider* own, Collider* other, const ContactPoint& point,
                                 const Vector3& relativeVelocity, const Vector3& impulse) {
  auto [entry, inserted] = stepContacts_.try_emplace(KeyOf(own, other));
  ContactPair& pair = entry->second;
  // The first record of a step settles which collider is a, and with it the side from which
  // everything is stored. It also fixes the relative velocity: an impact met in Move keeps its
  // speed, and not the smaller one left when ResolveOverlaps records the pair again.
  if (inserted) {
    pair.a = own;
    pair.b = other;
    pair.relativeVelocity = relativeVelocity;
  }
  const bool sameSide = pair.a.get() == own;
  // Points beyond the limit are left out, but their impulse still counts below.
  if (pair.contactCount < kMaxContactsPerPair) {
    ContactPoint stored = point;
    // A record made from b's side is turned round, so that all normals and impulses of the pair
    // can be read and added up from a's side.
    if (!sameSide) {
      stored.normal = -stored.normal;
      std::swap(stored.thisCollider, stored.otherCollider);
    }
    pair.contacts[pair.contactCount++] = stored;
  }
  pair.impulse += sameSide ? impulse : -impulse;
}

// Triggers touched during the step: swept from the collider's pose before the step, and overlapping after it.
void PhysicsWorld::QueryTriggers(Collider* collider) {
  // Tells Carries that this collider was looked at, so a pair missing from the step's table has
  // really ended.
  collider->queried_ = true;
  std::vector<Collider*>& found = triggersFound_;
  found.clear();

  struct TriggerCast : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world = nullptr;
    const Collider* own = nullptr;
    std::vector<Collider*>* found = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return world->TriggerWanted(own, ColliderOf(proxy)); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
      found->push_back(ColliderOf(result.m_hitCollisionObject));
      return m_closestHitFraction;  // keep looking: every zone crossed counts
    }
  };
  struct TriggerOverlap : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world = nullptr;
    const Collider* own = nullptr;
    std::vector<Collider*>* found = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return world->TriggerWanted(own, ColliderOf(proxy)); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
      // A trigger needs a real overlap. The slop used for solid contacts does not apply here.
      if (cp.getDistance() > 0) return 0;
      const btCollisionObject* self = own->object_.get();
      found->push_back(ColliderOf(first->getCollisionObject() == self ? second->getCollisionObject()
                                                                        : first->getCollisionObject()));
      return 0;
    }
  };

  Rigidbody* body = collider->body_;
  const btTransform to = collider->object_->getWorldTransform();
  const glm::dvec3 travel = body->position_ - body->stepStart_;
  // The sweep catches zones that the overlap test at the end pose would miss: at speed 50 a body
  // covers 1 unit in 0.02 s and can pass right through a thin one. Shapes that are not convex
  // cannot be swept and rely on the overlap alone.
  if (collider->shape_->convex && glm::length(travel) >= kMinSweep) {
    btTransform from = to;
    // The path is the straight line from start to end, with the rotation that the collider has at
    // the end.
    from.setOrigin(to.getOrigin() - bullet::ToBt(travel));
    TriggerCast cast;
    cast.world = this;
    cast.own = collider;
    cast.found = &found;
    bullet_->world.convexSweepTest(collider->shape_->convex, from, to, cast);
  }
  TriggerOverlap overlap;
  overlap.world = this;
  overlap.own = collider;
  overlap.found = &found;
  bullet_->world.contactTest(collider->object_.get(), overlap);

  for (Collider* other : found) {
    if (!other) continue;
    const bool ordered = collider->GetInstanceID() < other->GetInstanceID();
    // One zone can be found several times, by the sweep and at several contact points. The table
    // keeps one entry for each key, so repeats change nothing. The collider with the smaller id is
    // stored as a, whichever side asked.
    stepTriggers_.emplace(KeyOf(collider, other),
                          TriggerPair{ordered ? Ref<Collider>(collider) : Ref<Collider>(other),
                                      ordered ? Ref<Collider>(other) : Ref<Collider>(collider)});
  }
}

void PhysicsWorld::UpdateSleep() {
  for (Rigidbody* body : bodies_) {
    if (!body->moved_) continue;
    // Worked out without mass, so one threshold serves light and heavy bodies alike. A speed of
    // 0.1 without spin gives 0.005.
    const double energy =
        0.5 * (glm::dot(body->velocity_, body->velocity_) + glm::dot(body->angularVelocity_, body->angularVelocity_));
    if (energy < body->sleepThreshold_) {
      // The quiet steps have to follow one another: a single step at or above the threshold starts
      // the count again, so a body that stops for an instant at the top of its path stays awake.
      if (++body->quietSteps_ >= kStepsToSleep) body->Sleep();
    } else {
      body->quietSteps_ = 0;
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* body : bodies_) {
    // A kinematic body has taken its pose from the transform, so there is nothing to write back.
    if (body->isKinematic_) continue;
    const Vector3 position = F(body->position_);
    const Quaternion rotation(body->rotation_);
    // Compared as floats: a change too small to show in the transform is not written, but it stays
    // in the body's own position and can add up over later steps.
    if (position == body->writtenPosition_ && rotation == body->writtenRotation_) continue;
    Transform* transform = body->transform();
    // Putting the same pose on a transform that has not changed since would leave it as it is.
    if (transform->poseStamp() == body->placedStamp_ && position == body->placedPosition_ &&
        rotation == body->placedRotation_)
      continue;
    transform->SetPositionAndRotation(position, rotation);
    // Read back, not copied, because a world pose set below a parent can come back slightly
    // rounded. SyncBodies compares with what the transform answers; against the value sent, the
    // rounding would look like a move by game code and wake the body.
    body->writtenPosition_ = transform->position();
    body->writtenRotation_ = transform->rotation();
    body->writtenStamp_ = body->placedStamp_ = transform->poseStamp();
    body->placedPosition_ = position;
    body->placedRotation_ = rotation;
  }
}

// --- callbacks --------------------------------------------------------------------------------------------

namespace {

// Lasting triggers have an event of their own, while a lasting contact raises none.
enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// What a contact's enter event tells.
struct ContactData {
  std::array<ContactPoint, PhysicsWorld::kMaxContactsPerPair> contacts{};  // from a's side, the first `contactCount`
  std::size_t contactCount = 0;
  Vector3 relativeVelocity{};
  Vector3 impulse{};
};

// A callback waiting to be made. The colliders are held as references that can be asked whether
// they are still there, and the contact data by index, because the vector it lies in may move its
// elements while events are being queued.
struct PendingEvent {
  static constexpr std::size_t kNoData = ~std::size_t{0};
  EventKind kind = EventKind::TriggerEnter;
  Ref<Collider> a, b;
  std::size_t data = kNoData;  // index of its contact data
};

// Kept between steps (a step's callbacks never start another step).
std::vector<PendingEvent>& PendingEvents() {
  static std::vector<PendingEvent> events;
  return events;
}
std::vector<ContactData>& PendingContactData() {
  static std::vector<ContactData> data;
  return data;
}

// The objects a collider's callbacks go to: its own, and its body's when that is another one.
struct Targets {
  std::array<Ref<GameObject>, 2> objects;
  std::size_t count = 0;
  auto begin() const { return objects.begin(); }
  auto end() const { return objects.begin() + static_cast<std::ptrdiff_t>(count); }
};
Targets TargetsOf(const PhysicsWorld& world, Collider* collider) {
  Targets targets;
  targets.objects[targets.count++] = collider->gameObject();
  if (Rigidbody* body = world.AttachedBodyOf(collider); body && body->gameObject() != collider->gameObject())
    targets.objects[targets.count++] = body->gameObject();
  return targets;
}

// Filled into one collision kept for every callback (its contacts keep their room): a callback may read it
// only during the call, and no callback starts another step.
const Collision& CollisionSeenBy(const PhysicsWorld& world, const PendingEvent& event, bool fromA, bool withContacts) {
  static Collision collision;
  static const ContactData none;
  // Trigger events and exits carry no data, so an exit is reported with zero velocity, zero
  // impulse and no contacts.
  const ContactData& data = event.data == PendingEvent::kNoData ? none : PendingContactData()[event.data];
  Collider* other = fromA ? event.b.get() : event.a.get();
  collision.collider = other;
  collision.rigidbody = world.AttachedBodyOf(other);
  // When the other collider has a body, the body's object is reported and not the collider's own,
  // so a hit on a child part names the whole.
  collision.gameObject = collision.rigidbody ? collision.rigidbody->gameObject() : other->gameObject();
  collision.transform = collision.gameObject->transform();
  // The data is stored from a's side; seen from b, velocity, impulse and normals change sign and
  // the two colliders of each point change places.
  collision.relativeVelocity = fromA ? data.relativeVelocity : -data.relativeVelocity;
  collision.impulse = fromA ? data.impulse : -data.impulse;
  collision.contacts.assign(data.contacts.begin(),
                           data.contacts.begin() + static_cast<std::ptrdiff_t>(withContacts ? data.contactCount : 0));
  if (!fromA) {
    for (ContactPoint& contact : collision.contacts) {
      contact.normal = -contact.normal;
      std::swap(contact.thisCollider, contact.otherCollider);
    }
  }
  return collision;
}

void Deliver(const PhysicsWorld& world, const PendingEvent& event, bool fromA) {
  Collider* self = fromA ? event.a.get() : event.b.get();
  const Ref<Collider>& otherRef = fromA ? event.b : event.a;
  if (!self || !otherRef) return;
  for (const Ref<GameObject>& target : TargetsOf(world, self)) {
    GameObject* object = target.get();
    if (!object) continue;
    // Walks a snapshot, since a callback may add or remove components on the very object being
    // served.
    const ComponentSnapshot components(*object);
    for (const Ref<Component>& ref : components) {
      Component* component = ref.get();
      Collider* other = otherRef.get();
      // Asked again before each component, because the callback before may have destroyed the
      // other collider or switched the object off. Returning ends the delivery for this side
      // altogether, including the body's object if that is still to come.
      if (!other || !target || !object->activeInHierarchy()) return;
      if (!component || component->isBeingDestroyed()) continue;
      switch (event.kind) {
        case EventKind::TriggerEnter: component->OnTriggerEnter(other); break;
        case EventKind::TriggerStay: component->OnTriggerStay(other); break;
        case EventKind::TriggerExit: component->OnTriggerExit(other); break;
        case EventKind::CollisionEnter: component->OnCollisionEnter(CollisionSeenBy(world, event, fromA, true)); break;
        case EventKind::CollisionExit: component->OnCollisionExit(CollisionSeenBy(world, event, fromA, false)); break;
      }
    }
  }
}

}  // namespace

void PhysicsWorld::Dispatch() {
  std::vector<PendingEvent>& events = PendingEvents();
  std::vector<ContactData>& contactData = PendingContactData();
  events.clear();
  contactData.clear();
  // Events are queued while the tables are merged and delivered afterwards: a callback that
  // removed a collider in mid-merge would erase entries from the tables being walked.
  auto push = [&](EventKind kind, const Ref<Collider>& a, const Ref<Collider>& b) -> PendingEvent& {
    PendingEvent& event = events.emplace_back();
    event.kind = kind;
    event.a = a;
    event.b = b;
    return event;
  };
  // The step's pairs join the last step's; pairs whose colliders did not move this step (sleeping bodies, static
  // geometry) stay as they were.
  triggers_.Advance(
      stepTriggers_, [this](const TriggerPair& pair) { return Carries(pair); },
      [&](const TriggerPair* now, const TriggerPair* before) {
        // A pair that is merely carried on has both pointers set too, so a body asleep inside a
        // zone goes on getting stay events.
        if (now) {
          push(before ? EventKind::TriggerStay : EventKind::TriggerEnter, now->a, now->b);
        } else {
          push(EventKind::TriggerExit, before->a, before->b);
        }
      });
  contacts_.Advance(
      stepContacts_, [this](const ContactPair& pair) { return Carries(pair); },
      [&](const ContactPair* now, const ContactPair* before) {
        if (now && !before) {
          PendingEvent& event = push(EventKind::CollisionEnter, now->a, now->b);
          event.data = contactData.size();
          ContactData& data = contactData.emplace_back();
          // The points are copied out because Advance moves the pair afterwards, and a callback
          // may drop it from the table before the event is read.
          std::copy_n(now->contacts.begin(), now->contactCount, data.contacts.begin());
          data.contactCount = now->contactCount;
          data.relativeVelocity = now->relativeVelocity;
          data.impulse = now->impulse;
        } else if (!now) {
          push(EventKind::CollisionExit, before->a, before->b);
        }
      });

  // Within a pair, the older collider's side first.
  for (const PendingEvent& event : events) {
    const Collider* a = event.a.get();
    const Collider* b = event.b.get();
    // If either collider is gone the order does not matter, as Deliver returns without a call.
    const bool aFirst = !a || !b || a->GetInstanceID() < b->GetInstanceID();
    Deliver(*this, event, aFirst);
    Deliver(*this, event, !aFirst);
  }
  events.clear();
}

// --- queries ----------------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers) {
  const double length = glm::length(D(direction));
  // A direction without length points nowhere. Written as a negated comparison, the distance test
  // also turns away a NaN.
  if (length < 1e-12 || !(maxDistance > 0.f)) return false;
  // Game code may have moved objects since the last step, and the ray has to meet them where they
  // are now.
  SyncTransforms();
  const double reach = std::min(static_cast<double>(maxDistance), kMaxRayLength);
  // The direction is brought to length 1 first, so callers may pass one of any length and the
  // distance still counts in world units.
  const glm::dvec3 end = D(origin) + D(direction) / length * reach;

  struct Ray : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    std::uint32_t mask = 0;
    bool triggers = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const Collider* candidate = ColliderOf(proxy);
      return candidate && (triggers || !candidate->isTrigger_) && InMask(mask, candidate->gameObject()->layer());
    }
  };
  Ray ray(bullet::ToBt(origin), bullet::ToBt(end));
  ray.mask = layerMask;
  ray.triggers = hitTriggers;
  bullet_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!ray.hasHit()) return false;
  // The hit is optional for callers who just want a yes or no. On a miss it is left as it was.
  if (hit) {
    hit->collider = ColliderOf(ray.m_collisionObject);
    hit->point = bullet::FromBt(ray.m_hitPointWorld);
    hit->normal = glm::normalize(bullet::FromBt(ray.m_hitNormalWorld));
    // Bullet gives the hit as a fraction of the ray, so a reach of 100 and a fraction of 0.25 make
    // a distance of 25.
    hit->distance = static_cast<float>(reach * ray.m_closestHitFraction);
  }
  return true;
}

}  // namespace engine::physics
