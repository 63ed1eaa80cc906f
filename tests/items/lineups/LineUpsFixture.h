#pragma once
// What the line-up tests share: a small catalogue (#0 Common and #1 Rare in every category), the collection on
// an object of a loaded scene, the player's store, scripted remote values and an item builder double.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/runtime/IItemBuilder.h"
#include "items/runtime/ItemBase.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/engine/objects/GameObject.h"
#include "tests/support/ScriptedRemoteConfig.h"
#include "tests/support/ServicesTest.h"

namespace rackshot::testing {

// An item builder that answers each build after framesPerBuild frames: ok with the id's one runtime item, or
// error for a missing record and the failing ids; the silent ids get no answer at all.
class FakeItemBuilder : public IItemBuilder {
 public:
  int framesPerBuild = 1;
  std::set<std::string> failing;
  std::set<std::string> silent;
  std::vector<std::string> requested;  // the id of each build asked for, "" for a missing record
  std::vector<std::string> outfitRequests;
  std::vector<std::string> outfits = {"Balls#0!Shirts#0", "Balls#1!Shirts#1", "Balls#1!Shirts#0"};

  // The id's runtime item, created on first use.
  std::shared_ptr<ItemBase> Item(const std::string& itemID) {
    std::shared_ptr<ItemBase>& item = pool_[itemID];
    if (!item) item = std::make_shared<ItemBase>(CustomizationItemsCollection::GetItemDataFromID(itemID));
    return item;
  }

  engine::Routine GenerateItemFromBundles(ItemCallback ok, std::function<void()> error,
                                          std::shared_ptr<CustomizationItem> record, bool, bool) override {
    const std::string itemID = record ? record->ItemID() : "";
    requested.push_back(itemID);
    for (int frame = 0; frame < framesPerBuild; ++frame) co_await engine::NextFrame{};
    if (silent.contains(itemID)) co_return;
    if (!record || failing.contains(itemID)) {
      if (error) error();
      co_return;
    }
    if (ok) ok(Item(itemID));
  }
  void GetSetUpDataFromString(InvertoryCallback, const std::string& outfit) override {
    outfitRequests.push_back(outfit);
  }
  bool LastOpponentCompareAndClear(const std::string&) override { return false; }
  const std::vector<std::string>& CpuSetUpDataStrings() const override { return outfits; }

 private:
  std::map<std::string, std::shared_ptr<ItemBase>> pool_;
};

// The catalogue: Balls, Sneakers, Boosters, Shirts, Shorts and Characters, each with #0 (Common) and #1 (Rare).
inline std::shared_ptr<CustomizationItems> SmallCatalogue() {
  auto catalogue = std::make_shared<CustomizationItems>();
  for (CategoryName category : {CategoryName::Balls, CategoryName::Sneakers, CategoryName::Boosters,
                                CategoryName::Shirts, CategoryName::Shorts, CategoryName::Characters}) {
    CustomizationCategory entry;
    entry.categoryName = category;
    for (int id : {0, 1}) {
      auto record = std::make_shared<CustomizationItem>();
      record->itemCategory = category;
      record->id = id;
      record->itemName = {std::string(ToString(category)) + " " + std::to_string(id)};
      record->itemRarity = id == 0 ? ItemRarity::Common : ItemRarity::Rare;
      record->itemSkillsByLevel.resize(3);
      record->order = id + 1;
      entry.customizationItems.push_back(std::move(record));
    }
    catalogue->customizationCategories.push_back(std::move(entry));
  }
  return catalogue;
}

// Each line-up as its name and item ids.
using LineUpIDs = std::vector<std::pair<std::string, std::vector<std::string>>>;
inline LineUpIDs LineUps() {
  LineUpIDs lineUps;
  if (!CustomizationItemsCollection::characterSetUpData) return lineUps;
  for (const Invertory& lineUp : CustomizationItemsCollection::characterSetUpData->invertories) {
    std::vector<std::string> ids;
    for (const auto& item : lineUp.EquippedItems()) ids.push_back(item->ItemData()->ItemID());
    lineUps.emplace_back(lineUp.InvertoryName(), std::move(ids));
  }
  return lineUps;
}

class LineUpsFixture : public ServicesTest {
 protected:
  static constexpr const char* kUser = "line-ups-player";

  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
    QuorvaneGamesCloudRemoteConfig::RemoteConfigInstance = &remote_;
    CustomizationItemsCollection::allCustomizationItems = SmallCatalogue();
    CustomizationItemsCollection::itemBuilder = [this] { return &builder_; };
    LoadScene("LineUps", [this] {
      collection_ = engine::GameObject::Create("Items")->AddComponent<CustomizationItemsCollection>();
    });
    Step(2);
    ASSERT_NE(collection_, nullptr);
    ClearCalls();
  }
  void TearDown() override {
    CustomizationItemsCollection::itemBuilder = nullptr;
    QuorvaneGamesCloudRemoteConfig::RemoteConfigInstance = nullptr;
    ServicesTest::TearDown();
  }

  FakeItemBuilder& builder() { return builder_; }
  CustomizationItemsCollection& collection() { return *collection_; }
  // CharacterSetUp is only declared so far and an item's own apply ignores its target: any address stands in.
  CharacterSetUp* rig() { return reinterpret_cast<CharacterSetUp*>(&rigStandIn_); }

  // Runs the build-or-restore routine to its end.
  void BuildLineUps(std::optional<CustomizationStartingItems> items) {
    const engine::Coroutine run =
        collection_->StartCoroutine(collection_->InitializeInvertoriesRoutine(std::move(items)));
    ASSERT_TRUE(RunUntil([&] { return !run.IsRunning(); }, 2000));
  }

  // A player with nothing stored, owning nothing, and a fresh catalogue.
  void FreshPlayer() {
    for (const char* key :
         {CustomizationItemsCollection::kItemCollectionKey, CustomizationItemsCollection::kSetUpDataKey,
          CustomizationItemsCollection::kSelectedInvertoryKey, "FirstEquip_0", "FirstEquip_1"})
      QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::DeleteKey(CustomizationItemsCollection::kDocument, key);
    CustomizationItemsCollection::Reset();
    CustomizationItemsCollection::allCustomizationItems = SmallCatalogue();
    remote_.values.clear();
    log().Clear();
  }
  void Own(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) collection_->AddItemToCollection(id, 0);
  }
  void SetRemote(const std::string& key, const std::string& text) {
    remote_.values[key] = engine::cloud::ConfigValue(text, engine::cloud::ValueSource::Remote);
  }

  // Uploads (each one set, then the server's time stamp) of the document "customization" since the last ClearCalls.
  std::size_t Uploads() {
    auto& database = *engine::cloud::CloudServices::localDatabase();
    database.WaitForWorker();
    std::size_t uploads = 0;
    for (const auto& call : database.calls())
      if (call.operation == "set" && call.path == Path()) ++uploads;
    return uploads;
  }
  void ClearCalls() { engine::cloud::CloudServices::localDatabase()->ClearCalls(); }
  std::optional<engine::cloud::Fields> CloudCopy() {
    auto& database = *engine::cloud::CloudServices::localDatabase();
    database.WaitForWorker();
    Step(3);
    database.WaitForWorker();
    return database.ReadServerDocument(Path());
  }
  static std::set<std::string> FieldNames(const engine::cloud::Fields& fields) {
    std::set<std::string> names;
    for (const auto& [name, value] : fields) names.insert(name);
    return names;
  }

 private:
  static std::string Path() { return std::string("users/") + kUser + "/dataCollection/customization"; }

  ScriptedRemoteConfig remote_;
  FakeItemBuilder builder_;
  CustomizationItemsCollection* collection_ = nullptr;
  int rigStandIn_ = 0;
};

}  // namespace rackshot::testing
