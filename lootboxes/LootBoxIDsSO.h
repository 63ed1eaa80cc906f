#pragma once
// The kinds of loot box the game knows, by id and index.
//
// Authored data (content/assets/LootBoxIDsSO.json):
//   {"lootBoxJSONList": [{"id": "lootbox_rookie", "index": 0, "version": 1}, ...]}
// An entry without a usable id (empty, or holding one of the stored separators # ! , $ | * &) or without a whole
// index is left out with an error line.

#include <string>
#include <vector>

#include "lootboxes/LootBoxJSON.h"
#include "platform/engine/objects/DataAsset.h"

class LootBoxIDsSO : public engine::DataAsset {
 public:
  std::vector<LootBoxJSON> lootBoxJSONList;

  // The id of the first entry with that index; the empty text, with an error line, when there is none.
  std::string GetLootBoxID(int index) const;

  // Whether an entry has exactly that id.
  bool Contains(const std::string& lootBoxID) const;
  // Whether the text can be a box id: not empty and free of the separators of the stored records.
  static bool IsUsableID(const std::string& id);

  void Load(const nlohmann::json& data) override;
};
