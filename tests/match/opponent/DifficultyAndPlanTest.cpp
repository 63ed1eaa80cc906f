// The difficulty rows, the opponent's 25-shot plan built from them at match start, and the shipped content of
// the opponent (decision values, booster modifiers, difficulty row, court lists and their cloud copy).

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

#include <nlohmann/json.hpp>

#include "match/launch/BallLauncherCPU.h"
#include "match/opponent/AIGamesData.h"
#include "match/opponent/AIGamesOrder.h"
#include "match/opponent/CPUDifficultyData.h"
#include "match/opponent/DynamicAI.h"
#include "match/opponent/HitMissArraysCPU.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/Core.h"
#include "platform/engine/Random.h"
#include "platform/engine/objects/Resources.h"
#include "tests/support/EngineTest.h"

namespace {

// Checks the opponent's plan from its arithmetic up to the shipped data. HitMissArraysCPU takes a
// point total, a shot count and three percentages, and SetupCPUPlayerPoints spreads the total over
// allShotsArray, or returns false with an error when the shots cannot make it. BallLauncherCPU
// builds such a plan through InitializeHitMissArray, and CPUDifficultyData holds the rows with the
// ranges for it. The last test joins them by running a shipped row's range through the plan, and
// then reads the court lists and their cloud copy.
class DifficultyAndPlanTest : public rackshot::testing::EngineTest {};

// The array holds the points planned for each shot, so its sum is the score the plan leads to.
int Points(const HitMissArraysCPU& plan) {
  return std::accumulate(plan.allShotsArray.begin(), plan.allShotsArray.end(), 0);
}

TEST_F(DifficultyAndPlanTest, APlanScoresExactlyItsPointsOnTheShotsThrown) {
  struct Case {
    int points, shots;
  };
  // Two cases sit exactly on the ceiling: 25 shots hold 9 money balls and 16 regular ones, 9*2+16
  // = 34, and 20 shots hold 8 and 12, which gives 28. The edges are a single money ball, no shots
  // at all, and 30 shots, more than a plan has room for.
  for (const Case c : {Case{34, 25}, Case{0, 25}, Case{17, 25}, Case{28, 20}, Case{12, 20}, Case{2, 1}, Case{0, 0},
                       Case{9, 30}}) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::to_string(c.points) + " points in " + std::to_string(c.shots) + " shots, seed " +
                   std::to_string(seed));
      // The points are spread at random, so several seeds are tried, and a fixed seed lets a
      // failure named in the trace be repeated.
      engine::Random::InitState(seed);
      log().Clear();
      HitMissArraysCPU plan(c.points, c.shots, 30, 40, 20);
      ASSERT_TRUE(plan.SetupCPUPlayerPoints());
      EXPECT_TRUE(log().errors().empty()) << log().errors().front();
      EXPECT_EQ(Points(plan), c.points);
      for (int shot = 1; shot <= HitMissArraysCPU::kShots; ++shot) {
        const int points = plan.allShotsArray[static_cast<std::size_t>(shot - 1)];
        // Points placed on a shot that is not thrown would never be scored, and the opponent would
        // end below its total.
        if (shot > c.shots) {
          EXPECT_EQ(points, 0) << "shot " << shot << " is not thrown";
        } else if (HitMissArraysCPU::IsMoneyballShot(shot)) {
          EXPECT_TRUE(points == 0 || points == 2) << "money ball " << shot << ": " << points;
        } else {
          EXPECT_TRUE(points == 0 || points == 1) << "regular ball " << shot << ": " << points;
        }
      }
    }
  }
  // The money balls are the first rack and each later rack's last ball.
  int moneyballs = 0;
  // Five in the first rack, then shots 10, 15, 20 and 25.
  for (int shot = 1; shot <= 25; ++shot) moneyballs += HitMissArraysCPU::IsMoneyballShot(shot) ? 1 : 0;
  EXPECT_EQ(moneyballs, 9);
  EXPECT_TRUE(HitMissArraysCPU::IsMoneyballShot(20));
  EXPECT_FALSE(HitMissArraysCPU::IsMoneyballShot(6));
}

TEST_F(DifficultyAndPlanTest, PointsTheShotsCannotGiveAreReported) {
  struct Case {
    int points, shots;
    std::string error;
  };
  // The first two ask for one point more than the ceiling. The third is well under its ceiling of
  // 10, so it passes that check and fails later, when the spreading gets no further than 2.
  const Case cases[] = {
      {35, 25, "ERROR - total points must be less or equal to max points, total points: 35, max points: 34"},
      {29, 20, "ERROR - total points must be less or equal to max points, total points: 29, max points: 28"},
      // Five shots are the money-ball rack: an odd total cannot be made of twos.
      {3, 5, "ERROR - not enough regular ball and moneyball points to achieve total points, sum of points: 2, total points: 3"},
      {-1, 25, "ERROR - total points must not be negative, total points: -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    log().Clear();
    HitMissArraysCPU plan(c.points, c.shots, 30, 40, 20);
    EXPECT_FALSE(plan.SetupCPUPlayerPoints());
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_EQ(log().errors().front(), c.error);
    // A refused plan stays at zero, even where 2 of the 3 points could have been made.
    EXPECT_EQ(Points(plan), 0);
  }
}

TEST_F(DifficultyAndPlanTest, TheOpponentsLauncherTakesANewPlan) {
  auto* launcher = engine::GameObject::Create("Launcher")->AddComponent<BallLauncherCPU>();
  launcher->InitializeHitMissArray(20, 22, 30, 40, 20);
  EXPECT_EQ(launcher->hitMissArray.totalPointsToScore, 20);
  EXPECT_EQ(launcher->hitMissArray.shotsToThrow, 22);
  EXPECT_EQ(launcher->hitMissArray.perfectBallPercent, 30);
  EXPECT_EQ(launcher->hitMissArray.brickBallPercent, 40);
  EXPECT_EQ(launcher->hitMissArray.airBallPercent, 20);
  EXPECT_EQ(Points(launcher->hitMissArray), 20);
  // A single shot is a money ball and can give the 2 points. The sum shows that nothing of the
  // earlier 20 points is left in the array.
  launcher->InitializeHitMissArray(2, 1, 0, 0, 0);
  EXPECT_EQ(Points(launcher->hitMissArray), 2);
}

TEST_F(DifficultyAndPlanTest, DifficultyRowsAreFoundByValue) {
  auto* table = engine::Assets::Add("Difficulties", std::make_unique<CPUDifficultyData>());
  // Value 4 appears twice with different counts to show which row wins. The last entry is not an
  // object, so it is skipped with an error while the other three load.
  table->Load(nlohmann::json::parse(R"({"difficulties": [
      {"difficultyValue": 2, "pointsRangeByBall": [{"lowerScoreLimit": 5, "upperScoreLimit": 9}]},
      {"difficultyValue": 4, "minBallsToThrow": 18, "percentForMissToBeAirBall": 15},
      {"difficultyValue": 4, "minBallsToThrow": 1},
      "not a row"]})"));
  ASSERT_EQ(table->difficulties.size(), 3u);
  const CPUDifficulty* four = table->GetDifficultyByValue(4);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->minBallsToThrow, 18);  // the first row with the value
  EXPECT_EQ(four->maxBallsToThrow, 25);  // unset counts default to 25
  EXPECT_EQ(four->percentForMissToBeAirBall, 15);
  EXPECT_EQ(table->GetDifficultyByValue(2)->pointsRangeByBall.at(0).upperScoreLimit, 9);
  EXPECT_EQ(log().errors().size(), 1u);  // the row that is not an object

  log().Clear();
  // An unknown value gives a null pointer besides the error, so a caller has to check the result
  // before using it.
  EXPECT_EQ(table->GetDifficultyByValue(7), nullptr);
  ASSERT_EQ(log().errors().size(), 1u);
  EXPECT_EQ(log().errors().front(), "ERROR - GetDifficultyByValue, CPUDifficulty is NULL for value: 7");
}

TEST_F(DifficultyAndPlanTest, ShippedOpponentContentPlaysAsDesigned) {
  const DynamicAI* ai = engine::Assets::Get<DynamicAI>("DynamicAI");
  EXPECT_EQ(ai->chanceForPerfectWhenHit, 30);
  EXPECT_EQ(ai->chanceForAirballWhenMiss, 20);
  EXPECT_EQ(ai->chanceForBrickballWhenMiss, 40);
  EXPECT_EQ(ai->passiveBehaviourShotsThreshold, 4);

  const AIGamesOrder* order = engine::Assets::Get<AIGamesOrder>("AIGamesOrder");
  EXPECT_EQ(order->addAmountForBoostersTier1, 1);
  EXPECT_EQ(order->addAmountForBoostersTier2, 2);
  EXPECT_EQ(order->addAmountForBoostersTier3, 3);

  // The match director's row: every draw of points and shots makes a plan without an error.
  const CPUDifficulty* row = engine::Assets::Get<CPUDifficultyData>("CPUDifficultyData")->GetDifficultyByValue(4);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->minBallsToThrow, 20);
  EXPECT_EQ(row->maxBallsToThrow, 25);
  ASSERT_FALSE(row->pointsRangeByBall.empty());
  const PointsRange range = row->pointsRangeByBall.front();
  EXPECT_LE(range.lowerScoreLimit, range.upperScoreLimit);
  // 34 is the ceiling for 25 shots only. The sweep below is stricter: at the row's minimum of 20
  // shots a plan holds at most 28, so an upper limit of 29 would already fail there.
  EXPECT_LE(range.upperScoreLimit, 34);
  for (int shots = row->minBallsToThrow; shots <= row->maxBallsToThrow; ++shots) {
    for (int points = range.lowerScoreLimit; points <= range.upperScoreLimit; ++points) {
      HitMissArraysCPU plan(points, shots, row->percentForHitToBePerfectBall, row->percentForMissToBeBrickBall,
                            row->percentForMissToBeAirBall);
      EXPECT_TRUE(plan.SetupCPUPlayerPoints()) << points << " points in " << shots << " shots";
    }
  }

  // Six courts, each with targets a match can be played to; the cloud copy holds the same kind of text.
  std::string error;
  const auto builtIn = AIGamesData::FromJson(engine::Resources::LoadText(AIGamesOrder::RESOURCES_PATH).value_or(""), error);
  ASSERT_TRUE(builtIn) << error;
  ASSERT_EQ(builtIn->gamesArray.size(), 6u);
  for (const CourtIndexWithArray& court : builtIn->gamesArray) {
    SCOPED_TRACE(court.courtName);
    ASSERT_FALSE(court.gamesArrayForCourt.empty());
    for (int target : court.gamesArrayForCourt) {
      EXPECT_GE(target, -6);
      EXPECT_LE(target, 4);
    }
  }
  // Takes the loader's route through the content files: the remote values name the variant and the
  // variant names the document. A missing file reads as {}, so it fails at the field check below
  // and not in the parser.
  const auto remote = nlohmann::json::parse(engine::Resources::ReadContentFile("remote-config.json").value_or("{}"));
  const std::string variant = remote.value(AIGamesOrder::kVariantRemoteKey, "");
  const auto seed = nlohmann::json::parse(engine::Resources::ReadContentFile("cloud/Courts/" + variant + ".json").value_or("{}"));
  // Has to come before the field is read: operator[] on a const json object is undefined for an
  // absent key.
  ASSERT_TRUE(seed.contains(AIGamesOrder::kJsonField) && seed[AIGamesOrder::kJsonField].is_string()) << variant;
  // The field holds the lists as JSON text inside the JSON document, so that text is parsed once
  // more, by the same function that reads the resource.
  const auto cloud = AIGamesData::FromJson(seed[AIGamesOrder::kJsonField].get<std::string>(), error);
  ASSERT_TRUE(cloud) << error;
  EXPECT_EQ(cloud->gamesArray.size(), builtIn->gamesArray.size());
  EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

}  // namespace
