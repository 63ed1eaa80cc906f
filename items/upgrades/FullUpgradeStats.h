#pragma once
// The upgrade tables of every category, built once at start-up from the four remote tables: characters use the
// characters table for every rarity and always pay gems; every other category uses the common, rare and epic
// tables and always pays coins, whatever the texts say.

#include <optional>
#include <vector>

#include "items/model/CategoryName.h"
#include "items/upgrades/UpgradeStats.h"

struct UpgradeEntry {
  CategoryName key = CategoryName::None;
  UpgradeStats value;
};

class FullUpgradeStats {
 public:
  // Remote-configuration keys of the four tables.
  static constexpr const char* kCommonKey = "UpgradeDataCommon";
  static constexpr const char* kRareKey = "UpgradeDataRare";
  static constexpr const char* kEpicKey = "UpgradeDataEpic";
  static constexpr const char* kCharactersKey = "UpgradeDataCharacters";

  // One entry per category, None included, in ascending value order.
  std::vector<UpgradeEntry> upgrades;

  FullUpgradeStats() = default;
  FullUpgradeStats(const UpgradeCostData& common, const UpgradeCostData& rare, const UpgradeCostData& epic,
                   const UpgradeCostData& characters);

  // Reads the four tables from the active remote values; empty (with the error lines of the table that could
  // not be read) when any of them is missing or unreadable.
  static std::optional<FullUpgradeStats> FromRemoteValues();

  // The tables of the first entry with that key; null when there is none.
  const UpgradeStats* GetStatsForCategory(CategoryName category) const;
};
