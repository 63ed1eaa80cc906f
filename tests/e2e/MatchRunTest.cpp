// A whole match as `rackshot run` plays it from a script: the built-in city loaded by name, presses and
// releases from the script, and the report's scores, outcome, stored rewards and match analytics.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/engine/ProcessState.h"
#include "platform/settings/LocalSettings.h"
#include "tests/e2e/ScriptRun.h"
#include "tutorial/TutorialController.h"

namespace {

class MatchRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetAll();
    dataDir_ = std::filesystem::temp_directory_path() / ("rackshot-match-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
  }
  void TearDown() override {
    engine::ProcessState::ResetAll();
    std::filesystem::remove_all(dataDir_);
  }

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

  nlohmann::json Run(const std::string& script) {
    nlohmann::json report;
    rackshot::testing::RunScript(dataDir_.string(), script, [&](app::Game& game) { report = game.Report(); });
    return report;
  }

  std::filesystem::path dataDir_;
};

TEST_F(MatchRunTest, AScriptPlaysAWholeMatchAndTheReportShowsItsResult) {
  SavePlayerPastTheTutorial();
  const nlohmann::json report = Run(MatchScript());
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
}

}  // namespace
