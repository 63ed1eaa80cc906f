#pragma once
// The outfit each character brings: for a character's item id, the items of the other categories that its first
// equip hands out and puts on. A character without an entry brings the first entry's items.
//
//   {"defaultItems": [{"characterID": "Characters#0", "items": [{"itemID": "Balls#0", "category": "Balls"}]}]}

#include <string>
#include <vector>

#include "items/model/CategoryName.h"
#include "platform/engine/objects/DataAsset.h"

class CharacterDefaultItems : public engine::DataAsset {
 public:
  struct AddCustomizationItem {
    std::string itemID;
    CategoryName category = CategoryName::None;
  };
  struct AddCustomizationItems {
    std::string characterID;
    std::vector<AddCustomizationItem> items;
  };

  std::vector<AddCustomizationItems> defaultItems;

  // An entry or item that cannot be read is skipped with an error line.
  void Load(const nlohmann::json& data) override;
  // Empty when the asset holds no entry at all.
  const std::vector<AddCustomizationItem>& GetItems(const std::string& itemID) const;
};
