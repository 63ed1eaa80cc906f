// The tutorial's match classes on the tutorial rig through the frame loop: the drill's shot decisions, the
// fixed skill totals, the one-time power-bar balance, the racks of a replay, the drill ball's way back and a
// drill of perfect releases.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "match/ball/BallData.h"
#include "match/launch/BallLauncherCPU.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/graphics/Image.h"
#include "tests/scenes/PlayerHand.h"
#include "tests/tutorial/match/TutorialMatchRigTest.h"

namespace tutmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// These tests drive a tutorial match scene that the fixture has already built and bound, stepping
// frames until a wanted state is reached. They then compare what the scene did with three records:
// the shot events in `recorded`, the calls both screens write into one log, and the error log.
// Drill tests start with `StartDrill` and wait for `hasBall`, because a shot or a reset needs a
// ball in hand. Match tests prepare the players, place them and only then ask for a ball. The
// drill phase, the pitch and the power-bar modifier are static state, so what one step sets is
// still there for the next.
bool Near(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(a - b) < 1e-4f; }

// Counts the requests in the animator's history rather than reading its current state, so a pulse
// restarted on every frame would show as a large number. The bar must exist and carry an Animator,
// since both lookups are used unchecked.
int PulseCalls(engine::Transform* bars, const char* bar) {
  auto* animator = bars->Find(bar)->GetComponent<engine::anim::Animator>();
  int calls = 0;
  for (const auto& call : animator->history()) {
    calls += call.kind == engine::anim::AnimatorCallKind::Play && call.name == "StaminaPulsingIdle" ? 1 : 0;
  }
  return calls;
}

// One shot and the exact reaction to it. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct DecisionCase {
  const char* name;
  bool drill;
  float power;
  bool descending;
  bool luckReady;  // every miss the rules allow to be saved is saved
  // Compared in order and in full. Match events carry the prefix "vs", so one raised by mistake
  // would fail the row.
  std::vector<std::string> events;
  // Both screens write to the same log, so this also fixes the order between the drill's toast and
  // status and the match's notice.
  std::vector<std::string> screens;
};

class TutorialDecisionTest : public TutorialMatchRigTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(TutorialDecisionTest, TheLauncherDecidesWithTheTutorialsEventsAndTheDrillsFeedback) {
  const DecisionCase& shot = GetParam();
  // With this table a power of 0.1 falls in the air-ball band and 0.3 in the brick band, while 0.5
  // and 0.9 fall in the gap and are plain misses.
  UseMissTable();
  StartDrill();
  ASSERT_TRUE(RunUntil([&] { return player->hasBall; }, 120));
  // The drill start turned the phase on. Match rows turn it off only once the ball is held, so
  // both kinds of row share the same setup.
  Tut_PlayerController::SoloTutorialPhase = shot.drill;
  if (shot.luckReady) launcher->SetupLuckConfig(10, 100, 0);
  // Drops the events of the setup. The screens' log is not cleared, so a notice given while the
  // ball was being fetched would fail the row too.
  recorded.clear();

  launcher->CheckIfCurrentBallIsMoneyball();
  launcher->FindPercentOfScore(shot.power, shot.descending);

  EXPECT_THAT(recorded, ElementsAreArray(shot.events));
  EXPECT_THAT(screens->calls, ElementsAreArray(shot.screens));
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

// The rows pair up around luck. At 0.5 with luck ready, the drill still misses but the match turns
// the shot into "tut luck", "tut hit"; at 0.3 the drill's brick is saved as well. A brick or air
// ball raises its own event before the miss and brings only the toast.
INSTANTIATE_TEST_SUITE_P(
    Shots, TutorialDecisionTest,
    ::testing::Values(
        DecisionCase{"DrillMissLateCloseToTheTopIsNeverALuckShot", true, 0.9f, true, true, {"tut miss"},
                     {"toast late", "notice slightly late", "status slightly late"}},
        DecisionCase{"DrillMissEarly", true, 0.5f, false, true, {"tut miss"},
                     {"toast early", "notice early", "status early"}},
        DecisionCase{"DrillBrick", true, 0.3f, false, false, {"tut brick", "tut miss"}, {"toast early"}},
        DecisionCase{"DrillAirBallLate", true, 0.1f, true, false, {"tut air", "tut miss"}, {"toast late"}},
        DecisionCase{"DrillBrickSavedByLuckAsInTheMatch", true, 0.3f, false, true, {"tut luck", "tut hit"}, {}},
        DecisionCase{"MatchMissSavedByLuck", false, 0.5f, false, true, {"tut luck", "tut hit"}, {}},
        DecisionCase{"MatchMissBeforeTheBoostHasNoLuck", false, 0.5f, false, false, {"tut miss"}, {"notice early"}}),
    [](const ::testing::TestParamInfo<DecisionCase>& shot) { return std::string(shot.param.name); });

TEST_F(TutorialMatchRigTest, APerfectTutorialShotRaisesTheTutorialsEventsAndLeavesThePitch) {
  // The fixture sets this value before it builds the launcher, so finding it here shows that the
  // launcher's start left it alone.
  EXPECT_FLOAT_EQ(BallLauncher::pitch, 1.09f) << "the tutorial's launcher does not reset the pitch";
  StartDrill();
  ASSERT_TRUE(RunUntil([&] { return player->hasBall; }, 120));
  recorded.clear();
  launcher->FindPercentOfScore(1.f, false);
  EXPECT_THAT(recorded, ElementsAre("tut perfect", "tut hit"));
  EXPECT_FLOAT_EQ(BallLauncher::pitch, 1.09f);
}

TEST_F(TutorialMatchRigTest, TheSkillTotalsAreFixedWhateverTheItemsAndTheOpponentsOutfitGive) {
  // The item and outfit values differ from the fixed totals on purpose: 55 against a stamina of
  // 20, and 40 and 45 against the opponent's 10 and 10. A total taken from the wrong source would
  // show.
  skills->UpdateStamina(55.f);
  skills->UpdateSpeed(30.f);
  GlobalVariables::cpuGameplayValueSpeed = 40;
  GlobalVariables::cpuGameplayValueStamina = 45;
  const float barLength = player->timeForPerfectShot;

  player->ApplyPlayerBoost(*config);
  opponent->ApplyPlayerBoost(*config);

  int bar = 0, reduce = 0;
  config->GetStaminaProgressBarValues(Tut_PlayerController::kStaminaTotal, bar, reduce);
  EXPECT_EQ(player->totalStaminaSkill, 20);
  EXPECT_EQ(player->totalSpeedSkill, 30) << "speed still comes from the items";
  EXPECT_EQ(player->initialStaminaProgressBarRefValue, bar);
  // The cost is a fraction of the whole bar. Both values are integers, so they are cast first;
  // otherwise the division would drop the fraction.
  EXPECT_FLOAT_EQ(player->substractValueStamina, static_cast<float>(reduce) / static_cast<float>(bar));
  EXPECT_FLOAT_EQ(player->timeForPerfectShot, barLength) << "the boost leaves the power bar alone";
  EXPECT_FLOAT_EQ(player->PlayerAnimator()->GetFloat("GetBallSpeed"), 1.f);
  // Without this flag the boost leaves the get-ball animation at speed 1. The boost has to be
  // applied again for the flag to take effect.
  player->speedAffectsGetBall = true;
  player->ApplyPlayerBoost(*config);
  EXPECT_FLOAT_EQ(player->PlayerAnimator()->GetFloat("GetBallSpeed"), player->runningSpeed);

  float slowest = 0.f, fastest = 0.f;
  config->GetSpeedAnimatorValues(Tut_PlayerControllerCPU::kSpeedTotal, slowest, fastest);
  // Overwrites `bar` and `reduce` with the opponent's values, so the player's checks must come
  // before this call.
  config->GetStaminaProgressBarValues(Tut_PlayerControllerCPU::kStaminaTotal, bar, reduce);
  EXPECT_EQ(opponent->totalSpeedSkill, 10);
  EXPECT_EQ(opponent->totalStaminaSkill, 10);
  EXPECT_EQ(opponent->initialStaminaProgressBarRefValue, bar);
  EXPECT_FLOAT_EQ(opponent->runningSpeed, fastest);
  EXPECT_FLOAT_EQ(opponent->PlayerAnimator()->GetFloat("GetBallSpeed"), fastest);

  // Both bars run low: the player's pulses as in the match, the opponent's never does.
  auto* playerBars = playerHolder->GetComponent<Tut_PlayerControllerUI>();
  auto* opponentBars = opponentHolder->GetComponent<Tut_PlayerControllerUICPU>();
  playerBars->StartCoroutine(playerBars->ReduceStaminaBarRoutine(0.9f));
  opponentBars->StartCoroutine(opponentBars->ReduceStaminaBarRoutine(0.9f));
  RunFor(1.2);
  // Shows that the opponent's bar really dropped from full to 0.1, so the zero pulses below cannot
  // come from a routine that had not finished.
  EXPECT_FLOAT_EQ(opponentBars->staminaBar->fillAmount(), 0.1f);
  engine::Transform* bars = rig->transform()->Find("MatchBars");
  EXPECT_EQ(PulseCalls(bars, "Stamina"), 1);
  EXPECT_EQ(PulseCalls(bars, "StaminaCPU"), 0);
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

TEST_F(TutorialMatchRigTest, ThePowerBarBalanceIsAppliedOnceFromTheNominalTime) {
  EXPECT_FLOAT_EQ(player->timeForEmptyBar, 0.272f);
  EXPECT_FLOAT_EQ(opponent->timeForPerfectShot, 0.272f) << "the opponent's bar is not balanced in the tutorial";

  player->ModifyPowerBarBalance();
  // The fixture's modifier is 30 percent: 0.272 * 1.3 = 0.3536.
  EXPECT_NEAR(player->timeForPerfectShot, 0.3536f, 1e-6f);
  EXPECT_TRUE(player->powerBarModified);
  // Applied again, this would give 0.272 * 0.8 = 0.2176 from the nominal time, or about 0.2829
  // from the current one. The flag set by the first call prevents both.
  GlobalVariables::powerBarSpeedModifPercent = -20.f;
  player->ModifyPowerBarBalance();
  EXPECT_NEAR(player->timeForPerfectShot, 0.3536f, 1e-6f) << "only once";
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());

  // A scene's own nominal time, and a remote modifier that never arrived.
  Tut_PlayerController* other = player;
  // Clearing the flag allows one more balance. The bar still holds 0.3536, so a result of 0.3
  // proves that the calculation starts from the nominal time.
  other->powerBarModified = false;
  other->nominalPerfectTime = 0.3f;
  GlobalVariables::powerBarSpeedModifPercent = 0.f;
  GlobalVariables::powerBarLoadedFromRemote = false;
  other->ModifyPowerBarBalance();
  EXPECT_NEAR(other->timeForPerfectShot, 0.3f, 1e-6f);
  EXPECT_THAT(log().errors(), ElementsAre("POWER BAR SPEED PARAMETER NOT LOADED FROM REMOTE IN TUTORIAL"));
}

TEST_F(TutorialMatchRigTest, AReplayStartsWithFullRacksFromTheEndPlayerDecrementChooses) {
  engine::Transform* racks = playerStage->racksHolder.get();
  ASSERT_EQ(playerStage->racksPositionsTemp.size(), 5u);
  // Five presets at 0 to 4, their five clones at 5 to 9, and the drill rack. The drill rack is
  // looked up by child index, so a reset must keep this count and order.
  EXPECT_EQ(racks->childCount(), 11);
  EXPECT_EQ(DrillRack()->gameObject()->name(), scenes::kTutorialRackName);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(racks->GetChild(i)->gameObject()->activeSelf()) << "preset " << i;
    EXPECT_EQ(racks->GetChild(5 + i), playerStage->racksPositionsTemp[static_cast<std::size_t>(i)].get());
  }

  player->PreparePlayerForMatchWithOpponent();
  opponent->PreparePlayerForMatchWithOpponent();
  // Each index starts one step outside the racks: -1 leads to rack 0 and 5 leads to rack 4.
  EXPECT_EQ(playerStage->playerIndex, -1);
  EXPECT_EQ(opponentStage->playerIndex, 5);
  for (const auto& clone : playerStage->racksPositionsTemp) EXPECT_TRUE(clone->gameObject()->activeSelf());

  // Three balls shot from the first rack, one of them still waiting in the refill pool.
  player->InitSetPosition();
  for (int j = 0; j < 3; ++j) playerStage->OnPlayerShot(*playerStage->TakeNextBall());
  // Kept only to compare addresses after the reset; it must not be dereferenced once the racks
  // have been replaced.
  engine::Transform* oldFirst = playerStage->racksPositionsTemp[0].get();
  // Five balls less the three taken leaves two, and those three are in the pool.
  EXPECT_EQ(RegularGameplayMode::BallHolder(oldFirst)->childCount(), 2);
  EXPECT_EQ(playerStage->tempBallsPool->childCount(), 3);

  player->ResetGameplayMode();
  opponent->ResetGameplayMode();
  // A frame passes before the children are counted, so that replaced racks are no longer among
  // them.
  Step();
  EXPECT_EQ(playerStage->tempBallsPool->childCount(), 0) << "the old racks' balls do not come back";
  EXPECT_EQ(racks->childCount(), 11);
  EXPECT_EQ(DrillRack()->gameObject()->name(), scenes::kTutorialRackName);
  EXPECT_EQ(playerStage->ballsElapsed, 0);
  for (std::size_t i = 0; i < 5; ++i) {
    engine::Transform* clone = playerStage->racksPositionsTemp[i].get();
    EXPECT_NE(clone, oldFirst);
    EXPECT_FALSE(clone->gameObject()->activeSelf()) << "new clones wait for the match's start";
    EXPECT_TRUE(Near(clone->position(), playerStage->racksPositions[i]->position()));
    engine::Transform* holder = RegularGameplayMode::BallHolder(clone);
    ASSERT_EQ(holder->childCount(), 5);
    EXPECT_TRUE(holder->GetChild(4)->GetComponent<BallData>()->isMoneyball);
    EXPECT_EQ(holder->GetChild(0)->GetComponent<BallData>()->positionIndex, static_cast<int>(i));
  }

  // Trying both values on the same stage shows that the flag alone picks the end, not the side
  // that owns the stage.
  for (bool decrement : {true, false}) {
    playerStage->playerDecrement = decrement;
    player->PreparePlayerForMatchWithOpponent();
    EXPECT_EQ(playerStage->playerIndex, decrement ? 5 : -1);
  }
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

TEST_F(TutorialMatchRigTest, ADrillBallsResetPutsItBackIntoTheDrillRackAtTheSpawn) {
  StartDrill();
  ASSERT_TRUE(RunUntil([&] { return player->hasBall; }, 120));
  auto* ball = player->currentBall->GetComponent<BallData>();
  ASSERT_TRUE(ball->tutorialBall);
  EXPECT_EQ(DrillHolder()->childCount(), 4);
  // Detached, falling and moving, the ball is as it would be in flight, so the reset has a parent,
  // a position and a velocity to restore.
  ball->transform()->SetParent(nullptr);
  auto* body = ball->GetComponent<engine::physics::Rigidbody>();
  body->setUseGravity(true);
  body->setVelocity({1.f, 6.f, 4.f});

  ball->ResetBall();

  EXPECT_EQ(ball->transform()->parent(), DrillHolder());
  EXPECT_EQ(DrillHolder()->childCount(), 5);
  EXPECT_TRUE(Near(ball->transform()->position(), launcher->ballSpawnPosition->position()));
  EXPECT_TRUE(Near(body->velocity(), engine::math::zero));
  EXPECT_TRUE(body->useGravity());
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

TEST_F(TutorialMatchRigTest, PerfectDrillReleasesScoreFromTheDrillSpotWithEndlessBalls) {
  int scored = 0;
  // Declared after `scored`, so it is destroyed first, while the counter its handler captures by
  // reference still exists.
  engine::Subscription hits = BallData::OnHit.Subscribe([&](int, int, int) { scored += 1; });
  const float height = playerHolder->position().y;
  StartDrill();
  const engine::Vector3 spot = playerHolder->position();
  const engine::Vector3 stand = DrillRack()->GetChild(RegularGameplayMode::kRightHandStand)->position();
  EXPECT_TRUE(Near(spot, {stand.x, height, stand.z})) << "the drill spot, at the character's own height";
  // A player whose accuracy fills every release to the top.
  player->totalAccuracySkill = 100;
  rackshot::testing::PlayerHand hand(7, {50.f, 50.f});
  std::vector<engine::GameObject*> taken;
  const bool done = RunUntil(
      [&] {
        // Compares with the last entry only, so a ball that comes round again is listed again.
        // Eight scores from a rack of five need such returns.
        if (player->currentBall && (taken.empty() || taken.back() != player->currentBall.get())) {
          taken.push_back(player->currentBall.get());
        }
        // The condition also plays the hand, so each check may press or release.
        hand.Play(*player);
        return scored == 8;
      },
      60 * 60);
  ASSERT_TRUE(done) << "scored " << scored << " of " << hand.presses();
  // As many presses as scores means that no release was wasted.
  EXPECT_EQ(hand.presses(), 8);
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "tut perfect"), 8);
  for (engine::GameObject* ball : taken) EXPECT_TRUE(ball->GetComponent<BallData>()->tutorialBall);
  EXPECT_TRUE(Near(playerHolder->position(), spot)) << "the drill never walks";
  EXPECT_FALSE(player->timerStarted) << "the drill's shots do not start the clock";
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

TEST_F(TutorialMatchRigTest, AfterTheDrillBothSidesPlayFromTheRacksAndTheOpponentAsksTheScriptedDecision) {
  EXPECT_EQ(decision->subscriptions, 1) << "the holder's binding subscribes the scripted opponent";
  EXPECT_EQ(decision->targetValue, 0) << "the tutorial sets the target itself when its match starts";
  StartDrill();
  ASSERT_TRUE(RunUntil([&] { return player->hasBall; }, 120));
  engine::GameObject* drillBall = player->currentBall.get();
  // Puts the drill ball back before the match is prepared, so the match starts with no drill ball
  // in hand.
  drillBall->transform()->SetParent(nullptr);
  drillBall->GetComponent<BallData>()->ResetBall();

  player->PreparePlayerForMatchWithOpponent();
  opponent->PreparePlayerForMatchWithOpponent();
  EXPECT_FALSE(Tut_PlayerController::SoloTutorialPhase);
  player->SetupPreferredHand(false);
  opponent->SetupPreferredHand(false);
  player->ApplyPlayerBoost(*config);
  opponent->ApplyPlayerBoost(*config);
  player->InitSetPosition();
  opponent->InitSetPosition();
  player->GetBall();
  opponent->GetBall();
  ASSERT_TRUE(RunUntil([&] { return player->hasBall && opponent->hasBall; }, 120));
  EXPECT_FALSE(player->currentBall->GetComponent<BallData>()->tutorialBall);
  // One ball is gone from the first rack and one from the last, so the two sides start at opposite
  // ends.
  EXPECT_EQ(RegularGameplayMode::BallHolder(playerStage->racksPositionsTemp[0].get())->childCount(), 4);
  EXPECT_EQ(RegularGameplayMode::BallHolder(opponentStage->racksPositionsTemp[4].get())->childCount(), 4);

  std::vector<std::string> opponentShots;
  engine::Subscription hit = BallLauncherCPU::OnPlayerShouldHit.Subscribe([&](bool) { opponentShots.push_back("hit"); });
  engine::Subscription miss =
      BallLauncherCPU::OnPlayerShouldMiss.Subscribe([&](bool) { opponentShots.push_back("miss"); });
  // A perfect counts as a hit and a brick as a miss. The loop below stops at the second shot,
  // before the queue's fallback answer is needed.
  decision->answers = {ShotValues::Perfect, ShotValues::Brick};
  opponent->CalculateDelayBetweenShots(20);
  opponent->CPUPlayerShootAutomatically();
  ASSERT_TRUE(RunUntil([&] { return opponentShots.size() == 2; }, 20 * 60));
  EXPECT_THAT(opponentShots, ElementsAre("hit", "miss"));
  // Exactly two questions, both without the money-ball flag, since the money ball is the fifth in
  // a rack.
  EXPECT_THAT(decision->asked, ElementsAre(false, false));

  // Switching the character off must release the one subscription made at binding.
  opponent->gameObject()->SetActive(false);
  EXPECT_EQ(decision->unsubscriptions, 1);
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

}  // namespace
}  // namespace tutmatch
