#include "lootboxes/draw/AdditionalCategories.h"

#include "lootboxes/definition/LootBoxData.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"

AdditionalCategory::AdditionalCategory(std::string name, ItemRarity categoryRarity, int categoryAmount, std::string id)
    : categoryName(std::move(name)), rarity(categoryRarity), amount(categoryAmount), itemID(std::move(id)) {
  engine::Debug::Log("[LOOTBOX] additional category " + categoryName + ", rarity: " + std::string(ToString(rarity)) +
                     ", amount: " + std::to_string(amount) + (itemID.empty() ? "" : ", id: " + itemID));
}

void AdditionalCategories::CheckCategory(const std::string& categoryName) {
  ItemRarity rarity = ItemRarity::None;
  if (categoryName == "Wildcards") {
    const int amount = lootBoxData->CheckWildcardsAndGetAmount(rarity);
    if (amount > 0) additionalCategoriesList.emplace_back(categoryName, rarity, amount);
  } else if (categoryName == "Boosters") {
    std::string boosterID;
    const int amount = lootBoxData->CheckBoostersAndGetAmount(rarity, boosterID);
    additionalCategoriesList.emplace_back(categoryName, rarity, amount, boosterID);
  } else if (categoryName == "Characters") {
    const int amount = lootBoxData->CheckCharactersAndGetAmount(rarity);
    if (amount > 0) additionalCategoriesList.emplace_back(categoryName, rarity, amount);
  }
}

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

const AdditionalCategory* AdditionalCategories::GetCategory(const std::string& categoryName) const {
  const std::string wanted = engine::Strings::ToLower(categoryName);
  for (const auto& category : additionalCategoriesList)
    if (engine::Strings::ToLower(category.categoryName) == wanted) return &category;
  return nullptr;
}
