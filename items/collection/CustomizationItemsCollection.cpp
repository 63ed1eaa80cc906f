/*
 * Keeps the player's owned items and new-item marks as separated text in the stored preferences
 * and mirrors the owned ones in the catalogue records. InitializeCollection and InitializeNewItems
 * load those texts and depend on the catalogue being set first. Later changes edit the in-memory
 * lists and write the joined text back. Badge counts are not kept anywhere: each notification
 * works them out from the lists, so a list must be up to date before its notification is raised.
 */
#include "items/collection/CustomizationItemsCollection.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "foundation/logging/DebugColor.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Strings.h"

std::vector<std::string> CustomizationItemsCollection::itemCollectionStrings;
std::map<CategoryName, std::vector<std::string>> CustomizationItemsCollection::newAvailableItems;
std::shared_ptr<InvertoryList> CustomizationItemsCollection::characterSetUpData;
std::shared_ptr<CustomizationItems> CustomizationItemsCollection::allCustomizationItems;
std::optional<FullUpgradeStats> CustomizationItemsCollection::fullUpgradeStats;
std::function<IItemBuilder*()> CustomizationItemsCollection::itemBuilder;

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// Item ids must contain neither character, since nothing escapes them when entries are joined and
// split.
constexpr char kListSeparator = '!';
constexpr char kFieldSeparator = '&';

// The constant exists for its initializer, which registers Reset while the program loads; the
// static lists outlive any single component and need clearing on their own.
const bool registered =
    engine::ProcessState::RegisterReset("CustomizationItemsCollection", [] { CustomizationItemsCollection::Reset(); });

// Every part of the text between the separators, empty ones included: "" is one empty part.
std::vector<std::string> SplitAll(std::string_view text, char separator) {
  std::vector<std::string> parts;
  // "a!!b" gives "a", "" and "b". When the text ends in a separator, start equals its length, for
  // which find reports nothing and substr gives a last empty part instead of throwing.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The joining rule of the stored lists: each entry is appended, preceded by '!' unless the text so far is empty
// (so an empty entry at the head leaves no trace).
std::string Join(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) {
    // The entries "", "a&1&0" and "" become "a&1&0!": the leading empty one vanishes, the trailing
    // one leaves its separator.
    if (!text.empty()) text += kListSeparator;
    text += entry;
  }
  return text;
}

// The item id of an entry: its text before the first '&'.
std::string_view EntryItemID(std::string_view entry) { return entry.substr(0, entry.find(kFieldSeparator)); }

// An entry of "ItemCollection" read as an owned item.
struct OwnedEntry {
  std::shared_ptr<CustomizationItem> record;
  int level = 0;
  int copies = 0;
};

// The owned item an entry stands for: "<item id>&<level>&<copies>" with whole numbers and an id that names a
// record. An entry that is empty or holds no '&' is no entry and stays silent; any other entry that cannot be
// read is reported when `report` is set. Such entries stay in the stored text and are left out of everything.
std::optional<OwnedEntry> ReadEntry(const std::string& entry, bool report) {
  if (entry.empty() || entry.find(kFieldSeparator) == std::string::npos) return std::nullopt;
  const std::vector<std::string> parts = SplitAll(entry, kFieldSeparator);
  // Exactly three parts are needed, so "hat&2" and "hat&2&5&1" are both refused before a number is
  // parsed. Negative numbers pass, since an entry can be stored with -1 copies.
  const std::optional<int> level = parts.size() == 3 ? engine::Strings::ParseInt(parts[1]) : std::nullopt;
  const std::optional<int> copies = parts.size() == 3 ? engine::Strings::ParseInt(parts[2]) : std::nullopt;
  if (!level || !copies) {
    if (report)
      engine::Debug::LogError(
          "CustomizationItemsCollection: the owned item \"{}\" is not <item id>&<level>&<copies>; it is kept and "
          "skipped",
          entry);
    return std::nullopt;
  }
  std::shared_ptr<CustomizationItem> record = CustomizationItemsCollection::GetItemDataFromID(parts[0]);
  if (!record) {
    if (report)
      engine::Debug::LogError(
          "CustomizationItemsCollection: the owned item \"{}\" names no catalogue item; it is kept and skipped",
          entry);
    return std::nullopt;
  }
  return OwnedEntry{std::move(record), *level, *copies};
}

// The record of an entry that counts in the upgradable badges: its stored copies pay the next step (with none
// left that is -1, so the other two tests decide), and the item takes part in upgrades and is not maxed out.
// Currency plays no part. Null for any other entry.
std::shared_ptr<CustomizationItem> UpgradableItem(const std::string& entry) {
  // Read without reporting, because InitializeCollection already reports unreadable entries and
  // the badge counts go through the same list again and again. The copies compared below come from
  // the entry, while the cost of the next step comes from the record: 3 copies pass a step that
  // costs 3, not one that costs 4.
  const std::optional<OwnedEntry> owned = ReadEntry(entry, false);
  if (!owned || owned->copies < CustomizationItemsCollection::GetAmountForNextLevel(*owned->record) ||
      !owned->record->Upgradeable() || owned->record->MaxedOut())
    return nullptr;
  return owned->record;
}

}  // namespace

// Drops the lists, the catalogue, the character set-up and the upgrade stats; itemBuilder stays
// assigned. The initializers must run again before owned items or marks are available.
void CustomizationItemsCollection::Reset() {
  itemCollectionStrings.clear();
  newAvailableItems.clear();
  characterSetUpData.reset();
  allCustomizationItems.reset();
  fullUpgradeStats.reset();
  ++upgradeTablesChanges_;
}

// ---- Owned items.

void CustomizationItemsCollection::InitializeCollection() {
  engine::Debug::Log("assets");
  // With nothing stored, the text is empty and splits into one empty entry. ReadEntry passes over
  // it, and Join leaves it out once an item has been appended.
  const std::string stored = Prefs::GetString(kItemCollectionKey, "");
  engine::Debug::Log(stored);
  itemCollectionStrings = SplitAll(stored, kListSeparator);
  engine::Debug::Log(stored);
  // Meant to run once per loaded catalogue: copies are added to the record, not set, so a second
  // pass would add the same stored copies again.
  for (const std::string& entry : itemCollectionStrings) {
    const std::optional<OwnedEntry> owned = ReadEntry(entry, true);
    if (!owned) continue;
    owned->record->SetVisible(true);
    SetItemLevel(*owned->record, owned->level);
    AddAmountOfCopies(*owned->record, owned->copies);  // added to the authored copies, which the catalogue keeps at 0
  }
  engine::Debug::Log("ItemCollection initialized");
}

void CustomizationItemsCollection::AddItemToCollection(const std::string& itemID, int amount) {
  const std::shared_ptr<CustomizationItem> record = GetItemDataFromID(itemID);
  if (!record) {
    engine::Debug::LogError("CustomizationItemsCollection: \"{}\" names no catalogue item; nothing is added", itemID);
    return;
  }
  record->SetVisible(true);
  // The id alone decides whether the item is owned. A new item starts at level 1, while an owned
  // one keeps its level and only gains copies.
  const int found = FindEntry(itemID);
  if (found < 0) {
    SetItemLevel(*record, 1);
    AddAmountOfCopies(*record, amount);
    // The amount itself, not the copies it left: an unowned item given -1 is stored with -1.
    itemCollectionStrings.push_back(fmt::format("{}&1&{}", itemID, amount));
  } else {
    AddAmountOfCopies(*record, amount);
    // The entry is rebuilt from the record rather than edited as text, and it moves to the end of
    // the list. This relies on InitializeCollection having put the stored level and copies into
    // the record.
    itemCollectionStrings.erase(itemCollectionStrings.begin() + found);
    itemCollectionStrings.push_back(EntryOf(*record));
  }
  // The upgradable count reads itemCollectionStrings, so this has to follow the change to the
  // list; raised earlier, it would report the old copies.
  RaiseNotifications(record->ItemCategory());
  StoreItemCollection();
  DebugColor::Log("Document CUSTOMIZATION 2", DebugColor::Colors::aqua);
}

// Searches the stored text rather than itemCollectionStrings, so it can answer before
// InitializeCollection has run. Only the id and one '&' are looked at; the entry may have
// unreadable numbers or name no record.
bool CustomizationItemsCollection::ItemIsInCollection(const std::string& itemID) {
  for (const std::string& entry : SplitAll(Prefs::GetString(kItemCollectionKey, ""), kListSeparator))
    if (entry.find(kFieldSeparator) != std::string::npos && EntryItemID(entry) == itemID) return true;
  return false;
}

// Counts entries, not copies: "hat&1&9" adds one. Entries that ReadEntry cannot read add nothing.
int CustomizationItemsCollection::CollectedItemsCountInCategory(CategoryName category) {
  int count = 0;
  for (const std::string& entry : itemCollectionStrings) {
    const std::optional<OwnedEntry> owned = ReadEntry(entry, false);
    if (owned && owned->record->ItemCategory() == category) ++count;
  }
  return count;
}

void CustomizationItemsCollection::SetItemLevel(CustomizationItem& item, int level) {
  // A level of 0 or less leaves the record as it was, so a stored "hat&0&3" keeps the level the
  // record already had, while its copies are still added.
  if (level <= 0) {
    engine::Debug::Log("Level must be greater than 0: {}", level);
    return;
  }
  item.SetItemLevel(level);
}

void CustomizationItemsCollection::AddAmountOfCopies(CustomizationItem& item, int amount) { item.ChangeAmount(amount); }

int CustomizationItemsCollection::FindEntry(const std::string& itemID) {
  // The first match wins. The -1 for no match is what makes AddItemToCollection create an entry.
  for (std::size_t index = 0; index < itemCollectionStrings.size(); ++index)
    if (EntryItemID(itemCollectionStrings[index]) == itemID) return static_cast<int>(index);
  return -1;
}

std::string CustomizationItemsCollection::EntryOf(const CustomizationItem& item) {
  return fmt::format("{}&{}&{}", item.ItemID(), item.ItemLevel(), item.AmountOfCopies());
}

void CustomizationItemsCollection::StoreItemCollection() {
  // Writes the whole list each time, unreadable entries included, so they survive a save. Unlike
  // UpdateNotifications, this does not go on to call UpdateDataToCloudDocument.
  Prefs::SetString(kDocument, kItemCollectionKey, Join(itemCollectionStrings));
}

// ---- New-item flags.

void CustomizationItemsCollection::InitializeNewItems() {
  if (!allCustomizationItems) return;
  for (const CustomizationCategory& category : allCustomizationItems->customizationCategories) {
    const std::string stored = Prefs::GetString(NewItemsKey(category.categoryName), "");
    // An empty text must be left out: SplitAll would make one empty part of it, and the badge
    // would show one new item where there is none.
    if (!stored.empty()) newAvailableItems[category.categoryName] = SplitAll(stored, kListSeparator);
  }
}

void CustomizationItemsCollection::AddItemToNewItems(CategoryName category, const std::string& itemID) {
  if (!GetItemDataFromID(itemID)) {
    engine::Debug::LogError("CustomizationItemsCollection: \"{}\" names no catalogue item; it is not marked new",
                            itemID);
    return;
  }
  std::vector<std::string>& items = newAvailableItems[category];
  // An id is listed once, so marking the same item twice keeps the count at 1. No notification is
  // raised here; the badges learn of the mark with the next one.
  if (std::find(items.begin(), items.end(), itemID) == items.end()) items.push_back(itemID);
  Prefs::SetString(kDocument, NewItemsKey(category), Join(items));
  DebugColor::Log("Document CUSTOMIZATION 3", DebugColor::Colors::aqua);
}

bool CustomizationItemsCollection::ItemIsInNewItems(CategoryName category, const std::string& itemID) {
  const auto found = newAvailableItems.find(category);
  return found != newAvailableItems.end() &&
         std::find(found->second.begin(), found->second.end(), itemID) != found->second.end();
}

void CustomizationItemsCollection::UpdateNotifications(CategoryName category, const std::string& itemID) {
  if (const auto found = newAvailableItems.find(category); found != newAvailableItems.end()) {
    std::vector<std::string>& items = found->second;
    if (const auto item = std::find(items.begin(), items.end(), itemID); item != items.end()) {
      items.erase(item);
      // Joined before the map entry is erased, because items refers to the list inside that entry
      // and is dangling afterwards. When the last id goes, the stored text becomes empty, which
      // InitializeNewItems skips.
      const std::string remaining = Join(items);
      if (items.empty()) newAvailableItems.erase(found);
      Prefs::SetString(kDocument, NewItemsKey(category), remaining);
      Prefs::UpdateDataToCloudDocument(kDocument);
      DebugColor::Log("Document GLOBAL 3", DebugColor::Colors::aqua);
    }
  }
  // Runs even when the item was not marked new, so the badges are refreshed either way.
  StartCoroutine(DelayNotificationUpdate(category));
}

void CustomizationItemsCollection::RemoveCategoryFromNewItems(CategoryName category) {
  newAvailableItems.erase(category);
  // Removes the key itself instead of storing an empty text; InitializeNewItems finds no marks in
  // either case.
  Prefs::DeleteKey(kDocument, NewItemsKey(category));
  DebugColor::Log("Document CUSTOMIZATION 4", DebugColor::Colors::aqua);
  StartCoroutine(DelayNotificationUpdate(category));
}

std::string CustomizationItemsCollection::NewItemsKey(CategoryName category) {
  // The category's name is part of the stored key, so changing what ToString returns would leave
  // marks already saved under the old key unread.
  return std::string(kNewItemsKeyPrefix).append(ToString(category));
}

// ---- Badges.

int CustomizationItemsCollection::GetUpgradableItemsCountInCategory(CategoryName category) {
  // Boosters show no upgradable badge, whatever their entries hold.
  if (category == CategoryName::Boosters) return 0;
  int count = 0;
  for (const std::string& entry : itemCollectionStrings) {
    const std::shared_ptr<CustomizationItem> item = UpgradableItem(entry);
    if (item && item->ItemCategory() == category) ++count;
  }
  return count;
}

int CustomizationItemsCollection::TotalUpgradeItems() {
  int count = 0;
  // Boosters are recognised here by "Booster" in the id, not by category. The total matches the
  // sum of the category counts only as long as the ids of booster items, and no other ids, contain
  // that word.
  for (const std::string& entry : itemCollectionStrings)
    if (EntryItemID(entry).find("Booster") == std::string_view::npos && UpgradableItem(entry)) ++count;
  return count;
}

int CustomizationItemsCollection::GetNewItemsCountInCategory(CategoryName category) {
  // Uses find rather than operator[], so that asking about a category adds no empty list to the
  // map.
  const auto found = newAvailableItems.find(category);
  return found == newAvailableItems.end() ? 0 : static_cast<int>(found->second.size());
}

int CustomizationItemsCollection::TotalNewItems() {
  int total = 0;
  for (const auto& [category, items] : newAvailableItems) total += static_cast<int>(items.size());
  return total;
}

void CustomizationItemsCollection::RaiseNotifications(CategoryName category) {
  notificationsUpdate.Raise(category, GetNewItemsCountInCategory(category), GetUpgradableItemsCountInCategory(category));
  notificationsTotalUpdate.Raise(TotalNewItems(), TotalUpgradeItems());
}

engine::Routine CustomizationItemsCollection::DelayNotificationUpdate(CategoryName category) {
  // The counts are taken after the wait, so they include changes made during it. The total goes
  // out before the category here, the reverse of RaiseNotifications.
  co_await engine::WaitForSeconds{static_cast<double>(notificationDelay)};
  notificationsTotalUpdate.Raise(TotalNewItems(), TotalUpgradeItems());
  notificationsUpdate.Raise(category, GetNewItemsCountInCategory(category), GetUpgradableItemsCountInCategory(category));
}
