// The throw itself (the ballistic velocity, the spin, what a launch starts) and the opponent's launcher, which
// takes a decided value and aims for it.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "match/MatchTuning.h"
#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/ball/HoopCollision.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/launch/ShotGeometry.h"
#include "platform/engine/Core.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"
#include "tests/match/FixedStand.h"
#include "tests/support/EngineTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using engine::Vector3;
using rackshot::testing::FixedStand;

// The rim centre lies 8 units straight along +z from the release and 0.55 above it. The expected
// numbers in these tests follow from those two distances, so moving either point means working
// them out again.
const Vector3 kRimCentre{0.f, 3.05f, 10.f};
const Vector3 kRelease{0.f, 2.5f, 2.f};

// The fourth argument counts from the release point, not from the ground. With h = 2 and gravity
// 9.81 the upward speed is sqrt(2 * 9.81 * 2) = 6.264.
TEST(ShotGeometryTest, TheThrowReachesTheAimOverTheApexForEachSidesGravity) {
  // The player computes for the world's gravity towards an aim lifted by 0.1; the opponent for -9.97.
  const LaunchData player = ShotGeometry::CalculateLaunchData(kRelease, kRimCentre + Vector3{0.f, 0.1f, 0.f}, 2.f, -9.81f);
  // The time is the climb plus the fall: sqrt(2 * 2 / 9.81) = 0.639 up, then sqrt(2 * (2 - 0.65) /
  // 9.81) = 0.525 down to the lifted aim, 1.163 together. The forward speed is 8 / 1.163 = 6.878.
  EXPECT_NEAR(player.timeToTarget, 1.16317f, 1e-4f);
  EXPECT_NEAR(player.initialVelocity.x, 0.f, 1e-6f);
  EXPECT_NEAR(player.initialVelocity.y, 6.26418f, 1e-4f);
  EXPECT_NEAR(player.initialVelocity.z, 6.87773f, 1e-4f);
  const LaunchData opponent = ShotGeometry::CalculateLaunchData(kRelease, kRimCentre, 2.f, -9.97f);
  EXPECT_NEAR(opponent.timeToTarget, 1.17273f, 1e-4f);
  EXPECT_NEAR(opponent.initialVelocity.y, 6.31506f, 1e-4f);
  EXPECT_NEAR(opponent.initialVelocity.z, 6.82168f, 1e-4f);
}

// The angle is measured about the up axis from +z towards +x, so a stand at x = -6 beside the rim
// throws along +x and gives 90, while its mirror image gives -90.
TEST(ShotGeometryTest, TheAimCircleIsSeenFromTheStand) {
  struct Case {
    Vector3 stand;
    float angle;  // the approach, about up from the rim centre's own direction
  };
  for (const Case& c : {Case{{0, 0, 2}, 0.f}, Case{{-6, 0, 10}, 90.f}, Case{{6, 0, 10}, -90.f}, Case{{-5, 0, 5}, 45.f}}) {
    EXPECT_NEAR(ShotGeometry::ApproachAngle(kRimCentre, c.stand), c.angle, 1e-3f);
    // Far side: the point lies on the line from the stand through the rim centre, beyond it.
    const Vector3 far = ShotGeometry::PointOnCircle(kRimCentre, 0.15f, c.angle, 3.f);
    const Vector3 approach = engine::math::Normalized(engine::math::FlattenToGround(kRimCentre - c.stand));
    // The circle takes its centre from the rim on the ground plane but its height from the last
    // argument. The expected point is therefore moved from 3.05 to 3 before the two are compared.
    EXPECT_NEAR(engine::math::Distance(far, kRimCentre + approach * 0.15f + Vector3{0, 3.f - kRimCentre.y, 0}), 0.f, 1e-4f);
  }
}

// Holds one launcher for each side, both aiming at a target on the rim centre, and a list of the
// opponent's events in the order they were raised. The launchers move their target when they aim,
// so a test that decides more than once has to put it back first.
class LaunchTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* court = engine::GameObject::Create("Court");
    stand_ = court->AddComponent<FixedStand>();
    stand_->stand = {0.f, 0.f, 2.f};
    target_ = engine::GameObject::Create("Target")->transform();
    target_->setPosition(kRimCentre);
    targetCPU_ = engine::GameObject::Create("TargetCPU")->transform();
    targetCPU_->setPosition(kRimCentre);
    launcher_ = engine::GameObject::Create("BallLauncher")->AddComponent<BallLauncher>();
    launcher_->target = target_;
    launcher_->gameplayMode = stand_;
    launcherCPU_ = engine::GameObject::Create("BallLauncherCPU")->AddComponent<BallLauncherCPU>();
    launcherCPU_->target = targetCPU_;
    launcherCPU_->gameplayMode = stand_;
    subscriptions_.push_back(BallLauncherCPU::OnPerfectScored.Subscribe([this] { Heard("Perfect"); }));
    subscriptions_.push_back(BallLauncherCPU::OnBrickBall.Subscribe([this] { Heard("Brick"); }));
    subscriptions_.push_back(BallLauncherCPU::OnAirBall.Subscribe([this] { Heard("AirBall"); }));
    subscriptions_.push_back(BallLauncherCPU::OnPlayerShouldHit.Subscribe([this](bool) { Heard("ShouldHit"); }));
    subscriptions_.push_back(BallLauncherCPU::OnPlayerShouldMiss.Subscribe([this](bool) { Heard("ShouldMiss"); }));
    // The launchers start in this step, after their target and stand have been assigned.
    Step();
  }

  // The opponent raises its events before it aims: the aim point is still at the rim centre then.
  void Heard(const char* event) {
    events_.push_back(event);
    EXPECT_EQ(targetCPU_->position(), kRimCentre) << event << " came after the aim";
  }

  // Builds a ball that hangs at the release point: gravity is off until a launch turns it on. The
  // template argument picks the flight component, BallData for the player and BallDataCPU for the
  // opponent. Callers step once afterwards so that the component has started before the throw.
  template <class Flight>
  engine::physics::Rigidbody* Ball(const char* name) {
    engine::GameObject* ball = engine::GameObject::Create(name);
    ball->transform()->setPosition(kRelease);
    ball->AddComponent<engine::physics::SphereCollider>()->setRadius(0.12f);
    auto* body = ball->AddComponent<engine::physics::Rigidbody>();
    body->setUseGravity(false);
    ball->AddComponent<Flight>();
    return body;
  }

  // Makes one decision from a known state. The target goes back to the rim centre first, because
  // Heard compares against it and the aim is measured from it. Scripted draws are used up in order
  // and later ones are really random, so the check catches a launcher that draws too few numbers,
  // not one that draws more.
  void Decide(ShotValue value, std::initializer_list<double> draws) {
    events_.clear();
    targetCPU_->setPosition(kRimCentre);
    engine::Random::Script(draws);
    launcherCPU_->FindPercentOfScore(value);
    EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
    engine::Random::ClearScript();
  }

  // The aim relative to the rim centre along the approach (positive: beyond the centre) and across it.
  float Along() const { return targetCPU_->position().z - kRimCentre.z; }
  // Plain z and x differences are enough because the fixture's stand is straight in front of the
  // rim, which makes the approach +z. For a stand off that line both would have to be projected
  // onto the approach.
  float Across() const { return targetCPU_->position().x - kRimCentre.x; }

  FixedStand* stand_ = nullptr;
  engine::Transform* target_ = nullptr;
  engine::Transform* targetCPU_ = nullptr;
  BallLauncher* launcher_ = nullptr;
  BallLauncherCPU* launcherCPU_ = nullptr;
  std::vector<std::string> events_;
  // The events are static members, so they are not tied to one launcher object. The handles stay
  // with the fixture because the handlers capture it.
  std::vector<engine::Subscription> subscriptions_;
};

TEST_F(LaunchTest, ALaunchThrowsTheBallOnceAndStartsItsFlight) {
  engine::physics::Rigidbody* ball = Ball<BallData>("Ball");
  Step();
  // Both flags are raised beforehand so that finding them false later shows that the launch itself
  // cleared them.
  HoopCollision::muteHoopForHit = HoopCollision::strongBounceOccured = true;
  launcher_->ballRigidbody = ball;
  // Arc height is measured from the ground. Less the release height of 2.5 it leaves h = 2, the
  // apex used in the geometry test above, so the same velocities are expected.
  launcher_->arcHeight = 4.5f;
  launcher_->Launch({1.f, 0.f, 0.f});

  EXPECT_TRUE(ball->useGravity());
  // Read before the next step, since gravity would already have changed the vertical speed by
  // then.
  EXPECT_NEAR(ball->velocity().y, 6.26418f, 1e-4f);
  EXPECT_NEAR(ball->velocity().z, 6.87773f, 1e-4f);
  EXPECT_FLOAT_EQ(launcher_->h, 2.f);
  EXPECT_EQ(target_->position(), kRimCentre);  // lifted for the computation only
  EXPECT_EQ(engine::physics::Physics::gravity(), Vector3(0.f, -9.81f, 0.f));
  EXPECT_TRUE(BallLauncher::ballLaunched);
  EXPECT_TRUE(ball->GetComponent<BallData>()->activeInAir());
  EXPECT_FALSE(HoopCollision::muteHoopForHit);
  EXPECT_FALSE(HoopCollision::strongBounceOccured);
  EXPECT_TRUE(ball->GetComponent<BallData>()->IsInvoking("CheckForEventAndDestroy"));
  Step();
  // Backspin about the shooter's right, held at the body's spin cap.
  EXPECT_LT(ball->angularVelocity().x, 0.f);
  // A negative turn about +x carries the top of the ball back towards the shooter. The length
  // equals the cap because the body limits the spin it is given.
  EXPECT_NEAR(glm::length(ball->angularVelocity()), ball->maxAngularVelocity(), 1e-3f);
}

// The launcher solves the throw with -9.97 while the ball flies under the world's -9.81. The
// expected velocities are those for the unlifted rim centre, as the opponent does not add the
// player's 0.1.
TEST_F(LaunchTest, TheOpponentComputesForItsOwnGravityUnderTheWorlds) {
  engine::physics::Rigidbody* ball = Ball<BallDataCPU>("BallCPU");
  Step();
  EXPECT_FLOAT_EQ(launcherCPU_->gravity, -9.97f);
  HoopCollision::muteHoopForHitCPU = true;
  launcherCPU_->ballRigidbody = ball;
  launcherCPU_->arcHeight = 4.5f;
  launcherCPU_->Launch({1.f, 0.f, 0.f});
  EXPECT_NEAR(ball->velocity().y, 6.31506f, 1e-4f);
  EXPECT_NEAR(ball->velocity().z, 6.82168f, 1e-4f);
  EXPECT_EQ(engine::physics::Physics::gravity(), Vector3(0.f, -9.81f, 0.f));
  EXPECT_TRUE(BallLauncherCPU::ballLaunched);
  // Each side keeps its own static flags, so the opponent's throw must not mark the player's ball
  // as launched.
  EXPECT_FALSE(BallLauncher::ballLaunched);
  EXPECT_FALSE(HoopCollision::muteHoopForHitCPU);
}

// One decided value with what it must lead to. The distance is signed: positive lands beyond the
// rim centre, negative short of it.
struct Decision {
  ShotValue value;
  std::initializer_list<double> draws;  // arc jitter, angle (air balls first draw their side)
  std::vector<std::string> events;
  float along;
  float arc;
};

TEST_F(LaunchTest, TheOpponentRaisesItsDecisionThenAimsForIt) {
  engine::physics::Rigidbody* ball = Ball<BallDataCPU>("BallCPU");
  Step();
  launcherCPU_->ballRigidbody = ball;
  // Hits aim past the rim centre, misses short of it (a negative distance along the approach).
  const MatchTuning::Launch& tuning = MatchTuning::Get().launch;
  const float hitArc = tuning.opponentHit.arc.height, missArc = tuning.opponentMiss.arc.height;
  // A perfect draws only its angle, since its arc is set from the ball's own height of 2.5 without
  // jitter. Any other positive value is a hit. Zero and negative values without a meaning of their
  // own, such as -7, are plain misses, while -1 and -2 add their own event before the miss.
  const Decision decisions[] = {
      {100, {0}, {"Perfect", "ShouldHit"}, tuning.opponentPerfectRadius, 2.5f + tuning.perfectArcAbove},
      {1, {0.2, 0}, {"ShouldHit"}, tuning.opponentHit.aim.radius, hitArc + 0.2f},
      {55, {0.2, 0}, {"ShouldHit"}, tuning.opponentHit.aim.radius, hitArc + 0.2f},
      {0, {0.5, 0}, {"ShouldMiss"}, -tuning.opponentMiss.aim.radius, missArc + 0.5f},
      {-7, {1.0, 0}, {"ShouldMiss"}, -tuning.opponentMiss.aim.radius, missArc + 1.f},
      {-1, {-0.75, 0}, {"Brick", "ShouldMiss"}, -tuning.brick.aim.radius, tuning.brick.arc.height - 0.75f},
      {-2, {5, -0.25, 0}, {"AirBall", "ShouldMiss"}, -tuning.airBallShort.aim.radius,
       tuning.airBallShort.arc.height - 0.25f},
  };
  for (const Decision& d : decisions) {
    SCOPED_TRACE(d.value);
    Decide(d.value, d.draws);
    EXPECT_THAT(events_, ElementsAreArray(d.events));
    EXPECT_NEAR(Along(), d.along, 1e-4f);
    EXPECT_NEAR(Across(), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(launcherCPU_->arcHeight, d.arc);
  }
}

TEST_F(LaunchTest, AtStandThreeTheOpponentAimsWideToEitherSide) {
  engine::physics::Rigidbody* ball = Ball<BallDataCPU>("BallCPU");
  Step();
  launcherCPU_->ballRigidbody = ball;
  const MatchTuning::Launch& tuning = MatchTuning::Get().launch;
  stand_->playerCurrentPosition = tuning.opponentWideStand;
  // The coin picks the side; the range ignores the requested offset, whatever the outcome.
  const float missRadius = tuning.opponentMiss.aim.radius;
  // The draws are the arc's jitter, the coin and the angle. A miss uses a negative radius, which
  // turns the point half a circle round: -70 degrees at -r is the same place as 110 degrees at +r.
  Decide(0, {0.5, 0, -70});
  EXPECT_NEAR(Across(), missRadius * std::sin(110.f * engine::math::Deg2Rad), 1e-4f);
  EXPECT_NEAR(Along(), missRadius * std::cos(110.f * engine::math::Deg2Rad), 1e-4f);
  // A fixed seed keeps the 200 real draws the same from run to run.
  engine::Random::InitState(3);
  for (int i = 0; i < 200; ++i) {
    Decide(1, {0.2});  // coin and angle drawn for real
    const float angle = std::atan2(Across(), Along()) * engine::math::Rad2Deg;  // from the far side
    const float wide = std::abs(engine::math::DeltaAngle(180.f, angle));  // radius -0.015: seen from the near side
    // The deviation is folded to one side, so both results of the coin are held to one range: 110
    // degrees from the far side is 70 from the near side. The small allowance covers rounding when
    // the angle is recovered from the position.
    EXPECT_GE(wide, static_cast<float>(tuning.opponentWideFrom) - 0.01f);
    EXPECT_LT(wide, static_cast<float>(tuning.opponentWideTo));
  }
}

TEST_F(LaunchTest, AnOpponentHitMutesItsOwnRimOnly) {
  engine::physics::Rigidbody* ball = Ball<BallDataCPU>("BallCPU");
  Step();
  launcherCPU_->ballRigidbody = ball;
  Decide(1, {0.2, 0});
  // The rim is muted with a delay of a tenth of a second, which six steps of 1/60 s reach.
  Step(6);
  EXPECT_TRUE(HoopCollision::muteHoopForHitCPU);
  EXPECT_FALSE(HoopCollision::muteHoopForHit);
}

}  // namespace
