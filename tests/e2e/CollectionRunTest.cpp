// The player's items as `rackshot run` shows them: a fresh data folder builds the starting line-ups, a second run
// on the same folder restores the same collection, and a match is played with the skills of the equipped items.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "platform/engine/runtime/ProcessState.h"
#include "tests/e2e/ScriptRun.h"

namespace {

namespace fs = std::filesystem;

// Plays short scripts on a data folder and checks the reported items against the shipped content,
// read straight from its JSON files. ReadContent loads those files, StartingSkills works out the
// expected skill totals from them, and Run returns the game's report as it stands after the
// script. The first test runs twice on one folder to compare the collections; the second enters a
// match and compares its skills.
nlohmann::json ReadContent(const std::string& file) {
  std::ifstream in(fs::path(RACKSHOT_CONTENT_DIR) / file);
  return nlohmann::json::parse(in);
}

// The skill totals of level 1 of the shipped starting items, by skill name.
std::map<std::string, double> StartingSkills() {
  // The position in this list is the catalogue's skillKey, so the order matters: key 2 counts as
  // stamina.
  static const char* kNames[] = {"accuracy", "speed", "stamina", "coolness", "luck"};
  // The config value is a string that itself holds JSON, hence the second parse.
  const nlohmann::json starting = nlohmann::json::parse(
      ReadContent("remote-config.json")["CustomizationStartingItems"].get<std::string>());
  const nlohmann::json catalogue =
      ReadContent("packages/Customization/Android/Release/customizationdata_v2/CustomizationData.json");
  std::map<std::string, double> totals;
  // Each name starts at zero, so a skill that no starting item gives is still compared.
  for (const char* name : kNames) totals[name] = 0;
  for (const auto& entry : starting["defaultDataList"]) {
    const std::string id = entry["id"];
    for (const auto& category : catalogue["customizationCategories"]) {
      for (const auto& item : category["customizationItems"]) {
        // Starting ids join category and number: category "Hat" with id 3 would be "Hat#3".
        if (item["itemCategory"].get<std::string>() + "#" + std::to_string(item["id"].get<int>()) != id) continue;
        // Index 0 holds the values of level 1, the level the first test expects of new items.
        for (const auto& skill : item["itemSkillsByLevel"][0]["list"])
          totals[kNames[skill["skillKey"].get<int>()]] += skill["skillValue"].get<int>();
      }
    }
  }
  return totals;
}

// The error lines of a report that concern the items.
std::vector<std::string> ItemErrors(const nlohmann::json& report) {
  std::vector<std::string> errors;
  for (const auto& line : report["errors"]) {
    // A line that is not a string is dumped, so it can be searched too.
    const std::string text = line.is_string() ? line.get<std::string>() : line.dump();
    if (text.find("Customization") != std::string::npos || text.find("item") != std::string::npos) errors.push_back(text);
  }
  return errors;
}

class CollectionRunTest : public rackshot::testing::RunFolderTest {
 protected:
  nlohmann::json Run(const std::string& script) {
    nlohmann::json report;
    // The report is copied out inside the callback, while the game is at hand.
    rackshot::testing::RunScript(dataDir_.string(), script, [&](app::Game& game) { report = game.Report(); });
    return report;
  }
};

TEST_F(CollectionRunTest, AFreshFolderBuildsTheStartingLineUpsAndTheNextRunRestoresThem) {
  const nlohmann::json first = Run("wait 3\n");
  const nlohmann::json& collection = first["collection"];
  ASSERT_TRUE(collection.is_object()) << first.dump(2);

  const nlohmann::json starting = nlohmann::json::parse(
      ReadContent("remote-config.json")["CustomizationStartingItems"].get<std::string>());
  std::vector<std::string> startingIds;
  for (const auto& entry : starting["defaultDataList"]) startingIds.push_back(entry["id"]);
  ASSERT_EQ(startingIds.size(), 6u);

  // Fatal, because the loop below indexes both lists by the same position.
  ASSERT_EQ(collection["owned"].size(), startingIds.size()) << collection.dump();
  for (std::size_t i = 0; i < startingIds.size(); ++i) {
    EXPECT_EQ(collection["owned"][i]["id"], startingIds[i]);
    EXPECT_EQ(collection["owned"][i]["level"], 1);
    EXPECT_EQ(collection["owned"][i]["copies"], starting["defaultDataList"][i]["amount"]);
  }
  ASSERT_EQ(collection["lineUps"].size(), 3u) << collection.dump();
  for (const auto& lineUp : collection["lineUps"]) {
    EXPECT_EQ(lineUp["name"], "Default");
    // The three line-ups must hold the same ids in the same order as the config.
    EXPECT_EQ(lineUp["items"].get<std::vector<std::string>>(), startingIds);
  }
  EXPECT_EQ(collection["currentLineUp"], 0);
  EXPECT_TRUE(first["settings"].contains("CustomizationSetUpData")) << first["settings"].dump();
  EXPECT_THAT(ItemErrors(first), ::testing::IsEmpty());

  // Clears the process-wide state between the runs, so the second one has to restore the
  // collection from the data folder.
  engine::ProcessState::ResetAll();
  const nlohmann::json second = Run("wait 3\n");
  EXPECT_EQ(second["collection"], collection) << second["collection"].dump();
  EXPECT_THAT(ItemErrors(second), ::testing::IsEmpty());
}

TEST_F(CollectionRunTest, AMatchIsPlayedWithTheSkillsOfTheEquippedItems) {
  const nlohmann::json report = Run("wait 3\nscene City1New\nwait 10\n");
  ASSERT_TRUE(report["match"].contains("skills")) << report["match"].dump();
  const nlohmann::json& skills = report["match"]["skills"];
  double sum = 0;
  for (const auto& [name, total] : StartingSkills()) {
    // The totals are sums of whole numbers, which a double holds exactly.
    EXPECT_DOUBLE_EQ(skills[name].get<double>(), total) << name;
    sum += total;
  }
  // Guards against an empty comparison: if no starting id matched the catalogue, the expected
  // totals would all be zero and a match without skills would pass.
  EXPECT_GT(sum, 0);
}

}  // namespace
