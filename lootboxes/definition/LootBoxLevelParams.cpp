/*
 * Reads and writes one court entry as JSON. Its number fields come from two macro lists that both
 * functions expand, so a field added to a list is read and written alike, with its own name as the
 * key.
 */
#include "lootboxes/definition/LootBoxLevelParams.h"

#include <nlohmann/json.hpp>

#include "lootboxes/definition/DefinitionFields.h"

using definitionfields::ReadNumber;
using definitionfields::ReadText;

bool LootBoxLevelParams::FromJson(const nlohmann::json& data, LootBoxLevelParams& params, std::string& error) {
  if (!data.is_object()) {
    error = "a court entry is not an object";
    return false;
  }
  if (!ReadText(data, "levelName", params.levelName, error)) return false;
  if (!ReadText(data, "descriptiveName", params.descriptiveName, error)) return false;
// The return leaves FromJson itself at the first bad field, with params partly filled.
#define RACKSHOT_READ(field) \
  if (!ReadNumber(data, #field, params.field, error)) return false;
  RACKSHOT_LEVEL_PARAMS_INTS(RACKSHOT_READ)
  RACKSHOT_LEVEL_PARAMS_FLOATS(RACKSHOT_READ)
#undef RACKSHOT_READ
  return true;
}

nlohmann::json LootBoxLevelParams::ToJson() const {
  nlohmann::json data = {{"levelName", levelName}, {"descriptiveName", descriptiveName}};
#define RACKSHOT_WRITE(field) data[#field] = field;
  RACKSHOT_LEVEL_PARAMS_INTS(RACKSHOT_WRITE)
  RACKSHOT_LEVEL_PARAMS_FLOATS(RACKSHOT_WRITE)
#undef RACKSHOT_WRITE
  return data;
}
