// How bodies move: exact semi-implicit Euler at the fixed step, spin, kinematic and held bodies, resting.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "platform/physics/colliders/CapsuleCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::physics::ForceMode;
using engine::physics::Physics;

// One row of the launch table. gravity, start and velocity go both into the engine and into the
// closed-form answer. mode is read only when setDirectly is false, so in the rows that set the
// velocity directly it has no effect.
struct LaunchCase {
  const char* name;
  Vector3 gravity;
  Vector3 start;
  Vector3 velocity;
  ForceMode mode;
  bool setDirectly;  // setVelocity instead of AddForce
};

class FreeFlightTest : public PhysicsTest, public ::testing::WithParamInterface<LaunchCase> {};

// After n steps of dt: v = v0 + n g dt and x = x0 + v0 n dt + g dt^2 n(n+1)/2. The aim of every launch
// relies on this drop, so it must hold to float precision at every step.
TEST_P(FreeFlightTest, FollowsSemiImplicitEulerExactly) {
  const LaunchCase& c = GetParam();
  Physics::setGravity(c.gravity);
  GameObject* ball = Ball("Ball", c.start);
  auto* body = ball->GetComponent<Rigidbody>();
  // The expected path is worked out in double and narrowed to float only for the comparison, so
  // rounding in the reference does not use up the few units in the last place that ASSERT_FLOAT_EQ
  // allows.
  glm::dvec3 v0(c.velocity);
  if (c.setDirectly) {
    body->setVelocity(c.velocity);
  } else {
    // An impulse is divided by the mass, so it has to be multiplied by it to give the wanted
    // launch speed: 5.2 m/s on the 0.6 kg ball needs 3.12. The other modes in the table are passed
    // unscaled.
    const float scale = c.mode == ForceMode::Impulse ? body->mass() : 1.f;
    body->AddForce(c.velocity * scale, c.mode);
    // Dividing the rounded float product back gives the speed the body really receives, which can
    // differ from c.velocity in the last bits.
    v0 = glm::dvec3(c.velocity * scale) / static_cast<double>(scale);
  }
  // Steps are counted from here, so n does not depend on how many fixed steps ran before the
  // launch.
  const auto first = world().stepCount();
  const double dt = 0.02;
  // With more frames than steps, at least 13 frames take no fixed step. In those n repeats and the
  // body must still be exactly where it was.
  for (int frame = 0; frame < 75; ++frame) {  // 1.25 s, 62 steps
    Step();
    const double n = static_cast<double>(world().stepCount() - first);
    for (int axis = 0; axis < 3; ++axis) {
      const double g = c.gravity[axis];
      // Gravity changes the velocity before the position moves, so step k travels (v0 + k g dt) dt
      // and the sum over k gives n(n+1)/2. On the y axis of the SetVelocity row at n = 1: 2.5 +
      // 5.2 * 0.02 - 9.81 * 0.0004 = 2.600076.
      const double x = c.start[axis] + v0[axis] * n * dt + g * dt * dt * n * (n + 1) / 2;
      const double v = v0[axis] + n * g * dt;
      ASSERT_FLOAT_EQ(ball->transform()->position()[axis], static_cast<float>(x)) << "axis " << axis << " step " << n;
      // Only the velocity needs this guard. At n = 0 the position formula gives the start point,
      // which holds for both ways of launching.
      if (n > 0 || c.setDirectly) {  // a force waits for the next step
        ASSERT_FLOAT_EQ(body->velocity()[axis], static_cast<float>(v)) << "axis " << axis << " step " << n;
      }
    }
  }
  // 1.25 s / 0.02 s is 62.5, so the last half step is still waiting when the loop ends.
  EXPECT_EQ(world().stepCount() - first, 62u);
  EXPECT_FALSE(body->IsSleeping());
}

// The Impulse row is the one that exercises the division by mass. TiltedGravity has a different
// pull on each axis, so an integrator that swapped axes or handled y alone would fail there. The
// row's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Launches, FreeFlightTest,
    ::testing::Values(
        LaunchCase{"SetVelocity", {0, -9.81f, 0}, {0, 2.5f, 2}, {0.3f, 5.2f, 6.9f}, ForceMode::VelocityChange, true},
        LaunchCase{"VelocityChange", {0, -9.81f, 0}, {1.5f, 2.2f, -3}, {-2.1f, 6.4f, 7.7f}, ForceMode::VelocityChange, false},
        LaunchCase{"Impulse", {0, -9.97f, 0}, {0, 2.5f, 2}, {0, 5.2f, 6.9f}, ForceMode::Impulse, false},
        LaunchCase{"TiltedGravity", {0.5f, -9.97f, -0.25f}, {-4, 3, 1}, {4, 4, 4}, ForceMode::VelocityChange, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, ForcesActOverOneStepAndGravityCanBeSwitchedOff) {
  GameObject* ball = Ball("Ball", {0, 10, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->setUseGravity(false);
  // The force is 3 N; divided by 0.6 kg and held for 0.02 s it adds 0.1 m/s.
  body->AddForce({0.6f * 5.f, 0, 0}, ForceMode::Force);  // 5 m/s^2 on 0.6 kg
  // An acceleration ignores the mass: 2 * 0.02 = 0.04 m/s along z, in the same step as the force
  // along x.
  body->AddForce({0, 0, 2.f}, ForceMode::Acceleration);
  StepPhysics(1);
  EXPECT_FLOAT_EQ(body->velocity().x, 0.1f);
  EXPECT_FLOAT_EQ(body->velocity().z, 0.04f);
  // The position already uses the new velocity, 0.1 * 0.02 = 0.002. An integrator that moved
  // before it accelerated would leave x at 0 here.
  EXPECT_FLOAT_EQ(ball->transform()->position().x, 0.002f);
  StepPhysics(3);  // the forces were used up
  EXPECT_FLOAT_EQ(body->velocity().x, 0.1f);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, 10.f);
}

TEST_F(PhysicsTest, SpinIsCappedAndTurnsTheBody) {
  GameObject* ball = Ball("Ball", {0, 10, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->setUseGravity(false);
  // Without this, drag could pull the spin below the cap and the exact comparison with -7 would no
  // longer hold.
  body->setAngularDrag(0.f);
  // The request is far beyond the cap of 7 rad/s. The cap limits the size and keeps the direction,
  // hence -7 below.
  body->AddTorque(Vector3{1, 0, 0} * -1500.f, ForceMode::VelocityChange);
  StepPhysics(1);
  EXPECT_FLOAT_EQ(body->angularVelocity().x, -7.f);
  // The angle comes out in degrees and without a sign. One step at 7 rad/s turns the ball 0.14
  // rad, about 8.02 degrees.
  const float angle = engine::math::Angle(engine::math::Identity(), ball->transform()->rotation());
  EXPECT_NEAR(angle, 7.f * 0.02f * engine::math::Rad2Deg, 1e-3f);

  // The cap must go up first: the moment is 0.4 * 0.6 * 0.0144 = 0.003456, so the impulse gives
  // about 144.7 rad/s, which the old cap of 7 would cut off.
  body->setMaxAngularVelocity(500.f);
  body->AddTorque({0, 0, 0.5f}, ForceMode::Impulse);  // divided by the sphere's moment 0.4 m r^2
  StepPhysics(1);
  EXPECT_NEAR(body->angularVelocity().z, 0.5f / (0.4f * 0.6f * 0.12f * 0.12f), 1e-3f);
}

// A body keeps its colliders and its inertia from step to step: both follow a collider put under it, a new
// radius, a new mass and a collider that leaves and comes back; a collider under it moves with it, and once the
// body is gone the collider is plain static geometry.
TEST_F(PhysicsTest, ABodysCollidersAndInertiaFollowTheTreeAsItChanges) {
  // A trigger spanning x 1.9 to 2.1 and y 4 to 6, across the path the ball takes later.
  Box("Gate", {2, 5, 0}, {0.2f, 2, 2}, true);
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->setPosition({0, 5, 0});
  auto* body = ball->AddComponent<Rigidbody>();
  body->setMass(2.f);
  body->setUseGravity(false);
  // The shell starts as a separate root at the ball's own position. Once parented it has no offset
  // from the body, so the expected inertia is plain 0.4 m r^2 with no term for distance.
  GameObject* shell = GameObject::Create("Shell");
  shell->transform()->setPosition({0, 5, 0});
  auto* sphere = shell->AddComponent<SphereCollider>();
  sphere->setRadius(0.25f);
  // Takes a step before reading, so every check below sees the inertia after the last change to
  // the tree has gone through a fixed step.
  const auto inertiaAfterAStep = [&] {
    StepPhysics(1);
    return body->inertiaTensor().x;
  };
  // Here 0.25 is a radius squared: a body without a collider counts as a sphere of radius 0.5,
  // giving 0.2. In the next check 0.25 is the shell's radius, giving 0.05.
  EXPECT_NEAR(inertiaAfterAStep(), 0.4f * 2 * 0.25f, 1e-6f) << "no collider of its own yet";
  shell->transform()->SetParent(ball->transform());
  EXPECT_NEAR(inertiaAfterAStep(), 0.4f * 2 * 0.25f * 0.25f, 1e-6f);
  sphere->setRadius(0.1f);
  EXPECT_NEAR(inertiaAfterAStep(), 0.4f * 2 * 0.1f * 0.1f, 1e-6f);
  body->setMass(4.f);
  EXPECT_NEAR(inertiaAfterAStep(), 0.4f * 4 * 0.1f * 0.1f, 1e-6f);
  // A disabled collider counts as none, so the inertia returns to the radius 0.5 value, now with
  // mass 4: 0.4.
  sphere->setEnabled(false);
  EXPECT_NEAR(inertiaAfterAStep(), 0.4f * 4 * 0.25f, 1e-6f);
  sphere->setEnabled(true);
  EXPECT_NEAR(inertiaAfterAStep(), 0.4f * 4 * 0.1f * 0.1f, 1e-6f);

  // 15 steps at 10 m/s cover 3 m, from x = 0 to beyond the gate. The shell overlaps the gate over
  // 0.4 m of travel and moves 0.2 m per step, so it cannot jump across unnoticed.
  body->setVelocity({10, 0, 0});
  StepPhysics(15);
  // The gate's log names the shell, which holds the collider, and not the ball, which holds the
  // body.
  EXPECT_THAT(lines, ::testing::AllOf(::testing::Contains(::testing::HasSubstr("Gate enter Shell")),
                                      ::testing::Contains(::testing::HasSubstr("Gate exit Shell"))));

  // Drops the events of the flight, so the empty log below speaks only for the time after the body
  // is gone.
  lines.clear();
  engine::DestroyImmediate(body);
  // Puts the shell, which moves along as a child, in the middle of the gate, where an overlap
  // would be reported if either side still had a body.
  ball->transform()->setPosition({2, 5, 0});
  StepPhysics(2);
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
  EXPECT_THAT(lines, ::testing::IsEmpty()) << "a static collider meets no zone";
  engine::physics::RaycastHit hit;
  // The ray enters the gate first, at y = 6 after 4 m, yet the expected hit is the shell's top at
  // 5.1 after 4.9 m: the trigger does not stop it.
  ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
}

// A held ball: gravity off, no velocity, collider off, parented under a moving hand. It must follow the hand,
// and once released it flies from where the hand left it.
TEST_F(PhysicsTest, HeldBodiesFollowAMovingParent) {
  GameObject* hand = GameObject::Create("Hand");
  GameObject* held = Ball("Held", {0, 0, 0});
  held->transform()->SetParent(hand->transform());
  held->transform()->setLocalPosition({0, 0.1f, 0});
  auto* heldBody = held->GetComponent<Rigidbody>();
  heldBody->setUseGravity(false);
  held->GetComponent<SphereCollider>()->setEnabled(false);

  GameObject* carried = Ball("Carried", {0, 0, 0});
  carried->transform()->SetParent(hand->transform());
  carried->transform()->setLocalPosition({0.5f, 0, 0});
  auto* kinematic = carried->GetComponent<Rigidbody>();
  // Unlike the held ball, this one keeps its collider on and is driven by its transform alone.
  kinematic->setIsKinematic(true);

  for (int i = 1; i <= 30; ++i) {
    hand->transform()->setPosition({0.05f * static_cast<float>(i), 1.f + 0.02f * static_cast<float>(i), 0});
    Step();
    // The comparison is exact on purpose. If a step wrote a world pose back to the child, it could
    // show here as lag or as a rounding difference.
    EXPECT_EQ(held->transform()->localPosition(), Vector3(0, 0.1f, 0)) << "frame " << i;
    EXPECT_EQ(carried->transform()->localPosition(), Vector3(0.5f, 0, 0)) << "frame " << i;
  }
  EXPECT_EQ(kinematic->position(), carried->transform()->position());
  EXPECT_GT(kinematic->velocity().x, 0.f);  // derived from its motion

  // Release: unparent, gravity on, throw.
  held->transform()->SetParent(nullptr);
  // Read after unparenting and before the throw. The hand ended at (1.5, 1.6, 0), so the ball
  // starts about 0.1 above that.
  const Vector3 releasePoint = held->transform()->position();
  held->GetComponent<SphereCollider>()->setEnabled(true);
  heldBody->setUseGravity(true);
  heldBody->setVelocity({0, 3, 0});
  const auto first = world().stepCount();
  // Three frames are 0.05 s, or 2.5 steps, so two or three steps may run depending on the time
  // left over. That is why n is read from the counter.
  Step(3);
  const double n = static_cast<double>(world().stepCount() - first);
  // With n = 0 the formula gives the release point, and the check below would pass without any
  // flight.
  ASSERT_GT(n, 0);
  EXPECT_FLOAT_EQ(held->transform()->position().y,
                  static_cast<float>(releasePoint.y + 3.0 * n * 0.02 - 9.81f * 0.0004 * n * (n + 1) / 2));
}

TEST_F(PhysicsTest, BallsComeToRestOnAShelfSleepAndWakeWhenItGoes) {
  GameObject* shelf = Box("Shelf", {0, 1, 0}, {1, 0.1f, 1}, false);
  GameObject* ball = Ball("Ball", {0, 1.5f, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  StepPhysics(100);
  // The shelf's top is at 1 + 0.05 and the ball's centre rests one radius of 0.12 above it, at
  // 1.17.
  EXPECT_NEAR(ball->transform()->position().y, 1.05f + 0.12f, 2e-3f);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(body->velocity(), Vector3(0, 0, 0));
  EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("Ball hit Shelf")));
  // Falling asleep must not end the contact: a resting ball still touches the shelf.
  EXPECT_THAT(lines, ::testing::Not(::testing::Contains(::testing::HasSubstr("leave"))));

  shelf->GetComponent<BoxCollider>()->setEnabled(false);
  // Ten steps of free fall drop 9.81 * 0.0004 * 55, about 0.22 m, from 1.17 to about 0.95. The
  // limit of 1.1 leaves room for a late wake-up.
  StepPhysics(10);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_LT(ball->transform()->position().y, 1.1f);
}

// A shape and the height it should rest at. restHeight is compared with the transform's position,
// so for a collider with an offset it is the height of the object's origin.
struct ShapeCase {
  const char* name;
  std::function<void(GameObject*)> add;
  float restHeight;  // of the centre, on a floor whose top is at 0
};

class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, EveryShapeComesToRestOnTheFloorAtItsScaledSize) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
  GameObject* body = GameObject::Create("Body");
  body->transform()->setPosition({0, 2, 0});
  // The row adds and sizes its colliders before the body exists, so the first step already sees
  // the final shape.
  GetParam().add(body);
  body->AddComponent<Rigidbody>();
  StepPhysics(120);
  EXPECT_NEAR(body->transform()->position().y, GetParam().restHeight, 2e-3f);
  EXPECT_TRUE(body->GetComponent<Rigidbody>()->IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"Sphere", [](GameObject* o) { o->AddComponent<SphereCollider>()->setRadius(0.2f); }, 0.2f},
        ShapeCase{"ScaledSphere",
                  [](GameObject* o) {
                    // The largest scale factor applies to the whole radius: 0.1 * 2 = 0.2,
                    // although the vertical scale is 1.
                    o->transform()->setLocalScale({2, 1, 1});
                    o->AddComponent<SphereCollider>()->setRadius(0.1f);
                  },
                  0.2f},
        ShapeCase{"Box", [](GameObject* o) { o->AddComponent<BoxCollider>()->setSize({0.4f, 0.3f, 0.4f}); }, 0.15f},
        ShapeCase{"OffsetBox",
                  [](GameObject* o) {
                    auto* box = o->AddComponent<BoxCollider>();
                    box->setSize({0.4f, 0.4f, 0.4f});
                    // The box's centre is 0.5 below the origin and its half height is 0.2, so the
                    // origin rests at 0.7.
                    box->setCenter({0, -0.5f, 0});
                  },
                  0.7f},
        ShapeCase{"UprightCapsule",
                  [](GameObject* o) {
                    auto* capsule = o->AddComponent<engine::physics::CapsuleCollider>();
                    capsule->setRadius(0.2f);
                    // The height includes the round caps, so the centre rests at 1 / 2 = 0.5; caps
                    // added on top would make it 0.7.
                    capsule->setHeight(1.f);
                  },
                  0.5f},
        ShapeCase{"LyingCapsule",
                  [](GameObject* o) {
                    auto* capsule = o->AddComponent<engine::physics::CapsuleCollider>();
                    capsule->setRadius(0.2f);
                    capsule->setHeight(1.f);
                    // Direction 0 lays the capsule along x, which leaves only the radius below its
                    // centre.
                    capsule->setDirection(0);
                  },
                  0.2f},
        ShapeCase{"MeshOnTheFloorIsAnObstacleOnly",
                  [](GameObject* o) {
                    // The sphere alone carries the body: the rest height equals its radius, with
                    // the mesh on the same object adding nothing.
                    o->AddComponent<SphereCollider>()->setRadius(0.25f);
                    o->AddComponent<engine::physics::MeshCollider>()->setMesh(
                        engine::physics::CollisionMesh::Box({0.2f, 0.2f, 0.2f}));
                  },
                  0.25f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, AnInvalidMeshIsRefusedWithAnError) {
  GameObject* rim = GameObject::Create("Rim");
  auto* mesh = rim->AddComponent<engine::physics::MeshCollider>();
  // The triangle uses index 2, but there are only two vertices.
  mesh->setMesh(engine::physics::CollisionMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
  EXPECT_EQ(mesh->sharedMesh(), nullptr);
  EXPECT_TRUE(log().ContainsError("MeshCollider: refused an invalid mesh on 'Rim'"));
  GameObject* ball = Ball("Ball", {0, 1, 0});
  // 40 steps of free fall drop about 3.2 m, from 1 to about -2.2, so a ball held up anywhere near
  // the rim would miss the limit of -1.
  StepPhysics(40);  // falls straight through where the rim would be
  EXPECT_LT(ball->transform()->position().y, -1.f);
}

TEST_F(PhysicsTest, AKinematicBodyPushesABallAside) {
  GameObject* ball = Ball("Ball", {0, 0.12f, 0});
  // There is no floor in this scene; without gravity the ball stays at the pusher's height until
  // it is hit.
  ball->GetComponent<Rigidbody>()->setUseGravity(false);
  GameObject* pusher = Box("Pusher", {-1, 0.12f, 0}, {0.2f, 0.2f, 0.2f}, false);
  auto* kinematic = pusher->AddComponent<Rigidbody>();
  kinematic->setIsKinematic(true);
  for (int i = 1; i <= 20; ++i) {
    // Each target is worked out from i and not from the current position, so rounding does not
    // build up. The pusher moves 0.05 per step, 2.5 m/s, and meets the ball when its centre is
    // near -0.22.
    kinematic->MovePosition({-1.f + 0.05f * static_cast<float>(i), 0.12f, 0});
    StepPhysics(1);
  }
  EXPECT_FLOAT_EQ(pusher->transform()->position().x, 0.f);
  // The pusher's half width plus the ball's radius is 0.22, with 0.01 of overlap allowed.
  EXPECT_GE(ball->transform()->position().x, 0.1f + 0.12f - 0.01f);
  EXPECT_GT(ball->GetComponent<Rigidbody>()->velocity().x, 0.f);
  EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("Ball hit Pusher")));
}

}  // namespace
}  // namespace physicstest
