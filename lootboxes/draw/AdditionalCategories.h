#pragma once
// The extras of one draw and what they take from each rarity: the cards (their copies) and one different item
// per extra.

#include <string>
#include <string_view>
#include <vector>

#include "lootboxes/draw/AdditionalCategory.h"

class LootBoxData;

class AdditionalCategories {
 public:
  explicit AdditionalCategories(const LootBoxData& data) : lootBoxData(&data) {}

  std::vector<AdditionalCategory> additionalCategoriesList;
  const LootBoxData* lootBoxData;

  int CommonCardsToSubstract = 0;
  int RareCardsToSubstract = 0;
  int EpicCardsToSubstract = 0;
  int LegendaryCardsToSubstract = 0;
  int CommonMaxInstancesToSubstract = 0;
  int RareMaxInstancesToSubstract = 0;
  int EpicMaxInstancesToSubstract = 0;
  int LegendaryMaxInstancesToSubstract = 0;

  // "Wildcards" and "Characters" add an entry when their cascade wins; "Boosters" always adds one.
  void CheckCategory(std::string_view categoryName);
  void CalculateCardsToSubstract();
  // The first entry of that name, without regard to case; none without one.
  const AdditionalCategory* GetCategory(std::string_view categoryName) const;
};
