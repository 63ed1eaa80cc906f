#pragma once
// One level step of an upgrade table, and one remote table as read.
//
// Remote form (the values "UpgradeDataCommon", "UpgradeDataRare", "UpgradeDataEpic", "UpgradeDataCharacters"):
//   {"upgradeCost": [{"level": 2, "cardsNeeded": 10, "price": 200, "useGems": false}, ...]}
// Fields are matched by name; a missing field reads as 0 or false.

#include <optional>
#include <string>
#include <vector>

struct UpgradeCost {
  int level = 0;        // the level the step reaches
  int cardsNeeded = 0;  // copies spent
  int price = 0;        // coins, or gems when useGems
  bool useGems = false;

  UpgradeCost() = default;
  UpgradeCost(int cards, int cost, bool gems) : cardsNeeded(cards), price(cost), useGems(gems) {}
  int itemsNeeded() const { return cardsNeeded; }
  bool operator==(const UpgradeCost&) const = default;
};

struct UpgradeCostData {
  std::vector<UpgradeCost> upgradeCost;

  // Empty, with an error line naming the value and the reason, when the text is not such a table or holds no
  // row (no step could be looked up from it).
  static std::optional<UpgradeCostData> FromJsonText(const std::string& remoteKey, const std::string& text);
};
