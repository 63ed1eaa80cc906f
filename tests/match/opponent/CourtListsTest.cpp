// The court lists of target values: walking a court's list across matches with the stored positions, reading
// stored positions that came back damaged from the cloud, and loading the lists from the cloud document or the
// built-in resource.

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "match/opponent/AIGamesOrder.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/cloud/config/LocalRemoteConfig.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/runtime/MainThread.h"
#include "platform/engine/objects/Resources.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/OneDocumentDatabase.h"
#include "tests/support/ServicesTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using engine::cloud::CloudServices;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// Drives AIGamesOrder and its AIGamesData against local cloud services with one player's store
// open. Some tests put lists straight into the data and follow the positions: GetNextGameValue
// reads the stored text, answers the value at the court's position plus the booster modifier and
// moves on, and SaveIndex writes the positions back joined by #. Others run the loader through
// LoadLists, where a remote value names a document in Courts and the built-in resource steps in
// when that gives no usable text. Problems are logged, so the tests read the log as well as the
// data.
constexpr const char* kUser = "court-player";
constexpr const char* kShippedVariant = "CpuCourtsProgress_V1";

// Drops the court names, so that lists from the cloud, the resource and the tests compare by their
// values alone.
std::vector<std::vector<int>> Lists(const AIGamesData& data) {
  std::vector<std::vector<int>> lists;
  for (const CourtIndexWithArray& court : data.gamesArray) lists.push_back(court.gamesArrayForCourt);
  return lists;
}

// Fills the data directly, without the loader, so the asset's initialization status does not
// change.
AIGamesData Courts(std::vector<std::vector<int>> lists) {
  AIGamesData data;
  for (std::size_t i = 0; i < lists.size(); ++i) data.gamesArray.push_back({"Court " + std::to_string(i + 1), lists[i]});
  return data;
}

class CourtListsTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
    // A fresh asset for the test, because a loaded asset does not load again. The registry owns it
    // and order_ only borrows it, so a test that adds another one must set order_ again.
    order_ = engine::Assets::Add("AIGamesOrder", std::make_unique<AIGamesOrder>());
  }

  engine::cloud::LocalDocumentDatabase& database() { return *CloudServices::localDatabase(); }

  std::string Stored() { return Prefs::GetString(AIGamesData::kIndexKey, "(absent)"); }
  // Reads what reached the server's document, where Stored() asks the player's prefs. The first
  // wait lets writes under way finish, the steps run main-thread work, and the second wait covers
  // writes those steps started. A missing document or field gives nullopt, so it cannot pass for
  // an empty text.
  std::optional<std::string> CloudPositions() {
    database().WaitForWorker();
    Step(3);
    database().WaitForWorker();
    auto fields = database().ReadServerDocument(std::string("users/") + kUser + "/dataCollection/global");
    if (!fields) return std::nullopt;
    auto found = fields->find(std::string("s#") + AIGamesData::kIndexKey);
    if (found == fields->end()) return std::nullopt;
    return found->second.AsText();
  }

  // Loads and waits until the loader has settled (parsed, or given up on every source).
  void LoadLists() {
    order_->InitializeData();
    EXPECT_NE(order_->initializationStatus, AIGamesOrder::kNotStarted);
    // When the built-in resource fails too, the status stays at kLoading and IsReady never turns
    // true, so the log line is what ends the wait. A timeout is not reported here; the callers
    // check the status themselves.
    WaitFor([&] { return order_->IsReady() || log().Contains("[COURTS] Error - Could not initialize"); }, 2000);
  }

  static std::vector<std::vector<int>> ShippedLists() {
    std::string error;
    // A resource that cannot be read becomes an empty text and, like any text that does not parse,
    // yields no lists.
    auto data = AIGamesData::FromJson(engine::Resources::LoadText(AIGamesOrder::RESOURCES_PATH).value_or(""), error);
    return data ? Lists(*data) : std::vector<std::vector<int>>{};
  }

  AIGamesOrder* order_ = nullptr;
};

TEST_F(CourtListsTest, ConsecutiveMatchesOnACourtWalkItsListAndStoreThePositions) {
  AIGamesData& data = order_->aIGamesData;
  data = Courts({{3, 5}, {7, 8, 9}});
  // The modifier is added only to the answer of GetNextGameValue: the 7 of court 1 comes out as 9,
  // while the lists and the peeked values stay plain.
  GlobalVariables::cpuBoosterDifficultyModifier = 2;

  // From no stored value, playing court 1 leaves court 0 at its start.
  EXPECT_EQ(data.GetNextGameValue(1), 9);
  data.SaveIndex();
  EXPECT_EQ(Stored(), "0#1");
  EXPECT_EQ(CloudPositions(), "0#1");
  EXPECT_TRUE(log().Contains("Document GLOBAL 1"));

  std::vector<int> values;
  std::vector<std::string> stored;
  // Court 0 has two games, so its position runs 0, 1 and back to 0. The answers are 3+2, 5+2 and
  // 3+2 again. Court 1 stays at 1 in the stored text, since a save writes the positions of both
  // courts.
  for (int match = 0; match < 3; ++match) {
    EXPECT_EQ(data.PeekNextGameValue(0), match == 1 ? 5 : 3);  // the next value, no modifier, nothing moves
    values.push_back(data.GetNextGameValue(0));
    data.SaveIndex();
    stored.push_back(Stored());
  }
  EXPECT_THAT(values, ElementsAre(5, 7, 5));
  EXPECT_THAT(stored, ElementsAre("1#1", "0#1", "1#1"));
  EXPECT_EQ(CloudPositions(), "1#1");
  EXPECT_TRUE(log().Contains("aiai - "));

  // Both start on the wrong side of the list's values, so they pass only if the call overwrites
  // them. The results carry no modifier.
  int lowest = 99, highest = -99;
  data.FindMinAndMaxValueInCourtArray(1, lowest, highest);
  EXPECT_EQ(lowest, 7);
  EXPECT_EQ(highest, 9);
  EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

TEST_F(CourtListsTest, StoredPositionsAreReadDefensively) {
  struct Case {
    const char* stored;  // nullptr: absent
    std::vector<int> positions;
    bool error;
  };
  // Each piece between the # signs is read by itself: a bad one becomes 0 with an error and its
  // neighbours keep their courts. A text of just "-1" counts as nothing stored and is no error,
  // but -3 among other pieces is. A position past its list, such as 2 for the two games of court
  // 0, is kept here and dealt with when a value is read.
  const Case cases[] = {
      {nullptr, {0, 0, 0}, false},
      {"-1", {0, 0, 0}, false},
      {"2#0#1", {2, 0, 1}, false},
      {"1", {1, 0, 0}, false},           // courts added since: they start at their first game
      {"1#2#0#4", {1, 2, 0, 4}, false},  // positions beyond the known courts are kept
      {"1#x#2", {1, 0, 2}, true},
      {"1#-3#2", {1, 0, 2}, true},
      {"1##2", {1, 0, 2}, true},
      {" 1#2", {0, 2, 0}, true},
      {"99999999999#1", {0, 1, 0}, true},
      {"", {0, 0, 0}, true},
  };
  AIGamesData& data = order_->aIGamesData;
  data = Courts({{3, 5}, {7}, {-1, -2}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::string("\"") + c.stored + "\"" : "absent");
    // Cleared for each text, or an error from an earlier case would count for this one.
    log().Clear();
    if (c.stored)
      Prefs::SetString("global", AIGamesData::kIndexKey, c.stored);
    else
      Prefs::DeleteKey("global", AIGamesData::kIndexKey);
    data.LoadIndexesByCourt();
    EXPECT_THAT(data.indexesByCourt, ElementsAreArray(c.positions));
    EXPECT_EQ(!log().errors().empty(), c.error);
  }

  // A damaged text heals at the next match start; the extra position survives the round trip.
  Prefs::SetString("global", AIGamesData::kIndexKey, "1#x#2#4");
  EXPECT_EQ(data.GetNextGameValue(2), -1);  // a position past the end starts over
  data.SaveIndex();
  // Court 0 keeps its 1 and the unreadable piece is now 0. Court 2 started over at its first value
  // and moved on to 1, and the 4 of the unknown court stays last.
  EXPECT_EQ(Stored(), "1#0#1#4");
}

TEST_F(CourtListsTest, APositionPastTheEndOfAShorterListReadsItsFirstValue) {
  AIGamesData& data = order_->aIGamesData;
  data = Courts({{4, 6}});
  Prefs::SetString("global", AIGamesData::kIndexKey, "5");
  EXPECT_EQ(data.PeekNextGameValue(0), 4);
  // The peek moved nothing, so this call meets the same 5. It answers the first value and leaves
  // position 1, the game after it.
  EXPECT_EQ(data.GetNextGameValue(0), 4);
  EXPECT_THAT(data.indexesByCourt, ElementsAre(1));
}

TEST_F(CourtListsTest, CourtsWithoutAListAnswerZeroAndMoveNothing) {
  AIGamesData& data = order_->aIGamesData;
  data = Courts({{3, 5}, {}});
  GlobalVariables::cpuBoosterDifficultyModifier = 3;
  Prefs::SetString("global", AIGamesData::kIndexKey, "1#4");
  // A negative index, a court with an empty list, the first index past the end and one far beyond
  // it.
  for (int court : {-1, 1, 2, 40}) {
    SCOPED_TRACE(court);
    log().Clear();
    EXPECT_FALSE(data.HasListForCourt(court));
    // A plain 0: without a list value the modifier of 3 is not added either.
    EXPECT_EQ(data.GetNextGameValue(court), 0);
    EXPECT_EQ(data.PeekNextGameValue(court), 0);
    // Set to 9 so that the zeros below prove that the call wrote both results.
    int lowest = 9, highest = 9;
    data.FindMinAndMaxValueInCourtArray(court, lowest, highest);
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 0);
    // One error each from the next, peek and lowest/highest calls. HasListForCourt logs nothing,
    // so it can be asked beforehand without leaving an error.
    EXPECT_EQ(log().errors().size(), 3u);
    EXPECT_TRUE(log().ContainsError("aiai - ERROR - GetNextGameValue: no list of games for court index " +
                                    std::to_string(court)));
    EXPECT_THAT(data.indexesByCourt, ElementsAre(1, 4));
  }
  EXPECT_TRUE(data.HasListForCourt(0));

  // Lists that never loaded: saving keeps the stored progress.
  AIGamesData empty;
  // Writing the positions of zero courts would wipe the player's place on the known ones, so
  // SaveIndex logs an error and leaves the stored text alone.
  empty.SaveIndex();
  EXPECT_EQ(Stored(), "1#4");
  EXPECT_TRUE(log().ContainsError("aiai - ERROR - SaveIndex"));
}

TEST_F(CourtListsTest, WithoutRemoteValuesTheBuiltInListsLoadOnce) {
  LoadLists();
  EXPECT_EQ(order_->initializationStatus, AIGamesOrder::kParsed);
  EXPECT_THAT(Lists(order_->aIGamesData), ElementsAreArray(ShippedLists()));
  // No remote values are active, so no variant is named and the loader goes to the resource
  // without asking the database. This is a normal route and logs no error.
  EXPECT_EQ(database().CountCalls("get"), 0u);
  EXPECT_TRUE(log().errors().empty()) << log().errors().front();

  // A list unlike the six shipped courts: if it is still there after the second call, nothing was
  // loaded over it.
  order_->aIGamesData = Courts({{1}});
  order_->InitializeData();  // the lists load once per run
  EXPECT_THAT(Lists(order_->aIGamesData), ElementsAre(ElementsAre(1)));
}

TEST_F(CourtListsTest, FailedCloudReadsFallBackToTheBuiltInLists) {
  struct Case {
    const char* name;
    const char* variant;
    int fail, cancel;
    std::string line;
  };
  // The first three cases fail at the document read. The last two are turned down for the name
  // itself: an empty one, and one whose slash would add a level to the document path.
  const Case cases[] = {
      {"missing", "NoSuchVariant", 0, 0, "[COURTS] Error - Document NoSuchVariant doesn't exist in Courts Collection"},
      {"faulted", kShippedVariant, 1, 0,
       std::string("[COURTS] Error while trying to read ") + kShippedVariant + " from Courts Collection! Disk on fire"},
      {"cancelled", kShippedVariant, 0, 1,
       std::string("[COURTS] Error - Reading document ") + kShippedVariant + " from Courts Collection is canceled"},
      {"no name", "", 0, 0, "[COURTS] Error - The remote value CpuCourtsProgressActiveVariant \"\" does not name"},
      {"not a name", "a/b", 0, 0, "[COURTS] Error - The remote value CpuCourtsProgressActiveVariant \"a/b\" does not name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    // The load state lives in the asset, so each case needs a new one. With the old one
    // InitializeData would do nothing after the first case.
    order_ = engine::Assets::Add("AIGamesOrder", std::make_unique<AIGamesOrder>());
    ActivateRemoteValues(nlohmann::json{{AIGamesOrder::kVariantRemoteKey, c.variant}});
    // The failure or cancellation is meant for the document read, so it is set up just before the
    // load.
    if (c.fail) database().FailNext(c.fail, "Disk on fire");
    if (c.cancel) database().CancelNext(c.cancel);
    LoadLists();
    EXPECT_EQ(order_->initializationStatus, AIGamesOrder::kParsed);
    EXPECT_THAT(Lists(order_->aIGamesData), ElementsAreArray(ShippedLists()));
    // The failed cloud read is the only error; falling back to the resource adds none of its own.
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_THAT(log().errors().front(), ::testing::StartsWith(c.line));
  }
}

TEST_F(CourtListsTest, TheShippedCloudDocumentIsRead) {
  ActivateRemoteValues();  // the shipped remote values name the shipped document
  // Earlier calls are dropped so that the single get counted below belongs to this load.
  database().ClearCalls();
  LoadLists();
  EXPECT_EQ(order_->initializationStatus, AIGamesOrder::kParsed);
  ASSERT_EQ(database().CountCalls("get"), 1u);
  EXPECT_EQ(database().calls().front().path, std::string("Courts/") + kShippedVariant);
  EXPECT_EQ(order_->aIGamesData.gamesArray.size(), 6u);
  EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

TEST_F(CourtListsTest, CloudDocumentTextIsOutsideInput) {
  struct Case {
    const char* name;
    engine::cloud::Fields fields;
    std::vector<std::vector<int>> lists;  // empty: the built-in lists
    std::string error;                    // the first error line, "" for none
  };
  const std::string bad = "[COURTS] Error - Could not read the courts data of document Tuned of Courts Collection: ";
  // Damage inside the list costs only the damaged part: [1,"x",2.5,3] keeps 1 and 3. An entry that
  // is no court, or has no games, still takes its place with an empty list, because courts are
  // found by index and later ones would shift. Text that is not JSON, a gamesArray of another
  // type, or a field that is absent or not text gives up the whole document for the built-in
  // lists.
  const Case cases[] = {
      {"good", {{"json", R"({"gamesArray":[{"courtName":"A","gamesArrayForCourt":[2,-1]},{"courtName":"B","gamesArrayForCourt":[0]}]})"}},
       {{2, -1}, {0}}, ""},
      {"odd entries keep their court", {{"json", R"({"gamesArray":[{"gamesArrayForCourt":[1,"x",2.5,3]},7,{"courtName":"C"}]})"}},
       {{1, 3}, {}, {}}, "[COURTS] Error - court 0 (\"\"): the value \"x\" is not a whole number"},
      {"not JSON", {{"json", "{gamesArray: ["}}, {}, bad + "the text is not JSON"},
      {"wrong shape", {{"json", R"({"gamesArray": 5})"}}, {}, bad + "\"gamesArray\" is not a list of courts"},
      {"no field", {{"text", "{}"}}, {}, "[COURTS] Error - Document Tuned in Courts Collection has no text field \"json\""},
      {"not text", {{"json", 12}}, {}, "[COURTS] Error - Document Tuned in Courts Collection has no text field \"json\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    CloudServices::Replace(std::make_unique<rackshot::testing::OneDocumentDatabase>(c.fields));
    order_ = engine::Assets::Add("AIGamesOrder", std::make_unique<AIGamesOrder>());
    ActivateRemoteValues(nlohmann::json{{AIGamesOrder::kVariantRemoteKey, "Tuned"}});
    LoadLists();
    EXPECT_EQ(order_->initializationStatus, AIGamesOrder::kParsed);
    EXPECT_THAT(Lists(order_->aIGamesData), ElementsAreArray(c.lists.empty() ? ShippedLists() : c.lists));
    if (c.error.empty()) {
      EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    } else {
      ASSERT_FALSE(log().errors().empty());
      EXPECT_THAT(log().errors().front(), ::testing::StartsWith(c.error));
    }
  }
}

TEST_F(CourtListsTest, WithoutTheBuiltInTextTheListsStayUnset) {
  const std::filesystem::path real = engine::Application::contentPath();
  std::filesystem::create_directories(dataDir() / "no-content");
  // An empty directory hides the built-in resource. The content path is shared state, so it is put
  // back right after the load, before the checks.
  engine::Application::SetContentPath(dataDir() / "no-content");
  LoadLists();
  engine::Application::SetContentPath(real);
  // With no source left the status never reaches kParsed. The lists stay empty, and asking for a
  // value below answers 0 as for any court without a list.
  EXPECT_EQ(order_->initializationStatus, AIGamesOrder::kLoading);
  EXPECT_FALSE(order_->IsReady());
  EXPECT_TRUE(order_->aIGamesData.gamesArray.empty());
  EXPECT_TRUE(log().ContainsError(
      "[COURTS] Error - Could not initialize all courts data locally, file doesn't exist on path "
      "Courts/CpuCourtsProgress_Default"));
  EXPECT_EQ(order_->aIGamesData.GetNextGameValue(0), 0);
}

}  // namespace
