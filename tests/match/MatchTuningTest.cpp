// The match's tuning as the content gives it, and a damaged tuning file.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "match/MatchTuning.h"
#include "platform/engine/objects/Resources.h"
#include "tests/support/EngineTest.h"

namespace {

class MatchTuningTest : public rackshot::testing::EngineTest {};

TEST_F(MatchTuningTest, TheContentsTuningReadsWhole) {
  const MatchTuning::Launch& launch = MatchTuning::Get().launch;
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
  // Every throw rises above the rim and draws its jitter from an ordered range.
  for (const MatchTuning::Arc* arc : {&launch.airBallShort.arc, &launch.airBallLong.arc, &launch.brick.arc,
                                      &launch.playerHighArc, &launch.playerArc, &launch.opponentHit.arc,
                                      &launch.opponentMiss.arc}) {
    EXPECT_GT(arc->height, 3.f);
    EXPECT_LE(arc->from, arc->to);
  }
  EXPECT_LT(launch.opponentWideFrom, launch.opponentWideTo);
  EXPECT_GT(MatchTuning::Get().forfeitScore, 0);
  EXPECT_GT(MatchTuning::Get().result.characterScale, 0.f);
}

TEST_F(MatchTuningTest, ABrokenTuningIsReportedAndLeavesZeros) {
  const MatchTuning broken = MatchTuning::FromJsonText(R"({"launch": {"airBallShort": {"arc": {"height": 4.5}}}})");
  ASSERT_EQ(log().errors().size(), 1u);
  EXPECT_THAT(log().errors()[0], ::testing::StartsWith("Match tuning: match/MatchTuning.json is not a match tuning"));
  EXPECT_EQ(broken.launch.airBallShort.arc.height, 0.f);
  MatchTuning::FromJsonText("not json");
  EXPECT_EQ(log().errors().size(), 2u);

  // The content's own file with a camera spot short.
  nlohmann::json data = nlohmann::json::parse(*engine::Resources::ReadContentFile("match/MatchTuning.json"));
  data["cameraSpots"].erase(4);
  const MatchTuning shortOfSpots = MatchTuning::FromJsonText(data.dump());
  ASSERT_EQ(log().errors().size(), 3u);
  EXPECT_THAT(log().errors()[2], ::testing::HasSubstr("the camera needs five spots"));
  EXPECT_EQ(shortOfSpots.forfeitScore, 0);
}

}  // namespace
