/*
 * Reads one catalogue entry from its authored JSON, then looks up the built-in open animation
 * under the box id found in that definition.
 */
#include "lootboxes/draw/LootBoxDataSO.h"

#include <nlohmann/json.hpp>

#include "platform/engine/objects/Resources.h"
#include "platform/engine/runtime/Debug.h"

void LootBoxDataSO::Load(const nlohmann::json& data) {
  lootBoxData.reset();
  lootBoxStatus = thumbStatus = templateStatus = LootBoxDataDownloadStatus::NOT_REQUIRED;
  const auto found = data.find("lootBoxData");
  // An entry without a definition is normal, so it ends here without an error line.
  if (found == data.end()) return;
  std::string error;
  lootBoxData = LootBoxData::FromJson(*found, error);
  if (!lootBoxData) {
    engine::Debug::LogError("[LOOTBOX] - built-in definition left out: " + error);
    return;
  }
  // A built-in kind opens with its built-in animation until a newer one is downloaded.
  const std::string name = std::string(kOpenTemplatePrefix) + lootBoxData->lootBoxID;
  // The id is known only once the definition has been read, so this comes last. When no such
  // resource loads, lootBoxOpenTemplate is left as it was.
  if (auto tree = engine::Resources::LoadJson(std::string(kOpenTemplateFolder) + name)) {
    auto object = std::make_shared<engine::assets::PackageObject>();
    object->name = name;
    object->type = engine::assets::PackageObjectType::ObjectTree;
    object->json = std::move(*tree);
    lootBoxOpenTemplate = std::move(object);
  }
}
