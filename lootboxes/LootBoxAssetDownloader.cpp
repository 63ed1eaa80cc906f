/*
 * Fetches what the loot boxes need from outside: the id list from the remote config, definitions
 * from the document database, thumbnails through ThumbsManager and open-animation packages through
 * the package service. The three requests share one pattern: the callbacks and a copy of alive_ go
 * into the service's answer handler, which tests the flag before it calls back. OnDestroy clears
 * the shared flag, so an answer that arrives later is dropped and reaches neither callback.
 */
#include "lootboxes/LootBoxAssetDownloader.h"

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "items/thumbs/ThumbsManager.h"
#include "platform/assets/PackageService.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"

std::string LootBoxAssetDownloader::GetJsonWithIDs() {
  // Before the remote values are loaded the caller gets the same empty text as for an empty remote
  // value; the text alone does not tell the two apart.
  if (!QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer) return {};
  return QuorvaneGamesCloudRemoteConfig::GetValue(kRemoteIDsKey).StringValue();
}

std::string LootBoxAssetDownloader::GetStorageURL() {
  // The slashes are already percent-encoded as %2F, so the folder stays one segment of the
  // address, and an object name can follow directly.
  return engine::assets::PackageService::Default().FileStoreObjectsAddress() + "LootBox%2FAndroid%2FRelease%2F";
}

void LootBoxAssetDownloader::GetLootBoxDataJSON(const std::string& lootBoxID, std::uint32_t version,
                                                std::function<void(const std::string&)> successCallback,
                                                std::function<void()> failCallback) {
  // Box "lootbox_rookie" at version 1 is read from "LootBox/lootbox_rookie/versions/v1".
  const std::string path = std::string(kCollection) + "/" + lootBoxID + "/versions/v" + std::to_string(version);
  engine::cloud::DocumentDatabase::DefaultInstance().Get(
      path, [alive = alive_, lootBoxID, version, successCallback = std::move(successCallback),
             failCallback = std::move(failCallback)](const engine::cloud::DocumentResult& result) {
        // The handler owns a share of the flag, so it can be read even when the downloader is
        // gone.
        if (!*alive) return;
        const std::string what = lootBoxID + " v" + std::to_string(version);
        const auto fail = [&](const std::string& line) {
          engine::Debug::LogError(line);
          if (failCallback) failCallback();
        };
        switch (result.outcome()) {
          case engine::cloud::DocumentOutcome::Faulted:
            return fail("[LOOTBOX] - Error reading definition " + what + ", faulted: " + result.error);
          case engine::cloud::DocumentOutcome::Cancelled:
            return fail("[LOOTBOX] - Error reading definition " + what + ", cancelled: " + result.error);
          case engine::cloud::DocumentOutcome::Missing:
            return fail("[LOOTBOX] - There is no definition " + what);
          case engine::cloud::DocumentOutcome::Present: break;
        }
        const engine::cloud::Value* field = result.document.Get("json");
        // A missing field and a field that holds no text both end as nullopt, so the one test
        // below covers them.
        const std::optional<std::string> text = field ? field->AsText() : std::nullopt;
        if (!text) return fail("[LOOTBOX] - The definition " + what + " has no text field \"json\"");
        successCallback(*text);
      });
}

void LootBoxAssetDownloader::DownloadThumbTextureForID(const std::string& lootBoxID,
                                                       std::function<void(std::shared_ptr<engine::Sprite>)> successCalback,
                                                       std::function<void()> failCallback) {
  ThumbsManager* thumbs = ThumbsManager::Instance();
  // Without a thumbs manager the failure callback runs before this method returns, not later as an
  // answer to a request.
  if (!thumbs) {
    if (failCallback) failCallback();
    return;
  }
  thumbs->GetSpriteByKey(
      lootBoxID,
      [alive = alive_, successCalback = std::move(successCalback)](std::shared_ptr<engine::Sprite> sprite) {
        if (*alive) successCalback(std::move(sprite));
      },
      [alive = alive_, failCallback = std::move(failCallback)] {
        if (*alive && failCallback) failCallback();
      });
}

void LootBoxAssetDownloader::DownloadOpenTemplateForID(const std::string& lootBoxID, std::uint32_t version,
                                                       TemplateCallback successCallback,
                                                       std::function<void()> failCallback) {
  auto& service = engine::assets::PackageService::Default();
  // The package address takes the prefix in lower case, while the object inside the package is
  // looked up with the prefix as written. The id keeps its case in both.
  const std::string address = service.FileStoreAddressOf("LootBox/Android/Release/" +
                                                         engine::Strings::ToLower(lootBoxOpenTemplatePrefix) + lootBoxID);
  if (address.empty()) {
    engine::Debug::LogError("[LOOTBOX] - Error while downloading open prefab for lootBoxID: " + lootBoxID +
                            ", error message: the id makes no package address");
    if (failCallback) failCallback();
    return;
  }
  service.Request(address, version,
                  [alive = alive_, lootBoxID, successCallback = std::move(successCallback),
                   failCallback = std::move(failCallback)](const engine::assets::PackageResult& result) {
                    if (!*alive) return;
                    // An answer that is ok but carries no package counts as a failure too, so the
                    // lines below can use the package without a test.
                    if (!result.ok() || !result.package) {
                      engine::Debug::LogError("[LOOTBOX] - Error while downloading open prefab for lootBoxID: " +
                                              lootBoxID + ", error message: " + result.error);
                      if (failCallback) failCallback();
                      return;
                    }
                    auto object = result.package->LoadObject(std::string(lootBoxOpenTemplatePrefix) + lootBoxID,
                                                             engine::assets::PackageObjectType::ObjectTree);
                    // The object is loaded before the package is unloaded, and the package is
                    // unloaded whether or not the object was found.
                    engine::assets::PackageService::Default().Unload(result.package);
                    if (object)
                      successCallback(std::move(object));
                    else if (failCallback)
                      failCallback();
                  });
}
