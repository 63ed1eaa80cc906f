#pragma once
// Small catalogues built in code for the item model's tests.

#include <memory>
#include <utility>
#include <vector>

#include "items/model/CustomizationItems.h"
#include "items/upgrades/UpgradeCost.h"

namespace items_test {

// A record with `levels` levels, level n carrying Accuracy n.
inline std::shared_ptr<CustomizationItem> MakeItem(CategoryName category, int id, ItemRarity rarity = ItemRarity::Common,
                                                   int levels = 3) {
  auto item = std::make_shared<CustomizationItem>();
  item->itemName = {"Item " + std::to_string(id)};
  item->itemCategory = category;
  item->id = id;
  item->version = 1;
  item->itemRarity = rarity;
  for (int level = 1; level <= levels; ++level) item->itemSkillsByLevel.push_back({{ItemSkill(SkillKey::Accuracy, level)}});
  item->upgradable = category != CategoryName::Boosters;
  return item;
}

// Categories in the given order, each with records of the given ids.
inline CustomizationItems MakeCatalogue(const std::vector<std::pair<CategoryName, std::vector<int>>>& categories) {
  CustomizationItems catalogue;
  for (const auto& [name, ids] : categories) {
    CustomizationCategory& category = catalogue.customizationCategories.emplace_back();
    category.categoryName = name;
    for (int id : ids) category.customizationItems.push_back(MakeItem(name, id));
  }
  return catalogue;
}

// An upgrade step reaching `level`.
inline UpgradeCost Cost(int level, int cards, int price, bool gems) {
  UpgradeCost cost(cards, price, gems);
  cost.level = level;
  return cost;
}

}  // namespace items_test
