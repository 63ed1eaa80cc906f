#pragma once
// The loot-box catalogue's door to the outside: the remote id list, the cloud definitions by version
// ("LootBox"/<id>/"versions"/v<n>, text field "json"), the boxes' thumbnails and their open-animation packages
// ("LootBox/Android/Release/openprefab_<id>" in the file store, cached by the definition's prefabVersion, holding
// the object "OpenPrefab_<id>"). It sits on the object of the LootBoxRewardsHelper.
//
// Every request is answered once, on the main thread, by its success or its failure callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lootboxes/draw/LootBoxDataSO.h"
#include "platform/assets/PackageObject.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/render/Sprite.h"

class LootBoxAssetDownloader : public engine::Behaviour {
 public:
  static constexpr const char* kRemoteIDsKey = "lootbox_ids";
  static constexpr const char* kCollection = "LootBox";
  static constexpr const char* lootBoxOpenTemplatePrefix = LootBoxDataSO::kOpenTemplatePrefix;

  using TemplateCallback = std::function<void(std::shared_ptr<const engine::assets::PackageObject>)>;

  // The remote id list's text once the remote values are active; else the empty text.
  static std::string GetJsonWithIDs();
  // The definition text of a box at a version. A failed read, a missing document or one without the text field
  // is an error line and the failure.
  void GetLootBoxDataJSON(const std::string& lootBoxID, std::uint32_t version,
                          std::function<void(const std::string&)> successCallback, std::function<void()> failCallback);
  void DownloadThumbTextureForID(const std::string& lootBoxID,
                                 std::function<void(std::shared_ptr<engine::Sprite>)> successCalback,
                                 std::function<void()> failCallback);
  void DownloadOpenTemplateForID(const std::string& lootBoxID, std::uint32_t version, TemplateCallback successCallback,
                                 std::function<void()> failCallback);
  // The file store's folder of the box packages.
  static std::string GetStorageURL();

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 protected:
  void OnDestroy() override { *alive_ = false; }
};
