#pragma once
// The parameters of one loot-box kind at one court: the currency it gives, and per rarity how many cards it
// holds, over how many different items, and the chances and sizes of its extras (an additional card, a
// wildcard, a booster, a character, the card for a watched video). The field names are the keys of its JSON
// object; "chance" fields are percentages from 0 to 100.

#include <string>

#include <nlohmann/json_fwd.hpp>

// Every whole-number field, then every percentage field.
#define RACKSHOT_LEVEL_PARAMS_INTS(X) \
  X(levelID) \
  X(minStandardCurrencyAmount) \
  X(maxStandardCurrencyAmount) \
  X(minPremiumCurrencyAmount) \
  X(maxPremiumCurrencyAmount) \
  X(commonGuaranteed) \
  X(commonInstanceMin) \
  X(commonInstanceMax) \
  X(commonWildcardAmountMin) \
  X(commonWildcardAmountMax) \
  X(commonBoostersAmountMin) \
  X(commonBoostersAmountMax) \
  X(commonCharactersAmountMin) \
  X(commonCharactersAmountMax) \
  X(commonRewardVideoAmount) \
  X(rareGuaranteed) \
  X(rareInstanceMin) \
  X(rareInstanceMax) \
  X(rareWildcardAmountMin) \
  X(rareWildcardAmountMax) \
  X(rareBoostersAmountMin) \
  X(rareBoostersAmountMax) \
  X(rareCharactersAmountMin) \
  X(rareCharactersAmountMax) \
  X(rareRewardVideoAmount) \
  X(epicGuaranteed) \
  X(epicInstanceMin) \
  X(epicInstanceMax) \
  X(epicWildcardAmountMin) \
  X(epicWildcardAmountMax) \
  X(epicBoostersAmountMin) \
  X(epicBoostersAmountMax) \
  X(epicCharactersAmountMin) \
  X(epicCharactersAmountMax) \
  X(epicRewardVideoAmount) \
  X(legendaryGuaranteed) \
  X(legendaryInstanceMin) \
  X(legendaryInstanceMax) \
  X(legendaryWildcardAmountMin) \
  X(legendaryWildcardAmountMax) \
  X(legendaryBoostersAmountMin) \
  X(legendaryBoostersAmountMax) \
  X(legendaryCharactersAmountMin) \
  X(legendaryCharactersAmountMax) \
  X(legendaryRewardVideoAmount) \
  X(charactersAmountMin) \
  X(charactersAmountMax)

#define RACKSHOT_LEVEL_PARAMS_FLOATS(X) \
  X(commonWildcardChancePercent) \
  X(commonBoostersChancePercent) \
  X(commonCharactersChancePercent) \
  X(commonRewardVideoChancePercent) \
  X(rareAdditionalPercent) \
  X(rareWildcardChancePercent) \
  X(rareBoostersChancePercent) \
  X(rareCharactersChancePercent) \
  X(rareRewardVideoChancePercent) \
  X(epicAdditionalPercent) \
  X(epicWildcardChancePercent) \
  X(epicBoostersChancePercent) \
  X(epicCharactersChancePercent) \
  X(epicRewardVideoChancePercent) \
  X(legendaryAdditionalPercent) \
  X(legendaryWildcardChancePercent) \
  X(legendaryBoostersChancePercent) \
  X(legendaryCharactersChancePercent) \
  X(legendaryRewardVideoChancePercent) \
  X(charactersChancePercent)

struct LootBoxLevelParams {
  std::string levelName;  // "Court " and the court's number
  std::string descriptiveName;
#define RACKSHOT_DECLARE_INT(field) int field = 0;
#define RACKSHOT_DECLARE_FLOAT(field) float field = 0.f;
  RACKSHOT_LEVEL_PARAMS_INTS(RACKSHOT_DECLARE_INT)
  RACKSHOT_LEVEL_PARAMS_FLOATS(RACKSHOT_DECLARE_FLOAT)
#undef RACKSHOT_DECLARE_INT
#undef RACKSHOT_DECLARE_FLOAT

  // Fields missing from the object keep their defaults; a field of the wrong type is an error (the text names it).
  static bool FromJson(const nlohmann::json& data, LootBoxLevelParams& params, std::string& error);
  nlohmann::json ToJson() const;
};
