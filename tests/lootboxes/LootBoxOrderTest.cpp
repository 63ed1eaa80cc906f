// The order in which won matches award loot boxes (stored "lootbox"/"LootBoxCurrentIndex"), its remote
// override, and the boxes' thumbnails and names as the result screen reads them.

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "lootboxes/LootBoxIDsSO.h"
#include "lootboxes/LootBoxOrderSO.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "lootboxes/LootBoxThumbsManagerSO.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/cloud/config/RemoteConfig.h"
#include "platform/engine/objects/Assets.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ScriptedRemoteConfig.h"
#include "tests/support/ServicesTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using engine::cloud::CloudServices;
using engine::cloud::ConfigValue;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Remote = QuorvaneGamesCloudRemoteConfig;

// Drives a LootBoxOrderSO over three small boxes and checks which box each win would bring, what
// reaches the player's store and the cloud, and when a remote list may take over. GetNextLootBox
// reads the stored count and prepares the next one in currentIndex, but only SaveIndex commits it,
// so a caller saves once the box has found its slot. The remote list is applied through
// CheckAndOverrideNewDataIfNeeded, which waits for the remote values and then acts once. Later
// tests turn to the shipped assets, to the loading of authored JSON and to the slot handler's
// static state.
constexpr const char* kUser = "lootbox-player";

using rackshot::testing::ScriptedRemoteConfig;

class LootBoxOrderTest : public rackshot::testing::ServicesTest {
 protected:
  // The base set-up and the player's store come first, because the order reads its count from that
  // store. The remote configuration is replaced by the fixture's own object, so what RemoteOrder
  // writes is what the order reads.
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
    Remote::RemoteConfigInstance = &remote_;
    ids_ = engine::Assets::Add("TestBoxIDs", std::make_unique<LootBoxIDsSO>());
    // Id, index and version. The remote list refers to the index, so "2,0,1" means box_c, box_a,
    // box_b.
    ids_->lootBoxJSONList = {{"box_a", 0, 1}, {"box_b", 1, 1}, {"box_c", 2, 1}};
    order_ = engine::Assets::Add("TestBoxOrder", std::make_unique<LootBoxOrderSO>());
    order_->lootBoxArray = {"box_a", "box_b", "box_c"};
    order_->lootBoxIDs = ids_;
  }

  // Reads the count as the server holds it, not the local copy. Writes travel through a worker and
  // the frame loop, hence the wait, the three steps and the second wait; reading sooner could see
  // the old document. A missing document or field gives no value, which a test can tell apart from
  // a stored 0.
  std::optional<std::int64_t> CloudIndex() {
    auto& database = *CloudServices::localDatabase();
    database.WaitForWorker();
    Step(3);
    database.WaitForWorker();
    auto fields = database.ReadServerDocument(std::string("users/") + kUser + "/dataCollection/lootbox");
    if (!fields) return std::nullopt;
    auto found = fields->find("i#LootBoxCurrentIndex");
    return found == fields->end() ? std::nullopt : found->second.AsInteger();
  }

  // The value is marked as coming from the remote source, as a downloaded one would be.
  void RemoteOrder(const std::string& text) {
    remote_.values["lootbox_order"] = ConfigValue(text, engine::cloud::ValueSource::Remote);
  }

  ScriptedRemoteConfig remote_;
  // Both are plain pointers to assets whose ownership went to Assets::Add.
  LootBoxIDsSO* ids_ = nullptr;
  LootBoxOrderSO* order_ = nullptr;
};

// The box is the stored count modulo the length of the order. 5 mod 3 = 2 gives box_c and sets
// currentIndex to 6; asking again still reads the stored 5 and gives the same box. After SaveIndex
// the count is 6, and 6 mod 3 = 0 gives box_a.
TEST_F(LootBoxOrderTest, TheStoredCountPicksTheNextBoxAndIsKeptOnlyWhenSaved) {
  EXPECT_EQ(order_->GetNextLootBox(), "box_a");  // nothing stored: the first box
  EXPECT_EQ(order_->currentIndex, 1);

  Prefs::SetInt("lootbox", "LootBoxCurrentIndex", 5);
  EXPECT_EQ(order_->GetNextLootBox(), "box_c");  // 5 mod 3
  EXPECT_EQ(order_->currentIndex, 6);
  EXPECT_EQ(order_->GetNextLootBox(), "box_c");  // a box that found no slot comes again
  EXPECT_EQ(Prefs::GetInt("LootBoxCurrentIndex"), 5);

  order_->SaveIndex();
  EXPECT_EQ(Prefs::GetInt("LootBoxCurrentIndex"), 6);
  // The saved count must also arrive in the cloud, not just in the local store.
  EXPECT_EQ(CloudIndex(), 6);
  EXPECT_EQ(order_->GetNextLootBox(), "box_a");

  // A count that came back below 0 starts the order again; an empty order awards nothing.
  Prefs::SetInt("lootbox", "LootBoxCurrentIndex", -4);
  // The error counts below run on from here: one for the negative count, a second for the empty
  // order.
  log().Clear();
  EXPECT_EQ(order_->GetNextLootBox(), "box_a");
  EXPECT_EQ(order_->currentIndex, 1);
  EXPECT_EQ(log().errors().size(), 1u);
  // With no entries the count would be taken modulo 0, so this case has to be caught before the
  // division.
  order_->lootBoxArray.clear();
  EXPECT_EQ(order_->GetNextLootBox(), "");
  EXPECT_EQ(log().errors().size(), 2u);
}

TEST_F(LootBoxOrderTest, TheRemoteOrderReplacesTheBuiltInOneOncePerRun) {
  const struct {
    const char* remote;
    std::vector<std::string> order;
    std::size_t errors;
  } cases[] = {
      {"2,0,1", {"box_c", "box_a", "box_b"}, 0},
      {"1", {"box_b"}, 0},
      {" 2 , 1", {"box_c", "box_b"}, 0},
      {"x,1", {"box_a", "box_b"}, 0},                // a part that is no number counts as index 0
      {"2,7", {"box_a", "box_b", "box_c"}, 1},       // an unknown index keeps the built-in order
      {"", {"box_a", "box_b", "box_c"}, 0},          // no remote order: every award would be index 0
      {"   ", {"box_a", "box_b", "box_c"}, 0},
  };
  for (const auto& c : cases) {
    log().Clear();
    order_->lootBoxArray = {"box_a", "box_b", "box_c"};
    // Reopens the once-per-run gate so that each row starts as a new run would.
    order_->dataDownloadedFromRemote = false;
    RemoteOrder(c.remote);
    Remote::DataLoadedFromServer = false;
    order_->CheckAndOverrideNewDataIfNeeded();  // not before the remote values are active
    EXPECT_THAT(order_->lootBoxArray, ElementsAre("box_a", "box_b", "box_c")) << c.remote;
    Remote::DataLoadedFromServer = true;
    order_->CheckAndOverrideNewDataIfNeeded();
    EXPECT_THAT(order_->lootBoxArray, ElementsAreArray(c.order)) << c.remote;
    // The flag is set even when the built-in order was kept, so a refused or blank list is not
    // tried again later in the run.
    EXPECT_TRUE(order_->dataDownloadedFromRemote) << c.remote;
    EXPECT_EQ(log().errors().size(), c.errors) << c.remote;
    // If it were read again, "0" would leave only box_a, which is not the expected order of any
    // row, so a second override would show.
    RemoteOrder("0");
    order_->CheckAndOverrideNewDataIfNeeded();  // once per run
    EXPECT_THAT(order_->lootBoxArray, ElementsAreArray(c.order)) << c.remote;
  }

  // An id that could not be stored with a won box is not taken into the order.
  ids_->lootBoxJSONList.push_back({"box#d", 3, 1});
  order_->lootBoxArray = {"box_a"};
  order_->dataDownloadedFromRemote = false;
  // Index 1 is a good box, yet box_b is not taken either: one unusable id refuses the whole list.
  RemoteOrder("1,3");
  order_->CheckAndOverrideNewDataIfNeeded();
  EXPECT_THAT(order_->lootBoxArray, ElementsAre("box_a"));
}

TEST_F(LootBoxOrderTest, TheShippedOrderNamesKnownBoxesWithThumbnailsAndNames) {
  auto* order = engine::Assets::Get<LootBoxOrderSO>("LootBoxOrderSO");
  auto* thumbs = engine::Assets::Get<LootBoxThumbsManagerSO>("LootBoxThumbsManagerSO");
  // These checks stop the test at once, since the code below follows the pointers.
  ASSERT_NE(order, nullptr);
  ASSERT_NE(thumbs, nullptr);
  ASSERT_NE(order->lootBoxIDs, nullptr);
  EXPECT_TRUE(log().errors().empty());
  ASSERT_FALSE(order->lootBoxArray.empty());

  // The remote list and GetLootBoxID find a box by its index alone, so two entries sharing one
  // would leave one of them out of reach.
  std::set<int> indexes;
  for (const LootBoxJSON& entry : order->lootBoxIDs->lootBoxJSONList) {
    EXPECT_TRUE(indexes.insert(entry.index).second) << entry.id;
    ASSERT_NE(thumbs->GetThumbForID(entry.id), nullptr) << entry.id;
    EXPECT_EQ(thumbs->GetThumbForID(entry.id)->rect().width, LootBoxThumbsManagerSO::kThumbWidth);
    EXPECT_FALSE(thumbs->GetNameForID(entry.id).empty()) << entry.id;
  }
  for (const std::string& id : order->lootBoxArray) {
    // The order is authored apart from the id list, so its ids are checked on their own and not
    // assumed to be among those above.
    EXPECT_NE(thumbs->GetThumbForID(id), nullptr) << id;
    EXPECT_EQ(id.find('#'), std::string::npos) << id;
  }
  // Index 0 is what a remote order of unreadable parts awards: it must be a box worth winning.
  EXPECT_EQ(order->lootBoxIDs->GetLootBoxID(0).find("tutorial"), std::string::npos);
  EXPECT_EQ(order->lootBoxIDs->GetLootBoxID(0).find("free"), std::string::npos);

  EXPECT_EQ(thumbs->GetThumbForID("lootbox_unknown"), nullptr);
  EXPECT_EQ(thumbs->GetNameForID("lootbox_unknown"), "");
}

TEST_F(LootBoxOrderTest, AuthoredEntriesThatCannotBeStoredAreLeftOut) {
  auto* ids = engine::Assets::Add("BadIDs", std::make_unique<LootBoxIDsSO>());
  ids->Load(nlohmann::json::parse(
      R"({"lootBoxJSONList": [{"id": "ok", "index": 1, "version": 2}, {"id": "a#b", "index": 2}, {"id": "c", "index": "3"},
          {"id": "", "index": 4}, {"id": "d", "index": 5, "version": -1}]})"));
  // The box whose version is -1 stays with version 0, while the ids "a#b" and "" and the index
  // given as text are dropped. Three dropped entries and one corrected version make the four
  // errors counted below.
  EXPECT_EQ(ids->lootBoxJSONList.size(), 2u);
  EXPECT_EQ(ids->GetLootBoxID(1), "ok");
  EXPECT_EQ(ids->lootBoxJSONList[0].Version(), 2u);
  EXPECT_EQ(ids->GetLootBoxID(5), "d");
  EXPECT_EQ(ids->lootBoxJSONList[1].Version(), 0u);
  EXPECT_EQ(log().errors().size(), 4u);
  // This look-up comes after the error count because it logs an error of its own.
  EXPECT_EQ(ids->GetLootBoxID(9), "");
  EXPECT_TRUE(log().ContainsError("[LOOTBOX] - ERROR: there is no ID for index: 9"));

  auto* order = engine::Assets::Add("BadOrder", std::make_unique<LootBoxOrderSO>());
  // The reference to the id list is written as an asset name and resolves to the list added above
  // as BadIDs. The order filters its own ids the same way: "x#y" and the number 3 go, the rest
  // keep their sequence.
  order->Load(nlohmann::json::parse(R"({"lootBoxArray": ["ok", "x#y", 3, "d"], "lootBoxIDs": "BadIDs"})"));
  EXPECT_THAT(order->lootBoxArray, ElementsAre("ok", "d"));
  EXPECT_EQ(order->lootBoxIDs, ids);
}

// Both fields are static and outlive any one handler. A new handler resets the occupied count, so
// the 3 left from before must not survive the scene load, but it leaves the waiting box alone.
// Only the process-wide reset clears that.
TEST_F(LootBoxOrderTest, ANewSlotsHandlerStartsWithNoOccupiedSlots) {
  LootBoxSlotsHandler::occupiedSlots = 3;
  LootBoxSlotsHandler::lootBoxToAdd = "box_a";
  LoadScene("Home", [] { engine::GameObject::Create("LootBoxes")->AddComponent<LootBoxSlotsHandler>(); });
  Step();
  EXPECT_EQ(LootBoxSlotsHandler::occupiedSlots, 0);
  EXPECT_EQ(LootBoxSlotsHandler::lootBoxToAdd, "box_a");  // the won box waits for its slot
  engine::ProcessState::ResetAll();
  EXPECT_EQ(LootBoxSlotsHandler::lootBoxToAdd, "");
}

}  // namespace
