/*
 * Collects the extras of one draw and works out what they take from each rarity. CheckCategory
 * asks the box's definition about one kind of extra and appends an entry for it;
 * CalculateCardsToSubstract then sums the finished list into the per-rarity counters, so it has to
 * run after the last CheckCategory. GetCategory only reads the list.
 */
#include "lootboxes/draw/AdditionalCategories.h"

#include "lootboxes/definition/LootBoxData.h"
#include "platform/engine/runtime/Debug.h"

AdditionalCategory::AdditionalCategory(std::string_view name, ItemRarity categoryRarity, int categoryAmount,
                                       std::string_view id)
    : categoryName(name), rarity(categoryRarity), amount(categoryAmount), itemID(id) {
  engine::Debug::Log("[LOOTBOX] additional category {}, rarity: {}, amount: {}{}{}", categoryName, ToString(rarity), amount,
                     itemID.empty() ? "" : ", id: ", itemID);
}

void AdditionalCategories::CheckCategory(std::string_view categoryName) {
  // The definition's check fills this in through its argument. An entry whose rarity stays None
  // takes nothing from any counter.
  ItemRarity rarity = ItemRarity::None;
  // The entries name themselves with these constants, not with the caller's text.
  static constexpr std::string_view kWildcards = "Wildcards", kBoosters = "Boosters", kCharacters = "Characters";
  if (categoryName == kWildcards) {
    const int amount = lootBoxData->CheckWildcardsAndGetAmount(rarity);
    if (amount > 0) additionalCategoriesList.emplace_back(kWildcards, rarity, amount);
  } else if (categoryName == kBoosters) {
    std::string_view boosterID;
    const int amount = lootBoxData->CheckBoostersAndGetAmount(rarity, boosterID);
    // There is no test of the amount here: an entry of 0 is added too, and it still takes one
    // different item from its rarity.
    additionalCategoriesList.emplace_back(kBoosters, rarity, amount, boosterID);
  } else if (categoryName == kCharacters) {
    const int amount = lootBoxData->CheckCharactersAndGetAmount(rarity);
    if (amount > 0) additionalCategoriesList.emplace_back(kCharacters, rarity, amount);
  }
}

// Adds to the counters without zeroing them first, so a second call would count the extras twice.
// Two Rare entries of 3 and 1 raise the Rare cards by 4 and the Rare instances by 2.
void AdditionalCategories::CalculateCardsToSubstract() {
  for (const auto& category : additionalCategoriesList) {
    switch (category.rarity) {
      case ItemRarity::Common:
        CommonCardsToSubstract += category.amount;
        ++CommonMaxInstancesToSubstract;
        break;
      case ItemRarity::Rare:
        RareCardsToSubstract += category.amount;
        ++RareMaxInstancesToSubstract;
        break;
      case ItemRarity::Epic:
        EpicCardsToSubstract += category.amount;
        ++EpicMaxInstancesToSubstract;
        break;
      case ItemRarity::Legendary:
        LegendaryCardsToSubstract += category.amount;
        ++LegendaryMaxInstancesToSubstract;
        break;
      case ItemRarity::None: break;
    }
  }
}

namespace {

// Whether the two names are the same without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

// The pointer leads into the list itself, so it is good only until the list next changes.
const AdditionalCategory* AdditionalCategories::GetCategory(std::string_view categoryName) const {
  for (const auto& category : additionalCategoriesList)
    if (category.categoryName == categoryName || SameName(category.categoryName, categoryName)) return &category;
  return nullptr;
}
