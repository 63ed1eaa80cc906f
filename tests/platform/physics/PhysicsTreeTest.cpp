// Physics components written in object trees: a thrown ball reaches a trigger zone read from JSON.

#include <gtest/gtest.h>

#include "platform/engine/objects/ObjectTree.h"
#include "platform/physics/PhysicsComponentTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace {

class ZoneCounter : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::physics::Collider*) override { ++entered; }
  int entered = 0;
};

class PhysicsTreeTest : public rackshot::testing::EngineTest {};

TEST_F(PhysicsTreeTest, BuildsBodiesAndCollidersFromATree) {
  // The type names in the JSON can only become components once they are registered, so this comes
  // before Instantiate.
  engine::physics::RegisterComponentTypes();
  const auto tree = nlohmann::json::parse(R"({"name": "Court", "children": [
      {"name": "Ball", "transform": {"position": [0, 1, 0]}, "components": [
          {"type": "Rigidbody", "mass": 0.6, "useGravity": false}, {"type": "SphereCollider", "radius": 0.12}]},
      {"name": "Zone", "tag": "CheckScore", "transform": {"position": [0, 1, 3]}, "components": [
          {"type": "BoxCollider", "size": [1, 1, 0.1], "isTrigger": true}]},
      {"name": "Rim", "transform": {"position": [0, 3, 10]}, "components": [
          {"type": "MeshCollider", "torus": {"majorRadius": 0.23, "minorRadius": 0.01}}]}]})");
  engine::GameObject* court = engine::Instantiate(engine::ObjectTree::ToTemplate(tree));
  ASSERT_NE(court, nullptr);
  engine::GameObject* ball = court->transform()->Find("Ball")->gameObject();
  // The counter is not part of the tree. It is added before the first step, so no entry can be
  // missed.
  auto* counter = ball->AddComponent<ZoneCounter>();
  auto* body = ball->GetComponent<engine::physics::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass(), 0.6f);
  EXPECT_FLOAT_EQ(ball->GetComponent<engine::physics::SphereCollider>()->radius(), 0.12f);
  body->setVelocity({0, 0, 10});
  // 30 frames are half a second, about 5 m at 10 m/s: past the zone at z = 3 and short of the rim
  // at 10. Ball and zone overlap along 0.34 m of travel, more than the 0.2 m of one step, so the
  // thin zone is not skipped.
  Step(30);
  EXPECT_EQ(counter->entered, 1);
  // This also covers the rim, whose torus mesh is not looked at otherwise: a refused mesh would
  // log an error.
  EXPECT_TRUE(log().errors().empty());
}

}  // namespace
