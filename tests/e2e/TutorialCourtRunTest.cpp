// A new player's tutorial court, as `rackshot run` plays it: the pick, the solo drill, the match against the
// scripted opponent (replayed until won) and its result, into the home scene with the starting balances and the
// tutorial pack; the funnel events in the order a player meets them; a restart after each of the court's
// checkpoints resuming there without granting anything twice; the scripted opponent keeping the match close.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/settings/LocalSettings.h"
#include "tests/e2e/ScriptRun.h"

namespace {

using Json = nlohmann::json;
using rackshot::testing::CountEvents;
using rackshot::testing::PlayTutorialCourt;
using rackshot::testing::Type;

constexpr const char* kOnlyStartUpError = "GetTime by cloud function not supported yet";
constexpr const char* kTutorialPackRecord = "lootbox_tutorial#Court 1";

class TutorialCourtRunTest : public rackshot::testing::RunFolderTest {
 protected:
  void RestartAfter(TutorialCheckpoint checkpoint, const char* resumedStep);

  // The tutorial's funnel events of the report, in the order sent (each drill shot's report once per run of
  // them, so that the order of the steps shows).
  static std::vector<std::string> Funnel(const Json& report) {
    std::vector<std::string> names;
    for (const auto& call : report["analytics"]) {
      if (call["call"] != "LogEvent") continue;
      const std::string name = call["arguments"].value("name", std::string());
      if (name.rfind("qv_tutorial_", 0) != 0) continue;
      if (!names.empty() && names.back() == name) continue;
      names.push_back(name);
    }
    return names;
  }

  // The wallet as the next start reads it, and the stored pack record.
  struct Stored {
    int coins = 0;
    int gems = 0;
    int checkpoint = -1;
    std::string pack;
  };
  Stored Restart(const std::filesystem::path& folder, Json* report = nullptr) {
    Stored stored;
    rackshot::testing::RunPlayer(folder.string(), [&](app::Game& game, app::Driver& driver) {
      Type(driver, "wait 5");
      const Json now = game.Report();
      stored.coins = now["startup"]["wallet"].value("Coins", -1);
      stored.gems = now["startup"]["wallet"].value("Diamonds", -1);
      if (report) *report = now;
    });
    engine::LocalSettings::Open(folder / engine::LocalSettings::kFileName);
    stored.checkpoint = engine::LocalSettings::GetInt(TutorialController::kCheckpointKey, -1);
    stored.pack = engine::LocalSettings::GetString("HasLootBoxToAdd", "");
    engine::LocalSettings::Close();
    return stored;
  }
};

TEST_F(TutorialCourtRunTest, ANewPlayerPicksDrillsWinsAndGoesHomeWithTheStartingBalancesAndThePack) {
  Json end;
  int matches = 0;
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    Type(driver, "wait 5");
    ASSERT_EQ(game.Report()["scene"], "City1Tutorial");
    matches = PlayTutorialCourt(driver, 1);
    end = game.Report();
  });
  EXPECT_GE(matches, 1);
  EXPECT_EQ(end["scene"], "HomeScene");
  EXPECT_EQ(end["tutorial"]["checkpoint"], 2);
  EXPECT_EQ(end["errors"], Json::array({kOnlyStartUpError})) << end["errors"].dump(2);

  std::vector<std::string> funnel = Funnel(end);
  // A lost or drawn match is played again from its countdown.
  std::erase_if(funnel, [](const std::string& name) { return name == "qv_tutorial_go"; });
  EXPECT_THAT(funnel, ::testing::ElementsAre("qv_tutorial_start", "qv_tutorial_player_picked", "qv_tutorial_shot",
                                             "qv_tutorial_first_shot", "qv_tutorial_shot", "qv_tutorial_second_shot",
                                             "qv_tutorial_shot", "qv_tutorial_third_shot", "qv_tutorial_match_finished",
                                             "qv_tutorial_win_screen_continue", "qv_tutorial_pack_get"));
  EXPECT_EQ(CountEvents(end, "qv_tutorial_go"), matches);
  EXPECT_EQ(CountEvents(end, "qv_tutorial_third_shot"), 1);

  const Stored stored = Restart(dataDir_);
  EXPECT_EQ(stored.coins, 500);
  EXPECT_EQ(stored.gems, 200);
  EXPECT_EQ(stored.checkpoint, 2);
  EXPECT_EQ(stored.pack, kTutorialPackRecord);
}

// A restart after the court's checkpoint resumes at the step after it, the court is then played to its end,
// and the next starts go home: the balances and the pack are given once. (One run of processes per test: the
// wallet's assets keep their values across the runs of one test, as they would not across real processes.)
void TutorialCourtRunTest::RestartAfter(TutorialCheckpoint checkpoint, const char* resumedStep) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    Type(driver, "wait 5");
    rackshot::testing::PlayTutorialCourtToResult(driver, 0, checkpoint);
    EXPECT_EQ(game.Report()["tutorial"]["checkpoint"], static_cast<int>(checkpoint));
  });
  Json resumed;
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    Type(driver, "wait 5");
    resumed = game.Report();
    EXPECT_EQ(resumed["scene"], "City1Tutorial");
    EXPECT_EQ(resumed["tutorial"]["step"], resumedStep);
    EXPECT_EQ(resumed["tutorial"]["pick"], "Character0");
    PlayTutorialCourt(driver);
    resumed = game.Report();
  });
  EXPECT_EQ(resumed["scene"], "HomeScene");
  EXPECT_EQ(CountEvents(resumed, "qv_tutorial_start"), 0) << "a resume is not a new start";
  EXPECT_EQ(CountEvents(resumed, "qv_tutorial_match_finished"), 1);
  EXPECT_EQ(resumed["errors"], Json::array({kOnlyStartUpError})) << resumed["errors"].dump(2);
  const Stored stored = Restart(dataDir_);
  EXPECT_EQ(stored.coins, 500);
  EXPECT_EQ(stored.gems, 200);
  EXPECT_EQ(stored.pack, kTutorialPackRecord);

  // Past the court: the next start goes home again, with the balances and the pack as they were.
  Json home;
  const Stored again = Restart(dataDir_, &home);
  EXPECT_EQ(home["scene"], "HomeScene");
  EXPECT_EQ(CountEvents(home, "qv_tutorial_match_finished"), 0);
  EXPECT_EQ(CountEvents(home, "qv_tutorial_pack_get"), 1);
  EXPECT_EQ(again.coins, 500);
  EXPECT_EQ(again.gems, 200);
  EXPECT_EQ(again.checkpoint, 2);
  EXPECT_EQ(again.pack, kTutorialPackRecord);
}

TEST_F(TutorialCourtRunTest, ARestartAfterThePickResumesAtTheDrillAndGrantsNothingTwice) {
  RestartAfter(TutorialCheckpoint::PLAYER_SELECTED, "Drill");
}

TEST_F(TutorialCourtRunTest, ARestartAfterTheDrillResumesAtTheMatchAndGrantsNothingTwice) {
  RestartAfter(TutorialCheckpoint::INITIAL_SHOTS_DONE, "Match");
}

TEST_F(TutorialCourtRunTest, TheScriptedOpponentKeepsTheMatchCloseOnEverySeed) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    const std::filesystem::path folder = dataDir_ / std::to_string(seed);
    std::filesystem::create_directories(folder);
    rackshot::testing::RunPlayer(
        folder.string(),
        [&](app::Game& game, app::Driver& driver) {
          Type(driver, "wait 5");
          rackshot::testing::PlayTutorialCourtToResult(driver, static_cast<int>(seed % 2),
                                                       TutorialCheckpoint::INITIAL_SHOTS_DONE);
          // The match, with perfect releases until the result shows.
          for (int turn = 0; turn < 400 && rackshot::testing::TutorialStep() == "Match"; ++turn) {
            if (rackshot::testing::TutorialMatchPlaying()) {
              rackshot::testing::ShootPerfect(driver);
            } else {
              Type(driver, "wait 0.5");
            }
          }
          const Json match = game.Report()["match"];
          const int player = match.value("playerScore", 0);
          const int opponent = match.value("opponentScore", 0);
          EXPECT_GT(opponent, 0) << "the opponent scores its first shot";
          EXPECT_LE(std::abs(player - opponent), 8) << player << " : " << opponent;
        },
        seed);
  }
}

}  // namespace
