// The loot-box catalogue's sync: the remote id list against the built-in kinds, definitions read from the cloud
// by version, and the built-in kind kept whenever the cloud's cannot be used.

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "lootboxes/LootBoxAssetDownloader.h"
#include "lootboxes/LootBoxIDsSO.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/MainThread.h"
#include "tests/support/OneDocumentDatabase.h"
#include "tests/support/ScriptedRemoteConfig.h"
#include "tests/support/ServicesTest.h"

namespace {

using Remote = QuorvaneGamesCloudRemoteConfig;
using Status = LootBoxDataSO::LootBoxDataDownloadStatus;

// Documents by path: a text field "json", a missing document (no entry), or a faulted read ("!fault").
class DefinitionsDatabase : public rackshot::testing::OneDocumentDatabase {
 public:
  DefinitionsDatabase() : OneDocumentDatabase({}) {}
  std::map<std::string, std::string> documents;

  // The path is recorded before the outcome is chosen, so missing and faulted reads show up in
  // reads as well. A path without an entry leaves the result as constructed apart from its path.
  void Get(const std::string& path, engine::cloud::Source, DocumentCallback done) override {
    reads.push_back(path);
    engine::cloud::DocumentResult result;
    result.document.path = path;
    const auto found = documents.find(path);
    if (found != documents.end() && found->second == "!fault") {
      result.status = engine::cloud::TaskStatus::Faulted;
      result.error = "unreachable";
    } else if (found != documents.end()) {
      result.document.exists = true;
      result.document.fields = {{"json", found->second}};
    }
    // The answer is posted instead of given inside Get, so the caller has to cope with a reply
    // that arrives later. The lambda owns the callback and a copy of the result, because both
    // locals are gone by then.
    engine::MainThread::Post([done = std::move(done), result] { if (done) done(result); });
  }
};

// The text comes from LootBoxData's own ToJson, so it has the form that FromJsonText reads back.
// One court is included because a definition with no court entries is refused. Thumb and prefab
// default to 1, so a test that raises just the version asks for no new thumbnail.
std::string Definition(const std::string& id, std::uint32_t version, std::uint32_t thumb = 1, std::uint32_t prefab = 1) {
  LootBoxData box;
  box.lootBoxID = id;
  box.lootBoxName = id;
  box.lootBoxVersion = version;
  box.thumbVersion = thumb;
  box.prefabVersion = prefab;
  LootBoxLevelParams court;
  court.levelName = "Court 1";
  court.levelID = 1;
  box.levelParams = {court};
  return box.ToJson().dump();
}

// The fixture puts its own document database and remote config in place of the real services, then
// builds a helper whose catalogue holds one built-in kind, lootbox_rookie at version 1. Tests
// script the cloud's side and call Sync.
class LootBoxCatalogueTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    auto database = std::make_unique<DefinitionsDatabase>();
    // The raw pointer is taken before the move: CloudServices owns the database from then on,
    // while the tests still need to set documents and look at reads.
    database_ = database.get();
    engine::cloud::CloudServices::Replace(std::move(database));
    Remote::RemoteConfigInstance = &remote_;
    ids_ = engine::Assets::Add("TestCatalogueIDs", std::make_unique<LootBoxIDsSO>());
    ids_->lootBoxJSONList = {{"lootbox_rookie", 0, 1}};
    builtIn_ = engine::Assets::Add("TestCatalogueRookie", std::make_unique<LootBoxDataSO>());
    std::string error;
    builtIn_->lootBoxData = LootBoxData::FromJsonText(Definition("lootbox_rookie", 1), error);
    LoadScene("Home", [this] {
      engine::GameObject* object = engine::GameObject::Create("LootBoxes");
      object->AddComponent<LootBoxAssetDownloader>();
      helper_ = object->AddComponent<LootBoxRewardsHelper>();
    });
    Step(2);
    // helper_ is assigned in the scene callback, so its lists can be filled in only after the
    // steps.
    helper_->lootBoxIDsSO = ids_;
    helper_->lootBoxReferenceListSO = {builtIn_};
  }

  // Runs the sync with the remote list (none: remote values not fetched); how often each callback came.
  std::pair<int, int> Sync(std::optional<std::string> remoteList) {
    // This flag is what makes an offline start: without a list no value is written, and the sync
    // is told that nothing was fetched.
    Remote::DataLoadedFromServer = remoteList.has_value();
    if (remoteList) remote_.values[LootBoxAssetDownloader::kRemoteIDsKey] = engine::cloud::ConfigValue(*remoteList, engine::cloud::ValueSource::Remote);
    int succeeded = 0, failed = 0;
    // The counters cover the five steps that follow, enough for the posted document replies. A
    // pair of (1, 0) is one success, (0, 1) one failure, and (0, 0) a sync that has not answered
    // yet.
    helper_->InitializeLootBoxIDs([&] { ++succeeded; }, [&] { ++failed; });
    Step(5);
    return {succeeded, failed};
  }

  static std::string List(const std::string& entries) { return R"({"lootbox_ids": [)" + entries + "]}"; }

  DefinitionsDatabase* database_ = nullptr;
  rackshot::testing::ScriptedRemoteConfig remote_;
  LootBoxIDsSO* ids_ = nullptr;
  LootBoxDataSO* builtIn_ = nullptr;
  engine::Ref<LootBoxRewardsHelper> helper_;
};

TEST_F(LootBoxCatalogueTest, VersionPathsAndTheBuiltInFallback) {
  struct Case {
    const char* name;
    std::optional<std::string> remote;
    std::map<std::string, std::string> documents;
    std::vector<std::string> reads;
    // The version the rookie kind has after the sync: 2 when the cloud's definition was taken, 1
    // when the built-in one stayed.
    std::uint32_t rookieVersion;
    std::size_t kinds;
    // Part of an expected error message; null means the row must log no error at all.
    const char* error;
  };
  // Document paths are made from the id and the version in the remote list, so lootbox_gold at
  // version 1 is read from LootBox/lootbox_gold/versions/v1.
  const std::string v2 = "LootBox/lootbox_rookie/versions/v2";
  // A read happens when the list names a higher version than the built-in one or a kind that is
  // not built in. Numbers in quotes are accepted, as "0" and "1" in the second row show. An
  // unusable entry, such as the id with a slash, is dropped before any read. A definition must
  // also carry the id it was asked for, or it is refused although its path was right. A new kind
  // has no built-in definition to fall back on, so it is left out and the count stays 1.
  const std::vector<Case> cases = {
      {"offline start", std::nullopt, {}, {}, 1, 1, nullptr},
      {"the same version", List(R"({"id": "lootbox_rookie", "index": "0", "version": "1"})"), {}, {}, 1, 1, nullptr},
      {"a newer version", List(R"({"id": "lootbox_rookie", "index": 0, "version": 2})"),
       {{v2, Definition("lootbox_rookie", 2)}}, {v2}, 2, 1, nullptr},
      {"a newer version that is missing", List(R"({"id": "lootbox_rookie", "index": 0, "version": 2})"), {}, {v2}, 1, 1,
       "[LOOTBOX] - the new definition of lootbox_rookie is left out (it could not be read), the built-in one stays"},
      {"a newer version that cannot be read", List(R"({"id": "lootbox_rookie", "index": 0, "version": 2})"),
       {{v2, R"({"lootBoxID": "lootbox_rookie", "levelParams": []})"}}, {v2}, 1, 1,
       "left out (the definition has no court entries), the built-in one stays"},
      {"a newer version of another kind", List(R"({"id": "lootbox_rookie", "index": 0, "version": 2})"),
       {{v2, Definition("lootbox_pro", 2)}}, {v2}, 1, 1, "(it is the definition of lootbox_pro)"},
      {"a read that faults", List(R"({"id": "lootbox_rookie", "index": 0, "version": 2})"), {{v2, "!fault"}}, {v2}, 1, 1,
       "[LOOTBOX] - Error reading definition lootbox_rookie v2, faulted: unreachable"},
      {"a list that is no JSON", std::string("{lootbox"), {}, {}, 1, 1,
       "[LOOTBOX] - the remote list of ids cannot be read, the built-in kinds stay"},
      {"versions that are no numbers", List(R"({"id": "lootbox_rookie", "index": 0, "version": "two"},
                                               {"id": "lootbox_rookie", "index": 0, "version": -2},
                                               {"id": "lootbox/pro", "index": 1, "version": 1})"),
       {}, {}, 1, 1, "a remote id entry without a usable id, index or version is left out"},
      {"a new kind whose definition is missing", List(R"({"id": "lootbox_gold", "index": 5, "version": 1})"), {},
       {"LootBox/lootbox_gold/versions/v1"}, 1, 1, "the kind is not offered in this visit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    database_->reads.clear();
    database_->documents = c.documents;
    // One helper and one asset serve all rows, so the results of the previous sync are cleared
    // first. Without parsing version 1 again, a row after the successful update could start at
    // version 2 and would then have nothing newer to read.
    helper_->lootBoxJSONList.clear();
    std::string error;
    builtIn_->lootBoxData = LootBoxData::FromJsonText(Definition("lootbox_rookie", 1), error);
    builtIn_->lootBoxStatus = builtIn_->thumbStatus = builtIn_->templateStatus = Status::NOT_REQUIRED;
    helper_->lootBoxReferenceListSO = {builtIn_};

    // Even the rows that log an error expect (1, 0): a definition or list that cannot be used
    // falls back and does not fail the sync.
    EXPECT_EQ(Sync(c.remote), std::make_pair(1, 0)) << "answered once, by its success";
    // Comparing the whole list also catches a repeated read or one that was not needed.
    EXPECT_EQ(database_->reads, c.reads);
    // An ASSERT, because the next line dereferences the reference.
    ASSERT_NE(helper_->GetLootBoxDataReference("lootbox_rookie"), nullptr);
    EXPECT_EQ(helper_->GetLootBoxDataReference("lootbox_rookie")->lootBoxData->lootBoxVersion, c.rookieVersion);
    EXPECT_EQ(helper_->lootBoxReferenceListSO.size(), c.kinds);
    // The message after the else branch calls front() on the errors, which is fine on an empty log
    // because the streamed part is evaluated only when the expectation fails.
    if (c.error) EXPECT_TRUE(log().ContainsError(c.error)) << c.error;
    else EXPECT_TRUE(log().errors().empty()) << log().errors().front();
  }
}

// The definition itself is read without trouble, but its thumbVersion is 2 against the built-in 1
// while prefabVersion stays 1, so the thumbnail alone is needed. Unlike a missing definition, this
// has no fallback: neither callback comes within the steps, and the status stays at
// NEED_TO_DOWNLOAD.
TEST_F(LootBoxCatalogueTest, ANewThumbnailThatCannotBeFetchedHoldsTheSync) {
  const std::string v2 = "LootBox/lootbox_rookie/versions/v2";
  database_->documents = {{v2, Definition("lootbox_rookie", 2, 2, 1)}};
  EXPECT_EQ(Sync(List(R"({"id": "lootbox_rookie", "index": 0, "version": 2})")), std::make_pair(0, 0));
  EXPECT_EQ(builtIn_->thumbStatus, Status::NEED_TO_DOWNLOAD);
  EXPECT_TRUE(log().ContainsError("[LOOTBOX] - Error: Could not download thumb for lootBoxID: lootbox_rookie"));
}

// The remote list passed here is valid and names a newer version, so the failure and the empty
// reads together show that it is ignored when loadFromRemote is off. The built-in ids are then the
// sole source, and with none of them the failure callback comes once.
TEST_F(LootBoxCatalogueTest, WithoutRemoteLoadingAnEmptyBuiltInListFails) {
  helper_->loadFromRemote = false;
  ids_->lootBoxJSONList.clear();
  EXPECT_EQ(Sync(List(R"({"id": "lootbox_rookie", "index": 0, "version": 2})")), std::make_pair(0, 1));
  EXPECT_TRUE(log().ContainsError("[LOOTBOX] - list of IDs is empty, it should be initialized with default values "
                                  "because data is not loading remotely"));
  EXPECT_TRUE(database_->reads.empty());
}

}  // namespace
