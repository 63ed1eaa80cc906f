// The match director's bookings at the end of a match (the won box by occupied slots, season points, the
// tournament's win or loss), its countdown, the app pause that ends a match at the interrupt pop-up, and the
// parameters of the match analytics events.

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/values/IntVariable.h"
#include "match/MatchLinks.h"
#include "match/MatchTuning.h"
#include "match/director/VSGameplayManager.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/Core.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"

namespace {

using ::testing::ElementsAre;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Phase = VSGameplayManager::MatchPhase;

class DirectorTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore("director-player");
    points = engine::Assets::Add(VSGameplayManager::kCurrentTierPointsAsset, std::make_unique<IntVariable>());
    points->SetValue(40);
    director = engine::GameObject::Create("Director")->AddComponent<VSGameplayManager>();
    director->currentTierPoints = points;
    // The won-box order "box_a", "box_b", and a season that runs.
    MatchLinks::lootBoxes.nextLootBox = [this] { return order[static_cast<std::size_t>(step++ % 2)]; };
    MatchLinks::lootBoxes.saveLootBoxIndex = [this] { saved.push_back(step); };
    MatchLinks::lootBoxes.occupiedLootBoxSlots = [this] { return slots; };
    MatchLinks::lootBoxes.setLootBoxToAdd = [this](const std::string& box) { handedOver = box; };
    MatchLinks::seasonPass.seasonRunning = [this] { return season; };
    MatchLinks::courts.tournamentWonMatch = [this] { bookings.push_back("won"); };
    MatchLinks::courts.tournamentLostMatch = [this] { bookings.push_back("lost"); };
    MatchLinks::courts.tournamentTakeBackLoss = [this] { bookings.push_back("taken back"); };
    GlobalVariables::currentCourt = "Court 2";
  }

  void TearDown() override {
    MatchLinks::Reset();
    engine::Time::setTimeScale(1.f);
    ServicesTest::TearDown();
  }

  void Score(int player, int opponent) {
    GlobalVariables::userPlayerScore = player;
    GlobalVariables::CPUPlayerScore = opponent;
  }

  void InTournament() {
    MatchLinks::courts.tournamentMatch = [] { return TournamentBots{{2, 4}, 1, 0, "cup"}; };
  }

  std::string StoredBox() { return Prefs::GetString(VSGameplayManager::kHasLootBoxToAddKey, "(absent)"); }

  IntVariable* points = nullptr;
  VSGameplayManager* director = nullptr;
  std::vector<std::string> order{"box_a", "box_b"};
  int step = 0;
  std::vector<int> saved;
  int slots = 0;
  std::string handedOver;
  bool season = true;
  std::vector<std::string> bookings;
};

// A won regular match hands the next box over and stores it for the home scene while a slot is free; with all
// four slots taken it stores nothing and the order stays where it is.
TEST_F(DirectorTest, AWonMatchStoresTheNextBoxWhileASlotIsFree) {
  struct Case {
    int slots;
    std::string stored;
    std::vector<int> saved;
    std::string handedOver;
  };
  for (const Case& c : {Case{0, "box_a#Court 2", {1}, "box_a"}, Case{3, "box_a#Court 2", {1}, "box_a"},
                        Case{4, "(absent)", {}, ""}}) {
    SCOPED_TRACE(c.slots);
    Prefs::DeleteKey(VSGameplayManager::kLootBoxDocument, VSGameplayManager::kHasLootBoxToAddKey);
    step = 0;
    saved.clear();
    handedOver.clear();
    slots = c.slots;
    points->SetValue(40);
    director->matchPhase = Phase::MATCH_STARTED;
    Score(20, 0);
    director->ShowStatistics();
    EXPECT_EQ(director->matchPhase, Phase::GAME_OVER);
    EXPECT_EQ(StoredBox(), c.stored);
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(handedOver, c.handedOver);
    EXPECT_EQ(points->Value(), 60);
  }
}

TEST_F(DirectorTest, AWonBoxWhoseNameWouldBreakTheRecordIsNotStored) {
  order = {"box#1", "box#2"};
  Score(3, 1);
  director->ShowStatistics();
  EXPECT_EQ(StoredBox(), "(absent)");
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(log().ContainsError("contains '#'"));
}

// Season points and tournament bookings by mode and outcome.
TEST_F(DirectorTest, TheOutcomeBooksSeasonPointsAndTheTournamentResult) {
  struct Case {
    const char* name;
    bool tournament;
    bool seasonRuns;
    int player, opponent;
    int points;
    std::vector<std::string> bookings;
  };
  const Case cases[] = {
      {"regular loss", false, true, 5, 9, 45, {}},
      {"regular draw", false, true, 7, 7, 40, {}},
      {"regular loss out of season", false, false, 5, 9, 40, {}},
      {"tournament win", true, true, 9, 5, 49, {"won"}},
      {"tournament draw", true, true, 7, 7, 47, {}},
      {"tournament loss", true, true, 5, 9, 45, {"lost"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    points->SetValue(40);
    bookings.clear();
    season = c.seasonRuns;
    MatchLinks::courts.tournamentMatch = nullptr;
    if (c.tournament) InTournament();
    Score(c.player, c.opponent);
    if (c.tournament) {
      director->ShowStatisticsTournamentMatch();
    } else {
      director->ShowStatistics();
    }
    EXPECT_EQ(points->Value(), c.points);
    EXPECT_EQ(bookings, c.bookings);
    EXPECT_EQ(StoredBox(), "(absent)");
  }
}

// The countdown shows "3", "2", "1" apart after its delay and the tuned pause, then "GO!"; the match starts
// the tuned moment later.
TEST_F(DirectorTest, TheCountdownStartsTheMatchAfterThreeTwoOneGo) {
  const MatchTuning::Countdown& countdown = MatchTuning::Get().countdown;
  director->StartMatch(countdown.takeBall);
  auto phaseAt = [&](double seconds) {
    RunUntil([&] { return engine::Time::time() + 1e-9 >= seconds; });
    return director->matchPhase;
  };
  const double shown = countdown.takeBall;
  const double started = shown + countdown.show + 3.0 * countdown.number + countdown.go;
  EXPECT_EQ(phaseAt(shown - 0.05), Phase::START);
  EXPECT_EQ(phaseAt(shown + 0.05), Phase::COUNTDOWN);
  EXPECT_EQ(phaseAt(started - 0.04), Phase::COUNTDOWN);
  EXPECT_EQ(phaseAt(started + 0.03), Phase::MATCH_STARTED);
  EXPECT_EQ(director->countdownCounter, 0);
}

// A pause ends a tournament match at the interrupt pop-up: the loss booked at the pause is taken back at the
// resume, and booked again when the pop-up is closed, which goes home.
TEST_F(DirectorTest, APauseEndsTheMatchAtTheInterruptPopUp) {
  InTournament();
  std::vector<std::string> menus;
  std::map<std::string, std::function<void()>> closeActions;
  MatchLinks::shell.openMenuImmediately = [&](const std::string& menu) { menus.push_back("menu " + menu); };
  MatchLinks::shell.openPopUpMenu = [&](const std::string& popUp) { menus.push_back("popup " + popUp); };
  MatchLinks::shell.onMenuClosed = [&](const std::string& menu, std::function<void()> action) {
    closeActions[menu] = action;
  };
  director->matchPhase = Phase::MATCH_STARTED;

  director->OnAppPause(true);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_THAT(menus, ElementsAre("menu GameplayPauseLoading"));
  EXPECT_THAT(bookings, ElementsAre("lost"));

  director->OnAppPause(false);
  EXPECT_THAT(bookings, ElementsAre("lost", "taken back"));
  // The pop-up comes the tuned delay of real time later (the game's time stands still).
  const double resumedAt = engine::Time::unscaledTime();
  ASSERT_TRUE(RunUntil([&] { return menus.size() == 2; }, 200));
  EXPECT_NEAR(engine::Time::unscaledTime() - resumedAt, MatchTuning::Get().countdown.resume, 1.0 / 60.0 + 1e-6);
  EXPECT_EQ(menus.back(), "popup MatchInterruptedPopup");
  ASSERT_EQ(closeActions.count("MatchInterruptedPopup"), 1u);

  closeActions["MatchInterruptedPopup"]();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_THAT(bookings, ElementsAre("lost", "taken back", "lost"));

  // The summary that was pending when the app went away books nothing more.
  Score(9, 5);
  director->ShowStatisticsTournamentMatch();
  EXPECT_THAT(bookings, ElementsAre("lost", "taken back", "lost"));
  EXPECT_NE(director->matchPhase, Phase::GAME_OVER);
}

TEST_F(DirectorTest, APauseAfterTheResultIsHandedOverDoesNothing) {
  InTournament();
  int opened = 0;
  MatchLinks::shell.openMenuImmediately = [&](const std::string&) { ++opened; };
  Score(9, 5);
  director->ShowStatisticsTournamentMatch();
  director->OnAppPause(true);
  director->OnAppPause(false);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_THAT(bookings, ElementsAre("won"));
}

TEST_F(DirectorTest, TheMatchAnalyticsCarryTheCourtModeAndResult) {
  GlobalVariables::currentSeason = "S3";
  GlobalVariables::activeGameMode = GlobalVariables::GameMode::AROUND_THE_WORLD;
  slots = 2;
  Score(7, 7);
  AnalyticsParameters end = VSGameplayManager::MatchAnalyticsParameters(true);
  EXPECT_EQ(std::get<std::string>(end["court"]), "tutorial_court");
  EXPECT_EQ(std::get<std::string>(end["mode"]), "AROUND_THE_WORLD");
  EXPECT_EQ(std::get<std::string>(end["season"]), "S3");
  EXPECT_EQ(std::get<int>(end["full_lootbox"]), 2);
  EXPECT_EQ(std::get<int>(end["points"]), 7);
  EXPECT_EQ(std::get<std::string>(end["result"]), "tied");
  EXPECT_EQ(end.count("tournament"), 0u);

  MatchLinks::courts.currentCourt = [] {
    MatchCourt court;
    court.courtName = "Court 3";
    return court;
  };
  InTournament();
  Score(9, 5);
  AnalyticsParameters tournamentEnd = VSGameplayManager::MatchAnalyticsParameters(true);
  EXPECT_EQ(std::get<std::string>(tournamentEnd["court"]), "Court 3");
  EXPECT_EQ(std::get<std::string>(tournamentEnd["result"]), "win");
  EXPECT_EQ(std::get<std::string>(tournamentEnd["tournament"]), "cup");
  EXPECT_EQ(std::get<int>(tournamentEnd["match_count_in_court"]), 1);
  AnalyticsParameters start = VSGameplayManager::MatchAnalyticsParameters(false);
  EXPECT_EQ(start.count("points"), 0u);
  EXPECT_EQ(start.count("result"), 0u);
  EXPECT_EQ(std::get<std::string>(start["tournament"]), "cup");
}

}  // namespace
