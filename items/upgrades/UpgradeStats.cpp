/*
 * Turns raw upgrade rows into one table per rarity, with the currency set by the caller in place
 * of the one in each row, and picks a table by rarity.
 */
#include "items/upgrades/UpgradeStats.h"

#include <algorithm>

namespace {

UpgradeInfo BuildTable(const UpgradeCostData& source, bool useGems) {
  UpgradeInfo table;
  for (const UpgradeCost& row : source.upgradeCost) {
    table.maxLevel = std::max(table.maxLevel, row.level);
    // Level 1 counts toward maxLevel but is no step, so levels 1, 2, 3 give maxLevel 3 and two
    // steps. Rows are not sorted here, so the source order decides the index.
    if (row.level == 1) continue;
    UpgradeCost step = row;
    step.useGems = useGems;
    table.upgradeCosts.push_back(step);
  }
  return table;
}

}  // namespace

UpgradeStats::UpgradeStats(const UpgradeCostData& common, const UpgradeCostData& rare, const UpgradeCostData& epic,
                           bool useGems)
    : upgradesCommon(BuildTable(common, useGems)),
      upgradesRare(BuildTable(rare, useGems)),
      upgradesEpic(BuildTable(epic, useGems)) {}

const UpgradeInfo& UpgradeStats::GetUpgradeRarety(ItemRarity rarity) const {
  switch (rarity) {
    case ItemRarity::Epic: return upgradesEpic;
    case ItemRarity::Rare: return upgradesRare;
    default: return upgradesCommon;
  }
}
