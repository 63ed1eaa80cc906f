/*
 * Turns the JSON text of the starting items into a list of id and amount pairs. A text of the
 * wrong shape gives no result at all, while a bad entry costs only itself, so a caller can tell an
 * unusable text from a valid list that is empty.
 */
#include "items/model/CustomizationStartingItems.h"

#include <nlohmann/json.hpp>

#include "foundation/values/AssetFields.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"

std::optional<CustomizationStartingItems> CustomizationStartingItems::FromJsonText(const std::string& text) {
  const nlohmann::json data = engine::JsonText::Parse(text, "CustomizationStartingItems");
  // A text that is not an object gets the end iterator here, and the test below checks is_object
  // first, so the iterator is never dereferenced for it.
  const auto list = data.is_object() ? data.find("defaultDataList") : data.end();
  if (!data.is_object() || list == data.end() || !list->is_array()) {
    engine::Debug::LogError("CustomizationStartingItems: the text is not an object with a \"defaultDataList\" list");
    return std::nullopt;
  }
  CustomizationStartingItems items;
  for (std::size_t index = 0; index < list->size(); ++index) {
    const nlohmann::json& entry = (*list)[index];
    const auto id = entry.is_object() ? entry.find("id") : entry.end();
    if (!entry.is_object() || id == entry.end() || !id->is_string()) {
      engine::Debug::LogError("CustomizationStartingItems: skipped entry {}: it has no text \"id\"", index);
      continue;
    }
    // The reference into the vector holds only until the next emplace_back, which may move the
    // elements, so the amount is read into it within the same pass.
    CustomizationStartingItem& item = items.defaultDataList.emplace_back(id->get<std::string>(), 0);
    AssetFields(entry, "CustomizationStartingItems").Read("amount", item.amount);
  }
  return items;
}
