/*
 * Builds one set of upgrade tables per category from four remote tables and finds it again by a
 * linear search. FromRemoteValues reads and checks the tables, then the constructor copies them
 * into the entries.
 */
#include "items/upgrades/FullUpgradeStats.h"

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"

FullUpgradeStats::FullUpgradeStats(const UpgradeCostData& common, const UpgradeCostData& rare,
                                   const UpgradeCostData& epic, const UpgradeCostData& characters) {
  for (CategoryName category : kAllCategoryNames) {
    if (category == CategoryName::Characters)
      upgrades.push_back({category, UpgradeStats(characters, characters, characters, true)});
    else
      upgrades.push_back({category, UpgradeStats(common, rare, epic, false)});
  }
}

std::optional<FullUpgradeStats> FullUpgradeStats::FromRemoteValues() {
  auto read = [](const char* key) {
    return UpgradeCostData::FromJsonText(key, QuorvaneGamesCloudRemoteConfig::GetValue(key).StringValue());
  };
  const auto common = read(kCommonKey);
  const auto rare = read(kRareKey);
  const auto epic = read(kEpicKey);
  const auto characters = read(kCharactersKey);
  // All four reads are done by now, so a single call reports the errors of each bad table, not
  // just the first.
  if (!common || !rare || !epic || !characters) return std::nullopt;
  return FullUpgradeStats(*common, *rare, *epic, *characters);
}

// The pointer leads into upgrades, so it holds only while this object lives and that list is
// unchanged.
const UpgradeStats* FullUpgradeStats::GetStatsForCategory(CategoryName category) const {
  for (const UpgradeEntry& entry : upgrades)
    if (entry.key == category) return &entry.value;
  return nullptr;
}
