#pragma once
// The single owner of the player's items (one instance, kept across scene loads): the process-wide catalogue
// and its id look-up, the upgrade tables' step look-ups, which items the player owns with their level and copies
// (stored as "ItemCollection"), the new-item flags and badge counts with their events, the item queries and
// random draws, the three line-ups (stored as "CustomizationSetUpData"), the opponent's line-up cache and the
// item upgrade.
//
// The item state is process-wide (statics), so it does not depend on the component's life; the events, the
// opponent's cache and the routines belong to the instance. Everything is stored in the document "customization".
//
//   CustomizationItemsCollection::SetCustomizationItems(catalogue);
//   CustomizationItemsCollection::InitializeCollection();
//   collection->AddItemToCollection("Balls#1", 3);
//   collection->UpgradeItem(*CustomizationItemsCollection::GetItemDataFromID("Balls#1"));
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/SingletonPattern.h"
#include "items/collection/Invertory.h"
#include "items/collection/InvertoryList.h"
#include "items/model/CategoryName.h"
#include "items/model/CustomizationItem.h"
#include "items/model/CustomizationItems.h"
#include "items/model/CustomizationStartingItems.h"
#include "items/upgrades/FullUpgradeStats.h"
#include "items/upgrades/UpgradeCost.h"
#include "platform/engine/Event.h"
#include "platform/engine/time/Routine.h"

class CharacterSetUp;
class IItemBuilder;
class ItemBase;

class CustomizationItemsCollection : public SingletonPattern<CustomizationItemsCollection> {
 public:
  using EventCollectionNotification = engine::Event<CategoryName, int, int>;  // category, new, upgradable
  using EventTotalNotificationt = engine::Event<int, int>;                    // total new, total upgradable

  // Stored keys, all in the document "customization".
  static constexpr const char* kDocument = "customization";
  static constexpr const char* kItemCollectionKey = "ItemCollection";
  static constexpr const char* kNewItemsKeyPrefix = "NewItems_";
  static constexpr const char* kSetUpDataKey = "CustomizationSetUpData";
  static constexpr const char* kSelectedInvertoryKey = "SelectedInvertory";
  static constexpr const char* kFirstEquipKeyPrefix = "FirstEquip_";
  // The remote value of the starting items.
  static constexpr const char* kStartingItemsKey = "CustomizationStartingItems";
  // The name of a line-up when it is first built.
  static constexpr const char* kDefaultInvertoryName = "Default";
  // Line-up names typed by the player are at most this long and hold neither separator of the stored form.
  static constexpr std::size_t kMaxInvertoryNameLength = 32;

  // ---- Process-wide state.
  static std::vector<std::string> itemCollectionStrings;  // "<item id>&<level>&<copies>" per owned item
  static std::map<CategoryName, std::vector<std::string>> newAvailableItems;
  static std::shared_ptr<InvertoryList> characterSetUpData;  // null until the line-ups are built
  static std::shared_ptr<CustomizationItems> allCustomizationItems;  // null until the catalogue is set
  static std::optional<FullUpgradeStats> fullUpgradeStats;  // empty until the tables are built
  // The runtime item builder; set by the scene wiring. Unset or answering null: no item can be built.
  static std::function<IItemBuilder*()> itemBuilder;

  // ---- Instance state.
  EventCollectionNotification notificationsUpdate;
  EventTotalNotificationt notificationsTotalUpdate;
  std::shared_ptr<Invertory> cpuData;  // the opponent's line-up
  float notificationDelay = 0.5f;      // seconds of game time

  // ---- Catalogue and look-up.
  // Stores an independent deep copy as the process-wide catalogue; its records are the live records from then on.
  static void SetCustomizationItems(const CustomizationItems& catalogue);
  static std::shared_ptr<CustomizationItems> GetCustomizationItems() { return allCustomizationItems; }
  // The live record of an item id, or null: empty or no '#', a category part that is no category name, no
  // catalogue yet (logged), no record with exactly that id, or no category of that name (logged).
  static std::shared_ptr<CustomizationItem> GetItemDataFromID(const std::string& itemID);

  // ---- Upgrade steps (pure table look-ups on the process-wide tables).
  // The tables are set (and cleared) through these, which count the changes for UpgradeTablesChanges().
  static void SetFullUpgradeStats(FullUpgradeStats stats) {
    fullUpgradeStats = std::move(stats);
    ++upgradeTablesChanges_;
  }
  static std::uint64_t UpgradeTablesChanges() { return upgradeTablesChanges_; }
  // None at (or above) the table's highest level, else the step from the current level.
  static std::optional<UpgradeCost> GetUpgradeCostsForNextLevel(const CustomizationItem& item);
  // -1 at (or above) the table's highest level, else the copies of the next step.
  static int GetAmountForNextLevel(const CustomizationItem& item);
  // The copies of every step from the current level to the table's end; 0 when none remain.
  static int GetUpgradeCardsForRestLevels(const CustomizationItem& item);

  // ---- Owned items.
  // Restores the owned items from "ItemCollection"; an entry naming no record, or whose level or copies is no
  // whole number, is kept in the stored text and skipped with an error line (the counts leave it out too).
  // Stored copies are added to the record's authored copies (0 in every catalogue).
  static void InitializeCollection();
  // Restores the new-item lists, "NewItems_<Category>" for each catalogue category.
  static void InitializeNewItems();
  // Adds an item with amount copies, or changes an owned item's copies by amount (which may be negative); the
  // entry moves to the end. Raises both badge events, writes "ItemCollection" (no upload). An id that names no
  // record is an error line and changes nothing.
  void AddItemToCollection(const std::string& itemID, int amount);
  // Whether the stored "ItemCollection" text has an entry for the id.
  static bool ItemIsInCollection(const std::string& itemID);
  // The owned items of the category (entries that cannot be read are not counted).
  static int CollectedItemsCountInCategory(CategoryName category);
  static void SetItemLevel(CustomizationItem& item, int level);  // 0 or less: logged, nothing changes
  static void AddAmountOfCopies(CustomizationItem& item, int amount);

  // ---- New-item flags and badges.
  // Marks an item new (stored, no upload, no event); an id that names no record is an error line and marks nothing.
  static void AddItemToNewItems(CategoryName category, const std::string& itemID);
  static bool ItemIsInNewItems(CategoryName category, const std::string& itemID);
  // The player opened an item: unmarks it (stored and uploaded) and starts the deferred badge update.
  void UpdateNotifications(CategoryName category, const std::string& itemID);
  // The player opened a category: unmarks all its items (key deleted, no upload), deferred badge update.
  void RemoveCategoryFromNewItems(CategoryName category);
  static int GetNewItemsCountInCategory(CategoryName category);
  static int TotalNewItems();
  static int GetUpgradableItemsCountInCategory(CategoryName category);
  static int TotalUpgradeItems();

  // ---- Item queries (catalogue order; ownership plays no part).
  // Category value name -> ids of the items of exactly that rarity that qualify for the court index.
  static std::map<std::string, std::vector<std::string>> GetDictionaryOfViableItemIDs(ItemRarity rarity,
                                                                                       int maxCourtIndex,
                                                                                       bool useMaxedFilter);
  // The same for one category: what the dictionary holds under the category's name (empty where it has none).
  static std::vector<std::string> GetListOfViableItemIDs(ItemRarity rarity, CategoryName category, int maxCourtIndex,
                                                         bool useMaxedFilter);
  static std::vector<std::string> GetListOfViableItemIDsCategory(CategoryName category, int maxCourtIndex,
                                                                 bool useMaxedFilter);
  // A qualifying item of the category with equal chance (the process-wide random source); "" when none.
  static std::string GetRandomItem(CategoryName category, int maxCourt, bool useMaxedFilter);

  // ---- Line-ups.
  // Starts InitializeInvertoriesRoutine on this component.
  void InitializeInvertories(std::optional<CustomizationStartingItems> startingItems);
  // Restores the line-ups from "CustomizationSetUpData", or builds them the first time from the starting items
  // (the argument, else the remote value, else the built-in "#0" set).
  engine::Routine InitializeInvertoriesRoutine(std::optional<CustomizationStartingItems> startingItems);
  // Stores all line-ups once the tutorial's checkpoint is above 3 (uploaded); otherwise only logs.
  static void SaveInvertory();
  // Stores the current slot and uploads.
  static void SaveNewInventory();
  static Invertory* GetSetupData();  // the current line-up, or null
  static InvertoryList* GetSetUpData() { return characterSetUpData.get(); }
  static Invertory* GetInvertoryAtIndex(int index);
  static int SelectedSlot();
  static int UnlockedSlots();
  static void AddItemToSetUpData(const std::shared_ptr<ItemBase>& item);
  static void AddItemToSetUpData(const std::shared_ptr<ItemBase>& item, CharacterSetUp* rig);
  static bool IsItemEquipped(const std::string& itemID);
  // The record of the current line-up's first item of the category; null when there is none.
  static std::shared_ptr<CustomizationItem> GetEquipedItem(CategoryName category);
  static std::string GetEquipedItemID(CategoryName category);  // "" when there is none
  static std::vector<std::string> GetEquipedItemIDs();
  // The analytics "item_combination" of the current line-up.
  static std::string GetItemCombination();
  // Whether a name typed by the player may become a line-up name: not empty, at most 32 characters, no control
  // character, no '$' or '!'. A refused name is an error line.
  static bool IsValidInvertoryName(const std::string& name);

  // ---- The opponent's line-up cache.
  void GetCpuData(const std::function<void(const std::shared_ptr<Invertory>&)>& apply, std::string itemsData);
  void CheckToClearCPUData(const std::string& itemsData);

  // ---- Upgrade.
  // Whether the header holds the step's price in gems (useGems) or coins.
  static bool HasCurrency(const UpgradeCost& cost);
  // One level up, paying copies and currency; false when nothing changed.
  bool UpgradeItem(CustomizationItem& item);

  static void Reset();  // process start state (registered with engine::ProcessState)

 private:
  static inline std::uint64_t upgradeTablesChanges_ = 0;
  // The index of the first entry whose item id (its text before the first '&') is exactly the id; -1 when none.
  static int FindEntry(const std::string& itemID);
  // The entry of an owned item: "<item id>&<level>&<copies>".
  static std::string EntryOf(const CustomizationItem& item);
  // Joins the entries and writes "ItemCollection" (no upload).
  static void StoreItemCollection();
  // "NewItems_<Category>".
  static std::string NewItemsKey(CategoryName category);
  // The category event, then the total event, at once.
  void RaiseNotifications(CategoryName category);
  // notificationDelay seconds of game time, then the total event and after it the category event.
  engine::Routine DelayNotificationUpdate(CategoryName category);
};
