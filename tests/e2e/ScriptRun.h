#pragma once
// One run of `rackshot run` over a data folder, driven by a script or by a player typing one command at a time,
// with checks made while the game still runs; the analytics calls of a report counted by event name; and the
// fixture of a whole-run test with a data folder of its own.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <functional>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/Script.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/settings/LocalSettings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/match/TutorialMatchRig.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPhase.h"
#include "tutorial/TutorialPlayerSelector.h"
#include "tutorial/flow/Tut_VSGameplayManager.h"

namespace rackshot::testing {

// Each test starts from an empty data folder of its own (named after the test group) and a process state
// reset as at start; the folder is removed and the state reset again after it.
class RunFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetAll();
    const std::string group = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
    dataDir_ = std::filesystem::temp_directory_path() / ("rackshot-" + group + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
  }
  void TearDown() override {
    engine::ProcessState::ResetAll();
    std::filesystem::remove_all(dataDir_);
  }

  std::filesystem::path dataDir_;
};

// Prepares the data folder as a device where the player has got that far: the tutorial's checkpoint (with the
// pick, for a checkpoint in the tutorial court) and the wallet, as the local settings hold them before any run.
inline void StorePlayer(const std::filesystem::path& dataDir, int tutorialCheckpoint, int coins, int gems) {
  engine::LocalSettings::Open(dataDir / engine::LocalSettings::kFileName);
  engine::LocalSettings::SetInt(TutorialController::kCheckpointKey, tutorialCheckpoint);
  // Resuming in the tutorial court past its pick: the first starting character was picked.
  if (tutorialCheckpoint == static_cast<int>(TutorialCheckpoint::PLAYER_SELECTED) ||
      tutorialCheckpoint == static_cast<int>(TutorialCheckpoint::INITIAL_SHOTS_DONE))
    engine::LocalSettings::SetString(TutorialPlayerSelector::kSelectedPlayerKey, TutorialPlayerSelector::kCharacter0);
  engine::LocalSettings::SetInt("Coins", coins);
  engine::LocalSettings::SetInt("Gems", gems);
  engine::LocalSettings::Save();
  engine::LocalSettings::Close();
}

// A run whose commands come from the caller as it goes, as a player types them into `rackshot play`; its clock
// starts at the real time unless a start time is given (--start-time).
inline void RunPlayer(const std::string& dataDir, const std::function<void(app::Game&, app::Driver&)>& play,
                      std::uint64_t seed = 1,
                      std::optional<std::chrono::system_clock::time_point> startTime = std::nullopt) {
  engine::ProcessState::ResetAll();
  app::Options options;
  options.command = "run";
  options.dataDir = dataDir;
  options.logLevel = "none";
  options.seed = seed;
  options.startTime = startTime;
  app::Game game(options);
  std::string error;
  ASSERT_TRUE(game.Start(error)) << error;
  app::Driver driver(game);
  play(game, driver);
}

inline void RunScript(const std::string& dataDir, const std::string& script, const std::function<void(app::Game&)>& check,
                      std::uint64_t seed = 1) {
  RunPlayer(
      dataDir,
      [&](app::Game& game, app::Driver& driver) {
        std::ostringstream out;
        for (const auto& command : app::ParseScript(script).commands) driver.Execute(command, out);
        check(game);
      },
      seed);
}

// One command, as a line typed at the terminal; answers what the command printed.
inline std::string Type(app::Driver& driver, const std::string& line) {
  std::ostringstream out;
  const app::ParsedLine parsed = app::ParseCommand(line, 1);
  EXPECT_TRUE(parsed.command.has_value()) << line;
  if (parsed.command) driver.Execute(*parsed.command, out);
  return out.str();
}

// Ends the home scene's tutorial at once, as if the player had walked it to its end: for runs about what the
// home screen does afterwards.
inline void SkipHomeTutorial(app::Driver& driver) {
  if (TutorialController* controller = TutorialController::Find()) {
    TutorialController::SaveTutorialCheckpoint(TutorialCheckpoint::COMPLETED);
    QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(TutorialController::kDocument);
    controller->DestroyTutorialObjects();
  }
  Type(driver, "frames 1");
}

inline int CountEvents(const nlohmann::json& report, const std::string& name) {
  int count = 0;
  for (const auto& call : report["analytics"])
    count += call["call"] == "LogEvent" && call["arguments"].value("name", std::string()) == name ? 1 : 0;
  return count;
}

// The tutorial court's power bar (0 to 1), read off the bar itself; nothing outside the court.
inline std::optional<float> TutorialPowerBar() {
  engine::GameObject* fill = engine::GameObject::Find(scenes::kTutorialPlayerSceneName + "/MatchBars/PowerBar/Back/Fill");
  auto* image = fill ? fill->GetComponent<engine::ui::Image>() : nullptr;
  if (!image) return std::nullopt;
  return image->fillAmount();
}

// One shot released at the top of the tutorial court's power bar, where the release is perfect: waits for the
// ball in the hand (the bar back at empty), presses, and lets go in the frame before the bar peaks. False when
// the bar never rose (the player could not shoot).
inline bool ShootPerfect(app::Driver& driver) {
  for (int frame = 0; frame < 300 && TutorialPowerBar().value_or(-1.f) > 0.f; ++frame) Type(driver, "frames 1");
  Type(driver, "press");
  float last = 0.f;
  for (int frame = 0; frame < 180; ++frame) {
    Type(driver, "frames 1");
    const float fill = TutorialPowerBar().value_or(0.f);
    // The release counts in the next frame, when the bar has risen once more by as much as it just did.
    if (last > 0.f && fill > last && fill + (fill - last) >= 0.97f) {
      Type(driver, "release");
      return true;
    }
    last = fill;
  }
  Type(driver, "release");
  return false;
}

// The tutorial court's current step (empty without a chain).
inline std::string TutorialStep() {
  TutorialController* controller = TutorialController::Find();
  TutorialPhase* step = controller ? controller->currentPhase.get() : nullptr;
  return step ? step->gameObject()->name() : std::string();
}

// A message waits for its tap on tap-to-continue.
inline bool TutorialTapToContinue() {
  TutorialController* controller = TutorialController::Find();
  return controller && controller->buttonTapToContinue &&
         controller->buttonTapToContinue->gameObject()->activeInHierarchy() && controller->ClickEnabled();
}

// The tutorial court's match is on (after its "GO!", before its result).
inline bool TutorialMatchPlaying() {
  Tut_VSGameplayManager* manager = engine::FindObjectOfType<Tut_VSGameplayManager>();
  return manager && manager->Playing();
}

// Runs the game in small waits until the condition holds; false when it never did within the seconds.
inline bool WaitUntil(app::Driver& driver, const std::function<bool()>& condition, double seconds) {
  for (double waited = 0.0; waited <= seconds; waited += 0.25) {
    if (condition()) return true;
    Type(driver, "wait 0.25");
  }
  return condition();
}

// A new player's tutorial court, from the first start to its result: picks the character (SelectPlayer0 or
// SelectPlayer1, then Confirm), scores the drill's three balls, taps through the message before the match and
// plays the match with perfect releases (tapping through the replay's message after a loss or a draw) until the
// result shows. A run that starts later (at a stored checkpoint) joins where the court resumes; a walk told to
// stop at PLAYER_SELECTED or INITIAL_SHOTS_DONE ends a second after that save. Answers the matches played.
inline int PlayTutorialCourtToResult(app::Driver& driver, int character = 0,
                                     TutorialCheckpoint stopAt = TutorialCheckpoint::GAMEPLAY_FINISHED) {
  EXPECT_TRUE(WaitUntil(driver, [] { return !TutorialStep().empty(); }, 10.0)) << "no tutorial court";
  if (TutorialStep() == "PlayerSelect") {
    Type(driver, "wait 1");
    Type(driver, "tap Canvas/TutorialPick/SelectPlayer" + std::to_string(character));
    Type(driver, "wait 0.5");
    Type(driver, "tap Canvas/TutorialPick/Confirm");
    if (stopAt == TutorialCheckpoint::PLAYER_SELECTED) {
      Type(driver, "wait 1");
      return 0;
    }
    // The characters are placed 3.5 s after Confirm.
    EXPECT_TRUE(WaitUntil(driver, [] { return TutorialStep() == "Drill"; }, 5.0)) << TutorialStep();
  }
  if (TutorialStep() == "Drill") {
    Type(driver, "wait 2");  // the player stands at the drill spot with a ball
    for (int shot = 0; shot < 20 && TutorialStep() == "Drill"; ++shot) {
      ShootPerfect(driver);
      Type(driver, "wait 1.5");
    }
    EXPECT_NE(TutorialStep(), "Drill") << "three drill balls did not go in";
  }
  if (TutorialStep() == "DrillDone") {
    EXPECT_TRUE(WaitUntil(driver, TutorialTapToContinue, 3.0));
    Type(driver, "tap TutorialCanvas/TapToContinue");
    Type(driver, "wait 1");
    if (stopAt == TutorialCheckpoint::INITIAL_SHOTS_DONE) return 0;
  }
  int matches = 0;
  bool playing = false;
  for (int turn = 0; turn < 600 && TutorialStep() != "Result"; ++turn) {
    const bool now = TutorialMatchPlaying();
    if (now && !playing) ++matches;
    playing = now;
    if (TutorialStep() == "Replay" && TutorialTapToContinue()) {
      Type(driver, "tap TutorialCanvas/TapToContinue");
    } else if (now) {
      ShootPerfect(driver);
    } else {
      Type(driver, "wait 0.5");
    }
  }
  EXPECT_EQ(TutorialStep(), "Result");
  return matches;
}

// The whole tutorial court and its result's Continue, into the home scene.
inline int PlayTutorialCourt(app::Driver& driver, int character = 0) {
  const int matches = PlayTutorialCourtToResult(driver, character);
  Type(driver, "wait 2");
  Type(driver, "tap Canvas/Menus/RoundEndMenu/Content/Continue");
  Type(driver, "wait 5");
  return matches;
}

}  // namespace rackshot::testing
