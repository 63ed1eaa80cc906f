#include "scenes/ItemsStartup.h"

#include <optional>

#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/model/CustomizationItems.h"
#include "items/runtime/ItemBase.h"
#include "items/runtime/PooledItemBuilder.h"
#include "items/upgrades/FullUpgradeStats.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/ContentJson.h"

namespace scenes {

namespace {

// The catalogue ships in the content folder until it is downloaded as a package.
constexpr const char* kCatalogueFile = "packages/customizationdata_v2/CustomizationData.json";

void LoadCatalogueAndTables() {
  const auto catalogue = engine::ContentJson::Load<CustomizationItems>(
      {"CustomizationItemsCollection", kCatalogueFile, "an item catalogue"},
      [](const nlohmann::json& data) { return CustomizationItems::FromJson(data); });
  CustomizationItemsCollection::SetCustomizationItems(catalogue);
  if (std::optional<FullUpgradeStats> tables = FullUpgradeStats::FromRemoteValues())
    CustomizationItemsCollection::SetFullUpgradeStats(std::move(*tables));
  else
    engine::Debug::LogError("CustomizationItemsCollection: no upgrade tables; no item can be upgraded");
}

// What the customization screen's preview does when it dresses the character: the totals become the skills of
// the current line-up's items.
void ApplyLineUpSkills() {
  SkillsController* skills = SkillsController::Instance();
  if (!skills) return;
  skills->ResetSkills();
  const Invertory* lineUp = CustomizationItemsCollection::GetSetupData();
  if (!lineUp) return;
  for (const auto& item : lineUp->EquippedItems()) skills->AddSkills(item->ItemData()->ItemSkills());
}

// Until the tutorial's character pick exists, every player gets the line-ups here: restored from the stored
// text, or built the first time from the remote starting items.
engine::Routine StartItems(CustomizationItemsCollection* collection) {
  LoadCatalogueAndTables();
  CustomizationItemsCollection::InitializeCollection();
  CustomizationItemsCollection::InitializeNewItems();
  engine::Routine lineUps = collection->InitializeInvertoriesRoutine(std::nullopt);
  co_await std::move(lineUps);
  ApplyLineUpSkills();
}

void StartWhenStoreIsOpen() {
  auto start = [] {
    if (CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance())
      collection->StartCoroutine(StartItems(collection));
    else
      engine::Debug::LogError("CustomizationItemsCollection: no collection; the player's items are not restored");
  };
  if (QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded()) {
    start();
    return;
  }
  static engine::Subscription loaded;
  loaded = QuorvaneGamesCloudPrefsInitializer::OnInitializedAndDataLoaded.Subscribe([start] {
    start();
    loaded = {};
  });
}

}  // namespace

void BuildItems() {
  engine::GameObject::Create("CustomizationItemsCollection")->AddComponent<CustomizationItemsCollection>();
  engine::GameObject::Create("SkillsController")->AddComponent<SkillsController>();
  engine::GameObject::Create("PooledItemBuilder")->AddComponent<PooledItemBuilder>();
  CustomizationItemsCollection::itemBuilder = []() -> IItemBuilder* { return PooledItemBuilder::Instance(); };
  StartWhenStoreIsOpen();
}

}  // namespace scenes
