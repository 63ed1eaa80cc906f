// A new player's tutorial at home, as `rackshot run` plays it: from the played tutorial match through the pack,
// the first equip and upgrade, the name, Play and the courts to the first court, tapping what the report's
// "tutorial" section shows (tap-to-continue, or the hand's target); and a restart at each checkpoint of the
// home scene resuming where the chain left off.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/settings/LocalSettings.h"
#include "tests/e2e/ScriptRun.h"

namespace {

using Json = nlohmann::json;
using rackshot::testing::CountEvents;
using rackshot::testing::Type;

constexpr const char* kOnlyStartUpError = "GetTime by cloud function not supported yet";
constexpr const char* kTapToContinue = "TutorialCanvas/TapToContinue";
constexpr const char* kOpeningTapArea = "Canvas/Menus/OpenLootBoxMenu/Content/ShowNextCard";

class HomeTutorialRunTest : public rackshot::testing::RunFolderTest {
 protected:
  static void PlayTheTutorialMatch(app::Driver& driver) {
    rackshot::testing::PlayTutorialCourt(driver);
  }

  // Taps through the chain until the checkpoint is reached (and the step that saved it is left), noting each
  // step tapped on (a step that ends by itself, such as the pack's unlocking, is not noted).
  static std::vector<std::string> WalkUntil(app::Game& game, app::Driver& driver, TutorialCheckpoint until) {
    std::vector<std::string> steps;
    for (int second = 0; second < 200; ++second) {
      const Json report = game.Report();
      const Json& tutorial = report["tutorial"];
      if (tutorial["checkpoint"] == static_cast<int>(until) || tutorial["step"].is_null()) break;
      const std::string step = tutorial["step"];
      const Json& open = report["screen"]["open"];
      if (std::find(open.begin(), open.end(), Json("OpenLootBoxMenu")) != open.end()) {
        Type(driver, std::string("tap ") + kOpeningTapArea);  // the pack, card by card
      } else if (tutorial["tapToContinue"] == true) {
        Type(driver, std::string("tap ") + kTapToContinue);
      } else if (tutorial["handTarget"].is_string()) {
        Type(driver, "tap " + tutorial["handTarget"].get<std::string>());
        if (step == "NameField") Type(driver, "type Mika");
      } else {
        Type(driver, "wait 1");
        continue;
      }
      if (steps.empty() || steps.back() != step) steps.push_back(step);
      Type(driver, "wait 1");
    }
    return steps;
  }
};

TEST_F(HomeTutorialRunTest, ANewPlayerIsGuidedFromThePackToTheFirstCourt) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    PlayTheTutorialMatch(driver);
    Type(driver, "wait 2");
    const Json first = game.Report();
    ASSERT_EQ(first["scene"], "HomeScene");
    EXPECT_EQ(first["tutorial"]["checkpointName"], "GAMEPLAY_FINISHED");
    EXPECT_EQ(first["tutorial"]["step"], "PackWon");
    EXPECT_EQ(first["tutorial"]["message"], "You won your first pack!");
    EXPECT_EQ(first["tutorial"]["tapToContinue"], true);
    EXPECT_EQ(first["settings"].dump().find("lootbox_tutorial#Court 1") != std::string::npos, true)
        << first["settings"].dump();

    const std::vector<std::string> steps = WalkUntil(game, driver, TutorialCheckpoint::COMPLETED);
    EXPECT_THAT(steps, ::testing::ElementsAre("PackWon", "PackStartUnlocking", "PackOpen",
                                              "PackOpening", "GearIntro", "CustomizeTab", "BallCard", "Equip",
                                              "Upgrade", "GearDone", "NameField", "NameOk", "Play", "FirstCourt"));
    Type(driver, "wait 1");
    const Json done = game.Report();
    EXPECT_EQ(done["tutorial"]["checkpointName"], "COMPLETED");
    EXPECT_TRUE(done["tutorial"]["step"].is_null());
    EXPECT_EQ(engine::LocalSettings::GetInt("TutorialCheckpoint", -1), 6);
    EXPECT_EQ(engine::LocalSettings::GetString("PlayerName", ""), "Mika");
    EXPECT_THAT(done["screen"]["open"], ::testing::Contains("VSMenu"));  // the first court was entered
    EXPECT_EQ(CountEvents(done, "qv_tutorial_pack_get"), 1);
    EXPECT_EQ(CountEvents(done, "qv_tutorial_enter_name_ok"), 1);
    EXPECT_EQ(CountEvents(done, "qv_tutorial_play_click"), 1);
    EXPECT_EQ(done["errors"], Json::array({kOnlyStartUpError}));
  });
}

TEST_F(HomeTutorialRunTest, ARestartAtEachCheckpointOfTheHomeSceneResumesWhereTheChainLeftOff) {
  const struct {
    TutorialCheckpoint walkTo;
    const char* resumesAt;  // null: no tutorial any more
  } stops[] = {
      {TutorialCheckpoint::GAMEPLAY_FINISHED, "PackWon"},
      {TutorialCheckpoint::OPENED_LOOTBOX, "GearIntro"},
      // Not the step back home: the name pop-up opens at once, and its field waits.
      {TutorialCheckpoint::EQUIP_AND_UPGRADE_DONE, "NameField"},
      {TutorialCheckpoint::NAME_ENTERED, "Play"},
      {TutorialCheckpoint::COMPLETED, nullptr},
  };
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game&, app::Driver& driver) { PlayTheTutorialMatch(driver); });
  for (const auto& stop : stops) {
    rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
      Type(driver, "wait 6");
      const Json resumed = game.Report();
      ASSERT_EQ(resumed["scene"], "HomeScene");
      const int checkpoint = resumed["tutorial"]["checkpoint"];
      if (stop.resumesAt) {
        EXPECT_EQ(resumed["tutorial"]["step"], stop.resumesAt) << checkpoint;
      } else {
        EXPECT_TRUE(resumed["tutorial"]["step"].is_null()) << checkpoint;
        EXPECT_EQ(resumed["screen"].dump().find("TutorialMessage"), std::string::npos);
      }
      // Each start at the pack counts the pack handed over again; the starting balances came once.
      EXPECT_EQ(CountEvents(resumed, "qv_tutorial_pack_get"), checkpoint == 2 ? 1 : 0) << checkpoint;
      if (checkpoint == 2) {
        EXPECT_EQ(resumed["settings"].dump().find("lootbox_tutorial#Court 1") != std::string::npos, true);
        EXPECT_EQ(resumed["startup"]["wallet"]["Coins"], 500) << resumed["startup"]["wallet"].dump();
        EXPECT_EQ(resumed["startup"]["wallet"]["Diamonds"], 200) << resumed["startup"]["wallet"].dump();
      }
      EXPECT_EQ(resumed["errors"], Json::array({kOnlyStartUpError})) << checkpoint;
      // On to the next stop: the step that saves it is left before the run ends.
      const std::size_t next = static_cast<std::size_t>(&stop - stops) + 1;
      if (next < std::size(stops)) WalkUntil(game, driver, stops[next].walkTo);
      Type(driver, "wait 1");
    });
  }
}

}  // namespace
