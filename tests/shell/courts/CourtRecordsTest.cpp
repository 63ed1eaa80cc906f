// The per-court trophy records (stored "global"/"TrophiesByCourt") and the court list they are counted over.

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/settings/LocalSettings.h"
#include "shell/courts/CourtsController.h"
#include "shell/courts/CourtsData.h"
#include "shell/courts/TrophiesProgress.h"
#include "tests/support/ServicesTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using engine::cloud::CloudServices;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// Checks the life of the trophy records: one whole number per court, joined with '#', loaded into
// TrophiesProgress, changed by wins and losses, and saved to the local store and the player's
// cloud document. Loading sizes the list from CourtsController::courtsCount unless the object
// already has records. The later tests cover CourtsData, which supplies the courts: the shipped
// list must form a rising ladder, and JSON whose names, IDs or indexes disagree with their
// positions must be refused. Preferences and the error log are shared within a test, so cases
// clear or rewrite them first.
constexpr const char* kUser = "court-records-player";

class CourtRecordsTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
  }

  // Reads what the server holds, not the local copy. The worker is drained, a few steps run, and
  // it is drained again, so that work those steps hand over is finished too. A missing document
  // and a missing field both give nullopt. The stored field name carries the prefix "s#".
  std::optional<std::string> CloudTrophies() {
    auto& database = *CloudServices::localDatabase();
    database.WaitForWorker();
    Step(3);
    database.WaitForWorker();
    auto fields = database.ReadServerDocument(std::string("users/") + kUser + "/dataCollection/global");
    if (!fields) return std::nullopt;
    auto found = fields->find("s#TrophiesByCourt");
    return found == fields->end() ? std::nullopt : found->second.AsText();
  }
};

TEST_F(CourtRecordsTest, LoadingMergesTheStoredRecordsIntoOnePerCourt) {
  const struct {
    std::optional<std::string> stored;
    std::vector<int> expected;
    bool error;
  } cases[] = {
      {std::nullopt, {0, 0, 0, 0, 0, 0}, false},
      {"120#35#0", {120, 35, 0, 0, 0, 0}, false},              // courts added since the save start at 0
      {"1#2#3#4#5#6#7", {1, 2, 3, 4, 5, 6, 7}, false},         // a longer list is kept whole
      {"-1", {0, 0, 0, 0, 0, 0}, false},                       // the absent marker
      {"12#x#3", {0, 0, 0, 0, 0, 0}, true},                    // damaged: reported, every court at 0
      {"12##3", {0, 0, 0, 0, 0, 0}, true},
      {"99999999999#1", {0, 0, 0, 0, 0, 0}, true},             // does not fit a whole number
      {"", {0, 0, 0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    log().Clear();
    // No value means the key itself is deleted, which is a different case from the stored empty
    // text in the last row.
    if (c.stored)
      Prefs::SetString("global", "TrophiesByCourt", *c.stored);
    else
      Prefs::DeleteKey("global", "TrophiesByCourt");
    TrophiesProgress progress;
    // A short list is padded with zeros up to the court count: "120#35#0" becomes 120, 35, 0, 0,
    // 0, 0. One unreadable part drops the whole list, so "12#x#3" does not keep its 12.
    progress.LoadTrophiesByCourt();
    ASSERT_TRUE(progress.trophiesByCourt.has_value());
    EXPECT_THAT(*progress.trophiesByCourt, ElementsAreArray(c.expected)) << c.stored.value_or("(none)");
    EXPECT_EQ(!log().errors().empty(), c.error) << c.stored.value_or("(none)");
  }

  // The number of courts comes from the courts controller; records already there keep their size.
  CourtsController::courtsCount = 3;
  Prefs::SetString("global", "TrophiesByCourt", "7");
  TrophiesProgress fresh;
  fresh.LoadTrophiesByCourt();
  EXPECT_THAT(*fresh.trophiesByCourt, ElementsAre(7, 0, 0));
  // Five records exist before loading, so the size stays 5 although courtsCount is 3. The 9 must
  // go as well: with no stored key, loading resets the values and keeps only the size.
  TrophiesProgress sized(5);
  sized.trophiesByCourt->at(4) = 9;
  Prefs::DeleteKey("global", "TrophiesByCourt");
  sized.LoadTrophiesByCourt();
  EXPECT_THAT(*sized.trophiesByCourt, ElementsAre(0, 0, 0, 0, 0));
}

TEST_F(CourtRecordsTest, WinsAddUpToTheCapAndLossesTakeDownToZero) {
  TrophiesProgress progress(3);
  *progress.trophiesByCourt = {50, 95, 130};
  // The answer is the change really made, not the amount asked for: 95 + 20 stops at 100 and gives
  // 5, while 130 is pulled down to 100 and gives -30. The rows work on one object, so each after
  // list includes the changes of the rows above it.
  const struct {
    const char* what;
    int index, amount, maximum;
    int answer;
    std::vector<int> after;
  } wins[] = {
      {"room left", 0, 20, 100, 20, {70, 95, 130}},
      {"capped", 1, 20, 100, 5, {70, 100, 130}},
      {"at the cap", 1, 20, 100, 0, {70, 100, 130}},
      {"above the cap", 2, 20, 100, -30, {70, 100, 100}},
  };
  for (const auto& c : wins) {
    EXPECT_EQ(progress.IncreaseTrophyAmountWithoutTotalSum(c.index, c.amount, c.maximum), c.answer) << c.what;
    EXPECT_THAT(*progress.trophiesByCourt, ElementsAreArray(c.after)) << c.what;
  }
  // The same with the total as the answer; a court's count can also be set outright.
  progress.SetTrophyAmount(0, 50);
  EXPECT_EQ(progress.IncreaseTrophyAmount(0, 20, 100), 70 + 100 + 100);
  EXPECT_EQ(progress.IncreaseTrophyAmount(0, 50, 100), 100 + 100 + 100);  // capped
  progress.SetTrophyAmount(0, 70);
  EXPECT_EQ(progress.DecreaseTrophyAmount(0, 30), 40 + 100 + 100);
  EXPECT_EQ(progress.DecreaseTrophyAmount(0, 60), 0 + 100 + 100);  // floored at 0
  EXPECT_EQ(progress.CalculateTotalTrophies(), 200);

  // A court without a record changes nothing and says so.
  log().Clear();
  // With three records, index 3 is just past the end. This call answers 0 for no change, while
  // DecreaseTrophyAmount answers the unchanged total of 200; each adds one error line.
  EXPECT_EQ(progress.IncreaseTrophyAmountWithoutTotalSum(3, 10, 100), 0);
  EXPECT_EQ(progress.DecreaseTrophyAmount(-1, 10), 200);
  EXPECT_EQ(log().errors().size(), 2u);
  EXPECT_THAT(*progress.trophiesByCourt, ElementsAre(0, 100, 100));
  // Without a constructor size or a load there are no records at all, and both calls must cope
  // with that by answering 0.
  TrophiesProgress unloaded;
  EXPECT_EQ(unloaded.IncreaseTrophyAmountWithoutTotalSum(0, 10, 100), 0);
  EXPECT_EQ(unloaded.CalculateTotalTrophies(), 0);
}

TEST_F(CourtRecordsTest, SavingStoresTheJoinedRecordsAndUploadsGlobal) {
  TrophiesProgress unloaded;
  unloaded.SaveTrophiesByCourt();  // nothing to save: the stored records are left alone
  EXPECT_FALSE(engine::LocalSettings::HasKey("TrophiesByCourt"));

  TrophiesProgress progress;
  progress.LoadTrophiesByCourt();
  // Starting from 0 and under the cap of 150, both wins count in full, so the saved text begins
  // 120#35 and the reloaded total is 155.
  progress.IncreaseTrophyAmountWithoutTotalSum(0, 120, 150);
  progress.IncreaseTrophyAmountWithoutTotalSum(1, 35, 150);
  progress.SaveTrophiesByCourt();
  EXPECT_EQ(Prefs::GetString("TrophiesByCourt"), "120#35#0#0#0#0");
  EXPECT_EQ(CloudTrophies(), "120#35#0#0#0#0");

  TrophiesProgress reloaded;
  reloaded.LoadTrophiesByCourt();
  EXPECT_EQ(reloaded.CalculateTotalTrophies(), 155);
}

TEST_F(CourtRecordsTest, TheShippedCourtListIsALadderTheMatchCanRead) {
  const std::optional<CourtsData> courts = CourtsData::LoadFromResources();
  ASSERT_TRUE(courts.has_value());
  ASSERT_EQ(courts->courtsData.size(), static_cast<std::size_t>(CourtsController::courtsCount));
  EXPECT_TRUE(log().errors().empty());
  // Starting at -1 lets the first court pass with a threshold of 0; from there each threshold must
  // be strictly higher than the one before, so two equal ones fail.
  int previousThreshold = -1;
  for (const SingleCourtData& court : courts->courtsData) {
    EXPECT_EQ(court.courtName, "Court " + std::to_string(court.ID));
    EXPECT_GT(court.unlocksAt, previousThreshold) << court.courtName;
    EXPECT_GT(court.trophiesMax, 0) << court.courtName;
    EXPECT_GT(court.trophiesWin, 0) << court.courtName;
    EXPECT_FALSE(court.entryFeeString.empty()) << court.courtName;
    EXPECT_FALSE(court.prizeString.empty()) << court.courtName;
    previousThreshold = court.unlocksAt;
  }
  EXPECT_EQ(courts->courtsData[0].unlocksAt, 0);
}

TEST_F(CourtRecordsTest, CourtListsThatDoNotMatchTheirPositionsAreRefused) {
  // Builds a court with only the three fields that are checked against each other, so each bad row
  // can break a single rule.
  auto court = [](const std::string& name, int id, int index) {
    return "{\"courtName\":\"" + name + "\",\"ID\":" + std::to_string(id) + ",\"index\":" + std::to_string(index) + "}";
  };
  // For a court at position p the index must be p, the ID p + 1, and the name must carry that ID.
  // A '#' in the name is refused too, as it is the character that separates stored records. Every
  // refusal must also fill in the error text.
  const struct {
    const char* what;
    std::string text;
  } bad[] = {
      {"not JSON", "{courtsData"},
      {"no list", "{\"courts\":[]}"},
      {"empty list", "{\"courtsData\":[]}"},
      {"index off its position", "{\"courtsData\":[" + court("Court 1", 1, 0) + "," + court("Court 2", 2, 2) + "]}"},
      {"ID off its index", "{\"courtsData\":[" + court("Court 1", 2, 0) + "]}"},
      {"name without the ID", "{\"courtsData\":[" + court("Court 7", 1, 0) + "]}"},
      {"separator in the name", "{\"courtsData\":[" + court("Court#1", 1, 0) + "]}"},
      {"court not an object", "{\"courtsData\":[3]}"},
  };
  for (const auto& c : bad) {
    std::string error;
    EXPECT_FALSE(CourtsData::FromJson(c.text, error).has_value()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }

  // A field of the wrong type keeps its default, with an error line; the rest of the court is read.
  std::string error;
  // Unlike the mismatches above, a wrongly typed field does not refuse the list: "lots" leaves
  // entryFee at 0 while the 300 next to it is still read.
  const auto courts = CourtsData::FromJson(
      "{\"courtsData\":[{\"courtName\":\"Court 1\",\"ID\":1,\"index\":0,\"entryFee\":\"lots\",\"prize\":300}]}", error);
  ASSERT_TRUE(courts.has_value()) << error;
  EXPECT_EQ(courts->courtsData[0].entryFee, 0);
  EXPECT_EQ(courts->courtsData[0].prize, 300);
  EXPECT_TRUE(log().ContainsError("entryFee"));
}

}  // namespace
