#pragma once
// The built upgrade tables of one category, one per rarity.

#include <vector>

#include "items/model/ItemRarity.h"
#include "items/upgrades/UpgradeCost.h"

// One built table: row r is the step from level r + 1 to level r + 2.
struct UpgradeInfo {
  std::vector<UpgradeCost> upgradeCosts;
  int maxLevel = 0;  // the highest level of the table
};

class UpgradeStats {
 public:
  UpgradeInfo upgradesCommon;
  UpgradeInfo upgradesRare;
  UpgradeInfo upgradesEpic;

  UpgradeStats() = default;
  // maxLevel is the largest level of all rows of each source table; its steps are the rows whose level is not
  // 1, in order, each priced in gems exactly when useGems is given.
  UpgradeStats(const UpgradeCostData& common, const UpgradeCostData& rare, const UpgradeCostData& epic, bool useGems);

  // Epic and Rare have their own tables; every other rarity (None, Common, Legendary) uses the common one.
  const UpgradeInfo& GetUpgradeRarety(ItemRarity rarity) const;
};
