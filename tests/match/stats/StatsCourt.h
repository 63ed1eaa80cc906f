#pragma once
// A court scene cut down to what decides the end of a match: both statistics components (pointing at each
// other, with their result texts), the match clock, the match sounds, the director and the analytics object.
// The shots and landings are the sides' own events, raised by the test at chosen moments of game time; the
// director's end and the tutorial's branch are recorded through the links it calls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/values/IntVariable.h"
#include "match/MatchLinks.h"
#include "match/audio/SoundManagerGameplay.h"
#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/director/VSGameplayManager.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "match/stats/VSStatistics.h"
#include "match/stats/VSStatisticsCPU.h"
#include "match/stats/VSStatisticsPlayer.h"
#include "platform/engine/Core.h"
#include "platform/ui/graphics/Text.h"
#include "scenes/match/MatchAudio.h"
#include "tests/support/ServicesTest.h"

namespace rackshot::testing {

struct CourtSetup {
  bool director = true;
  // The opponent's component is created (and so subscribed) before the player's.
  bool opponentFirst = false;
  bool tutorial = false;
  int matchSeconds = 10;
};

class StatsCourtTest : public ServicesTest {
 protected:
  using AnalyticsManager = Zorvatti::Analytics::AnalyticsManager;

  void SetUp() override {
    ServicesTest::SetUp();
    AnalyticsManager::tutorialFinishedHook = [] { return true; };
    for (const char* wallet : {"Coins", "Gems", "Trophies"}) wallets_.push_back(engine::Assets::Add(wallet, std::make_unique<IntVariable>()));
    // A won match: the director's regular end then asks for the won box, which is how its call is seen.
    GlobalVariables::userPlayerScore = 5;
    GlobalVariables::CPUPlayerScore = 3;
    MatchLinks::lootBoxes.nextLootBox = [this] {
      regularEnds.push_back(engine::Time::time());
      return std::string();
    };
    MatchLinks::courts.tournamentWonMatch = [this] { tournamentEnds.push_back(engine::Time::time()); };
    MatchLinks::tutorial.tutorialPhaseBranch = [this] { tutorialBranches.push_back(engine::Time::time()); };
  }

  void TearDown() override {
    engine::Time::setTimeScale(1.f);
    AnalyticsManager::tutorialFinishedHook = {};
    MatchLinks::Reset();
    ServicesTest::TearDown();
  }

  // Loads the court and runs its first frame (every Start).
  void LoadCourt(CourtSetup setup = {}) {
    LoadScene("StatsCourt" + std::to_string(++courts_), [&] {
      auto* analytics = engine::GameObject::Create("Analytics");
      auto* sender = analytics->AddComponent<QuorvaneGamesCloudAnalytics>();
      auto* manager = analytics->AddComponent<AnalyticsManager>();
      manager->cloudAnalytics = sender;
      manager->coinsSO = wallets_[0];
      manager->diamondsSO = wallets_[1];
      manager->trophiesSO = wallets_[2];
      auto* clockObject = engine::GameObject::Create("Clock");
      auto* clockText = clockObject->AddComponent<engine::ui::Text>();
      clock = clockObject->AddComponent<TimerTickGameplay>();
      clock->timerText = clockText;
      clock->timeInSeconds = setup.matchSeconds;
      sounds = scenes::BuildMatchAudio(nullptr);
      if (setup.director) director = engine::GameObject::Create("Director")->AddComponent<VSGameplayManager>();
      const auto makePlayer = [&] {
        auto* object = engine::GameObject::Create("StatisticsPlayer");
        player = object->AddComponent<VSStatisticsPlayer>();
        playerTotal = object->AddComponent<engine::ui::Text>();
      };
      const auto makeOpponent = [&] {
        auto* object = engine::GameObject::Create("StatisticsCPU");
        opponent = object->AddComponent<VSStatisticsCPU>();
        opponentTotal = object->AddComponent<engine::ui::Text>();
      };
      if (setup.opponentFirst) {
        makeOpponent();
        makePlayer();
      } else {
        makePlayer();
        makeOpponent();
      }
      for (VSStatistics* side : {static_cast<VSStatistics*>(player.get()), static_cast<VSStatistics*>(opponent.get())})
        side->tutorial = setup.tutorial;
      player->opponentPlayer = opponent.get();
      opponent->opponentPlayer = player.get();
      player->totalPointsText = playerTotal.get();
      opponent->totalPointsText = opponentTotal.get();
    });
    Step();  // the load
    Step();  // Start
    ASSERT_TRUE(player && opponent && clock);
    clockFinishes_ = clock->OnTimerFinished.Subscribe([this] { clockFinishedAt = engine::Time::time(); });
  }

  void StartClock() {
    clock->StartTicking(false);
    clockStartedAt = engine::Time::time();
  }

  void RunUntilTime(double time) {
    ASSERT_TRUE(RunUntil([&] { return engine::Time::time() >= time - 1e-6; }, 100000)) << "time " << time;
  }

  // The match-end events sent so far.
  std::vector<std::string> MatchEndEvents() {
    std::vector<std::string> names;
    for (const auto& event : services().analytics().events())
      if (event.name == "qv_match_end" || event.name == "qv_t_match_end") names.push_back(event.name);
    return names;
  }

  // Every end the summary can hand the match to.
  std::size_t Ends() const { return regularEnds.size() + tournamentEnds.size() + tutorialBranches.size(); }

  engine::Ref<VSStatisticsPlayer> player;
  engine::Ref<VSStatisticsCPU> opponent;
  engine::Ref<engine::ui::Text> playerTotal;
  engine::Ref<engine::ui::Text> opponentTotal;
  engine::Ref<TimerTickGameplay> clock;
  engine::Ref<SoundManagerGameplay> sounds;
  engine::Ref<VSGameplayManager> director;
  double clockStartedAt = -1.0;
  double clockFinishedAt = -1.0;
  std::vector<double> regularEnds;
  std::vector<double> tournamentEnds;
  std::vector<double> tutorialBranches;

 private:
  engine::Subscription clockFinishes_;
  std::vector<IntVariable*> wallets_;
  int courts_ = 0;
};

}  // namespace rackshot::testing
