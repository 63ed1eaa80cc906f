#pragma once
// One kind of loot box in the id list: its id, the number by which the award order names it, and the version of
// its current definition.

#include <cstdint>
#include <string>

struct LootBoxJSON {
  std::string id;
  int index = 0;
  std::uint32_t version = 0;

  LootBoxJSON() = default;
  LootBoxJSON(std::string boxId, int boxIndex, std::uint32_t boxVersion)
      : id(std::move(boxId)), index(boxIndex), version(boxVersion) {}

  std::uint32_t Version() const { return version; }
};
