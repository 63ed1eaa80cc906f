// A whole match in "City1New" as `rackshot run` plays it on a fresh data folder: the start-up builds the
// player's line-ups from the packages, the court spawns the player dressed in the current line-up and the
// opponent in a built-in outfit, and the report's collection section says what each character wears.

#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/engine/runtime/ProcessState.h"
#include "platform/settings/LocalSettings.h"
#include "tests/e2e/ScriptRun.h"
#include "tutorial/TutorialController.h"

namespace {

namespace fs = std::filesystem;

class DressedMatchRunTest : public rackshot::testing::RunFolderTest {
 protected:
  void SetUp() override {
    RunFolderTest::SetUp();
    // A player past the tutorial.
    engine::LocalSettings::Open(dataDir_ / engine::LocalSettings::kFileName);
    engine::LocalSettings::SetInt(TutorialController::kCheckpointKey, static_cast<int>(TutorialCheckpoint::COMPLETED));
    engine::LocalSettings::Save();
    engine::LocalSettings::Close();
  }
};

// The items of a line-up that show on a rig: all but the booster and the character.
std::vector<std::string> Visible(const nlohmann::json& ids) {
  std::vector<std::string> visible;
  for (const auto& id : ids) {
    const std::string text = id.get<std::string>();
    if (!text.starts_with("Boosters#") && !text.starts_with("Characters#")) visible.push_back(text);
  }
  return visible;
}

std::string CharacterOf(const nlohmann::json& ids) {
  for (const auto& id : ids)
    if (id.get<std::string>().starts_with("Characters#")) return id.get<std::string>();
  return "";
}

TEST_F(DressedMatchRunTest, BothCharactersPlayTheMatchDressedFromTheirLineUpsAndTheReportSaysWhatTheyWear) {
  std::string script = "wait 6\nscene City1New\nwait 8\n";
  for (int shot = 0; shot < 26; ++shot) script += "press\nwait 1.1\nrelease\nwait 1.4\n";
  script += "wait 12\n";
  nlohmann::json report;
  rackshot::testing::RunScript(dataDir_.string(), script, [&](app::Game& game) { report = game.Report(); });

  ASSERT_EQ(report["scene"], "City1New");
  EXPECT_EQ(report["match"]["resultShown"], true) << report["match"].dump();
  EXPECT_GT(report["match"]["playerScore"].get<int>(), 0);
  const nlohmann::json& collection = report["collection"];
  const nlohmann::json& lineUp = collection["lineUps"][collection["currentLineUp"].get<int>()]["items"];
  const nlohmann::json& player = collection["wearing"]["player"];
  const nlohmann::json& opponent = collection["wearing"]["opponent"];
  ASSERT_TRUE(player.is_object()) << collection.dump();
  ASSERT_TRUE(opponent.is_object()) << collection.dump();

  // The player wears the current line-up: its character's template and each of its visible items.
  EXPECT_EQ(player["character"], CharacterOf(lineUp)) << player.dump();
  EXPECT_EQ(player["items"].get<std::vector<std::string>>(), Visible(lineUp)) << player.dump();
  for (const char* point : {"shirt", "shorts", "sneakers", "ball"}) EXPECT_TRUE(player[point].is_string()) << point;

  // The opponent wears a whole outfit of its own, a character and one visible item per category.
  EXPECT_TRUE(opponent["character"].is_string()) << opponent.dump();
  std::set<std::string> categories;
  for (const auto& id : opponent["items"]) categories.insert(id.get<std::string>().substr(0, id.get<std::string>().find('#')));
  EXPECT_EQ(categories, (std::set<std::string>{"Balls", "Shirts", "Shorts", "Sneakers"})) << opponent.dump();

  // Nothing of the dressing went wrong on the way.
  for (const auto& line : report["errors"]) {
    const std::string text = line.dump();
    for (const char* part : {"CustomizationPlayerHolder", "ItemCharacter", "CharacterSetUp"})
      EXPECT_EQ(text.find(part), std::string::npos) << text;
  }
}

}  // namespace
