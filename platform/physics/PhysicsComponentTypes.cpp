/*
 * Describes the physics components as lists of named fields with a getter and a setter each, and
 * registers them under the names used in object trees. The three collider fields are described
 * once and included in every concrete collider, while the mesh has a reader of its own because it
 * is built from a shape description and not from a plain value.
 */
#include "platform/physics/PhysicsComponentTypes.h"

#include "platform/engine/objects/ComponentFields.h"
#include "platform/physics/colliders/BoxCollider.h"
#include "platform/physics/colliders/CapsuleCollider.h"
#include "platform/physics/colliders/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"

namespace engine::physics {

namespace {

using nlohmann::json;

// A mesh is made from the shape the tree names ("torus" or "box"); it is not written back.
void ReadMeshShape(MeshCollider& collider, const json& fields, ObjectTreeContext&) {
  // The torus is looked for first, so it wins when both shapes are given. With neither, no mesh is
  // set here.
  if (fields.contains("torus")) {
    const json& torus = fields.at("torus");
    // Both radii are required: at() throws when one is missing. The segment counts fall back to 32
    // and 8.
    collider.setMesh(CollisionMesh::Torus(torus.at("majorRadius").get<float>(), torus.at("minorRadius").get<float>(),
                                          torus.value("majorSegments", 32), torus.value("minorSegments", 8)));
  } else if (fields.contains("box")) {
    // A box without a readable size falls back on math::one.
    collider.setMesh(CollisionMesh::Box(FieldCodec<Vector3>::Read(fields, "box", math::one)));
  }
}

}  // namespace

void RegisterComponentTypes() {
  ComponentFields<Rigidbody>()
      .Field("mass", &Rigidbody::mass, &Rigidbody::setMass)
      .Field("drag", &Rigidbody::drag, &Rigidbody::setDrag)
      .Field("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
      .Field("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
      .Field("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic)
      .Field("sleepThreshold", &Rigidbody::sleepThreshold, &Rigidbody::setSleepThreshold)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::setMaxAngularVelocity)
      .Register("Rigidbody");

  // This description is not registered under a name of its own; it exists to be included below, so
  // a field added here reaches all four collider types.
  const auto collider = ComponentFields<Collider>()
                            .Field("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger)
                            .Field("bounciness", &Collider::bounciness, &Collider::setBounciness)
                            .Field("friction", &Collider::friction, &Collider::setFriction);
  ComponentFields<SphereCollider>()
      .Include(collider)
      .Field("radius", &SphereCollider::radius, &SphereCollider::setRadius)
      .Field("center", &SphereCollider::center, &SphereCollider::setCenter)
      .Register("SphereCollider");
  ComponentFields<BoxCollider>()
      .Include(collider)
      .Field("size", &BoxCollider::size, &BoxCollider::setSize)
      .Field("center", &BoxCollider::center, &BoxCollider::setCenter)
      .Register("BoxCollider");
  ComponentFields<CapsuleCollider>()
      .Include(collider)
      .Field("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
      .Field("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
      .Field("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection)
      .Field("center", &CapsuleCollider::center, &CapsuleCollider::setCenter)
      .Register("CapsuleCollider");
  ComponentFields<MeshCollider>().Include(collider).Custom("mesh", ReadMeshShape, nullptr).Register("MeshCollider");
}

}  // namespace engine::physics
