#pragma once
// The item catalogue: categories of records in catalogue order. Category order and item order within a category
// are the order of every list and dictionary that the item queries build.
//
// Its stored form (the object "CustomizationData" of the catalogue package) is JSON:
//   {"customizationCategories": [{"categoryName": "Balls", "customizationItems": [<record>, ...]}, ...]}
// with each record's fields named as CustomizationItem's, enums by value name, "assetStrings" an object and
// "itemSkillsByLevel" a list of {"list": [{"skillKey": 0, "skillValue": 3}, ...]}. A record must give its name
// list, category, id, asset names, court index and rarity; any other field it leaves out keeps the record's default.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "items/model/CategoryName.h"
#include "items/model/CustomizationItem.h"

struct CustomizationCategory {
  CategoryName categoryName = CategoryName::None;
  std::vector<std::shared_ptr<CustomizationItem>> customizationItems;
};

class CustomizationItems {
 public:
  std::vector<CustomizationCategory> customizationCategories;

  // Reads the stored form. The catalogue is outside input: a record that cannot be read, that repeats a
  // category and id already read, or whose name list is empty is skipped with an error line; authored player
  // state that a restore would add to (copies other than 0) is set to 0, and a level below 1 is read as 1, each
  // with an error line. A record listed under another category than its own is skipped with an error line. A
  // text that is not a catalogue at all gives an empty catalogue and an error line.
  static CustomizationItems FromJson(const nlohmann::json& data);
  nlohmann::json ToJson() const;

  // An independent copy: new records with the same values.
  CustomizationItems DeepCopy() const;
};
