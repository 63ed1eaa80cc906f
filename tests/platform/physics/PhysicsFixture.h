/*
 * Builds small scenes and turns the physics callbacks of their objects into text that a test can
 * search. Ball and Box put an object together and attach a CallbackLog through Listen, which
 * points it at the fixture's single vector of lines. Events from all these objects therefore end
 * up in one list in order of arrival. StepPhysics moves time on by fixed steps, not frames, so a
 * test can work out distances from the step length.
 */
#pragma once
// Shared set-up for the physics tests: objects with bodies and colliders, and a component that writes every
// physics callback it gets into one log, with the fixed step it came in.

#include <string>
#include <vector>

#include "platform/engine/Core.h"
#include "platform/physics/colliders/BoxCollider.h"
#include "platform/physics/colliders/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/colliders/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace physicstest {

using engine::GameObject;
using engine::Vector3;
using engine::physics::BoxCollider;
using engine::physics::Collider;
using engine::physics::Collision;
using engine::physics::PhysicsWorld;
using engine::physics::Rigidbody;
using engine::physics::SphereCollider;

// "step name event other": e.g. "12 Ball enter CheckScore".
class CallbackLog : public engine::Behaviour {
 public:
  // Borrowed, not owned. It must be set before the first callback, because Write uses it without a
  // check; Listen does so right after adding the component.
  std::vector<std::string>* lines = nullptr;

  void OnTriggerEnter(Collider* other) override { Write("enter " + other->gameObject()->name()); }
  void OnTriggerStay(Collider* other) override { Write("stay " + other->gameObject()->name()); }
  void OnTriggerExit(Collider* other) override { Write("exit " + other->gameObject()->name()); }
  void OnCollisionEnter(const Collision& collision) override {
    Write("hit " + collision.gameObject->name() + " layer " + std::to_string(collision.gameObject->layer()));
    lastCollision = collision;
  }
  void OnCollisionExit(const Collision& collision) override { Write("leave " + collision.gameObject->name()); }

  // Holds the latest OnCollisionEnter only; an exit leaves it as it was.
  Collision lastCollision;

 private:
  void Write(const std::string& text) {
    // The receiver's name comes first, then the event and the other object, as in "30 Ball hit
    // Shelf layer 0".
    lines->push_back(std::to_string(PhysicsWorld::Current().stepCount()) + " " + gameObject()->name() + " " + text);
  }
};

class PhysicsTest : public rackshot::testing::EngineTest {
 protected:
  PhysicsWorld& world() { return PhysicsWorld::Current(); }

  // Runs frames until `steps` more fixed steps have been taken.
  void StepPhysics(int steps) {
    const auto target = world().stepCount() + static_cast<std::uint64_t>(steps);
    // A frame may take no step or more than one, hence >= and a limit that grows with the request:
    // 8 for one step, 44 for ten.
    RunUntil([&] { return world().stepCount() >= target; }, steps * 4 + 4);
  }

  GameObject* Ball(const std::string& name, const Vector3& position, float radius = 0.12f, int layer = 0) {
    GameObject* ball = GameObject::Create(name);
    ball->setLayer(layer);
    ball->transform()->setPosition(position);
    ball->AddComponent<SphereCollider>()->setRadius(radius);
    // Tests that convert between force and velocity rely on this mass of 0.6.
    ball->AddComponent<Rigidbody>()->setMass(0.6f);
    Listen(ball);
    return ball;
  }

  GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger,
                  const std::string& tag = "Untagged") {
    GameObject* box = GameObject::Create(name);
    box->setTag(tag);
    box->transform()->setPosition(position);
    auto* collider = box->AddComponent<BoxCollider>();
    collider->setSize(size);
    collider->setIsTrigger(trigger);
    Listen(box);
    return box;
  }

  // Also used by Ball and Box, so objects made by them already log; a second call would record
  // each event twice.
  CallbackLog* Listen(GameObject* object) {
    auto* log = object->AddComponent<CallbackLog>();
    log->lines = &lines;
    return log;
  }

  std::vector<std::string> lines;
};

}  // namespace physicstest
