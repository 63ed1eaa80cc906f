#include "platform/physics/PhysicsComponentTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine::physics {

namespace {

using nlohmann::json;

Vector3 ReadVector(const json& fields, const char* key, Vector3 fallback) {
  if (!fields.contains(key)) return fallback;
  const json& v = fields.at(key);
  if (!v.is_array() || v.size() != 3) throw std::invalid_argument(std::string(key) + " must be three numbers");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

json WriteVector(const Vector3& v) { return json::array({v.x, v.y, v.z}); }

void ReadCollider(Collider& collider, const json& fields) {
  collider.setIsTrigger(fields.value("isTrigger", collider.isTrigger()));
  collider.setBounciness(fields.value("bounciness", collider.bounciness()));
  collider.setFriction(fields.value("friction", collider.friction()));
}

json WriteCollider(const Collider& collider) {
  return {{"isTrigger", collider.isTrigger()}, {"bounciness", collider.bounciness()}, {"friction", collider.friction()}};
}

// Registers a collider type whose own fields are read and written by the two functions given.
template <class T>
void RegisterCollider(const char* type, void (*read)(T&, const json&), json (*write)(const T&)) {
  ComponentRegistry::Register(
      type,
      [read](GameObject& object, const json& fields, ObjectTreeContext&) -> Component* {
        auto* collider = object.AddComponent<T>();
        ReadCollider(*collider, fields);
        read(*collider, fields);
        return collider;
      },
      [write](const Component& component) -> json {
        const auto* collider = dynamic_cast<const T*>(&component);
        if (!collider) return nullptr;
        json fields = WriteCollider(*collider);
        fields.update(write(*collider));
        return fields;
      });
}

}  // namespace

void RegisterComponentTypes() {
  ComponentRegistry::Register(
      "Rigidbody",
      [](GameObject& object, const json& fields, ObjectTreeContext&) -> Component* {
        auto* body = object.AddComponent<Rigidbody>();
        body->setMass(fields.value("mass", body->mass()));
        body->setDrag(fields.value("drag", body->drag()));
        body->setAngularDrag(fields.value("angularDrag", body->angularDrag()));
        body->setUseGravity(fields.value("useGravity", body->useGravity()));
        body->setIsKinematic(fields.value("isKinematic", body->isKinematic()));
        body->setSleepThreshold(fields.value("sleepThreshold", body->sleepThreshold()));
        body->setMaxAngularVelocity(fields.value("maxAngularVelocity", body->maxAngularVelocity()));
        return body;
      },
      [](const Component& component) -> json {
        const auto* body = dynamic_cast<const Rigidbody*>(&component);
        if (!body) return nullptr;
        return {{"mass", body->mass()},
                {"drag", body->drag()},
                {"angularDrag", body->angularDrag()},
                {"useGravity", body->useGravity()},
                {"isKinematic", body->isKinematic()},
                {"sleepThreshold", body->sleepThreshold()},
                {"maxAngularVelocity", body->maxAngularVelocity()}};
      });

  RegisterCollider<SphereCollider>(
      "SphereCollider",
      [](SphereCollider& c, const json& f) {
        c.setRadius(f.value("radius", c.radius()));
        c.setCenter(ReadVector(f, "center", c.center()));
      },
      [](const SphereCollider& c) -> json { return {{"radius", c.radius()}, {"center", WriteVector(c.center())}}; });
  RegisterCollider<BoxCollider>(
      "BoxCollider",
      [](BoxCollider& c, const json& f) {
        c.setSize(ReadVector(f, "size", c.size()));
        c.setCenter(ReadVector(f, "center", c.center()));
      },
      [](const BoxCollider& c) -> json { return {{"size", WriteVector(c.size())}, {"center", WriteVector(c.center())}}; });
  RegisterCollider<CapsuleCollider>(
      "CapsuleCollider",
      [](CapsuleCollider& c, const json& f) {
        c.setRadius(f.value("radius", c.radius()));
        c.setHeight(f.value("height", c.height()));
        c.setDirection(f.value("direction", c.direction()));
        c.setCenter(ReadVector(f, "center", c.center()));
      },
      [](const CapsuleCollider& c) -> json {
        return {{"radius", c.radius()}, {"height", c.height()}, {"direction", c.direction()},
                {"center", WriteVector(c.center())}};
      });
  RegisterCollider<MeshCollider>(
      "MeshCollider",
      [](MeshCollider& c, const json& f) {
        if (f.contains("torus")) {
          const json& torus = f.at("torus");
          c.setMesh(CollisionMesh::Torus(torus.at("majorRadius").get<float>(), torus.at("minorRadius").get<float>(),
                                         torus.value("majorSegments", 32), torus.value("minorSegments", 8)));
        } else if (f.contains("box")) {
          c.setMesh(CollisionMesh::Box(ReadVector(f, "box", math::one)));
        }
      },
      [](const MeshCollider&) -> json { return json::object(); });
}

}  // namespace engine::physics
