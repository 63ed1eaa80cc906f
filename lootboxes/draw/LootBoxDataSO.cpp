#include "lootboxes/draw/LootBoxDataSO.h"

#include <nlohmann/json.hpp>

#include "platform/engine/runtime/Debug.h"

void LootBoxDataSO::Load(const nlohmann::json& data) {
  lootBoxData.reset();
  lootBoxStatus = thumbStatus = templateStatus = LootBoxDataDownloadStatus::NOT_REQUIRED;
  const auto found = data.find("lootBoxData");
  if (found == data.end()) return;
  std::string error;
  lootBoxData = LootBoxData::FromJson(*found, error);
  if (!lootBoxData) engine::Debug::LogError("[LOOTBOX] - built-in definition left out: " + error);
}
