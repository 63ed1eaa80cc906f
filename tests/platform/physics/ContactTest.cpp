// Trigger zones and contacts: no tunnelling at shot speeds, callbacks on both parties in a stable order,
// layers and the collision matrix.

#include <gmock/gmock.h>

#include "tests/platform/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::physics::CollisionLayers;
using engine::physics::CollisionMesh;
using engine::physics::LayerMask;
using engine::physics::MeshCollider;
using engine::physics::Physics;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& line : lines)
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

// A ball of radius 0.02 at 10 m/s moves 0.2 m per step: from z = 0 it is at 0.2 and 0.4 after two steps and
// overlaps neither time a 0.1 m slab centred at z = 0.3.
TEST_F(PhysicsTest, AFastBallEntersAndLeavesAThinZoneItNeverRestsIn) {
  Box("CheckScore", {0, 0, 0.3f}, {1, 1, 0.1f}, true, "CheckScore");
  GameObject* ball = Ball("Ball", {0, 0, 0}, 0.02f);
  auto* body = ball->GetComponent<Rigidbody>();
  body->setUseGravity(false);
  body->setVelocity({0, 0, 10});
  Step();  // nothing before the first step
  const auto first = world().stepCount();
  StepPhysics(4);
  const auto s = [&](int n) { return std::to_string(first + static_cast<std::uint64_t>(n)) + " "; };
  EXPECT_THAT(lines, ElementsAre(s(2) + "CheckScore enter Ball", s(2) + "Ball enter CheckScore",
                                 s(3) + "CheckScore exit Ball", s(3) + "Ball exit CheckScore"));
  EXPECT_FLOAT_EQ(ball->transform()->position().z, static_cast<float>(0.2 * static_cast<double>(world().stepCount() - first)));
}

struct Drop {
  const char* name;
  float speed;
  float radius;
};

class FallingBallTest : public PhysicsTest, public ::testing::WithParamInterface<Drop> {};

// Falling through the stacked zones of a hoop, the ball enters each of them in turn, falling, tag in hand.
TEST_P(FallingBallTest, EntersEveryStackedZoneInOrder) {
  class TagReader : public engine::Behaviour {
   public:
    std::vector<std::string> tags;
    std::vector<float> fallSpeeds;
    void OnTriggerEnter(Collider* other) override {
      tags.push_back(other->tag());
      fallSpeeds.push_back(GetComponent<Rigidbody>()->velocity().y);
    }
  };
  Box("Above", {0, 3.3f, 0}, {0.5f, 0.1f, 0.5f}, true, "AboveHoop");
  Box("Score", {0, 2.9f, 0}, {0.4f, 0.1f, 0.4f}, true, "CheckScore");
  Box("Miss", {0, 2.5f, 0}, {3, 0.1f, 3}, true, "PotentialMiss");
  GameObject* ball = Ball("Ball", {0, 4.f, 0}, GetParam().radius, 13);
  auto* reader = ball->AddComponent<TagReader>();
  ball->GetComponent<Rigidbody>()->setVelocity({0, -GetParam().speed, 0});
  StepPhysics(40);
  EXPECT_THAT(reader->tags, ElementsAre("AboveHoop", "CheckScore", "PotentialMiss"));
  for (float speed : reader->fallSpeeds) EXPECT_LT(speed, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FallingBallTest,
                         ::testing::Values(Drop{"Slow", 2.f, 0.12f}, Drop{"ShotSpeed", 10.f, 0.12f},
                                           Drop{"SmallAndFast", 25.f, 0.01f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, ABallInsideAZoneStaysUntilItIsTakenOut) {
  Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* ball = Ball("Ball", {0, 0, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->setUseGravity(false);
  StepPhysics(30);  // asleep for most of it, still inside
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(Matching(lines, "Ball enter Zone").size(), 1u);
  EXPECT_EQ(Matching(lines, "Ball stay Zone").size(), 29u);
  ball->transform()->setPosition({5, 0, 0});
  StepPhysics(2);
  EXPECT_EQ(Matching(lines, "Ball exit Zone").size(), 1u);
  EXPECT_EQ(Matching(lines, "Zone exit Ball").size(), 1u);

  // A static collider in a static zone reports nothing: one of them needs a body.
  Box("Crate", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, false);
  lines.clear();
  StepPhysics(3);
  EXPECT_THAT(Matching(lines, "Crate"), IsEmpty());
}

// The rim is a thin ring; a ball coming down on it at 10 m/s would step over its tube without swept motion.
class RimTest : public PhysicsTest {
 protected:
  GameObject* MakeRim() {
    GameObject* rim = GameObject::Create("Rim");
    rim->setLayer(LayerMask::NameToLayer("Rim"));
    rim->transform()->setPosition({0, 3.05f, 10});
    rim->AddComponent<MeshCollider>()->setMesh(CollisionMesh::Torus(0.23f, 0.01f, 32, 8));
    rim->GetComponent<MeshCollider>()->setBounciness(0.6f);
    Listen(rim);
    return rim;
  }
};

TEST_F(RimTest, FastBallsBounceOffTheRimAndTheRimKnowsWhoseBallItWas) {
  MakeRim();
  const int playerLayer = LayerMask::NameToLayer("Ball");
  const int opponentLayer = LayerMask::NameToLayer("BallCPU");
  ASSERT_EQ(playerLayer, 13);
  ASSERT_EQ(opponentLayer, 15);
  GameObject* mine = Ball("Mine", {0.23f, 3.6f, 10}, 0.12f, playerLayer);
  GameObject* theirs = Ball("Theirs", {-0.23f, 3.9f, 10}, 0.12f, opponentLayer);
  mine->GetComponent<Rigidbody>()->setVelocity({0, -10, 0});
  theirs->GetComponent<Rigidbody>()->setVelocity({0, -10, 0});
  float lowestMine = 100.f;
  for (int i = 0; i < 12; ++i) {
    StepPhysics(1);
    lowestMine = std::min(lowestMine, mine->transform()->position().y);
  }
  EXPECT_GT(lowestMine, 3.05f);  // never below the tube's centre line
  EXPECT_GT(mine->GetComponent<Rigidbody>()->velocity().y, 0.f);  // bounced
  EXPECT_THAT(Matching(lines, "Rim hit"), ElementsAre(HasSubstr("Rim hit Mine layer 13"), HasSubstr("Rim hit Theirs layer 15")));
  EXPECT_THAT(lines, Contains(HasSubstr("Mine hit Rim layer 9")));

  const Collision& seen = mine->GetComponent<physicstest::CallbackLog>()->lastCollision;
  ASSERT_GT(seen.contactCount(), 0);
  EXPECT_GT(seen.GetContact(0).normal.y, 0.5f);  // from the rim up to the ball
  EXPECT_GT(seen.relativeVelocity.y, 9.f);       // the rim comes up at the ball at 10 m/s
  EXPECT_EQ(seen.GetContact(0).otherCollider->gameObject()->name(), "Rim");
  EXPECT_THAT(lines, Contains(HasSubstr("Mine leave Rim")));
}

TEST_F(RimTest, LayersThatDoNotCollideMeetNeitherSurfaceNorCallback) {
  MakeRim();
  const int net = LayerMask::NameToLayer("Net");
  const int opponent = LayerMask::NameToLayer("BallCPU");
  // From content: the two sides' balls never meet, nor do balls and the net.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Ball"), opponent));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(net, opponent));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Rim"), opponent));

  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Rim"), opponent);
  GameObject* ghost = Ball("Ghost", {0.23f, 3.6f, 10}, 0.12f, opponent);
  ghost->GetComponent<Rigidbody>()->setVelocity({0, -10, 0});
  GameObject* other = Ball("Other", {0.23f, 3.6f, 10}, 0.12f, LayerMask::NameToLayer("Ball"));
  other->GetComponent<Rigidbody>()->setVelocity({0, -10, 0});
  StepPhysics(12);
  EXPECT_LT(ghost->transform()->position().y, 2.f);
  EXPECT_THAT(Matching(lines, "Ghost"), IsEmpty());  // not the rim, not the other side's ball
  EXPECT_THAT(lines, Contains(HasSubstr("Rim hit Other layer 13")));
}

// A ball that comes to lean on the inside of a faceted ring slides down along it and drops through, instead of
// being held by the facet it touches while its speed builds up.
TEST_F(RimTest, ABallLeaningOnTheInsideOfTheRimSlidesOffAndDrops) {
  for (int segments : {48, 64}) {
    SCOPED_TRACE(segments);
    GameObject* rim = GameObject::Create("Rim");
    rim->transform()->setPosition({0, 3.05f, 10});
    rim->AddComponent<MeshCollider>()->setMesh(CollisionMesh::Torus(0.22f, 0.01f, segments, 8));
    for (float along : {0.f, 0.02f, 0.05f}) {
      // Touching the tube's inner side at about 45 degrees, at rest.
      GameObject* ball = Ball("Ball", {-0.131f, 3.05f + 0.082f, 10.f + along}, 0.11f);
      ball->GetComponent<SphereCollider>()->setFriction(0.5f);
      StepPhysics(50);
      EXPECT_LT(ball->transform()->position().y, 2.f) << "held at the rim, " << along;
      engine::DestroyImmediate(ball);
    }
    engine::DestroyImmediate(rim);
  }
}

// A ball that settles on a surface rolls: on top of the rim with its centre a little inside the ring it rolls
// in, a little outside it rolls off, and on a gentle slope it rolls down instead of resting where it landed.
TEST_F(RimTest, ABallSettlingOnTopOfTheRimRollsOffToItsSide) {
  GameObject* rim = GameObject::Create("Rim");
  rim->transform()->setPosition({0, 3.05f, 10});
  rim->AddComponent<MeshCollider>()->setMesh(CollisionMesh::Torus(0.22f, 0.01f, 64, 8));
  for (float offset : {-0.02f, 0.02f}) {
    // At rest on the tube, 2 cm inside or outside its top.
    GameObject* ball = Ball("Ball", {0.22f + offset, 3.05f + std::sqrt(0.12f * 0.12f - offset * offset) + 0.001f, 10.f}, 0.11f);
    ball->GetComponent<SphereCollider>()->setFriction(0.5f);
    // Where it is once it has dropped below the rim: through the ring, or outside it.
    ASSERT_TRUE(RunUntil([&] { return ball->transform()->position().y < 2.8f; }, 200)) << "held on the rim, " << offset;
    const float x = std::abs(ball->transform()->position().x);
    if (offset < 0.f) {
      EXPECT_LT(x, 0.22f - 0.11f) << "did not drop through the ring";
    } else {
      EXPECT_GT(x, 0.22f + 0.11f) << "did not roll off outside";
    }
    engine::DestroyImmediate(ball);
  }
}

TEST_F(PhysicsTest, ABallOnAGentleSlopeRollsDownIt) {
  GameObject* ramp = GameObject::Create("Ramp");
  ramp->transform()->setRotation(engine::math::AngleAxis(10.f, engine::math::forward));
  auto* box = ramp->AddComponent<engine::physics::BoxCollider>();
  box->setSize({20.f, 0.2f, 2.f});
  box->setFriction(0.6f);
  const engine::Vector3 up = ramp->transform()->up();
  GameObject* ball = Ball("Ball", up * (0.1f + 0.11f + 0.001f), 0.11f);
  ball->GetComponent<SphereCollider>()->setFriction(0.6f);
  StepPhysics(50);
  // Rolling, it goes down the slope at five sevenths of the sliding pace: 0.5 x 5/7 x g sin 10 deg x 1 s^2.
  const float down = -ball->transform()->position().x;
  EXPECT_NEAR(down, 0.5f * 5.f / 7.f * 9.81f * std::sin(glm::radians(10.f)), 0.15f);
}

struct Meeting {
  const char* name;
  const char* secondLayer;
  bool meet;
};

class BallMeetingTest : public PhysicsTest, public ::testing::WithParamInterface<Meeting> {};

// Balls of one side knock into each other; the two sides' balls pass through each other.
TEST_P(BallMeetingTest, TheLayerMatrixDecidesWhetherTwoBallsMeet) {
  const int first = LayerMask::NameToLayer("Ball");
  const int second = LayerMask::NameToLayer(GetParam().secondLayer);
  GameObject* a = Ball("A", {-1, 0, 0}, 0.12f, first);
  GameObject* b = Ball("B", {1, 0, 0}, 0.12f, second);
  for (GameObject* ball : {a, b}) ball->GetComponent<Rigidbody>()->setUseGravity(false);
  a->GetComponent<Rigidbody>()->setVelocity({5, 0, 0});
  b->GetComponent<Rigidbody>()->setVelocity({-5, 0, 0});
  StepPhysics(20);
  if (GetParam().meet) {
    // They stop where they meet (no bounciness), touching, about halfway.
    const float left = a->transform()->position().x, right = b->transform()->position().x;
    EXPECT_NEAR(right - left, 0.24f, 2e-3f);
    EXPECT_NEAR(left + right, 0.f, 0.05f);
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().x, 0.f, 1e-4f);
    EXPECT_NEAR(b->GetComponent<Rigidbody>()->velocity().x, 0.f, 1e-4f);
    EXPECT_THAT(Matching(lines, " hit "), ElementsAre(HasSubstr("A hit B layer " + std::to_string(second)),
                                                      HasSubstr("B hit A layer " + std::to_string(first))));
  } else {
    EXPECT_FLOAT_EQ(a->transform()->position().x, 1.f);
    EXPECT_FLOAT_EQ(b->transform()->position().x, -1.f);
    EXPECT_THAT(lines, IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Layers, BallMeetingTest,
                         ::testing::Values(Meeting{"SameSide", "Ball", true}, Meeting{"OtherSide", "BallCPU", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, CallbacksReachTheBodysObjectAndSurviveDestructionOnTheWay) {
  // A ball made of a body on the parent and the collider on a child.
  GameObject* ball = GameObject::Create("Ball");
  auto* body = ball->AddComponent<Rigidbody>();
  GameObject* shell = GameObject::Create("Shell", ball->transform());
  auto* sphere = shell->AddComponent<SphereCollider>();
  sphere->setRadius(0.1f);
  Listen(ball);
  Listen(shell);
  body->setUseGravity(false);
  body->setVelocity({10, 0, 0});
  EXPECT_EQ(sphere->attachedRigidbody(), body);

  class Remover : public engine::Behaviour {
   public:
    void OnTriggerEnter(Collider* other) override { engine::DestroyImmediate(other->transform()->root()->gameObject()); }
  };
  GameObject* first = Box("First", {0.5f, 0, 0}, {0.05f, 1, 1}, true);
  GameObject* second = Box("Second", {0.55f, 0, 0}, {0.05f, 1, 1}, true);
  (void)first;
  second->AddComponent<Remover>();
  StepPhysics(6);
  EXPECT_THAT(lines, Contains(HasSubstr("Shell enter First")));
  EXPECT_THAT(lines, Contains(HasSubstr("Ball enter First")));
  EXPECT_THAT(lines, Contains(HasSubstr("First enter Shell")));
  EXPECT_THAT(lines, Contains(HasSubstr("Second enter Shell")));
  EXPECT_EQ(engine::GameObject::Find("Ball"), nullptr);
  EXPECT_THAT(lines, Not(Contains(HasSubstr("exit"))));  // a destroyed party leaves without a call
}

TEST_F(PhysicsTest, AnInactiveBallLeavesTheWorldAndComesBackWhereItIsPut) {
  Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  GameObject* ball = Ball("Ball", {0, 0, 0});
  ball->GetComponent<Rigidbody>()->setUseGravity(false);
  StepPhysics(2);
  ball->SetActive(false);
  StepPhysics(2);
  EXPECT_THAT(lines, AllOf(Contains(HasSubstr("Ball enter Zone")), Not(Contains(HasSubstr("exit")))));
  lines.clear();
  ball->transform()->setPosition({3, 0, 0});
  ball->SetActive(true);
  StepPhysics(2);
  EXPECT_THAT(lines, IsEmpty());
  ball->transform()->setPosition({0, 0, 0});
  StepPhysics(1);
  EXPECT_THAT(lines, ElementsAre(HasSubstr("Zone enter Ball"), HasSubstr("Ball enter Zone")));
}

// A collider out of the world keeps its Bullet object, but what changed while it was out counts when it is back.
TEST_F(PhysicsTest, AColliderBackInTheWorldHasTheSizeAndScaleItWasGivenWhileOut) {
  GameObject* board = Box("Board", {0, 0, 5}, {1, 1, 1}, false);
  auto* box = board->GetComponent<BoxCollider>();
  engine::physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  box->setEnabled(false);
  StepPhysics(1);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  box->setSize({1, 1, 3});
  box->setEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  box->setEnabled(false);
  board->transform()->setLocalScale({1, 1, 2});
  StepPhysics(1);
  box->setEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 2.f, 1e-3f);
  box->setEnabled(false);
  box->setEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 2.f, 1e-3f) << "nothing changed: the same shape again";
}

TEST_F(PhysicsTest, RaycastFindsTheNearestSolidOnTheMask) {
  Box("Near", {0, 0, 5}, {1, 1, 1}, false);
  Box("Far", {0, 0, 9}, {1, 1, 1}, false);
  Box("Zone", {0, 0, 2}, {1, 1, 1}, true);
  engine::physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 10.f, Physics::AllLayers, true));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Zone");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 4.f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 100.f, 1u << 3));
}

// A collider whose own transform is left alone still follows what moves above it: a parent, a grandparent, a
// new parent.
TEST_F(PhysicsTest, CollidersFollowTheTransformsAboveThem) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* arm = GameObject::Create("Arm", holder->transform());
  GameObject* board = Box("Board", {0, 0, 5}, {1, 1, 1}, false);
  board->transform()->SetParent(arm->transform());
  engine::physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  holder->transform()->setPosition({0, 0, 2});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  arm->transform()->setLocalScale({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 2.f + 15.f - 1.5f, 1e-3f) << "a scale above rebuilds the shape";

  GameObject* elsewhere = GameObject::Create("Elsewhere");
  elsewhere->transform()->setPosition({0, 0, 20});
  board->transform()->SetParent(elsewhere->transform(), false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 24.5f, 1e-3f) << "the local pose kept under the new parent";
  StepPhysics(2);
  elsewhere->transform()->setPosition({0, 0, 10});
  StepPhysics(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
}

TEST(CollisionLayersTest, ReadsNamesAndIgnoredPairsAndSkipsBadEntries) {
  engine::LogCapture log;
  const auto table = CollisionLayers::FromJson(nlohmann::json::parse(R"({
    "layers": { "Default": 0, "Ball": 13, "BallCPU": 15, "Rim": 9, "Huge": 40, "": 3, "Text": "x" },
    "ignoredPairs": [ ["Ball", "BallCPU"], ["Ball", "Nowhere"], ["Rim"], 7 ]
  })"));
  EXPECT_EQ(table.NameToLayer("Ball"), 13);
  EXPECT_EQ(table.LayerToName(15), "BallCPU");
  EXPECT_EQ(table.NameToLayer("Huge"), -1);
  EXPECT_EQ(table.LayerToName(3), "");
  EXPECT_FALSE(table.Collide(13, 15));
  EXPECT_FALSE(table.Collide(15, 13));
  EXPECT_TRUE(table.Collide(13, 13));
  EXPECT_TRUE(table.Collide(13, 9));
  EXPECT_EQ(log.errors().size(), 6u);

  const auto fallback = CollisionLayers::FromJson(nlohmann::json::array());
  EXPECT_EQ(fallback.NameToLayer("Default"), 0);
  EXPECT_TRUE(fallback.Collide(13, 15));
}

}  // namespace
}  // namespace physicstest
