// The lobby's simulated matchmaking: the opponent walks in once the minimum matching time has passed since the
// menu opened (at once when its model came later), the estimated-time countdown runs in whole seconds, and
// 0.1 s after it the city is asked for, once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "foundation/core/GlobalVariables.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/graphics/Text.h"
#include "shell/courts/SingleCourtData.h"
#include "shell/profile/InputNameHelper.h"
#include "shell/tournaments/TournamentsController.h"
#include "tests/match/lobby/LobbyFixture.h"
#include "tests/shell/header/HeaderTestScene.h"

namespace rackshot::testing {
namespace {

// Run looks at the lobby once per step, so it can see a change up to a frame late; the expected
// times allow for that.
constexpr double kFrame = 1.0 / 60.0;

class MatchmakingTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    // Single numbers make minimum and maximum equal, which fixes the estimated time at 6 s and the
    // matching time at 4 s, so the tests can expect exact moments.
    SetRemote(VSController::kEstimatedTimeRangeKey, "6");
    SetRemote(VSController::kMatchingTimeRangeKey, "4");
  }
  void TearDown() override {
    // The flag is static and would outlive the test; left true, it would make a later test's lobby
    // read the ranges as soon as it starts.
    QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = false;
    LobbyFixture::TearDown();
  }

  // What the player sees, by the seconds since the menu opened.
  struct Timeline {
    std::optional<double> walkIn;  // the question mark goes
    // Each matching text with the moment it was first seen.
    std::map<std::string, double> texts;
    std::optional<double> city;
    std::optional<double> shadow;
  };
  // Waits until modelReadyAt seconds after the menu opened, reports the model as ready through
  // HandleCPUPlayer, then samples the lobby before every step until the city is asked for. The
  // menu must be open already, since its opening sets activeMatchingTimeStart.
  Timeline Run(double modelReadyAt) {
    Timeline seen;
    const double opened = lobby().activeMatchingTimeStart;
    auto now = [opened] { return engine::Time::realtimeSinceStartup() - opened; };
    // The small margin keeps rounding in the time difference from costing an extra frame.
    RunUntil([&] { return now() + 1e-9 >= modelReadyAt; });
    lobby().HandleCPUPlayer();
    // Gives up after 1800 frames, 30 s at 60 frames a second; a moment that never came stays empty
    // and fails the caller's ASSERT_TRUE.
    for (int frame = 0; frame < 60 * 30 && !seen.city; ++frame) {
      if (!seen.walkIn && !lobby().questionMark->activeSelf()) seen.walkIn = now();
      if (!seen.shadow && lobby().cpuPlayerShadow->activeSelf()) seen.shadow = now();
      // try_emplace keeps the first time, however many frames the same text stays.
      seen.texts.try_emplace(lobby().matchingText->text(), now());
      // Checked last, so whatever else shows in the frame of the request is still recorded before
      // the loop ends.
      if (lobby().cityRequested()) seen.city = now();
      Step();
    }
    return seen;
  }
};

TEST_F(MatchmakingTest, TheOpponentWalksInAfterTheMatchingTimeAndTheCountdownEndsInTheCityRequest) {
  QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = true;  // the ranges are read when the lobby starts
  BuildScene();
  Own(1, 2);
  WearBooster(1);
  OpenMenu();
  const Timeline seen = Run(1.0);

  ASSERT_TRUE(seen.walkIn && seen.city && seen.shadow);
  // The model is ready after 1 s, but the opponent still waits for the full 4 s.
  EXPECT_NEAR(*seen.walkIn, 4.0, kFrame + 1e-6);
  for (int n = 6; n >= 0; --n) {
    const std::string text = "Estimated time: " + std::to_string(n) + "s";
    ASSERT_TRUE(seen.texts.contains(text)) << text;
    EXPECT_NEAR(seen.texts.at(text), 4.0 + (6 - n), kFrame + 1e-6) << text;
  }
  // 4 s of matching, seven texts from 6 to 0 of one second each, then 0.1 s: 11.1.
  EXPECT_NEAR(*seen.city, 11.1, kFrame + 1e-6);
  // The walk takes 1.612 s from x 1.6 towards 1.34, then the shadow shows and the players shrink.
  EXPECT_NEAR(*seen.shadow, 4.0 + VSController::kWalkDuration, 2 * kFrame);
  EXPECT_NEAR(holder().localPosition().x, VSController::kWalkEndX, 0.01f);
  // The walk comes within 0.01 of its end but stops short of it, so x stays above kWalkEndX.
  EXPECT_GT(holder().localPosition().x, VSController::kWalkEndX);
  EXPECT_EQ(headertest::Plays(&opponent(), "WalkStart"), 1);
  EXPECT_EQ(headertest::Plays(&opponent(), "Walk"), 1);
  EXPECT_EQ(headertest::Plays(lobby().playersHolderAnim.get(), "Reduce"), 1);

  // The city request used the booster and logged the match start.
  EXPECT_EQ(VSController::currentBoosterSelected, 1);
  const auto& events = services().analytics().events();
  const auto start = std::ranges::find(events, std::string("qv_match_start"), &engine::services::AnalyticsEvent::name);
  ASSERT_NE(start, events.end());
  const auto parameters = headertest::Params(*start);
  // This test enters no court, and the event is then expected to name tutorial_court.
  EXPECT_EQ(parameters.at("court"), engine::services::Parameter::Value(std::string("tutorial_court")));
  for (const char* name : {"season", "mode", "full_lootbox", "item_combination", "coins_balance"})
    EXPECT_TRUE(parameters.contains(name)) << name;
}

// At 10 s the 4 s have long passed, so nothing is left to wait for. The countdown still runs in
// full from the walk-in, which puts the city request at 10 + 7 + 0.1 = 17.1 s.
TEST_F(MatchmakingTest, AModelReadyAfterTheMatchingTimeWalksInAtOnce) {
  BuildScene();
  QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = true;  // the ranges arrive after the lobby started
  QuorvaneGamesCloudRemoteConfig::DataLoadedFromServerEvent.Raise();
  OpenMenu();
  const Timeline seen = Run(10.0);
  ASSERT_TRUE(seen.walkIn && seen.city);
  EXPECT_NEAR(*seen.walkIn, 10.0, kFrame + 1e-6);
  EXPECT_NEAR(seen.texts.at("Estimated time: 6s"), 10.0, kFrame + 1e-6);
  EXPECT_NEAR(*seen.city, 17.1, kFrame + 1e-6);
  EXPECT_EQ(headertest::Plays(&opponent(), "Walk"), 1);
}

TEST_F(MatchmakingTest, TheCityIsAskedForOncePerOpeningAndACancelStopsTheMatchmaking) {
  QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = true;
  BuildScene();
  Own(1, 2);
  WearBooster(1);
  OpenMenu();
  lobby().HandleCPUPlayer();
  // Still before the 4 s of matching, so the menu closes while the opponent is being waited for.
  RunFor(2.0);
  CloseMenu();
  // Runs well past 11.1 s, when the city would have been asked for; no request and both copies
  // still there show that closing stopped the countdown.
  RunFor(15.0);
  EXPECT_FALSE(lobby().cityRequested());
  EXPECT_EQ(collection().GetItemDataFromID("Boosters#1")->AmountOfCopies(), 2);

  OpenMenu();
  lobby().StartCity();
  // The second call must neither spend another copy nor log another start.
  lobby().StartCity();
  Step(3);
  EXPECT_EQ(collection().GetItemDataFromID("Boosters#1")->AmountOfCopies(), 1);
  EXPECT_EQ(std::ranges::count(services().analytics().events(), std::string("qv_match_start"),
                               &engine::services::AnalyticsEvent::name),
            1);
  // A pick after the city request changes nothing.
  lobby().cards()[1]->InvokeButtonAction();
  EXPECT_EQ(lobby().currentSelectedButtonIndex, 0);
}

TEST_F(MatchmakingTest, EachKindOfMatchOpensItsOwnMenuAndLogsItsOwnStart) {
  struct Case {
    bool tournament;
    const char* menu;
    const char* event;
  };
  const Case cases[] = {{false, VSController::kMenu, "qv_match_start"},
                        {true, VSController::kTournamentMenu, "qv_t_match_start"}};
  BuildScene();
  // Two copies, because the first row's StartCity spends one and the second row opens the lobby
  // again.
  Own(1, 2);
  WearBooster(1);
  InputNameHelper::playerName = "Mika";
  GlobalVariables::currentCourtData = std::make_shared<SingleCourtData>();
  GlobalVariables::currentCourtData->entryFeeString = "150";
  GlobalVariables::currentCourtData->prizeString = "300";
  QuorvaneGames::Tournaments::TournamentsController::currentlySelectedTournament =
      std::make_shared<QuorvaneGames::Tournaments::TournamentData>();
  for (const Case& row : cases) {
    SCOPED_TRACE(row.menu);
    // Set before the menu opens, so that opening and StartCity both see this row's kind of match.
    QuorvaneGames::Tournaments::TournamentsController::tournamentMatchStarted = row.tournament;
    OpenMenu(row.menu);
    engine::Transform* body = MenuManager::Instance()->GetMenu(row.menu)->transform()->Find("AnimationHolder/Body");
    // One lobby serves both menus, so its body, cards and texts must move to the menu just opened;
    // in the second row, leftovers of the first would fail here.
    EXPECT_EQ(lobby().menuBody.get(), body);
    EXPECT_EQ(body->Find("PlayerName")->gameObject()->GetComponent<engine::ui::Text>()->text(), "Mika");
    // The cards are in this menu's slots.
    ASSERT_FALSE(lobby().cards().empty());
    EXPECT_TRUE(lobby().cards()[0]->transform()->IsChildOf(body->Find("Boosters")));
    EXPECT_EQ(lobby().playerEntryFeeText->text(), "150");
    EXPECT_EQ(lobby().cpuEntryFeeText->text(), "150");
    EXPECT_EQ(lobby().totalRewardText->text(), "300");
    lobby().StartCity();
    Step(2);
    // Events of the first row are not cleared, but each row counts a name of its own, so one is
    // right for both.
    EXPECT_EQ(std::ranges::count(services().analytics().events(), std::string(row.event),
                                 &engine::services::AnalyticsEvent::name),
              1);
    // Leaving runs the close action, so the next row starts from a fresh opening and its StartCity
    // is not taken for a repeat.
    MenuManager::Instance()->OpenMenuImmediately(kHomeMenu);
    Step(30);
  }
}

}  // namespace
}  // namespace rackshot::testing
