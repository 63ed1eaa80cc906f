// Whether the season runs, as the match reads it before adding season points: set at start, cleared for the
// rest of the process once the season is found not started or over.

#include <gtest/gtest.h>

#include "foundation/values/IntVariable.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/text/Culture.h"
#include "store/seasonpass/BattlePassController.h"
#include "tests/support/ServicesTest.h"

namespace {

class SeasonWindowTest : public rackshot::testing::ServicesTest {
 protected:
  // The dates are filled in after the scene has loaded, so they are in place before a test
  // questions the controller.
  BattlePassController* LoadSeason(const std::string& starts, const std::string& ends) {
    engine::Ref<BattlePassController> controller;
    LoadScene("Home", [&] {
      controller = engine::GameObject::Create("SeasonPass")->AddComponent<BattlePassController>();
    });
    Step();
    controller->battlePassData = {"S1", "Hoops Pass Season 1", starts, ends};
    return controller.get();
  }

  // Moves only the clock and runs no frame. The parsed value is dereferenced unchecked, so the
  // text must be a date that reads in en-US form.
  static void Now(const std::string& text) {
    engine::Clock::SetUtcNow(*engine::Culture::ParseDateTime(text, "en-US"));
  }
};

TEST_F(SeasonWindowTest, TheSeasonRunsStrictlyBetweenItsStartAndItsEnd) {
  // The rows sit one second either side of each limit. The ended and started checks count the
  // exact limits as inside the season, whereas GetTimeStatus reports Started only strictly between
  // them.
  const struct {
    const char* now;
    bool ended, started, valid;
    BattlePassTimeStatus status;
  } cases[] = {
      {"2/28/2026 11:59:59 PM", false, false, false, BattlePassTimeStatus::NotYetStarted},
      {"3/1/2026 12:00:00 AM", false, true, true, BattlePassTimeStatus::NotYetStarted},
      {"3/1/2026 12:00:01 AM", false, true, true, BattlePassTimeStatus::Started},
      {"3/31/2026 12:00:00 AM", false, true, true, BattlePassTimeStatus::NotYetStarted},
      {"3/31/2026 12:00:01 AM", true, true, false, BattlePassTimeStatus::Ended},
  };
  for (const auto& c : cases) {
    // The flag is static and loading a season does not restore it, so a row that cleared it would
    // spoil the next one.
    BattlePassController::validTime = true;
    BattlePassController* season = LoadSeason("3/1/2026 12:00:00 AM", "3/31/2026 12:00:00 AM");
    Now(c.now);  // no frame runs between here and the checks
    // Both checks run before the flag is read, because either can clear it: the first row clears
    // it through the started check, the last through the ended check.
    EXPECT_EQ(season->IsBattlePassEnded(), c.ended) << c.now;
    EXPECT_EQ(season->IsBattlePassStarted(), c.started) << c.now;
    EXPECT_EQ(BattlePassController::validTime, c.valid) << c.now;
    EXPECT_EQ(season->GetTimeStatus(), c.status) << c.now;
  }
}

TEST_F(SeasonWindowTest, ASeasonFoundNotStartedStaysClosedForTheProcess) {
  BattlePassController* season = LoadSeason("3/1/2026 12:00:00 AM", "3/31/2026 12:00:00 AM");
  Now("2/1/2026 10:00:00 AM");
  EXPECT_FALSE(season->IsBattlePassStarted());
  Now("3/10/2026 10:00:00 AM");
  // By its dates the season now runs, and both checks say so, yet the flag cleared in February
  // stays false. It takes a reset of the process state to set it again.
  EXPECT_TRUE(season->IsBattlePassStarted());
  EXPECT_FALSE(season->IsBattlePassEnded());
  EXPECT_FALSE(BattlePassController::validTime);
  engine::ProcessState::ResetAll();
  EXPECT_TRUE(BattlePassController::validTime);
}

TEST_F(SeasonWindowTest, DatesThatDoNotReadAreReportedAndCloseNothing) {
  BattlePassController* season = LoadSeason("soon", "");
  Now("3/10/2026 10:00:00 AM");
  // An unreadable date imposes no limit: the season counts as started and not ended, the flag
  // stays set, and the log names each bad date.
  EXPECT_FALSE(season->IsBattlePassEnded());
  EXPECT_TRUE(season->IsBattlePassStarted());
  EXPECT_TRUE(BattlePassController::validTime);
  EXPECT_TRUE(log().ContainsError("Season pass S1: the start date \"soon\" cannot be read"));
  EXPECT_TRUE(log().ContainsError("Season pass S1: the end date \"\" cannot be read"));
}

TEST_F(SeasonWindowTest, ThePointsAssetIsTheOneTheMatchAddsTo) {
  BattlePassController* season = LoadSeason("3/1/2026", "3/31/2026");
  ASSERT_NE(season->currentTierPoints, nullptr);
  // This compares pointers, not values: points added to the asset found by name show up in the
  // controller only if both are one object.
  EXPECT_EQ(season->currentTierPoints, engine::Assets::Get<IntVariable>(BattlePassController::kCurrentTierPointsAsset));
  EXPECT_EQ(season->currentTierPoints->Value(), 0);
  EXPECT_STREQ(BattlePassController::kCurrentTierPointsAsset, "CurrentTierPoints");
}

}  // namespace
