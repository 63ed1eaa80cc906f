// The player's shooter through the frame loop: one shot's timeline, the power bar's precision, the release
// window rules, the power-bar balance of the pick-up and the jump, the loss of stamina and speed per shot, and
// time-up.

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/core/GlobalVariables.h"
#include "match/MatchLinks.h"
#include "match/director/VSGameplayManager.h"
#include "match/shooter/ShootingManager.h"
#include "match/skills/SkillsController.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "tests/match/shooter/ShooterRig.h"

namespace {

using ::testing::ElementsAre;
using engine::Vector3;
using engine::anim::AvatarIKGoal;
using engine::physics::Rigidbody;
using engine::physics::SphereCollider;
using rackshot::testing::ShooterTest;
using rackshot::testing::TriggerFrames;

// The base time is 0.272 s, and a modifier of 30 lengthens it by 30 percent: 0.272 * 1.3 = 0.3536.
// The literal precisions below rest on this value; for example 21 frames give 0.35 / 0.3536 =
// 0.98982, so a change to the base or the default modifier means working them out again.
constexpr float kT = 0.3536f;  // the bar's time to its top with the default modifier of 30
constexpr float kFrame = 1.f / 60.f;

// Short reads of the player's side for the assertions. The animator's call history is kept for the
// whole test, so the trigger lists grow from shot to shot and the expected counts are running
// totals.
class PlayerShooterTest : public ShooterTest {
 protected:
  // Gives null while the shooter has no current ball. UntilLaunched dereferences what it is given,
  // so the ball is fetched here while it is still in the hand or waiting for its launch, not
  // afterwards.
  engine::Transform* HeldBall() const { return shooter_->currentBall ? shooter_->currentBall->transform() : nullptr; }
  std::vector<int> Triggers(const std::string& name) const { return TriggerFrames(*player_.animator, name); }
  float Float(const char* name) const { return player_.animator->GetFloat(name); }
};

// The first shot is driven by hand instead of through PlayerShot so that the press, the bar's
// start, the release and the launch each yield a frame number. The delays are then checked as
// differences between those frames, which keeps them independent of how long the pick-up took.
TEST_F(PlayerShooterTest, OneShotRunsFromThePressToTheNextBallOnTheFrame) {
  BuildPlayer();
  StartPlayer();
  UntilHolding(shooter_);
  engine::Transform* ball = HeldBall();
  ASSERT_NE(ball, nullptr);
  auto* body = ball->gameObject()->GetComponent<Rigidbody>();
  auto* collider = ball->gameObject()->GetComponent<SphereCollider>();
  // A right-handed shooter carries the ball under the left hand target's parent, and aims that hand at it.
  EXPECT_EQ(ball->parent(), player_.leftHand);
  EXPECT_EQ(ball->localPosition(), Vector3(0.f));
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(launcher_->ballRigidbody.get(), body);
  EXPECT_EQ(shooter_->handWeight, 0.f) << "the hand's weight starts rising in the next frame";
  Step();
  // The weight rises linearly over 0.35 s, so one frame adds 0.016667 / 0.35, about 0.0476. The
  // check above saw 0 in the frame in which the ball was taken, which makes this the first step of
  // the rise.
  EXPECT_NEAR(shooter_->handWeight, kFrame / 0.35f, 1e-6f);
  EXPECT_FLOAT_EQ(player_.animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), shooter_->handWeight);
  EXPECT_EQ(player_.animator->GetIKPosition(AvatarIKGoal::LeftHand),
            shooter_->IKTargetBallForLeftHand->transform()->position());
  EXPECT_FLOAT_EQ(player_.animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.f);

  // The bar's start offset is random. Scripting a 0 before the press pins it, since any other
  // offset would shift the precision expected further down.
  engine::Random::Script({0.0});
  Press();
  Step();
  const int press = Frame();
  EXPECT_THAT(Triggers("JumpTrigger"), ElementsAre(press));
  const int bar = UntilBarStarts(shooter_);
  EXPECT_EQ(bar - press, 45) << "the bar starts at 0.76 s of the jump clip, in its 46th update";
  EXPECT_THAT(rackshot::testing::CallFrames(*player_.arrows, engine::anim::AnimatorCallKind::Play, "PowerBarArrowsUp"),
              ElementsAre(bar));

  // Twenty steps and the one after the release put the release 21 frames behind the bar's start.
  // That is 0.35 s of the 0.3536 s to the top, hence the 0.98982.
  Step(20);
  Release();
  Step();
  const int release = Frame();
  EXPECT_THAT(Triggers("Shoot"), ElementsAre(release));
  EXPECT_NEAR(shooter_->powerBarPrecision, 0.98982f, 1e-4f);

  const int launch = UntilLaunched(ball);
  EXPECT_EQ(launch - release, 5) << "the launch comes in the first frame 0.07 s after the release";
  EXPECT_GT(glm::length(body->velocity()), 5.f);
  EXPECT_TRUE(collider->enabled());
  // The net is handed the launched ball as the first sphere of its first pair; the second pair has
  // an empty first sphere. Without the ball's collider in this list the cloth would have nothing
  // of this shot to react to.
  ASSERT_EQ(player_.net->sphereColliders().size(), 2u);
  EXPECT_EQ(player_.net->sphereColliders()[0].first.get(), collider);
  EXPECT_FALSE(player_.net->sphereColliders()[1].first);
  EXPECT_FLOAT_EQ(launcher_->powerBarValue, shooter_->powerBarPrecision);
  EXPECT_THAT(player_.stage->shots, ElementsAre("Ball0"));
  EXPECT_THAT(player_.stage->shotFrames, ElementsAre(launch));
  EXPECT_FALSE(shooter_->hasBall);

  ASSERT_TRUE(RunUntil([&] { return Triggers("GetBall").size() == 2; }, 120));
  EXPECT_EQ(Triggers("GetBall").back() - launch, 30) << "the next ball is fetched 0.5 s after the launch";

  // When the stage says the shooter must move on, the run starts 1 s after the launch, and its arrival
  // fetches the next ball.
  player_.stage->mustMove = true;
  PlayerShot(21);
  const int secondLaunch = UntilLaunched(HeldBall());
  ASSERT_TRUE(RunUntil([&] { return !player_.stage->runFrames.empty(); }, 120));
  EXPECT_EQ(player_.stage->runFrames[0] - secondLaunch, 60);
  EXPECT_FLOAT_EQ(player_.stage->runSpeeds[0], shooter_->runningSpeed);
  EXPECT_FALSE(shooter_->targetObject);
  // Still two: one from StartPlayer and one after the first launch. While the shooter is running
  // no pick-up may begin, so the count reaches three when the arrival callback is called.
  EXPECT_EQ(Triggers("GetBall").size(), 2u);
  // The stage double does not move anybody. It stores the callback, and the test decides when the
  // run is over by calling it.
  Step(10);
  ASSERT_TRUE(player_.stage->arrival);
  player_.stage->arrival();
  EXPECT_EQ(Triggers("GetBall").size(), 3u);
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

TEST_F(PlayerShooterTest, ALeftHandedShooterUsesTheLeftHandTriggersTheRightHandAndLayerTwo) {
  // BuildPlayer still passes false to SetupPreferredHand, so this global is what makes the shooter
  // left-handed here. It is set before the build because the hand is chosen during it.
  GlobalVariables::preferredHand = 1;
  BuildPlayer();
  auto* manager = engine::GameObject::Create("ShootingManager")->AddComponent<ShootingManager>();
  manager->playerController = ui_;
  // One rack of its own: the balls, the left-handed ball spot, the stand, the camera spot.
  engine::Transform* rack = engine::GameObject::Create("Rack")->transform();
  // The order of the children matters, since a rack's parts are reached by index: 0 is the group
  // of balls and 1 the left-handed spot. InitialSetup has to move child 0 to the local position of
  // child 1.
  for (const char* child : {"Balls", "LeftSpot", "Stand", "CameraSpot"}) engine::GameObject::Create(child, rack);
  rack->GetChild(1)->setLocalPosition({-0.5f, 0.f, 0.f});
  manager->racks.emplace_back(rack);
  manager->InitialSetup(GlobalVariables::moneyballsPosition);
  EXPECT_EQ(rack->GetChild(0)->localPosition(), Vector3(-0.5f, 0.f, 0.f));
  player_.holder->transform()->setPosition({0.f, 0.25f, 0.f});
  player_.stage->stand = {3.f, 0.f, 4.f};
  StartPlayer();
  // The player always stands at the stage's right-hand stands, keeping its own height.
  EXPECT_THAT(player_.stage->standsAskedLeftHanded, ElementsAre(false));
  // The holder started at a height of 0.25 and the stand lies at 0. Only x and z are taken from
  // the stand, so a character's own offset from the floor survives the placement.
  EXPECT_EQ(player_.holder->transform()->position(), Vector3(3.f, 0.25f, 4.f));
  UntilHolding(shooter_);
  EXPECT_EQ(Triggers("GetBall").size(), 0u);
  EXPECT_EQ(Triggers("GetBallLeftHand").size(), 1u);
  EXPECT_EQ(HeldBall()->parent(), player_.rightHand);
  Step();
  EXPECT_GT(shooter_->handWeight, 0.f);
  EXPECT_FLOAT_EQ(player_.animator->GetIKPositionWeight(AvatarIKGoal::RightHand), shooter_->handWeight);
  EXPECT_FLOAT_EQ(player_.animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.f);

  PlayerShot(21);
  EXPECT_EQ(Triggers("JumpTriggerLeftHand").size(), 1u);
  EXPECT_EQ(Triggers("ShootLeftHand").size(), 1u);
  // The release layer fades in over about 0.1 s and, from the release clip's event on, out over 0.5 s.
  EXPECT_TRUE(RunUntil([&] { return player_.animator->GetLayerWeight(2) == 1.f; }, 10));
  EXPECT_TRUE(RunUntil([&] { return player_.animator->GetLayerWeight(2) == 0.f; }, 60));
  EXPECT_FLOAT_EQ(player_.animator->GetLayerWeight(1), 0.f);
}

// With x = (k / 60) / 0.3536 the precision is x up to the top and 2 - x beyond it, plus 0.01 per
// accuracy point, capped at 1. For k = 22, x is 1.03695 and the result 0.96305; for k = 19 with
// accuracy 10 it is 0.89555 + 0.1 = 0.99555.
TEST_F(PlayerShooterTest, ThePrecisionIsTheReleaseMomentOnTheBarPlusTheAccuracy) {
  BuildPlayer();
  StartPlayer();
  int perfects = 0;
  // The subscription is kept in a local so that it lasts through all the launches below. One
  // perfect is expected in total: accuracy 2 lifts 0.98982 past the cap to exactly 1, while
  // 0.99555 is close but does not count.
  engine::Subscription perfect = BallLauncher::OnPerfectScored.Subscribe([&] { ++perfects; });
  struct Case {
    int k;  // frames from the bar's start to the release
    int accuracy;
    float precision;
    bool descending;
  };
  const Case cases[] = {
      {21, 0, 0.98982f, false},  // just before the top
      {22, 0, 0.96305f, true},   // just past it
      {11, 0, 0.51848f, false},
      {21, 2, 1.f, false},       // the accuracy makes it perfect
      {19, 10, 0.99555f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("k " + std::to_string(c.k) + ", accuracy " + std::to_string(c.accuracy));
    shooter_->totalAccuracySkill = c.accuracy;
    PlayerShot(c.k);
    EXPECT_NEAR(shooter_->powerBarPrecision, c.precision, 1e-4f);
    // The red colour marks the falling half of the bar, so it has to follow the side of the top on
    // which the release came, not the size of the precision: 0.96305 is red and 0.51848 is not.
    EXPECT_EQ(shooter_->redColorSet, c.descending);
    EXPECT_FLOAT_EQ(player_.power->fillAmount(), shooter_->powerBarPrecision) << "the bar shows the precision";
    UntilLaunched(HeldBall());
    EXPECT_FLOAT_EQ(launcher_->powerBarValue, shooter_->powerBarPrecision);
  }
  EXPECT_EQ(perfects, 1);

  // A release in the bar's very first step, with the bar started 0.06 s late: the distance below zero counts.
  UntilHolding(shooter_);
  shooter_->totalAccuracySkill = 0;
  // Marking the shot as taken beforehand makes the bar end in its first step. No frame is run
  // after the direct call, so that step happens inside StartFillingPrecisionBar itself. There x =
  // -0.06 / 0.3536 = -0.16968, and its absolute value is the precision.
  shooter_->shootTaken = true;
  engine::Random::Script({0.06});
  shooter_->StartFillingPrecisionBar();
  EXPECT_NEAR(shooter_->powerBarPrecision, 0.16968f, 1e-4f);
}

TEST_F(PlayerShooterTest, AReleaseLongAfterTheTopNeverRisesAgain) {
  // A jump clip whose release window stays open until the clip's end (0.74 s after the bar's start).
  auto text = engine::Resources::ReadContentFile("animators/CharacterGameplay.json");
  ASSERT_TRUE(text);
  // The changes go into a parsed copy, so the shared controller file stays as it is for other
  // tests. BuildHolder installs the stock controller, which is why the altered one is set after
  // BuildPlayer and before the first ball is fetched.
  nlohmann::json controller = nlohmann::json::parse(*text);
  for (auto& event : controller["events"]["Player_Jump_Animation"])
    if (event["function"] == "ShootDisabled") event["time"] = 1.5;
  BuildPlayer();
  player_.animator->setRuntimeAnimatorController(
      engine::anim::AnimatorController::FromJson(controller, "CharacterGameplayLongWindow"));
  StartPlayer();
  struct Case {
    int k;
    double jitter;  // the bar's start offset
    float precision;
  };
  // x = (k / 60 - jitter) / T; past the top the precision is 2 - x, and nothing once the bar is empty.
  const Case cases[] = {{30, -0.06, 0.41629f}, {42, 0.0, 0.02036f}, {44, -0.06, 0.f}, {44, 0.0, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("k " + std::to_string(c.k));
    PlayerShot(c.k, c.jitter);
    // The history gathers triggers over all rows, so the expected count is the row's index plus
    // one. The index comes from the address of c, which works only while c is a reference into the
    // array; a copy would break the subtraction.
    EXPECT_EQ(Triggers("Shoot").size(), static_cast<std::size_t>(&c - cases + 1)) << "released inside the window";
    EXPECT_NEAR(shooter_->powerBarPrecision, c.precision, 1e-4f);
    EXPECT_TRUE(shooter_->redColorSet);
    UntilLaunched(HeldBall());
  }
}

TEST_F(PlayerShooterTest, ATapBeforeTheWindowShootsWhenTheWindowOpens) {
  BuildPlayer();
  StartPlayer();
  UntilHolding(shooter_);
  engine::Random::Script({0.0});
  Press();
  Step(5);
  Release();
  Step();
  // The release comes six frames after the press, long before the window opens. It is remembered
  // in this flag instead of being dropped, and no Shoot trigger may appear yet.
  EXPECT_TRUE(shooter_->shootWhenYouCan);
  EXPECT_TRUE(Triggers("Shoot").empty());
  const int bar = UntilBarStarts(shooter_);
  Step(2);
  // The window opens at 0.8 s of the jump clip, two frames into the bar; the bar ends at its next step.
  EXPECT_THAT(Triggers("Shoot"), ElementsAre(bar + 2));
  EXPECT_FALSE(shooter_->shootWhenYouCan);
  Step();
  // The bar ends three frames after its start, so the precision is 0.05 / 0.3536, about 0.141. A
  // hasty tap still shoots, but at the bottom of the bar.
  EXPECT_NEAR(shooter_->powerBarPrecision, 3.f * kFrame / kT, 1e-5f);
  // The launch delay of five frames runs from the Shoot trigger at bar + 2, not from the finger's
  // early release and not from the bar's last step.
  EXPECT_EQ(UntilLaunched(HeldBall()), bar + 2 + 5);
}

TEST_F(PlayerShooterTest, HoldingPastTheWindowMakesNoShotAndTheNextPressJumpsAgain) {
  BuildPlayer();
  StartPlayer();
  UntilHolding(shooter_);
  engine::Transform* ball = HeldBall();
  engine::Random::Script({0.0});
  Press();
  const int bar = UntilBarStarts(shooter_);
  ASSERT_TRUE(RunUntil([&] { return !shooter_->shooting; }, 120));
  EXPECT_EQ(Frame() - bar, 38) << "the window closes at 1.4 s of the jump clip";
  Release();
  Step(10);
  EXPECT_TRUE(Triggers("Shoot").empty());
  // No launch may be left pending: it would throw the ball later, although the jump ended without
  // a shot.
  EXPECT_FALSE(shooter_->IsInvoking("RealShot"));
  EXPECT_TRUE(shooter_->hasBall);
  EXPECT_EQ(ball->parent(), player_.leftHand);
  EXPECT_EQ(ball->gameObject()->GetComponent<Rigidbody>()->velocity(), Vector3(0.f));
  EXPECT_FLOAT_EQ(player_.power->fillAmount(), 0.f);
  EXPECT_TRUE(player_.stage->shots.empty());

  // PlayerShot first waits for a held ball and no jump in progress, so it also proves that the
  // missed window left the shooter ready. The ball launched below is still Ball0, which shows that
  // the miss used up no ball.
  PlayerShot(21);
  EXPECT_EQ(Triggers("JumpTrigger").size(), 2u);
  EXPECT_NEAR(shooter_->powerBarPrecision, 0.98982f, 1e-4f);
  UntilLaunched(ball);
  EXPECT_THAT(player_.stage->shots, ElementsAre("Ball0"));
}

TEST_F(PlayerShooterTest, PressesAndReleasesOverAnOnScreenControlDoNotCount) {
  engine::ui::Canvas* hud = engine::ui::UiObjects::CreateCanvas("Hud");
  engine::GameObject* pause = engine::ui::UiObjects::Create("Pause", hud->transform());
  pause->GetComponent<engine::ui::RectTransform>()->setSizeDelta({300.f, 120.f});
  pause->AddComponent<engine::ui::Image>();
  // This point lies on the Pause image, while the default point of Press, (100, 100), lies beside
  // it. The image is what makes the control count as being under the pointer.
  const engine::Vector2 overPause{540.f, 960.f};
  BuildPlayer();
  StartPlayer();
  UntilHolding(shooter_);

  Press(overPause);
  Step();
  Release();
  Step();
  EXPECT_TRUE(Triggers("JumpTrigger").empty());
  EXPECT_FALSE(shooter_->shooting);

  // A press beside the control jumps; a release over it is not a release.
  Press();
  Step();
  EXPECT_EQ(Triggers("JumpTrigger").size(), 1u);
  // Release takes no position and happens wherever the pointer is, so the pointer is moved first.
  // The ignored release then acts like holding on: the window closes, the jump ends and the ball
  // stays in the hand.
  engine::Input::PointerMove(overPause);
  Release();
  Step();
  EXPECT_FALSE(shooter_->shootWhenYouCan);
  ASSERT_TRUE(RunUntil([&] { return !shooter_->shooting; }, 120));
  EXPECT_TRUE(Triggers("Shoot").empty());
  EXPECT_TRUE(shooter_->hasBall);
}

TEST_F(PlayerShooterTest, EmptyHandedPressesCountOnlyOnceTheClockRuns) {
  BuildPlayer();
  StartPlayer(/*startClock=*/false);
  // During the first pick-up, before the clock was started: ignored.
  Press();
  Step();
  Release();
  Step();
  EXPECT_FALSE(shooter_->jumpWhenYouCan);
  UntilHolding(shooter_);
  EXPECT_TRUE(Triggers("JumpTrigger").empty());

  // Nothing counts before "GO!".
  shooter_->CanPlay = false;
  Press();
  Step();
  Release();
  Step();
  EXPECT_TRUE(Triggers("JumpTrigger").empty());
  shooter_->CanPlay = true;

  // The first release starts the match clock.
  PlayerShot(21);
  EXPECT_TRUE(shooter_->timerStarted);
  Step();
  // The two bounds place the clock's start at the release. From the press to the release there are
  // 45 + 21 = 66 frames, or 1.1 s, so a clock started by the press would already be below 59.
  EXPECT_LT(clock_->activeSecondsWithMiliseconds, 60.f);
  EXPECT_GT(clock_->activeSecondsWithMiliseconds, 59.f);

  // With the clock running, a press with an empty hand jumps as soon as the next ball is taken.
  UntilLaunched(HeldBall());
  Press();
  Step();
  Release();
  Step();
  EXPECT_TRUE(shooter_->jumpWhenYouCan);
  ASSERT_TRUE(RunUntil([&] { return shooter_->hasBall; }, 120));
  EXPECT_EQ(Triggers("JumpTrigger").size(), 2u);
  // The remembered press must be used in the very frame in which the ball is taken; a later frame
  // would mean that the player waits for nothing. The flag is cleared with it, so one tap gives
  // one jump.
  EXPECT_EQ(Triggers("JumpTrigger").back(), Frame());
  EXPECT_TRUE(shooter_->shooting);
  EXPECT_FALSE(shooter_->jumpWhenYouCan);
}

TEST_F(PlayerShooterTest, ThePowerBarModifierBalancesThePickUpAndTheJump) {
  BuildPlayer();
  // The character's pick-up clip is L = 1 s and its jump J = 1.5 s; the tier's top running speed is 1.2.
  struct Case {
    float modifier;
    float perfectTime;
    float pickUp;  // before the running speed
    float jump;
  };
  // At 30 the bar is 0.0816 s longer than at 0, and the pick-up is shortened by 0.0516 s, 0.03
  // less than that. At -20 the bar is 0.0544 s shorter; the pick-up grows by 0.0844 s and the jump
  // shrinks by the same amount. A speed is the clip's length divided by its wanted length.
  const Case cases[] = {
      {30.f, 0.3536f, 1.f / (1.f - 0.0516f), 1.f},
      {0.f, 0.272f, 1.f, 1.f},
      {-20.f, 0.2176f, 1.f / (1.f + 0.0844f), 1.5f / (1.5f - 0.0844f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modifier);
    GlobalVariables::powerBarSpeedModifPercent = c.modifier;
    shooter_->ApplyPlayerBoost(*skills_);
    EXPECT_NEAR(shooter_->timeForPerfectShot, c.perfectTime, 1e-6f);
    EXPECT_NEAR(Float("GetBallSpeed"), c.pickUp * 1.2f, 1e-5f);
    EXPECT_NEAR(Float("JumpSpeed"), c.jump, 1e-5f);
  }
  // No modifier means no change at all, to the last bit.
  GlobalVariables::powerBarSpeedModifPercent = 0.f;
  shooter_->ApplyPlayerBoost(*skills_);
  // Compared exactly, unlike in the loop. Coming after the -20 row, it also shows that each call
  // works the speeds out afresh: nothing of the previous modifier is carried over.
  EXPECT_EQ(Float("GetBallSpeed"), 1.2f);
  EXPECT_TRUE(log().Contains("KOLIKO JE TIME FOR PERFECT SHOT: "));
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(PlayerShooterTest, EqualAbsoluteSpeedsGiveARunBlendOfZero) {
  // Equal limits make the speed range zero, so the blend's division by that range would be 0 / 0.
  // The exact comparisons below would fail on a NaN, both at the start and after a shot has
  // lowered the speed.
  skills_ = rackshot::testing::MakeSkills(1.f, 1.f);
  BuildPlayer();
  StartPlayer();
  EXPECT_EQ(shooter_->runBlend, 0.f);
  EXPECT_EQ(Float("RunBlend"), 0.f);
  PlayerShot(21);
  UntilLaunched(HeldBall());
  EXPECT_EQ(shooter_->runBlend, 0.f);
  EXPECT_EQ(Float("RunBlend"), 0.f);
}

TEST_F(PlayerShooterTest, ShotsAfterTimeUpStillLandButNothingNewStarts) {
  BuildPlayer();
  StartPlayer();
  float secondsLeft = -1.f;
  engine::Subscription finished = PlayerController::PlayerFinished.Subscribe([&](float s) { secondsLeft = s; });
  PlayerShot(21);
  const int release = Frame();
  engine::Transform* ball = HeldBall();
  // Surrender first tells the statistics how much time was left.
  shooter_->EndRoundManually();
  EXPECT_FLOAT_EQ(secondsLeft, clock_->activeSecondsWithMiliseconds);
  EXPECT_GT(secondsLeft, 0.f);
  Step();
  // Time-up falls one frame after the release, while the launch is still pending for the fifth
  // frame. This is the narrow case in which a shot is already decided but the ball has not left
  // the hand.
  clock_->TimerDone();
  const int timeUp = Frame();
  EXPECT_TRUE(shooter_->gameOver);
  EXPECT_EQ(player_.stage->timerDoneCalls, 1);

  // The release made before time-up is still launched; the next ball is not fetched.
  EXPECT_EQ(UntilLaunched(ball), release + 5);
  EXPECT_GT(glm::length(ball->gameObject()->GetComponent<Rigidbody>()->velocity()), 5.f);
  EXPECT_THAT(player_.stage->shots, ElementsAre("Ball0"));
  Press();
  Step();
  Release();
  ASSERT_TRUE(RunUntil([&] { return !Triggers("TimeUp").empty(); }, 120));
  // The pose comes 60 frames after time-up, and by then the ball has long been launched. The two
  // counts below still show the single fetch and jump from before, although 0.5 s have passed
  // since the launch and there was another press.
  EXPECT_EQ(Triggers("TimeUp").front(), timeUp + 60);
  EXPECT_EQ(Triggers("GetBall").size(), 1u);
  EXPECT_EQ(Triggers("JumpTrigger").size(), 1u);
  EXPECT_TRUE(ball->gameObject()->activeSelf()) << "a ball in flight is left alone";
  EXPECT_FALSE(shooter_->targetObject);
}

TEST_F(PlayerShooterTest, AtTimeUpABallInTheHandIsHiddenWithThePose) {
  BuildPlayer();
  StartPlayer();
  UntilHolding(shooter_);
  engine::Transform* ball = HeldBall();
  clock_->TimerDone();
  const int timeUp = Frame();
  Press();
  // Fifty-nine steps and then one more pin the hiding to the exact frame of the pose: the ball is
  // still visible in the frame before it.
  Step(59);
  EXPECT_TRUE(ball->gameObject()->activeSelf());
  EXPECT_TRUE(Triggers("JumpTrigger").empty());
  Step();
  EXPECT_THAT(Triggers("TimeUp"), ElementsAre(timeUp + 60));
  EXPECT_FALSE(ball->gameObject()->activeSelf());
}

// Each shot costs a fourteenth of the stamina bar (tier 70, 5) over one second and a fourteenth of the tier's
// speed range, down to its minimum; both sides lose alike for the same totals.
TEST_F(PlayerShooterTest, EveryShotCostsStaminaAndSpeedAlikeOnBothSides) {
  skills_ = rackshot::testing::MakeSkills(0.8f, 1.3f);
  SkillsConfigSO::SpeedConfig slow;
  slow.skillRanges = {0, 9};
  slow.minSpeedAnimatorValue = 0.6f;
  slow.maxSpeedAnimatorValue = 1.f;
  // The existing tier is narrowed before the slow one is inserted in front of it, because front()
  // would mean the slow tier afterwards. Totals of 12 then fall in the upper tier, 0.8 to 1.3,
  // while the run blend spans both tiers.
  skills_->speedConfig.front().skillRanges = {10, 1000};
  skills_->speedConfig.insert(skills_->speedConfig.begin(), slow);  // absolute speeds: 0.6 to 1.3
  auto* totals = engine::GameObject::Create("Skills")->AddComponent<SkillsController>();
  // The player's totals go through the SkillsController and the opponent's through the globals.
  // They are given the same values so that the two sides can be compared shot by shot.
  totals->UpdateSpeed(12.f);
  totals->UpdateStamina(12.f);
  GlobalVariables::cpuGameplayValueSpeed = 12;
  GlobalVariables::cpuGameplayValueStamina = 12;
  // Set before BuildPlayer, whose first frame lets the clock set itself up. Fifteen shots and up
  // to 3000 more frames for the opponent, 50 s, would not fit into a one-minute match.
  clock_->timeInSeconds = 600;
  BuildPlayer();
  BuildOpponent();
  StartPlayer();
  StartOpponent(33);

  struct Snapshot {
    float runningSpeed, runBlend, getBallSpeed, runningSpeedFloat;
  };
  std::vector<Snapshot> player, opponent;
  // The stage calls onShot after the shooter has lost that shot's speed, so entry i holds the
  // state after i + 1 shots. Both sides record at the same point, which is what makes the entries
  // comparable.
  player_.stage->onShot = [&] {
    player.push_back({shooter_->runningSpeed, shooter_->runBlend, player_.animator->GetFloat("GetBallSpeed"),
                      player_.animator->GetFloat("RunningSpeed")});
  };
  opponent_.stage->onShot = [&] {
    opponent.push_back({cpu_->runningSpeed, cpu_->runBlend, opponent_.animator->GetFloat("GetBallSpeed"),
                        opponent_.animator->GetFloat("RunningSpeed")});
  };
  EXPECT_FLOAT_EQ(shooter_->runningSpeed, 1.3f);
  EXPECT_FLOAT_EQ(shooter_->runBlend, 1.f);
  EXPECT_FLOAT_EQ(cpu_->runningSpeed, 1.3f);
  EXPECT_FLOAT_EQ(cpu_->runBlend, 1.f);
  UntilHolding(cpu_);
  cpu_->CPUPlayerShootAutomatically();

  // One more than the 70 / 5 = 14 shots that empty the bar. The last shot therefore meets both
  // lower limits: the stamina stays at 0, and the speed, which would be 1.3 - 15 * 0.5 / 14 =
  // 0.764, stays at 0.8.
  constexpr int kShots = 15;
  for (int n = 1; n <= kShots; ++n) {
    SCOPED_TRACE("shot " + std::to_string(n));
    PlayerShot(21);
    const float from = player_.stamina->fillAmount();
    const int launch = UntilLaunched(HeldBall());
    Step(30);
    EXPECT_NEAR(player_.stamina->fillAmount(), std::max(0.f, from - 0.5f / 14.f), 1e-4f) << "half way at 0.5 s";
    // Together with the 30 steps above this is 61 frames, just past the one second of the drain,
    // so the next shot starts from a settled bar. The pulse is due at shot 11, where 1 - 11 / 14
    // is 0.214; after ten shots it is still 0.286.
    Step(31);
    EXPECT_NEAR(player_.stamina->fillAmount(), std::max(0.f, 1.f - static_cast<float>(n) / 14.f), 1e-4f);
    // The low-stamina pulse plays once, when the bar first ends at 0.25 or less (after the 11th shot).
    const auto pulses = rackshot::testing::CallFrames(*player_.pulse, engine::anim::AnimatorCallKind::Play,
                                                      "StaminaPulsingIdle");
    EXPECT_EQ(pulses.size(), n >= 11 ? 1u : 0u);
    if (n == 11 && !pulses.empty()) {
      EXPECT_LE(pulses[0] - launch, 61);
    }
  }
  ASSERT_TRUE(RunUntil([&] { return opponent.size() >= player.size(); }, 3000));
  for (std::size_t i = 0; i < player.size(); ++i) {
    SCOPED_TRACE("shot " + std::to_string(i + 1));
    // After the first shot the speed is 1.3 - 0.0357 = 1.2643 and the blend 0.6643 / 0.7 = 0.949.
    // From the ninth shot on the speed is below 1, but the pick-up is held at 1, so a tired
    // shooter runs slower without fetching the ball slower than the clip.
    const float expected = std::max(1.3f - static_cast<float>(i + 1) * 0.5f / 14.f, 0.8f);
    EXPECT_NEAR(player[i].runningSpeed, expected, 1e-5f);
    EXPECT_NEAR(player[i].runBlend, (expected - 0.6f) / 0.7f, 1e-5f);
    EXPECT_NEAR(player[i].getBallSpeed, std::max(expected, 1.f), 1e-5f);
    EXPECT_EQ(player[i].runningSpeedFloat, 1.f);
    EXPECT_FLOAT_EQ(opponent[i].runningSpeed, player[i].runningSpeed);
    EXPECT_FLOAT_EQ(opponent[i].runBlend, player[i].runBlend);
    EXPECT_FLOAT_EQ(opponent[i].getBallSpeed, player[i].getBallSpeed);
    EXPECT_EQ(opponent[i].runningSpeedFloat, 1.f);
  }
  EXPECT_EQ(player.back().runningSpeed, 0.8f) << "held at the tier's minimum";
  Step(61);
  EXPECT_FLOAT_EQ(opponent_.stamina->fillAmount(), 0.f);
  // The count covers the whole match: shots after the eleventh also end below a quarter, yet they
  // must not start the pulse again.
  EXPECT_EQ(rackshot::testing::CallFrames(*opponent_.pulse, engine::anim::AnimatorCallKind::Play, "StaminaPulsingIdle")
                .size(),
            1u);
  EXPECT_TRUE(cpuBars_->lowStaminaAnimationActive);
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

TEST_F(PlayerShooterTest, AroundTheWorldTakesEachBallAtOnceAndRunsAfterEveryShot) {
  GlobalVariables::activeGameMode = GlobalVariables::GameMode::AROUND_THE_WORLD;
  BuildPlayer();
  // Set before StartPlayer so that the very first shot already leads to a run. No frame is stepped
  // between StartPlayer and the check of hasBall, so the ball has to be taken inside the GetBall
  // call itself.
  player_.stage->mustMove = true;
  StartPlayer();
  EXPECT_TRUE(shooter_->hasBall) << "no pick-up clip";
  EXPECT_EQ(Triggers("IdleWithBall").size(), 1u);
  EXPECT_TRUE(Triggers("GetBall").empty());
  PlayerShot(21);
  const int launch = UntilLaunched(HeldBall());
  ASSERT_TRUE(RunUntil([&] { return player_.stage->arrival != nullptr; }, 120));
  EXPECT_EQ(Frame() - launch, 60);
  player_.stage->arrival();
  EXPECT_TRUE(shooter_->hasBall);
  EXPECT_EQ(HeldBall()->gameObject()->name(), "Ball1");
  EXPECT_EQ(Triggers("IdleWithBall").size(), 2u);
}

TEST_F(PlayerShooterTest, TheDevelopmentStartSkipsTheBalanceAndKeepsUnsetTotals) {
  BuildPlayer();
  shooter_->totalSpeedSkill = 3;
  // A total of -1 means unset and leaves the stored value alone, so the speed of 3 survives while
  // the accuracy becomes 5. With the balance at the default modifier the pick-up speed would be
  // 1.2 / 0.9484, about 1.265, instead of the plain 1.2.
  shooter_->TEMP_ApplyPlayerBoost(*skills_, 5, -1, -1, -1);
  EXPECT_TRUE(log().Contains("[SKILLS] ACC: 5, SPD: -1, LCK: -1, STA: -1"));
  EXPECT_EQ(shooter_->totalAccuracySkill, 5);
  EXPECT_EQ(shooter_->totalSpeedSkill, 3);
  EXPECT_FLOAT_EQ(Float("GetBallSpeed"), 1.2f) << "the running speed alone";
  shooter_->TEMP_ToggleGetBallChangeWithSpeed(false);
  // The toggle shows its effect when the skills are applied again, hence the second call. With it
  // off, the running speed no longer reaches the pick-up, which returns to the clip's own pace.
  shooter_->TEMP_ApplyPlayerBoost(*skills_, -1, -1, -1, -1);
  EXPECT_FLOAT_EQ(Float("GetBallSpeed"), 1.f);
}

TEST_F(PlayerShooterTest, TheRackHolderPutsTheBallSkinBackWhenTheSceneEnds) {
  auto material = engine::Material::Create("RegularBall");
  auto own = engine::Texture2D::Create("Regular", 4, 4);
  material->setMainTexture(own);
  engine::GameObject* holder = engine::GameObject::Create("ShootingManager");
  // The holder stays inactive until its material is set, because its own texture has to be noted
  // by the time it is active. Replacing the texture afterwards stands for the dressing, and
  // deactivating the holder for the end of the scene.
  holder->SetActive(false);
  holder->AddComponent<ShootingManager>()->regularBallMaterial = material;
  holder->SetActive(true);
  material->setMainTexture(engine::Texture2D::Create("EquippedSkin", 4, 4));  // the stage dresses the balls
  holder->SetActive(false);
  EXPECT_EQ(material->mainTexture(), own);
}

TEST_F(PlayerShooterTest, InAHomeSceneTheShootersRemoveThemselves) {
  LoadScene("ShooterHomeScene", [] {
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    rig->AddComponent<engine::anim::Animator>()->SetController("CharacterGameplay");
    rig->AddComponent<PlayerController>();
    rig->AddComponent<PlayerControllerCPU>();
  });
  Step(2);
  // The rig is looked up by name because the pointers inside the scene's builder are gone by now.
  // It must still exist with its animator: the shooters take away their own components, not the
  // object they sit on.
  engine::GameObject* rig = engine::GameObject::Find("Rig");
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->GetComponent<PlayerController>(), nullptr);
  EXPECT_EQ(rig->GetComponent<PlayerControllerCPU>(), nullptr);
  EXPECT_NE(rig->GetComponent<engine::anim::Animator>(), nullptr);
}

TEST_F(PlayerShooterTest, SetUpBindsEachSidesStageAndDressesItsRig) {
  std::vector<std::string> heard;
  auto* director = engine::GameObject::Create("Director")->AddComponent<VSGameplayManager>();
  // Installed before both builds so that the first dressing is heard too. The lambda refers to a
  // local list, and the fixture's TearDown resets the links, so it is not left behind for a later
  // test. The transform passed in is the Character, whose parent is the holder.
  MatchLinks::items.dressCharacter = [&](engine::Transform& rig, bool opponent) {
    heard.push_back(std::string(opponent ? "dress opponent " : "dress player ") + rig.parent()->gameObject()->name());
  };
  BuildPlayer();
  BuildOpponent();
  // The player's rig is dressed at set-up, the opponent's when it starts.
  EXPECT_THAT(heard, ElementsAre("dress player PlayerHolder", "dress opponent OpponentHolder"));
  // Both shooters registered with the scene's director.
  EXPECT_EQ(director->playerController.get(), shooter_);
  EXPECT_EQ(director->playerControllerCPU.get(), cpu_);
  EXPECT_EQ(player_.stage->playerTransform.get(), player_.holder->transform());
  EXPECT_EQ(player_.stage->playerAnimator.get(), player_.animator);
  EXPECT_EQ(opponent_.stage->playerTransform.get(), opponent_.holder->transform());
  EXPECT_EQ(opponent_.stage->playerAnimator.get(), opponent_.animator);
  EXPECT_EQ(ui_->playerController.get(), shooter_);
  EXPECT_EQ(cpuBars_->playerController.get(), cpu_);
}

}  // namespace
