// The row of racks: the walk, the balls it hands out, the run to the next rack and the refill behind it.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "match/MatchLinks.h"
#include "match/stage/RegularGameplayMode.h"
#include "tests/match/stage/StageFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::anim::AnimatorCallKind;
using ::testing::ElementsAreArray;

// Fixture for the stage tests. A case calls Stage, sets stage fields if it needs to, calls Bind,
// and usually Place before it takes a ball. Bind hands the shooter and animator to the stage, so
// settings such as playerDecrement, tutorial and numberOfBallsInRack are written before it.
class RegularStageTest : public rackshot::testing::StageTest {
 protected:
  // The links are global, and a case may leave a hook in them that captures its own locals by
  // reference. They are reset before the base tears the scene down, so nothing can call into a
  // finished test body.
  void TearDown() override {
    MatchLinks::Reset();
    StageTest::TearDown();
  }

  // Each call overwrites the member pointers, so a test that loops over cases has to call Clear
  // before the next Stage. At least one rack is needed, because the row's parent is read from
  // racks_[0].
  RegularGameplayMode* Stage(int racks = 5, int balls = 5, bool opponent = false) {
    rig_ = CameraRig();
    racks_ = Row(racks, balls, opponent);
    pool_ = GameObject::Create("ShotBalls")->transform();
    GameObject* hoop = GameObject::Create("Hoop");
    hoop->transform()->setPosition(kHoop);
    shooter_ = Shooter(kRightStand);
    GameObject* object = GameObject::Create("Stage");
    // Only the roots are listed. The racks hang under one "Racks" object, reached through the
    // first rack's parent, and the shot balls hang under the pool. A ball that was taken but not
    // shot has no parent, so Clear does not reach it.
    made_ = {rig_->gameObject(),     racks_[0]->parent()->gameObject(),
             pool_->gameObject(),    hoop,
             shooter_->gameObject(), object};
    helper_ = object->AddComponent<PlayerRotationHelper>();
    stage_ = object->AddComponent<RegularGameplayMode>();
    stage_->racksPositions = racks_;
    stage_->tempBallsPool = pool_;
    stage_->targetHoop = hoop->transform();
    stage_->moneyballMaterial = moneyMaterial_;
    Step();  // the balls record where they rest
    return stage_;
  }

  void Bind(std::shared_ptr<const ItemBall> item = nullptr) {
    stage_->AcquireReference(shooter_, animator_, std::move(item));
  }

  // The shooter is placed at its next stand, facing the hoop, as the shooter does it.
  void Place(bool left = false) {
    // GetNextPosition advances the walk as well as returning a stand, so the first Place after
    // Bind puts the shooter at stand 1 and a second one would move on to stand 2.
    shooter_->setPosition(stage_->GetNextPosition(left));
    stage_->SetRotation();
    Step(15);
  }

  // Removes everything Stage made, for the next case of a table.
  void Clear() {
    // A Ref is tested before use, since an object may already be gone by the time its turn comes.
    for (auto& object : made_)
      if (object) engine::DestroyImmediate(object.get());
    made_.clear();
  }

  // The rack is counted from 0 here, while PlayerCurrentPosition counts from 1: stand 2 belongs to
  // Holder(1).
  Transform* Holder(int rack) const { return RegularGameplayMode::BallHolder(racks_[static_cast<std::size_t>(rack)]); }

  // Takes every ball of the current rack and shoots it into the pool.
  void EmptyRack() {
    while (Transform* ball = stage_->TakeNextBall()) stage_->OnPlayerShot(*ball);
  }

  Transform* rig_ = nullptr;
  std::vector<engine::Ref<Transform>> racks_;
  Transform* pool_ = nullptr;
  Transform* shooter_ = nullptr;
  PlayerRotationHelper* helper_ = nullptr;
  RegularGameplayMode* stage_ = nullptr;
  std::vector<engine::Ref<GameObject>> made_;
};

// One walk along a row. Each entry of stands is the one-based position expected after one more
// GetNextPosition, so the list's length also sets how many calls are made.
struct WalkCase {
  const char* name;
  int racks;
  bool startBackwards;
  bool left;
  std::vector<int> stands;
};

// The ends are not visited twice in a row: with five racks the walk reads 4, 5, 4. With two racks
// it swings 1, 2, 1, and with one rack it stays at 1.
TEST_F(RegularStageTest, TheWalkGoesUpAndDownTheRowToTheStandOfTheShootingHand) {
  const WalkCase cases[] = {
      {"from the first end", 5, false, false, {1, 2, 3, 4, 5, 4, 3, 2, 1, 2}},
      {"from the last end", 5, true, false, {5, 4, 3, 2, 1, 2}},
      {"left-handed", 5, false, true, {1, 2, 3, 4, 5, 4}},
      {"a row of two", 2, false, false, {1, 2, 1, 2, 1}},
      {"a row of one", 1, false, false, {1, 1, 1}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage(c.racks, 1);
    // Set before Bind, so that the walk begins at the last rack: five racks give 5 first, then 4.
    stage_->playerDecrement = c.startBackwards;
    Bind();
    std::vector<int> stands;
    for (std::size_t k = 0; k < c.stands.size(); ++k) {
      const Vector3 stand = stage_->GetNextPosition(c.left);
      stands.push_back(stage_->PlayerCurrentPosition());
      // The position turns into an index by subtracting 1, so stand 3 is checked against
      // racks_[2], at child 2 for the right hand or child 5 for the left.
      Transform* rack = racks_[static_cast<std::size_t>(stage_->PlayerCurrentPosition() - 1)];
      EXPECT_TRUE(Near(stand, rack->GetChild(c.left ? 5 : 2)->position()));
      EXPECT_TRUE(Near(stage_->GetCurrentPosition(), stand));
    }
    EXPECT_THAT(stands, ElementsAreArray(c.stands));
    EXPECT_TRUE(log().errors().empty());
    Clear();
  }
}

struct FillCase {
  const char* name;
  bool opponent;
  bool tutorial;
  bool hook;     // the item collection puts looks on
  bool skinned;  // the equipped ball's look is put on
};

// Each rack holds seven balls but uses five: indices 0 to 4 stay active, 5 and 6 are hidden, and
// index 4 becomes the money ball worth 2. The rule applies to both racks, for the player and the
// opponent alike.
TEST_F(RegularStageTest, TheBallsBeyondTheRackSizeHideAndTheLastUsedIsTheMoneyBall) {
  const FillCase cases[] = {
      {"player", false, false, true, true},
      {"opponent", true, false, true, true},
      {"tutorial", false, true, true, false},
      {"no look to put on", false, false, false, false},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::MeshRenderer*> skinned;
    // The previous case's hook captured that iteration's skinned vector, which no longer exists.
    // Clearing it also leaves the last case with no hook at all, which the stage has to accept
    // without logging an error.
    MatchLinks::items.applyBallItem = nullptr;
    if (c.hook) {
      MatchLinks::items.applyBallItem = [&](const ItemBall&, engine::MeshRenderer& renderer) {
        skinned.push_back(&renderer);
      };
    }
    Stage(2, 7, c.opponent);
    stage_->tutorial = c.tutorial;
    // The item is a placeholder with no real ItemBall behind it, so the hook must leave its first
    // argument unread and record just the renderer.
    Bind(SomeBallItem());

    for (int rack = 0; rack < 2; ++rack) {
      for (int j = 0; j < 7; ++j) {
        Transform* ball = Holder(rack)->GetChild(j);
        auto* flight = ball->GetComponent<BallFlight>();
        auto* renderer = ball->GetChild(0)->GetChild(0)->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(ball->gameObject()->activeSelf(), j < 5) << rack << "/" << j;
        EXPECT_EQ(flight->isMoneyball, j == 4) << rack << "/" << j;
        EXPECT_EQ(flight->Score(), j == 4 ? 2 : 1) << rack << "/" << j;
        EXPECT_EQ(renderer->sharedMaterial(), j == 4 ? moneyMaterial_ : regularMaterial_) << rack << "/" << j;
      }
    }
    // Binding puts the equipped look on a single ball, the first of the first rack. The other
    // thirteen balls are not passed to the hook at this point, hence the expected size of 1.
    const auto* first = Holder(0)->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<engine::MeshRenderer>();
    if (c.skinned) {
      ASSERT_EQ(skinned.size(), 1u);
      EXPECT_EQ(skinned[0], first);
    } else {
      EXPECT_TRUE(skinned.empty());
    }
    EXPECT_TRUE(log().errors().empty());
    Clear();
  }
}

// A ball passes through three parents: the rack's holder, none while it is in the hand, and the
// pool once it is shot. The move to the next rack is refused until the fifth ball has been taken.
TEST_F(RegularStageTest, ARackHandsOutItsBallsInOrderAndThenTellsTheShooterToRunOn) {
  Stage(5, 5);
  Bind();
  // Before the first GetNextPosition there is no current rack. Taking a ball must then return null
  // and leave ballsElapsed at 0, or the first rack would seem emptied one ball early.
  EXPECT_EQ(stage_->TakeNextBall(), nullptr) << "no rack before the shooter is placed";
  EXPECT_EQ(stage_->ballsElapsed, 0);
  Place();

  for (int j = 0; j < 5; ++j) {
    EXPECT_FALSE(stage_->CheckIfPlayerCanMove());
    Transform* ball = stage_->TakeNextBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->gameObject()->name(), "Ball" + std::to_string(j));
    EXPECT_EQ(ball->parent(), nullptr);
    EXPECT_FALSE(ball->GetComponent<engine::physics::Rigidbody>()->useGravity());
    EXPECT_EQ(ball->GetComponent<BallData>()->isMoneyball, j == 4);
    stage_->OnPlayerShot(*ball);
    EXPECT_EQ(ball->parent(), pool_);
  }
  EXPECT_TRUE(stage_->CheckIfPlayerCanMove());
  EXPECT_TRUE(stage_->CheckForNewRack());
  EXPECT_EQ(log().Count("<color=aqua>[TUT] da li se ovde udje samo jednom</color>"), 6u);
}

TEST_F(RegularStageTest, AnEmptyRackGivesNoBallAndCountsNone) {
  Stage(2, 3);
  stage_->numberOfBallsInRack = 4;  // more than the rack holds
  Bind();
  Place();
  for (int j = 0; j < 3; ++j) ASSERT_NE(stage_->TakeNextBall(), nullptr);
  EXPECT_EQ(stage_->TakeNextBall(), nullptr);
  EXPECT_EQ(stage_->ballsElapsed, 3);
  // Three balls were counted and the rack size is 4, so the stage still refuses the run. The
  // failed fourth take did not make up the difference.
  EXPECT_FALSE(stage_->CheckIfPlayerCanMove());
  EXPECT_TRUE(log().errors().empty());
}

// Follows one run frame by frame at 60 frames a second: 15 frames turning to the stand, 61
// running, 15 turning to the hoop, then one ball back every 18 frames. The small Step calls
// bracket each change to check that it comes neither early nor late.
TEST_F(RegularStageTest, ARunTurnsRunsTurnsAgainThenRefillsTheRackLeftOneBallEveryPointThreeSeconds) {
  Stage(5, 5);
  Bind();
  Place();
  EXPECT_FALSE(helper_->alternatingAngle) << "placing settled the rig once";
  EmptyRack();
  // A copy is taken because the refill empties the pool, and the order is compared at the end of
  // the test.
  std::vector<Transform*> shot(pool_->children());
  const Vector3 start = shooter_->position();
  const Vector3 target = racks_[1]->GetChild(2)->position();
  // The later frame counts rest on this distance: 5.5 units at speed 1 take one second.
  ASSERT_FLOAT_EQ(engine::math::Distance(start, target), 5.5f);

  int arrived = 0;
  stage_->OnPlayerStartedToMove(1.f, [&] { arrived = engine::Time::frameCount(); });
  const int begin = engine::Time::frameCount();
  // The indices change as soon as the run is asked for, not on arrival. previousIndex keeps the
  // rack just left, which the refill needs, while the current position already names the rack
  // ahead.
  EXPECT_EQ(stage_->previousIndex, 0);
  EXPECT_EQ(stage_->PlayerCurrentPosition(), 2);
  EXPECT_FLOAT_EQ(stage_->currentDistance, 5.5f);

  // A quarter of a second turning towards the next stand, then the run starts.
  Step(14);
  EXPECT_FALSE(Asked(AnimatorCallKind::Play, "RunVariants"));
  Step();
  EXPECT_TRUE(Asked(AnimatorCallKind::Play, "RunVariants"));
  EXPECT_TRUE(Near(shooter_->position(), start));
  // The next stand lies along +x, so the shooter's forward should match the right axis once the
  // first turn is over.
  EXPECT_GT(glm::dot(shooter_->forward(), engine::math::right), 0.9999f);

  // Halfway after half a second.
  Step(30);
  EXPECT_TRUE(Near(shooter_->position(), engine::math::Lerp(start, target, 0.5f)));
  EXPECT_FALSE(Asked(AnimatorCallKind::SetTrigger, "FinishSwitchPos"));

  // At the stand after a second of running.
  Step(31);
  // Compared exactly, not with Near: the run must end on the stand itself and leave no remainder
  // to add up over later runs.
  EXPECT_EQ(shooter_->position(), target);
  EXPECT_TRUE(Asked(AnimatorCallKind::SetTrigger, "FinishSwitchPos"));
  EXPECT_EQ(Holder(0)->childCount(), 0);

  // Another quarter of a second turning to the hoop; then the first ball is back and the shooter goes on.
  Step(14);
  EXPECT_EQ(arrived, 0);
  Step();
  // 15 + 30 + 31 + 14 + 1 = 91 frames since the run was asked for. The callback comes after the
  // second turn, not when the feet reach the stand.
  EXPECT_EQ(arrived, begin + 91);
  EXPECT_EQ(stage_->ballsElapsed, 0);
  EXPECT_TRUE(log().Contains("[PAUSE] KOLKO JE OVDE POOL COUNT: 5"));
  const Vector3 toHoop = engine::math::Normalized(engine::math::FlattenToGround(kHoop - target));
  EXPECT_GT(glm::dot(shooter_->forward(), toHoop), 0.9999f);

  // The first ball returns in the same frame as the callback, so the count starts at 1 and four
  // further intervals bring the rack to 5.
  std::vector<int> counts{Holder(0)->childCount()};
  for (int k = 0; k < 4; ++k) {
    // 0.3 seconds are 18 frames: after 17 the count must be unchanged, and the next frame adds a
    // ball.
    Step(17);
    EXPECT_EQ(Holder(0)->childCount(), counts.back()) << "too early";
    Step();
    counts.push_back(Holder(0)->childCount());
  }
  EXPECT_THAT(counts, ElementsAreArray({1, 2, 3, 4, 5}));
  EXPECT_EQ(pool_->childCount(), 0);
  EXPECT_EQ(log().Count("[PAUSE] nadam se da 5 puta udje ovde, previous index: 0, ball ping"), 5u);
  EXPECT_THAT(Holder(0)->children(), ElementsAreArray(shot)) << "the balls go back in the order they were shot";
  EXPECT_EQ(stage_->PlayerCurrentPosition(), 2);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(RegularStageTest, TheRunningSpeedScalesTheRun) {
  Stage(5, 5);
  Bind();
  Place();
  const Vector3 start = shooter_->position();
  const Vector3 target = racks_[1]->GetChild(2)->position();
  stage_->OnPlayerStartedToMove(2.f, [] {});
  // 15 frames of turning, then 15 of running. At speed 2 the whole run takes 30 frames, so this is
  // its midpoint; the turn keeps its length whatever the speed.
  Step(15 + 15);
  EXPECT_TRUE(Near(shooter_->position(), engine::math::Lerp(start, target, 0.5f)));
}

// The first ball is shot without being disturbed; the second is given speed, gravity and a tilt,
// so the refill has something to undo.
TEST_F(RegularStageTest, ARefillPutsEveryShotBallBackAtItsRestingPlaceWithGravityOn) {
  for (bool opponent : {false, true}) {
    SCOPED_TRACE(opponent ? "opponent" : "player");
    Stage(2, 2, opponent);
    Bind();
    Place();
    Transform* resting = stage_->TakeNextBall();
    stage_->OnPlayerShot(*resting);
    Transform* flying = stage_->TakeNextBall();
    stage_->OnPlayerShot(*flying);
    const Vector3 restingPlace = flying->GetComponent<BallFlight>()->startLocalPosition();
    auto* body = flying->GetComponent<engine::physics::Rigidbody>();
    body->setUseGravity(true);
    body->setVelocity({0.f, 4.f, 6.f});
    // Shown on purpose, so that the hidden mesh expected at the end must come from the refill and
    // not from the ball's earlier state.
    if (opponent) flying->GetComponent<BallDataCPU>()->SetVisibility(true);
    flying->setRotation(engine::math::Euler(30.f, 40.f, 0.f));
    Step(20);  // still in the air

    // This marks the current rack as the one to refill, so it has to come before ResetRack, which
    // works on the previous index. A run does the same through OnPlayerStartedToMove.
    stage_->SetPreviousPlayerIndex();
    stage_->ResetRack();
    // One ball returns at once and the other 18 frames later, so this is the earliest frame with
    // both in the rack.
    Step(18);
    ASSERT_EQ(Holder(0)->childCount(), 2);
    EXPECT_EQ(Holder(0)->GetChild(1), flying);
    EXPECT_EQ(flying->localPosition(), restingPlace);
    EXPECT_EQ(flying->localRotation(), engine::math::Identity());
    EXPECT_EQ(body->velocity(), engine::math::zero);
    // The fixture creates the balls with gravity off, and the refill leaves it on. TakeNextBall
    // turns it off again when the ball goes into the hand.
    EXPECT_TRUE(body->useGravity());
    auto* mesh = flying->GetChild(0)->GetChild(0)->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(mesh->enabled(), !opponent) << "an opponent's ball hides until it is taken";
    Clear();
  }
}

TEST_F(RegularStageTest, TimeUpStopsTheRunForGoodWithNoRefillAndNoNewBall) {
  struct Moment {
    const char* name;
    int frames;  // after the run was asked for
  };
  // The frame counts fall in the three stages of a 91-frame run: 5 is inside the first turn, 40
  // inside the run (frames 16 to 76) and 80 inside the second turn.
  for (const Moment& m : {Moment{"while turning to the next stand", 5}, Moment{"while running", 40},
                          Moment{"while turning to the hoop", 80}}) {
    SCOPED_TRACE(m.name);
    log().Clear();
    Stage(5, 5);
    Bind();
    Place();
    EmptyRack();
    bool arrived = false;
    stage_->OnPlayerStartedToMove(1.f, [&] { arrived = true; });
    Step(m.frames);
    const Vector3 stoppedAt = shooter_->position();
    stage_->OnTimerDone();
    EXPECT_FALSE(stage_->playerMove.IsRunning());
    EXPECT_FALSE(helper_->playerRotate.IsRunning());
    // Far longer than the rest of the run and a full refill would take, so anything that survived
    // the stop would show up here.
    Step(200);
    EXPECT_EQ(shooter_->position(), stoppedAt);
    EXPECT_FALSE(arrived);
    // The refill begins on arrival, so a run that is cut short leaves all five balls in the pool.
    EXPECT_EQ(pool_->childCount(), 5);
    EXPECT_FALSE(log().Contains("[PAUSE] KOLKO JE OVDE POOL COUNT: 5"));
    Clear();
  }
}

// Time runs out before the run is asked for. The first turn of 15 frames still plays, then the
// arrival trigger is set so the animation can end, but the shooter stays put and the callback is
// not called.
TEST_F(RegularStageTest, ARunAskedForAfterTimeUpOnlyTurnsAndEndsTheRunAnimation) {
  Stage(5, 5);
  Bind();
  Place();
  EmptyRack();
  stage_->OnTimerDone();
  const Vector3 start = shooter_->position();
  bool arrived = false;
  stage_->OnPlayerStartedToMove(1.f, [&] { arrived = true; });
  Step(15);
  EXPECT_TRUE(Asked(AnimatorCallKind::SetTrigger, "FinishSwitchPos"));
  EXPECT_FALSE(stage_->playerMove.IsRunning());
  Step(100);
  EXPECT_EQ(shooter_->position(), start);
  EXPECT_FALSE(arrived);
  EXPECT_EQ(pool_->childCount(), 5);
}

// The flag for destroyed racks is static and so shared by both stages. The first stage replaces
// two preplaced racks with three built ones; the second finds the flag set, keeps its one rack and
// adds two, which also makes three.
TEST_F(RegularStageTest, BuiltRacksReplaceTheScenesRacksOncePerScene) {
  engine::Template rack("TestRack",
                        [this](Transform* parent) { return Rack(parent, engine::math::zero, 3)->gameObject(); });
  auto build = [&](const char* name, int preplaced, int places) {
    GameObject* object = GameObject::Create(name);
    auto* stage = object->AddComponent<RegularGameplayMode>();
    stage->usePresetRacks = false;
    stage->numberOfRacks = places;
    // The template makes three balls a rack, so with a size of 2 the ball at index 2 is hidden and
    // index 1 is the money ball.
    stage->numberOfBallsInRack = 2;
    stage->rackTemplate = rack;
    stage->racksHolder = GameObject::Create(std::string(name) + "Racks")->transform();
    for (int i = 0; i < preplaced; ++i) Rack(stage->racksHolder, engine::math::zero, 1);
    stage->customRacksHolder = GameObject::Create(std::string(name) + "Places")->transform();
    for (int i = 0; i < places; ++i) {
      Transform* place = GameObject::Create("Place", stage->customRacksHolder)->transform();
      place->setPosition({3.f * static_cast<float>(i), 0.f, 7.f});
      place->setRotation(engine::math::Euler(0.f, 20.f * static_cast<float>(i), 0.f));
    }
    stage->AcquireReference(nullptr, nullptr, nullptr);
    return stage;
  };

  RegularGameplayMode* first = build("Player", 2, 3);
  ASSERT_EQ(first->racksPositions.size(), 3u);
  EXPECT_EQ(first->racksHolder->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    Transform* built = first->racksPositions[static_cast<std::size_t>(i)];
    Transform* place = first->customRacksHolder->GetChild(i);
    EXPECT_EQ(built->parent(), first->racksHolder);
    EXPECT_TRUE(Near(built->position(), place->position()));
    EXPECT_LT(engine::math::Angle(built->rotation(), place->rotation()), 0.01f);
    EXPECT_FALSE(RegularGameplayMode::BallHolder(built)->GetChild(2)->gameObject()->activeSelf());
    EXPECT_TRUE(RegularGameplayMode::BallHolder(built)->GetChild(1)->GetComponent<BallData>()->isMoneyball);
  }
  EXPECT_TRUE(RegularGameplayMode::initialRackAlreadyDestroyed);

  RegularGameplayMode* second = build("Opponent", 1, 2);
  EXPECT_EQ(second->racksHolder->childCount(), 3) << "the scene's racks go only once";

  // Destroying one stage clears the shared flag, even though the second stage still exists, so a
  // later scene can replace its racks again.
  engine::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(RegularGameplayMode::initialRackAlreadyDestroyed);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(RegularStageTest, TheTutorialDrillShootsFromTheMiddleRackWithTheDrillRacksBalls) {
  Stage(5, 5);
  Transform* row = racks_[0]->parent();
  // Five spares fill children 5 to 9 of the row, which makes the drill rack child 10. The row's
  // children, unlike racks_, therefore include objects that are not on the walk.
  for (int i = 5; i < 10; ++i) GameObject::Create("Spare", row);
  Transform* drill = Rack(row, {11.f, 0.f, 0.f}, 2);
  Step();
  Bind();
  // A leftover angle, so that the reset to 0 further down is a real change.
  helper_->oldAngle = 33.f;

  EXPECT_TRUE(Near(stage_->Tut_GetCentralPosition(), racks_[2]->GetChild(2)->position()));
  EXPECT_EQ(stage_->PlayerCurrentPosition(), 3);
  EXPECT_EQ(stage_->tutorialRack, drill);
  Transform* ball = stage_->Tut_TakeNextBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->gameObject()->name(), "Ball0");
  EXPECT_EQ(ball->parent(), nullptr);
  EXPECT_FALSE(ball->GetComponent<engine::physics::Rigidbody>()->useGravity());
  // A drill ball goes straight back to the drill rack's holder, not to the pool, so it takes no
  // part in the refill.
  stage_->Tut_ReparentBall(*ball);
  EXPECT_EQ(ball->parent(), RegularGameplayMode::BallHolder(drill));

  // Replaying: the balls shot from the middle rack go back and the walk starts over.
  for (int j = 0; j < 2; ++j) stage_->OnPlayerShot(*stage_->TakeNextBall());
  stage_->Tut_ResetEverything();
  EXPECT_EQ(stage_->previousIndex, 2);
  // With the index at -1 the next GetNextPosition yields the first rack, while previousIndex 2
  // keeps the middle rack as the one being refilled.
  EXPECT_EQ(stage_->playerIndex, -1);
  EXPECT_EQ(helper_->oldAngle, 0.f);
  EXPECT_TRUE(helper_->alternatingAngle);
  Step(18);
  EXPECT_EQ(Holder(2)->childCount(), 5);
  stage_->Tut_ResetIndex();
  EXPECT_EQ(stage_->GetNextPosition(false), racks_[0]->GetChild(2)->position());
}

}  // namespace
