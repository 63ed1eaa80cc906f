#pragma once
// The items the player's line-ups are first built from: the remote value "CustomizationStartingItems", or the six
// items the tutorial's character pick hands over (amount 0 each).
//
// JSON form: {"defaultDataList": [{"id": "Balls#0", "amount": 0}, ...]}

#include <optional>
#include <string>
#include <vector>

struct CustomizationStartingItem {
  std::string id;
  int amount = 0;  // copies added

  CustomizationStartingItem() = default;
  CustomizationStartingItem(std::string itemId, int itemAmount) : id(std::move(itemId)), amount(itemAmount) {}
  bool operator==(const CustomizationStartingItem&) const = default;
};

struct CustomizationStartingItems {
  std::vector<CustomizationStartingItem> defaultDataList;

  // Empty (with an error line naming the reason) when the text is not such an object; entries without a text id
  // are skipped with an error line.
  static std::optional<CustomizationStartingItems> FromJsonText(const std::string& text);
};
