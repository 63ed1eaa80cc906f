// The player's three line-ups (stored as "CustomizationSetUpData" and "SelectedInvertory"), their first build and
// restore, the equipped-item look-ups and the opponent's line-up cache.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ranges>
#include <string_view>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/logging/DebugColor.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/ItemsLinks.h"
#include "items/runtime/IItemBuilder.h"
#include "items/runtime/ItemBase.h"
#include "platform/engine/Random.h"
#include "platform/engine/runtime/Debug.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Collection = CustomizationItemsCollection;

// The tutorial checkpoint above which line-up changes are stored (EQUIP_AND_UPGRADE_DONE and later).
constexpr int kLastUnsavedCheckpoint = 3;

// Asked anew on each use, so a builder set later is picked up; the test comes first because
// calling an unset std::function throws.
IItemBuilder* Builder() { return Collection::itemBuilder ? Collection::itemBuilder() : nullptr; }

// The pieces of a stored text between its separators, empty ones included ("a!!b" has three).
std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (const auto part : std::views::split(text, separator)) parts.emplace_back(part.begin(), part.end());
  // Splitting an empty view yields no pieces at all, and the restore reads tokens.front() without
  // a test.
  if (parts.empty()) parts.emplace_back();  // an empty text is one empty piece
  return parts;
}

std::string JoinedIDs(const Invertory& lineUp, std::string_view separator) {
  std::string text;
  // Each equipped item must be non-null and have a record, as neither is tested here.
  for (const auto& item : lineUp.EquippedItems()) {
    if (!text.empty()) text += separator;
    text += item->ItemData()->ItemID();
  }
  return text;
}

// The set used when the first build has no usable starting items.
CustomizationStartingItems BuiltInStartingItems() {
  CustomizationStartingItems items;
  for (const char* id : {"Balls#0", "Sneakers#0", "Boosters#0", "Shirts#0", "Shorts#0", "Characters#0"})
    items.defaultDataList.emplace_back(id, 0);
  return items;
}

// The starting items of a first build: the given ones, else the remote value, else the built-in set. An id that
// names no item (it could carry the stored text's separators too) is left out with an error line; a source left
// with none counts as no source.
CustomizationStartingItems StartingItemsToUse(std::optional<CustomizationStartingItems> given) {
  // The remote value is read only when no list was passed in. A passed list that the filter below
  // empties leads to the built-in set, not to the remote value.
  if (!given) {
    const std::string remote = QuorvaneGamesCloudRemoteConfig::GetValue(Collection::kStartingItemsKey).StringValue();
    if (remote.empty())
      engine::Debug::LogError("CustomizationItemsCollection: no remote value {}", Collection::kStartingItemsKey);
    else
      given = CustomizationStartingItems::FromJsonText(remote);
  }
  if (given) {
    std::erase_if(given->defaultDataList, [](const CustomizationStartingItem& item) {
      if (Collection::GetItemDataFromID(item.id)) return false;
      engine::Debug::LogError("CustomizationItemsCollection: starting item \"{}\" names no item; it is left out",
                              item.id);
      return true;
    });
    if (!given->defaultDataList.empty()) return std::move(*given);
  }
  engine::Debug::LogError(
      "CustomizationItemsCollection: no usable starting items; the line-ups start from the built-in set");
  return BuiltInStartingItems();
}

// Builds the record's runtime item and equips it in the current line-up of the list. No builder, or a build that
// fails or never answers: the item is left out with an error line.
engine::Routine BuildIntoCurrentLineUp(std::shared_ptr<InvertoryList> lineUps, std::string itemID,
                                       std::shared_ptr<CustomizationItem> record) {
  // The parameters are taken by value because the routine can suspend: references to the caller's
  // strings or pointers could dangle by the time it resumes.
  IItemBuilder* builder = Builder();
  if (!builder) {
    engine::Debug::LogError("CustomizationItemsCollection: no item builder; {} is left out of the line-up", itemID);
    co_return;
  }
  // Shared with both callbacks, so the flag stays valid even if the builder keeps one of them
  // longer than this routine lives.
  auto answered = std::make_shared<bool>(false);
  auto built = [lineUps, answered](const std::shared_ptr<ItemBase>& item) {
    *answered = true;
    // Goes to the captured list, even if characterSetUpData has been replaced meanwhile, and to
    // whichever slot is current when the callback runs. That is why callers set the slot first and
    // await each build before moving it.
    lineUps->AddItemToCurrentInvertory(item, nullptr);
  };
  auto failed = [answered, itemID] {
    *answered = true;
    engine::Debug::LogError("CustomizationItemsCollection: {} could not be built; it is left out of the line-up",
                            itemID);
  };
  engine::Routine build = builder->GenerateItemFromBundles(built, failed, std::move(record), false, false);
  co_await std::move(build);
  // Still false only if neither callback has run by the time the build routine ends.
  if (!*answered)
    engine::Debug::LogError(
        "CustomizationItemsCollection: the item builder gave no answer for {}; it is left out of the line-up", itemID);
}

}  // namespace

void CustomizationItemsCollection::InitializeInvertories(std::optional<CustomizationStartingItems> startingItems) {
  StartCoroutine(InitializeInvertoriesRoutine(std::move(startingItems)));
}

engine::Routine CustomizationItemsCollection::InitializeInvertoriesRoutine(
    std::optional<CustomizationStartingItems> startingItems) {
  // Published before it is filled: while the builds below are awaited, the static look-ups see a
  // partly filled list whose current slot moves from line-up to line-up. The local pointer keeps
  // this list alive if the static is reset meanwhile.
  auto lineUps = std::make_shared<InvertoryList>(GlobalVariables::numberOfFreeInvertorySlots,
                                                 GlobalVariables::maxNumberOfInvertorySlots);
  characterSetUpData = lineUps;
  const std::string stored = Prefs::GetString(kSetUpDataKey, "");

  if (!stored.empty()) {
    engine::Debug::Log("There is a save string: CustomizationSetUpData");
    // The stored form is line-ups parted by '$', each a name followed by its item ids, parted by
    // '!'. "Default!Balls#0!Shirts#2$Default" gives two line-ups: slot 0 with two items and slot 1
    // with none.
    const std::vector<std::string> parts = SplitAt(stored, '$');
    for (std::size_t k = 0; k < parts.size(); ++k) {
      // Must come before AddInvertory and the builds, since built items go into the current slot.
      lineUps->currentSlot = static_cast<int>(k);
      const std::vector<std::string> tokens = SplitAt(parts[k], '!');
      lineUps->AddInvertory(tokens.front());
      for (std::size_t t = 1; t < tokens.size(); ++t) {
        const std::string& itemID = tokens[t];
        if (itemID.empty()) continue;
        std::shared_ptr<CustomizationItem> record = GetItemDataFromID(itemID);
        // Only owned items can be equipped: anything else in the stored text did not come from this game.
        if (record && !ItemIsInCollection(itemID)) {
          engine::Debug::LogError(
              "CustomizationItemsCollection: {} of line-up {} is not in the collection; it is left out", itemID, k);
          continue;
        }
        engine::Routine build = BuildIntoCurrentLineUp(lineUps, itemID, std::move(record));
        co_await std::move(build);
      }
    }
    // The loop left the current slot on the last line-up, so the worn one has to be set again. A
    // stored 5 with three line-ups falls back to 0, in memory only; the stored number is not
    // rewritten here.
    const int selected = Prefs::GetInt(kSelectedInvertoryKey, 0);
    lineUps->currentSlot = selected;
    if (!lineUps->IsInitialized()) {
      engine::Debug::LogError("CustomizationItemsCollection: stored line-up {} of {} does not exist; line-up 0 is worn",
                              selected, lineUps->invertories.size());
      lineUps->currentSlot = 0;
    }
    co_return;
  }

  engine::Debug::Log("There is no save string: CustomizationSetUpData");
  const CustomizationStartingItems items = StartingItemsToUse(std::move(startingItems));
  // Used only for the first-equip key. If several starting items are characters, the last one
  // counts.
  std::string characterID = "Characters#0";
  for (const CustomizationStartingItem& item : items.defaultDataList)
    if (item.id.find("Characters#") != std::string::npos) characterID = item.id;
  // Ownership comes before the line-ups: on the next start the restore leaves out known items that
  // are not in the collection.
  for (const CustomizationStartingItem& item : items.defaultDataList) AddItemToCollection(item.id, item.amount);

  // Built from the starting ids, not from what was equipped, so an item whose build fails now is
  // still stored and is tried again at the next restore.
  std::string setUpText;
  for (int k = 0; k < GlobalVariables::maxNumberOfInvertorySlots; ++k) {
    lineUps->currentSlot = k;
    lineUps->AddInvertory(kDefaultInvertoryName);
    if (k != 0) setUpText += '$';
    setUpText += kDefaultInvertoryName;
    for (const CustomizationStartingItem& item : items.defaultDataList) {
      engine::Routine build = BuildIntoCurrentLineUp(lineUps, item.id, GetItemDataFromID(item.id));
      co_await std::move(build);
      setUpText += '!';
      setUpText += item.id;
    }
  }

  lineUps->currentSlot = 0;
  // "Characters#0" gives the key "FirstEquip_0". These keys are written after the last build, so a
  // first build that is cut short leaves no line-up text and the next run takes this path again.
  Prefs::SetInt(kDocument, kFirstEquipKeyPrefix + characterID.substr(characterID.find('#') + 1), 1);
  Prefs::SetString(kDocument, kSetUpDataKey, setUpText);
  Prefs::SetInt(kDocument, kSelectedInvertoryKey, 0);
  Prefs::UpdateDataToCloudDocument(kDocument);
  DebugColor::Log("Document CUSTOMIZATION 1", DebugColor::Colors::aqua);
}

void CustomizationItemsCollection::SaveInvertory() {
  if (!characterSetUpData || !characterSetUpData->IsInitialized()) {
    engine::Debug::LogError("CustomizationItemsCollection: no line-ups to save");
    return;
  }
  std::string text;
  for (int i = 0; i < GlobalVariables::maxNumberOfInvertorySlots; ++i) {
    const Invertory* lineUp = characterSetUpData->GetInvertoryAt(i);
    // Stops at the first missing line-up, so the text never ends in a '$' that would be restored
    // as an extra, nameless line-up.
    if (!lineUp) break;
    if (i != 0) text += '$';
    text += lineUp->InvertoryName();
    // A line-up without items is stored as its bare name. A '$' or '!' inside the name would be
    // split on restore, which is why IsValidInvertoryName refuses both.
    if (!lineUp->EquippedItems().empty()) text += '!' + JoinedIDs(*lineUp, "!");
  }
  // Checkpoint 3 is not stored, 4 is. The selected slot is not part of this text; SaveNewInventory
  // stores it.
  if (ItemsLinks::tutorial.tutorialCheckpoint() > kLastUnsavedCheckpoint) {
    engine::Debug::Log("[TUT] CUVAM PROGRESS za customziation");
    Prefs::SetString(kDocument, kSetUpDataKey, text);
    Prefs::UpdateDataToCloudDocument(kDocument);
    DebugColor::Log("Document CUSTOMIZATION 7", DebugColor::Colors::aqua);
  } else {
    engine::Debug::Log("[TUT] preskacem cuavanje progresa za customziation");
  }
}

void CustomizationItemsCollection::SaveNewInventory() {
  if (!characterSetUpData) {
    engine::Debug::LogError("CustomizationItemsCollection: no line-ups; the current one is not saved");
    return;
  }
  // Writes only the slot number; the contents of the line-ups are stored by SaveInvertory.
  Prefs::SetInt(kDocument, kSelectedInvertoryKey, characterSetUpData->currentSlot);
  Prefs::UpdateDataToCloudDocument(kDocument);
  DebugColor::Log("Document CUSTOMIZATION 5", DebugColor::Colors::aqua);
}

Invertory* CustomizationItemsCollection::GetSetupData() {
  // The pointer is borrowed from the list, so it must not be kept across a call that rebuilds or
  // resets the line-ups.
  return characterSetUpData ? characterSetUpData->GetCurrentInvertory() : nullptr;
}

Invertory* CustomizationItemsCollection::GetInvertoryAtIndex(int index) {
  return characterSetUpData ? characterSetUpData->GetInvertoryAt(index) : nullptr;
}

// Before the line-ups exist this gives 0, the same answer as for the first slot.
int CustomizationItemsCollection::SelectedSlot() { return characterSetUpData ? characterSetUpData->currentSlot : 0; }

int CustomizationItemsCollection::UnlockedSlots() { return characterSetUpData ? characterSetUpData->unlockedSlots : 0; }

void CustomizationItemsCollection::AddItemToSetUpData(const std::shared_ptr<ItemBase>& item) {
  AddItemToSetUpData(item, nullptr);
}

void CustomizationItemsCollection::AddItemToSetUpData(const std::shared_ptr<ItemBase>& item, CharacterSetUp* rig) {
  if (!characterSetUpData) {
    engine::Debug::LogError("CustomizationItemsCollection: no line-ups yet; nothing is equipped");
    return;
  }
  // No save call is made here; SaveInvertory writes the line-ups' text.
  characterSetUpData->AddItemToCurrentInvertory(item, rig);
}

bool CustomizationItemsCollection::IsItemEquipped(const std::string& itemID) {
  const Invertory* current = GetSetupData();
  // Looks at the current line-up only: an item worn in another slot counts as not equipped.
  return current && std::ranges::any_of(current->EquippedItems(), [&](const std::shared_ptr<ItemBase>& item) {
           return item->ItemData()->ItemID() == itemID;
         });
}

std::shared_ptr<CustomizationItem> CustomizationItemsCollection::GetEquipedItem(CategoryName category) {
  const Invertory* current = GetSetupData();
  const ItemBase* item = current ? current->ItemOfCategory(category) : nullptr;
  return item ? item->ItemData() : nullptr;
}

std::string CustomizationItemsCollection::GetEquipedItemID(CategoryName category) {
  const std::shared_ptr<CustomizationItem> record = GetEquipedItem(category);
  return record ? record->ItemID() : std::string();
}

std::vector<std::string> CustomizationItemsCollection::GetEquipedItemIDs() {
  std::vector<std::string> ids;
  if (const Invertory* current = GetSetupData())
    for (const auto& item : current->EquippedItems()) ids.push_back(item->ItemData()->ItemID());
  return ids;
}

std::string CustomizationItemsCollection::GetItemCombination() {
  // The entries carry no category name, so their order is the only hint of which category each
  // belongs to.
  static constexpr std::array<CategoryName, 6> kOrder = {CategoryName::Shirts,   CategoryName::Sneakers,
                                                         CategoryName::Balls,    CategoryName::Shorts,
                                                         CategoryName::Boosters, CategoryName::Characters};
  std::string combination;
  for (const CategoryName category : kOrder) {
    std::shared_ptr<CustomizationItem> record = GetEquipedItem(category);
    const bool booster = category == CategoryName::Boosters;
    // A chosen booster takes the place of the equipped one; if its id names no item, the equipped
    // one is still reported.
    if (booster && !GlobalVariables::selectedBooster.empty()) {
      if (auto chosen = GetItemDataFromID(GlobalVariables::selectedBooster))
        record = std::move(chosen);
      else
        engine::Debug::LogError("CustomizationItemsCollection: the chosen booster {} is no item",
                                GlobalVariables::selectedBooster);
    }
    // A category without an item leaves no empty place: the entries after it move up.
    if (!record) continue;
    if (!combination.empty()) combination += ',';
    // Item number 2 at level 4 ends up as "2_<rarity>_4"; for a booster the last number is its
    // copies instead of its level.
    fmt::format_to(std::back_inserter(combination), "{}_{}_{}", record->id, ToString(record->itemRarity),
                   booster ? record->amountOfCopies : record->itemLevel);
  }
  return combination;
}

bool CustomizationItemsCollection::IsValidInvertoryName(const std::string& name) {
  const auto refuse = [](std::string_view why) {
    engine::Debug::LogError("CustomizationItemsCollection: the line-up name is refused: {}", why);
    return false;
  };
  if (name.empty()) return refuse("it is empty");
  // Characters, not bytes: a continuation byte of a multi-byte character does not count.
  const auto characters =
      std::ranges::count_if(name, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  // Thirty-two two-byte letters take 64 bytes and pass; a thirty-third is refused.
  if (static_cast<std::size_t>(characters) > kMaxInvertoryNameLength)
    return refuse(fmt::format("longer than {} characters", kMaxInvertoryNameLength));
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Without the unsigned cast, bytes from 0x80 up could be negative and fall under the 0x20
    // test, refusing every accented letter.
    const auto byte = static_cast<unsigned char>(name[i]);
    // U+0080 to U+009F are encoded as 0xC2 followed by 0x80 to 0x9F, so C2 85 is refused while C2
    // A0, the no-break space, passes.
    const bool c1Control = byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0;
    if (byte < 0x20 || byte == 0x7F || c1Control) return refuse("it holds a control character");
    if (byte == '$' || byte == '!') return refuse(fmt::format("it holds '{}'", name[i]));
  }
  return true;
}

void CustomizationItemsCollection::GetCpuData(const std::function<void(const std::shared_ptr<Invertory>&)>& apply,
                                              std::string itemsData) {
  engine::Debug::Log(
      "[CPU] udje u GetCpuData, cpuData: " +
      (cpuData ? cpuData->InvertoryName() + "[" + JoinedIDs(*cpuData, ", ") + "]" : std::string("null")));
  // With a cached line-up, itemsData is ignored and apply runs before this method returns. To get
  // another opponent, CheckToClearCPUData has to drop the cache first.
  if (cpuData) {
    engine::Debug::Log("[CPU] equipped items: " + JoinedIDs(*cpuData, ", "));
    engine::Debug::Log("[CPU] iskulira situaciju i udje ovde");
    if (apply) apply(cpuData);
    return;
  }
  engine::Debug::Log("[CPU] udjem i podesim itemsData: " + itemsData);
  IItemBuilder* builder = Builder();
  if (!builder) {
    engine::Debug::LogError("CustomizationItemsCollection: no item builder; the opponent's line-up is not built");
    // apply is not called on this path, so a caller must not wait for it.
    return;
  }
  // Without given data one of the builder's outfits is drawn; the index relies on Range leaving
  // out its upper bound. If there are no outfits, the empty text is passed on.
  if (itemsData.empty()) {
    const std::vector<std::string>& outfits = builder->CpuSetUpDataStrings();
    if (!outfits.empty())
      itemsData = outfits[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(outfits.size())))];
  }
  // cpuData is not assigned in this method; it only reads the cache.
  builder->GetSetUpDataFromString(apply, itemsData);
}

void CustomizationItemsCollection::CheckToClearCPUData(const std::string& itemsData) {
  IItemBuilder* builder = Builder();
  if (!builder)
    engine::Debug::LogError("CustomizationItemsCollection: no item builder; the opponent's line-up is dropped");
  // The cache survives only when the builder answers true for this data. The reset gives up this
  // reference alone, so anyone still holding the line-up keeps it.
  if (!builder || !builder->LastOpponentCompareAndClear(itemsData)) cpuData.reset();
}
