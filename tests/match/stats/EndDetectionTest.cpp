// When the match is over: the clock's finish, the balls still in flight, surrender, and the single summary.

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "match/MatchTuning.h"
#include "tests/match/stats/StatsCourt.h"

namespace {

using rackshot::testing::CourtSetup;
using rackshot::testing::StatsCourtTest;

constexpr double kFrame = 1.0 / 60.0;
// Events happen on frame boundaries, so a measured time can be up to one frame late; the extra
// millisecond covers rounding.
constexpr double kSlack = kFrame + 1e-3;

// A side's ball at time-up, and when (seconds after time-up) it lands.
struct Flight {
  // When this is false, the other two fields are not read.
  bool inFlight = false;
  double landsAfter = 0.0;
  bool hit = false;
};

struct TimingCase {
  const char* name;
  Flight player;
  Flight opponent;
  // The larger of the two landing times, or 0 when no ball is in the air: landings at 0.5 and 1.2
  // give 1.2.
  double lastDone;  // seconds after time-up when the later side is done
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

const TimingCase kTimingCases[] = {
    {"NoBallInFlight", {}, {}, 0.0},
    {"PlayersBallHitsLater", {true, 0.8, true}, {}, 0.8},
    {"OpponentsBallEndsItsFlight", {}, {true, 1.0, false}, 1.0},
    {"BothInFlightPlayerLandsFirst", {true, 0.5, false}, {true, 1.2, true}, 1.2},
    {"BothInFlightOpponentLandsFirst", {true, 1.5, true}, {true, 0.3, false}, 1.5},
};

// The bool chooses which side subscribes to the events first, since the result must not depend on
// the order in which the two sides hear of them.
class SummaryTimingTest : public StatsCourtTest, public ::testing::WithParamInterface<std::tuple<TimingCase, bool>> {};

// Runs the clock out, lands the balls that are still flying, and checks that one summary follows
// the later landing. In the case with landings at 0.5 and 1.2 and a delay of 2 seconds, it is due
// 3.2 seconds after time-up.
TEST_P(SummaryTimingTest, SummaryFollowsTheLaterSideByItsDelayExactlyOnce) {
  const auto& [c, opponentFirst] = GetParam();
  LoadCourt({.opponentFirst = opponentFirst});
  StartClock();
  // The flags are static and set after loading, well before the clock ends, because at time-up
  // they tell whether a side still has a ball to wait for.
  BallLauncher::ballLaunched = c.player.inFlight;
  BallLauncherCPU::ballLaunched = c.opponent.inFlight;
  ASSERT_TRUE(RunUntil([&] { return clockFinishedAt >= 0.0; }, 100000));
  const double up = clockFinishedAt;
  EXPECT_NEAR(up - clockStartedAt, 10.0, kSlack);

  // The landings, in time order.
  struct Landing {
    double at;
    bool player;
    bool hit;
  };
  std::vector<Landing> landings;
  if (c.player.inFlight) landings.push_back({up + c.player.landsAfter, true, c.player.hit});
  if (c.opponent.inFlight) landings.push_back({up + c.opponent.landsAfter, false, c.opponent.hit});
  // Time can only be run forwards, so the landings are sorted: in the last case the opponent's at
  // 0.3 has to be played before the player's at 1.5.
  std::sort(landings.begin(), landings.end(), [](const Landing& a, const Landing& b) { return a.at < b.at; });
  for (const Landing& landing : landings) {
    RunUntilTime(landing.at);
    EXPECT_TRUE(regularEnds.empty()) << "no summary before the last ball landed";
    if (landing.player) {
      // The flag drops before the event is raised, so a handler that reads it during the event
      // sees the ball as landed.
      BallLauncher::ballLaunched = false;
      if (landing.hit) BallData::OnHit.Raise(1, 0, 0); else BallData::OnMiss.Raise(0, 0);
    } else {
      BallLauncherCPU::ballLaunched = false;
      if (landing.hit) BallDataCPU::OnHit.Raise(1, 0, 0); else BallDataCPU::OnMiss.Raise(0, 0);
    }
  }
  const double summaryAfter = c.lastDone + MatchTuning::Get().result.summaryDelay;
  // Three seconds beyond the expected moment leave room for a second summary to appear, which the
  // size check would then catch.
  RunUntilTime(up + summaryAfter + 3.0);

  ASSERT_EQ(regularEnds.size(), 1u);
  EXPECT_NEAR(regularEnds[0] - up, summaryAfter, kSlack);
  EXPECT_TRUE(tournamentEnds.empty());
  EXPECT_EQ(MatchEndEvents(), std::vector<std::string>{"qv_match_end"});
  EXPECT_TRUE(player->playerFinished());
  EXPECT_TRUE(opponent->playerFinished());
  EXPECT_EQ(playerTotal->text(), std::to_string(player->totalPoints));
  EXPECT_EQ(opponentTotal->text(), std::to_string(opponent->totalPoints));
}

// Five cases times two subscription orders make ten tests. The generated names must be unique and
// may hold only letters, digits and underscores, hence the joined form such as
// NoBallInFlight_PlayerSubscribedFirst.
INSTANTIATE_TEST_SUITE_P(Landings, SummaryTimingTest,
                         ::testing::Combine(::testing::ValuesIn(kTimingCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<TimingCase, bool>>& param) {
                           return std::string(std::get<0>(param.param).name) +
                                  (std::get<1>(param.param) ? "_OpponentSubscribedFirst" : "_PlayerSubscribedFirst");
                         });

// A surrender goes in two steps: both shooters finish, which stops the clock without its finish
// event, and then the director forces that event. The summary delay counts from the forced finish.
TEST_F(StatsCourtTest, SurrenderStopsTheClockAndKeepsTheTotalsTheScreenSet) {
  LoadCourt();
  StartClock();
  RunUntilTime(3.0);
  BallData::OnHit.Raise(1, 0, 0);
  BallData::OnHit.Raise(2, 1, 0);

  // The screen's surrender: it writes both totals itself, then the director ends the match.
  playerTotal->setText("0");
  opponentTotal->setText("20");
  // Set before either side finishes, so the totals just written are not replaced by the counted
  // points.
  VSStatistics::dontSetupScore = true;
  // Each shooter finishes with the clock's seconds left.
  const float surrenderedAt = clock->activeSecondsWithMiliseconds;
  PlayerController::PlayerFinished.Raise(surrenderedAt);
  EXPECT_TRUE(player->playerFinished() && player->timeSet);
  const float afterFirst = clock->GetCurrentTime();
  Step(3);
  EXPECT_LT(clock->GetCurrentTime(), afterFirst) << "one side finishing leaves the clock running";

  PlayerControllerCPU::PlayerFinished.Raise(clock->activeSecondsWithMiliseconds);
  EXPECT_TRUE(opponent->playerFinished() && opponent->timeSet);
  const float stopped = clock->GetCurrentTime();
  Step(3);
  EXPECT_FLOAT_EQ(clock->GetCurrentTime(), stopped) << "the second side finishing stops the clock";
  // Still at its initial value: a clock stopped by both sides finishing has not raised its finish
  // event.
  EXPECT_EQ(clockFinishedAt, -1.0);

  int finishes = 0;
  const engine::Subscription counting = clock->OnTimerFinishedWithSeconds.Subscribe([&](float) { ++finishes; });
  const double forced = engine::Time::time();
  director->FinishMatch();
  EXPECT_EQ(finishes, 1);
  // Brackets the 2-second delay: nothing at 1.9 seconds, and the summary by 2.4.
  RunFor(1.9);
  EXPECT_TRUE(regularEnds.empty());
  RunFor(0.5);

  ASSERT_EQ(regularEnds.size(), 1u);
  EXPECT_NEAR(regularEnds[0] - forced, 2.0, kSlack);
  EXPECT_EQ(MatchEndEvents(), std::vector<std::string>{"qv_match_end"});
  // The stopped clock still holds the seconds left; the forced finish passes them on.
  EXPECT_GT(surrenderedAt, 6.5f);
  // About three of the ten seconds had passed, so roughly seven remain. Both sides must report
  // that same stopped value, not 0.
  EXPECT_FLOAT_EQ(player->remainingTime, stopped);
  EXPECT_FLOAT_EQ(opponent->remainingTime, stopped);
  // The points counted from the shots, 1 + 2, stay 3 internally while the screen keeps showing 0
  // for the player.
  EXPECT_EQ(player->totalPoints, 3);
  EXPECT_EQ(playerTotal->text(), "0");
  EXPECT_EQ(opponentTotal->text(), "20");
}

// The summary leads to exactly one of three ends: tutorial, tournament or regular. The end event
// is tied to a per-scene flag as well as to the kind of match.
TEST_F(StatsCourtTest, TheSummaryHandsTheMatchToOneEndAndSendsTheEndEventOncePerScene) {
  enum class Kind { Tutorial, Tournament, Regular };
  const struct {
    const char* name;
    Kind kind;
    bool alreadySent;
    std::vector<std::string> events;
  } cases[] = {
      // The tutorial's match is played before the tutorial is finished: the gated event is dropped.
      {"tutorial", Kind::Tutorial, false, {}},
      {"tournament", Kind::Tournament, false, {"qv_t_match_end"}},
      {"regular", Kind::Regular, false, {"qv_match_end"}},
      {"regular, event already sent in this scene", Kind::Regular, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The records outlive a case, and the checks below count entries, so each case starts with
    // them empty.
    regularEnds.clear();
    tournamentEnds.clear();
    tutorialBranches.clear();
    services().analytics().ClearRecords();
    log().Clear();
    MatchLinks::courts.tournamentMatch = [&]() -> std::optional<TournamentBots> {
      if (c.kind != Kind::Tournament) return std::nullopt;
      return TournamentBots{{1, 2, 3}, 1, 0, "T-7"};
    };
    // The hook captures the loop's case by reference, so it is installed anew for each one.
    AnalyticsManager::tutorialFinishedHook = [&] { return c.kind != Kind::Tutorial; };
    LoadCourt({.tutorial = c.kind == Kind::Tutorial});
    // The scene switcher clears the flag on every load; here the previous case's scene left it set.
    AnalyticsManager::sentMatchEndEvent = c.alreadySent;
    StartClock();
    clock->TimerDone();
    RunFor(2.5);

    EXPECT_EQ(tutorialBranches.size(), c.kind == Kind::Tutorial ? 1u : 0u);
    EXPECT_EQ(tournamentEnds.size(), c.kind == Kind::Tournament ? 1u : 0u);
    EXPECT_EQ(regularEnds.size(), c.kind == Kind::Regular ? 1u : 0u);
    EXPECT_EQ(MatchEndEvents(), c.events);
    // The flag is set even in the tutorial case, where the event itself was dropped, so it means
    // that sending was attempted and not that an event went out.
    EXPECT_TRUE(AnalyticsManager::sentMatchEndEvent);
    if (c.kind == Kind::Tutorial) {
      EXPECT_TRUE(log().Contains("Tutorial not finished Skipping qv_match_end"));
    }
    if (!c.events.empty()) {
      const auto& event = services().analytics().events().back();
      std::vector<std::string> names;
      for (const auto& parameter : event.parameters) names.push_back(parameter.name);
      for (const char* expected : {"court", "points", "result", "coins_balance"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
      if (c.kind == Kind::Tournament) {
        EXPECT_NE(std::find(names.begin(), names.end(), "tournament"), names.end());
      }
    }
  }
}

TEST_F(StatsCourtTest, ASecondPathReachingTheSummaryWhileTheFirstWaitsDoesNotRunItAgain) {
  // Two landings after time-up (the second while the first one's wait runs), then a late forced finish of
  // the clock while both waits are pending. The forced finish schedules the summary, so the waits find it
  // taken: one end, 2 s after the forced finish, and the end event only once the result is settled.
  std::vector<std::string> eventsAtTheEnd;
  // The hook is called while the regular end is being worked out, which makes it a place to note
  // both the time and the events sent so far. It must be in place before the match ends.
  MatchLinks::lootBoxes.nextLootBox = [&] {
    regularEnds.push_back(engine::Time::time());
    eventsAtTheEnd = MatchEndEvents();
    return std::string();
  };
  LoadCourt();
  StartClock();
  BallLauncher::ballLaunched = true;
  ASSERT_TRUE(RunUntil([&] { return clockFinishedAt >= 0.0; }, 100000));
  const double up = clockFinishedAt;
  RunUntilTime(up + 0.5);
  BallLauncher::ballLaunched = false;
  BallData::OnHit.Raise(1, 0, 0);
  RunUntilTime(up + 1.0);
  // A landing with no ball marked as flying. It starts a second wait: the first would end at 2.5
  // seconds after time-up, this one at 3.0.
  BallData::OnMiss.Raise(0, 0);
  RunUntilTime(up + 1.5);
  clock->TimerDone();
  RunUntilTime(up + 6.0);

  ASSERT_EQ(regularEnds.size(), 1u);
  // 1.5 + 2 = 3.5 seconds after time-up. An end at 2.5 or 3.0 would mean that one of the earlier
  // waits had run the summary itself.
  EXPECT_NEAR(regularEnds[0] - up, 3.5, kSlack);
  EXPECT_TRUE(eventsAtTheEnd.empty()) << "the end event went out before the result was known";
  EXPECT_EQ(MatchEndEvents(), std::vector<std::string>{"qv_match_end"});
}

// The app is paused one second into the two-second wait. The interruption books the loss, so the
// summary must not book another when time runs again.
TEST_F(StatsCourtTest, APauseInsideTheSummaryWindowBooksTheTournamentResultOnce) {
  int losses = 0;
  int takenBack = 0;
  std::function<void()> interruptClosed;
  MatchLinks::courts.tournamentMatch = [] { return std::optional<TournamentBots>(TournamentBots{{1}, 0, 0, "T-1"}); };
  MatchLinks::courts.tournamentLostMatch = [&] { ++losses; };
  MatchLinks::courts.tournamentTakeBackLoss = [&] { ++takenBack; };
  // Keeps the action meant for the closing of the pop-up, so the test decides when the player
  // closes it.
  MatchLinks::shell.onMenuClosed = [&](const std::string&, std::function<void()> action) {
    interruptClosed = std::move(action);
  };
  LoadCourt();
  director->matchPhase = VSGameplayManager::MatchPhase::MATCH_STARTED;
  StartClock();
  ASSERT_TRUE(RunUntil([&] { return clockFinishedAt >= 0.0; }, 100000));
  RunUntilTime(clockFinishedAt + 1.0);

  director->OnAppPause(true);  // the summary is pending; the scaled wait freezes
  RunFor(5.0);
  EXPECT_TRUE(tournamentEnds.empty());
  director->OnAppPause(false);
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(interruptClosed); }, 1000));
  interruptClosed();  // the player closes the interrupt pop-up: time runs again on the way home
  // Longer than the one second left of the frozen wait, so a summary that was still pending would
  // have run by now.
  RunFor(3.0);

  EXPECT_TRUE(tournamentEnds.empty());
  // A loss may be booked and taken back along the way; what has to hold is the net count of one.
  EXPECT_EQ(losses - takenBack, 1) << "the interrupted match counts as one loss";
  EXPECT_TRUE(MatchEndEvents().empty()) << "an interrupted match sends no match-end event";
}

TEST_F(StatsCourtTest, AfterTheTutorialsResetAReplayedMatchEndsAndIsSummarisedAgain) {
  LoadCourt({.tutorial = true});
  StartClock();
  BallData::OnHit.Raise(1, 0, 0);
  clock->TimerDone();
  RunFor(2.5);
  ASSERT_EQ(tutorialBranches.size(), 1u);

  // Without the reset the flags keep the match over.
  clock->TimerDone();
  RunFor(2.5);
  EXPECT_EQ(tutorialBranches.size(), 1u);

  // The static reset clears the flags both sides share, and the two calls after it clear each
  // side's own counters and finished state. All three are needed before the match can end a second
  // time.
  VSStatistics::Tut_ResetVariables();
  player->Tut_ResetVariables();
  opponent->Tut_ResetVariables();
  EXPECT_EQ(player->totalPoints, 0);
  EXPECT_FALSE(player->playerFinished() || opponent->playerFinished() || player->timeSet);
  EXPECT_FALSE(VSStatistics::summaryCalled || VSStatistics::timerDone);

  StartClock();
  // The replay ends with the opponent's ball in the air, so the delay starts at its landing one
  // second later: no summary after 1.9 seconds, but one after 2.1.
  BallLauncherCPU::ballLaunched = true;
  clock->TimerDone();
  RunFor(1.0);
  BallLauncherCPU::ballLaunched = false;
  BallDataCPU::OnHit.Raise(1, 0, 0);
  RunFor(1.9);
  EXPECT_EQ(tutorialBranches.size(), 1u);
  RunFor(0.2);
  EXPECT_EQ(tutorialBranches.size(), 2u);
  EXPECT_TRUE(regularEnds.empty());
}

TEST_F(StatsCourtTest, EachSideCountsOnlyItsOwnEventsWhileEnabled) {
  // Stale values from an earlier scene, set before loading to show that the new components start
  // from cleared flags.
  VSStatistics::timerDone = VSStatistics::summaryCalled = VSStatistics::dontSetupScore = true;
  LoadCourt();
  EXPECT_FALSE(VSStatistics::timerDone || VSStatistics::summaryCalled || VSStatistics::dontSetupScore)
      << "creating the components clears the shared flags";

  BallLauncher::OnPerfectScored.Raise();
  BallData::OnHit.Raise(1, 0, 0);
  BallData::OnHit.Raise(2, 1, 0);
  BallData::OnMoneyballScored.Raise(1, 0);
  BallData::OnHit.Raise(1, 2, 0);
  BallData::OnMiss.Raise(3, 0);
  BallData::OnHit.Raise(1, 4, 0);
  BallLauncher::OnBrickBall.Raise();
  BallLauncher::OnAirBall.Raise();
  BallLauncher::OnAirBall.Raise();
  BallDataCPU::OnHit.Raise(2, 0, 0);
  BallDataCPU::OnMiss.Raise(1, 0);
  BallLauncherCPU::OnBrickBall.Raise();

  // Points come from the hit events alone: 1 + 2 + 1 + 1 = 5. The money ball and perfect events
  // raise their own counters and add nothing here.
  EXPECT_EQ(player->totalPoints, 5);
  EXPECT_EQ(player->totalShotsHit, 4);
  EXPECT_EQ(player->pointsInRow, 1);
  // Three hits, a miss, then one hit: the current run is 1 and the best stays 3.
  EXPECT_EQ(player->pointsInRowMax, 3);
  // Four hits and one miss. The brick and air ball events are counted apart and do not add to the
  // balls thrown.
  EXPECT_EQ(player->ballsThrown, 5);
  EXPECT_EQ(player->scoreMoneyballs, 1);
  EXPECT_EQ(player->scorePerfectBalls, 1);
  EXPECT_EQ(player->brickBallsNumber, 1);
  EXPECT_EQ(player->airBallsNumber, 2);
  EXPECT_EQ(opponent->totalPoints, 2);
  EXPECT_EQ(opponent->ballsThrown, 2);
  EXPECT_EQ(opponent->brickBallsNumber, 1);
  EXPECT_EQ(opponent->airBallsNumber, 0);
  EXPECT_TRUE(log().Contains("VSStatisticsCPU - balls thrown: 2, points: 2"));
  EXPECT_FALSE(player->playerFinished() || opponent->playerFinished()) << "landings before time-up finish nobody";

  player->setEnabled(false);
  BallData::OnHit.Raise(1, 0, 0);
  // A disabled side ignores the hit but keeps its total, and once enabled it counts on from 5 to
  // 6.
  EXPECT_EQ(player->totalPoints, 5);
  player->setEnabled(true);
  BallData::OnHit.Raise(1, 0, 0);
  EXPECT_EQ(player->totalPoints, 6);
}

// With just one side in the scene, the lack of an opponent is logged as an error within the first
// frames. That side can still finish at time-up, but the summary needs both, so it is not called.
TEST_F(StatsCourtTest, ASideWithoutItsOpponentSaysSoAndNeverEndsTheMatch) {
  LoadScene("LoneSide", [&] {
    auto* clockObject = engine::GameObject::Create("Clock");
    clock = clockObject->AddComponent<TimerTickGameplay>();
    player = engine::GameObject::Create("StatisticsPlayer")->AddComponent<VSStatisticsPlayer>();
  });
  Step(2);
  EXPECT_TRUE(log().ContainsError("VSStatistics on \"StatisticsPlayer\" has no opponent statistics: the end of the "
                                  "match cannot be detected"));
  clock->StartTicking(false);
  clock->TimerDone();
  RunFor(3.0);
  EXPECT_TRUE(player->playerFinished());
  EXPECT_FALSE(VSStatistics::summaryCalled);
}

}  // namespace
