// A whole match as `rackshot run` plays it from a script: the built-in city loaded by name, presses and
// releases from the script, and the report's scores, outcome, decided shots, stored rewards and match analytics.
// And what the screen shows a player who reads it after every command: the power bar's fill, notices that come
// and go, and a fireball lit by a streak of perfect releases.

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <unistd.h>

#include "match/stats/VSStatisticsCPU.h"
#include "match/stats/VSStatisticsPlayer.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/settings/LocalSettings.h"
#include "tests/e2e/ScriptRun.h"
#include "tutorial/TutorialController.h"

namespace {

class MatchRunTest : public rackshot::testing::RunFolderTest {
 protected:
  // A player who has finished the tutorial: its checkpoint is in the saves the run opens.
  void SavePlayerPastTheTutorial() {
    engine::LocalSettings::Open(dataDir_ / engine::LocalSettings::kFileName);
    engine::LocalSettings::SetInt(TutorialController::kCheckpointKey, static_cast<int>(TutorialCheckpoint::COMPLETED));
    engine::LocalSettings::Save();
    engine::LocalSettings::Close();
  }

  static std::string MatchScript() {
    std::string script = "wait 3\nscene City1New\nwait 8\n";
    // Press with the ball in the hand, let go near the top of the bar, wait for the next ball.
    for (int shot = 0; shot < 26; ++shot) script += "press\nwait 1.1\nrelease\nwait 1.4\n";
    return script + "wait 12\n";
  }

  // What a side's statistics counted of its balls: the flights that ended in a hit or a miss, and the hits.
  struct Thrown {
    int balls = 0;
    int hits = 0;
  };

  nlohmann::json Run(const std::string& script, std::uint64_t seed = 1) {
    nlohmann::json report;
    rackshot::testing::RunScript(dataDir_.string(), script, [&](app::Game& game) {
      report = game.Report();
      if (const auto* player = engine::FindObjectOfType<VSStatisticsPlayer>()) thrown_[0] = {player->ballsThrown, player->totalShotsHit};
      if (const auto* cpu = engine::FindObjectOfType<VSStatisticsCPU>()) thrown_[1] = {cpu->ballsThrown, cpu->totalShotsHit};
    }, seed);
    return report;
  }

  Thrown thrown_[2];
};

// The percent of a fill bar on the printed screen ("PowerBar [####................] 21.4%"), or nothing.
std::optional<double> Fill(const std::string& screen, const std::string& name) {
  std::smatch found;
  if (!std::regex_search(screen, found, std::regex("  " + name + R"( \[[#.]+\] ([0-9.]+)%)"))) return std::nullopt;
  return std::stod(found[1].str());
}

bool Shows(const std::string& screen, const std::string& line) { return screen.find("  " + line + "\n") != std::string::npos; }

TEST_F(MatchRunTest, AScriptPlaysAWholeMatchAndTheReportShowsItsResult) {
  SavePlayerPastTheTutorial();
  // A seed whose match has each side both score and miss decided shots (the opponent's built-in outfit is
  // drawn from the same source when its character is spawned).
  const nlohmann::json report = Run(MatchScript(), 4);
  EXPECT_EQ(report["scene"], "City1New");
  const nlohmann::json& match = report["match"];
  ASSERT_TRUE(match.is_object()) << report.dump(2);
  EXPECT_EQ(match["resultShown"], true) << match.dump();
  EXPECT_GT(match["playerScore"].get<int>(), 0) << match.dump();
  const int difference = match["playerScore"].get<int>() - match["opponentScore"].get<int>();
  EXPECT_EQ(match["outcome"], difference > 0 ? "win" : difference < 0 ? "lose" : "draw");
  // The court's trophies were stored, and a won match left its box for the home scene.
  EXPECT_TRUE(report["settings"].contains("TrophiesByCourt")) << report["settings"].dump();
  if (difference > 0) {
    EXPECT_TRUE(report["settings"].contains("HasLootBoxToAdd"));
  }
  EXPECT_EQ(rackshot::testing::CountEvents(report, "qv_match_end"), 1);

  // Every ball thrown was decided once and settled; in a seeded match decided shots end as decided.
  ASSERT_TRUE(match.contains("shots")) << match.dump();
  const char* sides[] = {"player", "cpu"};
  for (int side = 0; side < 2; ++side) {
    const nlohmann::json& shots = match["shots"][sides[side]];
    SCOPED_TRACE(std::string(sides[side]) + " " + shots.dump());
    const int hits = shots["decidedHits"].get<int>(), misses = shots["decidedMisses"].get<int>();
    EXPECT_GT(hits, 0);
    EXPECT_GT(misses, 0);
    EXPECT_EQ(hits + misses, thrown_[side].balls);
    EXPECT_EQ(shots["hitsMissed"], 0);
    EXPECT_EQ(shots["missesScored"], 0);
    EXPECT_EQ(hits - shots["hitsMissed"].get<int>() + shots["missesScored"].get<int>(), thrown_[side].hits);
  }
}

}  // namespace

TEST_F(MatchRunTest, TheScreenShowsTheBarsNoticesThatComeAndGoAndAFireballLitByPerfectReleases) {
  using ::testing::HasSubstr;
  SavePlayerPastTheTutorial();
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game&, app::Driver& driver) {
    const auto type = [&](const std::string& line) { return rackshot::testing::Type(driver, line); };
    type("wait 3");
    type("scene City1New");
    type("wait 7");
    std::string screen = type("screen");
    EXPECT_TRUE(Shows(screen, "Clock 60.00") || Shows(screen, "Score 0 : 0 CPU")) << screen;
    EXPECT_EQ(Fill(screen, "PowerBar"), 0.0) << screen;
    // The player's stamina beside the opponent's, which may have shot already.
    EXPECT_TRUE(std::regex_search(screen, std::regex(R"(  Stamina \[#{20}\] 100\.0% : \[[#.]{20}\] [0-9.]+% CPU\n)")))
        << screen;
    EXPECT_THAT(screen, HasSubstr("  <Surrender>  tap Canvas/Menus/GameplayMenu/Content/Surrender\n"));
    EXPECT_THAT(screen, ::testing::Not(HasSubstr("  Surrender\n"))) << "a button's label is shown once";
    EXPECT_THAT(screen, ::testing::Not(HasSubstr("PERFECT")));

    for (int shot = 1; shot <= 3; ++shot) {
      SCOPED_TRACE("shot " + std::to_string(shot));
      // The ball is in the hand once the bar is back at empty; press and watch it rise.
      for (int frame = 0; frame < 300 && Fill(type("screen"), "PowerBar").value_or(-1.0) > 0.0; ++frame) type("frames 1");
      type("press");
      double last = 0.0;
      bool released = false;
      for (int frame = 0; frame < 180 && !released; ++frame) {
        type("frames 1");
        const double fill = Fill(type("screen"), "PowerBar").value_or(0.0);
        // The release counts in the next frame, when the bar has risen once more by as much as it just did.
        if (last > 0.0 && fill > last && fill + (fill - last) >= 97.0) {
          type("release");
          released = true;
        }
        last = fill;
      }
      ASSERT_TRUE(released);
      type("frames 6");
      screen = type("screen");
      EXPECT_TRUE(Shows(screen, "PerfectNotification PERFECT")) << screen;
      type("wait 1");
      EXPECT_THAT(type("screen"), ::testing::Not(HasSubstr("PERFECT"))) << "the notice has gone";
    }
    // The third perfect through the net lights the fireball.
    bool lit = false;
    for (int wait = 0; wait < 30 && !lit; ++wait) {
      type("wait 0.1");
      lit = Shows(type("screen"), "Fireball ON FIRE");
    }
    EXPECT_TRUE(lit) << type("screen");
    EXPECT_TRUE(std::regex_search(type("screen"), std::regex(R"(  Score [3-9] : [0-9]+ CPU\n)")));
  });
}
