// Vector helpers and transform hierarchy maths.

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

// Checks the angle, interpolation and rotation helpers, then how poses combine through a parent.
// Vectors are compared part by part with a tolerance, because rotations bring float rounding. The
// TransformTest cases run on the engine fixture since they create objects.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(MathTest, AnglesAndInterpolation) {
  EXPECT_NEAR(math::SignedAngle(math::forward, math::right, math::up), 90.f, 1e-4f);
  EXPECT_NEAR(math::SignedAngle(math::forward, math::left, math::up), -90.f, 1e-4f);
  // The short way from 350 to 10 is +20, so halfway is 350 + 10 = 360; the result is not wrapped
  // to 0.
  EXPECT_NEAR(math::LerpAngle(350.f, 10.f, 0.5f), 360.f, 1e-4f) << "the short way round";
  EXPECT_NEAR(math::DeltaAngle(10.f, 350.f), -20.f, 1e-4f);
  EXPECT_FLOAT_EQ(math::MoveTowards(0.f, 1.f, 0.25f), 0.25f);
  // A full step would reach 1.15, so the value stops at the target.
  EXPECT_FLOAT_EQ(math::MoveTowards(0.9f, 1.f, 0.25f), 1.f);
  EXPECT_FLOAT_EQ(math::Clamp01(1.5f), 1.f);
  EXPECT_FLOAT_EQ(math::Lerp(0.f, 10.f, 2.f), 10.f);
  ExpectNear(math::FlattenToGround({1, 2, 3}), {1, 0, 3});

  float velocity = 0.f;
  float value = 0.f;
  // 300 steps of 1/60 second make 5 seconds, long enough to settle with a smoothing time of 0.2.
  // The velocity carries over between calls, so the same variable must be passed each time.
  for (int i = 0; i < 300; ++i) value = math::SmoothDamp(value, 1.f, velocity, 0.2f, 1e9f, 1.f / 60.f);
  EXPECT_NEAR(value, 1.f, 1e-3f);
}

TEST(MathTest, RotationsFollowTheEngineConventions) {
  ExpectNear(math::Euler(0, 90, 0) * math::forward, math::right);
  ExpectNear(math::EulerAngles(math::Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
  ExpectNear(math::LookRotation({1, 0, 1}) * math::forward, glm::normalize(Vector3{1, 0, 1}));
  // An edge case: the direction looked along is parallel to the up axis.
  ExpectNear(math::LookRotation(math::up) * math::forward, math::up);
}

class TransformTest : public rackshot::testing::EngineTest {};

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->setPosition({1, 2, 3});
  hand->transform()->setRotation(math::Euler(0, 90, 0));
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->setPosition({0, 0, 5});

  ball->transform()->SetParent(hand->transform());
  ExpectNear(ball->transform()->position(), {0, 0, 5});
  ExpectNear(ball->transform()->forward(), math::forward);

  ball->transform()->SetParent(nullptr);
  ball->transform()->SetParent(hand->transform(), false);
  ExpectNear(ball->transform()->localPosition(), {0, 0, 5});
  // The hand's quarter turn takes the local {0, 0, 5} to {5, 0, 0}, and adding {1, 2, 3} gives {6,
  // 2, 3}.
  ExpectNear(ball->transform()->position(), {6, 2, 3});

  ball->transform()->setLocalPosition(math::zero);
  ball->transform()->SetParent(nullptr, true);
  ExpectNear(ball->transform()->position(), {1, 2, 3});
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSiblingIndex) {
  GameObject* rack = GameObject::Create("Rack");
  for (const char* name : {"Holder", "Ball1", "Stand", "Ball2"}) GameObject::Create(name, rack->transform());
  Transform* stand = rack->transform()->Find("Stand");
  stand->SetSiblingIndex(0);
  EXPECT_EQ(rack->transform()->GetChild(0), stand);
  EXPECT_EQ(rack->transform()->GetChild(1)->gameObject()->name(), "Holder");
  EXPECT_EQ(stand->GetSiblingIndex(), 0);
  stand->SetAsLastSibling();
  EXPECT_EQ(rack->transform()->GetChild(3), stand);
  // An index past the last child gives null.
  EXPECT_EQ(rack->transform()->GetChild(4), nullptr);
  EXPECT_EQ(rack->transform()->childCount(), 4);

}

}  // namespace
