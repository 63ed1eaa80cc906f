/*
 * Reads the list of box kinds from its asset and answers lookups on it by index or by id. Load
 * lets in entries with a usable id and a whole index, so a broken entry costs one kind and not the
 * list; the lookups then walk the entries in the order of the asset.
 */
#include "lootboxes/LootBoxIDsSO.h"

#include <limits>

#include "platform/engine/runtime/Debug.h"

std::string LootBoxIDsSO::GetLootBoxID(int index) const {
  for (const LootBoxJSON& entry : lootBoxJSONList)
    if (entry.index == index) return entry.id;
  engine::Debug::LogError("[LOOTBOX] - ERROR: there is no ID for index: " + std::to_string(index));
  return {};
}

bool LootBoxIDsSO::IsUsableID(const std::string& id) {
  // The refused characters separate the parts of stored records, so an id holding one would split
  // wrongly when read back.
  return !id.empty() && id.find_first_of("#!,$|*&") == std::string::npos;
}

void LootBoxIDsSO::Load(const nlohmann::json& data) {
  const auto list = data.is_object() ? data.find("lootBoxJSONList") : data.end();
  // An asset without the list is accepted without an error line; the list just gets no entries.
  if (!data.is_object() || list == data.end()) return;
  if (!list->is_array()) {
    engine::Debug::LogError("Asset '" + name() + "': field 'lootBoxJSONList' is not a list; the list stays empty");
    return;
  }
  for (const nlohmann::json& entry : *list) {
    const auto id = entry.is_object() ? entry.find("id") : entry.end();
    const auto index = entry.is_object() ? entry.find("index") : entry.end();
    const bool idOk = entry.is_object() && id != entry.end() && id->is_string() && IsUsableID(id->get<std::string>());
    const bool indexOk = entry.is_object() && index != entry.end() && index->is_number_integer() &&
                         index->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                         index->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!idOk || !indexOk) {
      engine::Debug::LogError("Asset '" + name() + "': the entry " + entry.dump() +
                              " has no usable id or whole index and is left out");
      continue;
    }
    std::uint32_t version = 0;
    // A missing version is quietly 0. One that is present but unusable, such as -1 or "2", is
    // logged, and the entry still stays with version 0.
    if (auto found = entry.find("version"); found != entry.end()) {
      if (found->is_number_unsigned() && found->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max())
        version = static_cast<std::uint32_t>(found->get<std::uint64_t>());
      else
        engine::Debug::LogError("Asset '" + name() + "': the version of " + id->get<std::string>() +
                                " is not a whole number of 0 or more; 0 is used");
    }
    lootBoxJSONList.emplace_back(id->get<std::string>(), index->get<int>(), version);
  }
}

bool LootBoxIDsSO::Contains(const std::string& lootBoxID) const {
  for (const auto& entry : lootBoxJSONList)
    if (entry.id == lootBoxID) return true;
  return false;
}
