// The ring of stands: a run after every shot, the balls of one pool in turn, nothing refilled.

#include <gmock/gmock.h>

#include <vector>

#include "match/stage/AroundTheWorldGameplayMode.h"
#include "tests/match/stage/StageFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::anim::AnimatorCallKind;
using ::testing::ElementsAreArray;

// Stage builds the whole scene and returns the mode under test; the members keep the stands, balls
// and helpers so that tests can compare against them.
class AroundTheWorldStageTest : public rackshot::testing::StageTest {
 protected:
  // Stands on a circle of radius 5.5 around the foot of the hoop; balls in a pool beside the court.
  AroundTheWorldGameplayMode* Stage(int stands, int balls, bool backwards = false) {
    CameraRig();
    GameObject* ring = GameObject::Create("Ring");
    for (int i = 0; i < stands; ++i) {
      // The stands cover half a circle without its far end: four of them sit at 0, 45, 90 and 135
      // degrees, starting at x = -5.5. With no stands the loop does not run, so nothing is divided
      // by zero.
      const float angle = engine::math::Deg2Rad * (180.f * static_cast<float>(i) / static_cast<float>(stands));
      Transform* stand = GameObject::Create("Stand" + std::to_string(i), ring->transform())->transform();
      stand->setPosition({-5.5f * std::cos(angle), 0.f, kHoop.z - 5.5f * std::sin(angle)});
      stands_.emplace_back(stand);
    }
    Transform* pool = GameObject::Create("Pool")->transform();
    for (int j = 0; j < balls; ++j) balls_.emplace_back(Ball(pool, j, false));
    GameObject* hoop = GameObject::Create("Hoop");
    hoop->transform()->setPosition(kHoop);
    shooter_ = Shooter({0.f, 0.f, 0.f});
    GameObject* object = GameObject::Create("Stage");
    helper_ = object->AddComponent<PlayerRotationHelper>();
    stage_ = object->AddComponent<AroundTheWorldGameplayMode>();
    // Direction, pools and hoop are set before the first step, so the mode has them from its first
    // frame. The shooter is handed over after that step.
    stage_->startFromLastPosition = backwards;
    stage_->positionsPool = stands_;
    stage_->ballsPool = balls_;
    stage_->targetHoop = hoop->transform();
    Step();
    stage_->AcquireReference(shooter_, animator_, nullptr);
    return stage_;
  }

  // Turns a position back into a stand number, with -1 for a place that is no stand, so a wrong
  // position shows up as a readable index.
  int StandIndex(const Vector3& position) const {
    for (std::size_t i = 0; i < stands_.size(); ++i)
      if (Near(stands_[i]->position(), position)) return static_cast<int>(i);
    return -1;
  }

  // Stage appends to both lists, so a test that calls it twice has to clear what it compares by
  // index.
  std::vector<engine::Ref<Transform>> stands_;
  std::vector<engine::Ref<Transform>> balls_;
  Transform* shooter_ = nullptr;
  PlayerRotationHelper* helper_ = nullptr;
  AroundTheWorldGameplayMode* stage_ = nullptr;
};

TEST_F(AroundTheWorldStageTest, TheRingIsWalkedRoundInEitherDirection) {
  for (bool backwards : {false, true}) {
    SCOPED_TRACE(backwards ? "from the last stand" : "from the first stand");
    stands_.clear();
    Stage(4, 1, backwards);
    std::vector<int> visited;
    for (int k = 0; k < 5; ++k) {
      // The flag alternates between calls to show that it has no influence on the order of the
      // stands.
      const int index = StandIndex(stage_->GetNextPosition(k % 2 == 1));
      visited.push_back(index);
      EXPECT_EQ(StandIndex(stage_->GetCurrentPosition()), index);
    }
    EXPECT_THAT(visited, backwards ? ElementsAreArray({3, 2, 1, 0, 3}) : ElementsAreArray({0, 1, 2, 3, 0}));
    // Expected in both directions, although the backward walk ends at stand 3, so this number is
    // not the stand's index.
    EXPECT_EQ(stage_->PlayerCurrentPosition(), 0);
    engine::DestroyImmediate(GameObject::Find("Ring"));
  }
}

TEST_F(AroundTheWorldStageTest, BallsAreTakenFromThePoolInTurnFromItsSecond) {
  Stage(4, 3);
  std::vector<Transform*> taken;
  for (int k = 0; k < 4; ++k) {
    Transform* ball = stage_->TakeNextBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->parent(), nullptr);
    EXPECT_FALSE(ball->GetComponent<engine::physics::Rigidbody>()->useGravity());
    stage_->OnPlayerShot(*ball);
    EXPECT_EQ(ball->parent(), nullptr) << "a shot ball is not put anywhere";
    EXPECT_TRUE(stage_->CheckIfPlayerCanMove());
    taken.push_back(ball);
  }
  // With three balls the order is 1, 2, 0 and then 1 again: the fourth take returns a ball that
  // has already been shot.
  EXPECT_THAT(taken, ElementsAreArray({balls_[1].get(), balls_[2].get(), balls_[0].get(), balls_[1].get()}));
}

TEST_F(AroundTheWorldStageTest, AnEmptyRingOrPoolGivesNothingAndSaysSo) {
  // With nothing to choose from, the ball is null and the next position is the shooter's own, so a
  // caller using it would stay in place.
  Stage(0, 0);
  EXPECT_EQ(stage_->TakeNextBall(), nullptr);
  EXPECT_EQ(stage_->GetNextPosition(false), shooter_->position());
  EXPECT_TRUE(log().ContainsError("AroundTheWorldGameplayMode: there are no stands to walk to"));
}

TEST_F(AroundTheWorldStageTest, AfterEveryShotTheShooterRunsToTheNextStandAndFacesTheHoop) {
  Stage(4, 3);
  // Puts the shooter on stand 0, which makes stand 1 the target of the run.
  shooter_->setPosition(stage_->GetNextPosition(false));
  stage_->SetRotation();
  Step(15);
  const Vector3 target = stands_[1]->position();
  int arrived = 0;
  // Stores the frame of arrival, with 0 standing for not yet arrived. Frames have already passed
  // by now, so a real arrival cannot be 0.
  stage_->OnPlayerStartedToMove(1.f, [&] { arrived = engine::Time::frameCount(); });
  const int begin = engine::Time::frameCount();
  const float duration = stage_->currentDistance / 5.5f;
  // Fifteen frames at 60 per second are the quarter second of the first turn, after which the
  // running animation must have been requested.
  Step(15);
  EXPECT_TRUE(Asked(AnimatorCallKind::Play, "Running"));
  EXPECT_FALSE(Asked(AnimatorCallKind::Play, "RunVariants"));
  ASSERT_TRUE(RunUntil([&] { return arrived != 0; }, 400));
  EXPECT_TRUE(Asked(AnimatorCallKind::SetTrigger, "FinishSwitchPos"));
  EXPECT_EQ(shooter_->position(), target);
  // Two quarter-second turns around a run of distance / 5.5 seconds.
  EXPECT_NEAR((arrived - begin) / 60.0, 0.5 + duration, 2.0 / 60.0);
  // Height is removed first, because the shooter turns only on the ground. A dot product above
  // 0.9999 allows an error of about 0.8 degrees.
  const Vector3 toHoop = engine::math::Normalized(engine::math::FlattenToGround(kHoop - target));
  EXPECT_GT(glm::dot(shooter_->forward(), toHoop), 0.9999f);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(AroundTheWorldStageTest, TimeUpInMidRunStopsTheShooterWhereItIs) {
  Stage(4, 3);
  shooter_->setPosition(stage_->GetNextPosition(false));
  bool arrived = false;
  stage_->OnPlayerStartedToMove(1.f, [&] { arrived = true; });
  // Neighbouring stands are 2 * 5.5 * sin(22.5 degrees) = 4.21 apart, about 0.77 seconds of
  // running. Half a second therefore lies past the first turn and well before the arrival.
  Step(30);
  const Vector3 stoppedAt = shooter_->position();
  stage_->OnTimerDone();
  // More than three seconds, longer than the rest of the run and the last turn would take, so a
  // run that had merely been delayed would be noticed.
  Step(200);
  EXPECT_EQ(shooter_->position(), stoppedAt);
  EXPECT_FALSE(arrived);
  EXPECT_FALSE(stage_->canRun);
}

}  // namespace
