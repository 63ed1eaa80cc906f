#pragma once
// One entry of the loot-box catalogue: a kind's definition (none until it arrives), its open animation and the
// download state of the three (not stored; every entry starts NOT_REQUIRED).
//
// Authored data (content/assets/<box id>.json): {"lootBoxData": {<the kind's definition>}}; a built-in kind's
// open animation is the object tree in the built-in resource "LootBox/OpenPrefab_<box id>".

#include <memory>
#include <optional>

#include "lootboxes/definition/LootBoxData.h"
#include "platform/assets/PackageObject.h"
#include "platform/engine/objects/DataAsset.h"

class LootBoxDataSO : public engine::DataAsset {
 public:
  static constexpr const char* kOpenTemplateFolder = "LootBox/";
  static constexpr const char* kOpenTemplatePrefix = "OpenPrefab_";

  enum class LootBoxDataDownloadStatus { NOT_REQUIRED = 0, NEED_TO_DOWNLOAD = 1, DOWNLOADED = 2 };

  std::optional<LootBoxData> lootBoxData;
  std::shared_ptr<const engine::assets::PackageObject> lootBoxOpenTemplate;  // none until one is loaded
  LootBoxDataDownloadStatus lootBoxStatus = LootBoxDataDownloadStatus::NOT_REQUIRED;
  LootBoxDataDownloadStatus thumbStatus = LootBoxDataDownloadStatus::NOT_REQUIRED;
  LootBoxDataDownloadStatus templateStatus = LootBoxDataDownloadStatus::NOT_REQUIRED;

  // A definition that cannot be read is left out with an error line (the entry then has none).
  void Load(const nlohmann::json& data) override;
};
