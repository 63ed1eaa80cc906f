/*
 * Reads the default outfits from JSON into a list and answers lookups by character id with a plain
 * forward search, so the first of two entries for one character wins.
 */
#include "items/screens/CharacterDefaultItems.h"

#include "platform/engine/runtime/Debug.h"

void CharacterDefaultItems::Load(const nlohmann::json& data) {
  defaultItems.clear();
  const auto entries = data.find("defaultItems");
  if (entries == data.end() || !entries->is_array()) {
    engine::Debug::LogError("CharacterDefaultItems: no list of default items");
    return;
  }
  for (const nlohmann::json& entry : *entries) {
    if (!entry.is_object() || !entry.contains("characterID") || !entry["characterID"].is_string()) {
      engine::Debug::LogError("CharacterDefaultItems: an entry without a character is skipped");
      continue;
    }
    AddCustomizationItems items{entry["characterID"].get<std::string>(), {}};
    for (const nlohmann::json& item : entry.value("items", nlohmann::json::array())) {
      // value() throws on anything but an object, so the kind is tested before the category is
      // read, and again below, where such an item is skipped.
      const std::string category = item.is_object() ? item.value("category", std::string()) : std::string();
      const std::optional<CategoryName> parsed = ParseCategoryName(category);
      if (!item.is_object() || !item.contains("itemID") || !item["itemID"].is_string() || !parsed) {
        engine::Debug::LogError("CharacterDefaultItems: an item of " + items.characterID + " is skipped");
        continue;
      }
      items.items.push_back({item["itemID"].get<std::string>(), *parsed});
    }
    defaultItems.push_back(std::move(items));
  }
}

const std::vector<CharacterDefaultItems::AddCustomizationItem>& CharacterDefaultItems::GetItems(
    const std::string& itemID) const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::vector<AddCustomizationItem> kNone;
  for (const AddCustomizationItems& entry : defaultItems)
    if (entry.characterID == itemID) return entry.items;
  // An unknown id gets the first entry's items, so the order of the entries in the asset matters.
  return defaultItems.empty() ? kNone : defaultItems.front().items;
}
