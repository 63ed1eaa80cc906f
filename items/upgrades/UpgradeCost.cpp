/*
 * Parses the text of one remote value into upgrade rows, skipping entries that are not objects and
 * rejecting the text when no row is left.
 */
#include "items/upgrades/UpgradeCost.h"

#include <nlohmann/json.hpp>

#include "foundation/values/AssetFields.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"

std::optional<UpgradeCostData> UpgradeCostData::FromJsonText(const std::string& remoteKey, const std::string& text) {
  const nlohmann::json data = engine::JsonText::Parse(text, remoteKey);
  // For a value that is not an object, rows is only a placeholder, and the check below stops
  // before using it.
  const auto rows = data.is_object() ? data.find("upgradeCost") : data.end();
  if (!data.is_object() || rows == data.end() || !rows->is_array()) {
    engine::Debug::LogError("{}: the text is not an upgrade table (an object with an \"upgradeCost\" list)", remoteKey);
    return std::nullopt;
  }
  UpgradeCostData table;
  for (std::size_t index = 0; index < rows->size(); ++index) {
    const nlohmann::json& row = (*rows)[index];
    if (!row.is_object()) {
      engine::Debug::LogError("{}: skipped row {}: it is not an object", remoteKey, index);
      continue;
    }
    const AssetFields fields(row, remoteKey);
    // The row joins the table before its fields are read, so {"level": 3} alone still counts as a
    // step, with price 0.
    UpgradeCost& cost = table.upgradeCost.emplace_back();
    fields.Read("level", cost.level);
    fields.Read("cardsNeeded", cost.cardsNeeded);
    fields.Read("price", cost.price);
    fields.Read("useGems", cost.useGems);
  }
  // Counts the rows kept, not those listed: a list such as [5, 7] loses both entries above and
  // ends here.
  if (table.upgradeCost.empty()) {
    engine::Debug::LogError("{}: the upgrade table holds no row", remoteKey);
    return std::nullopt;
  }
  return table;
}
