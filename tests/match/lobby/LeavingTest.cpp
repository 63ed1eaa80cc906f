// Leaving the lobby: which booster the match gets and what it costs, the city of the match, and the remote
// ranges of the matchmaking times.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "shell/courts/CourtsController.h"
#include "shell/courts/SingleCourtData.h"
#include "shell/tournaments/TournamentsController.h"
#include "tests/match/lobby/LobbyFixture.h"

namespace rackshot::testing {
namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using QuorvaneGames::Tournaments::TournamentData;
using QuorvaneGames::Tournaments::TournamentsController;

// No test here opens the menu: each sets the lobby's fields or the game's static state by hand and
// then calls the step it checks.
class LeavingTest : public LobbyFixture {};

// Each row uses another booster, so the copies spent in one row can't disturb the next.
TEST_F(LeavingTest, ConsumingTheBoosterSpendsACopyOfAnythingButAStarter) {
  struct Case {
    const char* name;
    int booster;
    int copies;
    bool starter;
    // -1 means none: with no copies left, the match gets no booster even though one is picked.
    int selected;    // the booster the match gets
    int copiesLeft;
  };
  const Case cases[] = {
      {"owned booster", 2, 3, false, 2, 2},
      {"starter", 0, 3, true, 0, 3},
      {"no copies left", 1, 0, false, -1, 0},
  };
  BuildScene();
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    Own(row.booster, row.copies);
    WearBooster(row.booster);
    // Sets the pick directly in place of a card, which lets the third row pick a booster with 0
    // copies.
    lobby().currentBoosterItem = CustomizationItemsCollection::GetItemDataFromID(BoosterID(row.booster));
    ASSERT_EQ(lobby().currentBoosterItem->Starter(), row.starter);
    // A leftover value no row expects: the -1 of the third row proves that ConsumeBooster
    // overwrites an old selection when it can't spend a copy.
    VSController::currentBoosterSelected = 7;

    lobby().ConsumeBooster();
    EXPECT_EQ(VSController::TakeSelectedBooster(), row.selected);
    EXPECT_EQ(VSController::TakeSelectedBooster(), -1);  // the match screen takes it once
    EXPECT_EQ(lobby().currentBoosterItem->AmountOfCopies(), row.copiesLeft);
    // Holds for the first row only, 3 copies down to 2, where the stored collection must end in
    // "Boosters#2&1&2".
    if (row.copiesLeft != row.copies) {
      // The copy is gone from the stored collection (the entry moves to the end) and the line-ups are stored.
      EXPECT_THAT(Prefs::GetString(CustomizationItemsCollection::kItemCollectionKey, ""),
                  ::testing::EndsWith(BoosterID(row.booster) + "&1&" + std::to_string(row.copiesLeft)));
      EXPECT_EQ(Prefs::GetString(CustomizationItemsCollection::kSetUpDataKey, ""), "Default!" + BoosterID(row.booster));
    }
  }
  // Unlike a picked booster without copies, which resets the selection to -1, no pick at all
  // leaves the selection as it was.
  lobby().currentBoosterItem = nullptr;
  VSController::currentBoosterSelected = 5;
  lobby().ConsumeBooster();
  EXPECT_EQ(VSController::currentBoosterSelected, 5);  // nothing picked: nothing changes
}

// Both kinds of match end in a number from 1 to 6. A tournament takes the first run of digits in
// customCity, so "Arena12b7" gives 12, held to 6, and never looks at the 7. A court gives its
// index plus one, so index 9 gives 10, also held to 6.
TEST_F(LeavingTest, TheCityIsTheTournamentsNumberOrTheCourtsWithinTheCourtCount) {
  struct Case {
    const char* name;
    bool tournament;
    std::string customCity;
    int courtIndex;  // -1: no court entered
    int city;
    bool error;
  };
  // Most tournament rows also enter a court whose own city differs from the expected one:
  // "City0New" with court index 2 must give 1, not 3. Zero is raised to 1 without an error, while
  // a name without a usable number gives 1 and logs one.
  const Case cases[] = {
      {"tournament city", true, "City3New", 0, 3, false},
      {"first run of digits", true, "Arena12b7", 0, 6, false},  // 12 is past the six courts
      {"tournament city 0", true, "City0New", 2, 1, false},
      {"no digits", true, "Downtown", 4, 1, true},
      {"number too long", true, "City99999999999999New", 4, 1, true},
      {"first court", false, "", 0, 1, false},
      {"fourth court", false, "", 3, 4, false},
      {"court past the count", false, "", 9, 6, false},
      {"no court entered", false, "", -1, 1, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    log().Clear();
    TournamentsController::tournamentMatchStarted = row.tournament;
    // The object exists in the court rows too, with an empty customCity. These expect no error, so
    // the flag alone decides whether the name is read.
    TournamentsController::currentlySelectedTournament = std::make_shared<TournamentData>();
    TournamentsController::currentlySelectedTournament->customCity = row.customCity;
    GlobalVariables::currentCourtData = nullptr;
    if (row.courtIndex >= 0) {
      GlobalVariables::currentCourtData = std::make_shared<SingleCourtData>();
      GlobalVariables::currentCourtData->index = row.courtIndex;
    }
    EXPECT_EQ(VSController::SelectedCityNumber(), row.city);
    EXPECT_EQ(log().ContainsError("names no city number"), row.error);
  }
  // A started tournament match with no tournament selected falls back to city 1.
  TournamentsController::tournamentMatchStarted = true;
  TournamentsController::currentlySelectedTournament = nullptr;
  EXPECT_EQ(VSController::SelectedCityNumber(), 1);
  // The rows that expect 6 rest on this count and need new numbers if it changes.
  EXPECT_EQ(CourtsController::courtsCount, 6);
}

// The estimated range is read before the matching range, minimum before maximum, and the first bad
// value ends the reading. So "6-x" stores the minimum 6, keeps the maximum 8 and leaves the
// matching range at 4 to 8 although "1-2" is well formed. A single number sets both ends.
TEST_F(LeavingTest, RemoteRangesAreReadAsMinimumAndMaximumAndABadValueKeepsWhatWasNotReadYet) {
  struct Case {
    const char* estimated;
    const char* matching;
    float estimatedMin, estimatedMax, matchingMin, matchingMax;
    bool error;
  };
  const Case cases[] = {
      {"5-8", "4-8", 5.f, 8.f, 4.f, 8.f, false},
      {"6", "4", 6.f, 6.f, 4.f, 4.f, false},
      {"2.5-3.5", " 1 - 2 ", 2.5f, 3.5f, 1.f, 2.f, false},
      {"abc", "1-2", 5.f, 8.f, 4.f, 8.f, true},    // nothing read
      {"6-x", "1-2", 6.f, 8.f, 4.f, 8.f, true},    // the minimum was read
      {"7", "", 7.f, 7.f, 4.f, 8.f, true},         // a missing value is no number
      {"nan", "inf", 5.f, 8.f, 4.f, 8.f, true},
  };
  BuildScene();  // the remote values are not active yet: the lobby waits for them
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.estimated) + " / " + row.matching);
    log().Clear();
    // Each row starts from 5-8 and 4-8 again, because a failed read keeps what the fields held,
    // which would otherwise be the previous row's result.
    lobby().estimatedTimeMinValue = 5.f;
    lobby().estimatedTimeMaxValue = 8.f;
    lobby().matchingTimeMinimalDurationMinValue = 4.f;
    lobby().matchingTimeMinimalDurationMaxValue = 8.f;
    SetRemote(VSController::kEstimatedTimeRangeKey, row.estimated);
    SetRemote(VSController::kMatchingTimeRangeKey, row.matching);
    // Every raise makes the lobby read both ranges again, so one scene serves all rows; the values
    // must be set before it.
    QuorvaneGamesCloudRemoteConfig::DataLoadedFromServerEvent.Raise();
    EXPECT_FLOAT_EQ(lobby().estimatedTimeMinValue, row.estimatedMin);
    EXPECT_FLOAT_EQ(lobby().estimatedTimeMaxValue, row.estimatedMax);
    EXPECT_FLOAT_EQ(lobby().matchingTimeMinimalDurationMinValue, row.matchingMin);
    EXPECT_FLOAT_EQ(lobby().matchingTimeMinimalDurationMaxValue, row.matchingMax);
    EXPECT_EQ(log().ContainsError(
                  "[VSMenu] Error while parsing matching time and estimated time from remote config, message: "),
              row.error);
  }
}

}  // namespace
}  // namespace rackshot::testing
