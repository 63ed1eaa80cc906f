#include "shell/courts/CourtsAssetDownloaderSO.h"

#include "platform/engine/runtime/Debug.h"

void CourtsAssetDownloaderSO::InitializeAndCheckAssetVersions(CourtsController* /*courtsController*/) {}

void CourtsAssetDownloaderSO::LoadCityScene(int cityNumber, engine::Component* /*component*/,
                                            std::function<void(const std::string&)> loadScene,
                                            std::function<void()> /*downloadFailed*/) {
  if (cityNumber != 1)
    engine::Debug::Log("[COURTS] City " + std::to_string(cityNumber) + " has no package of its own yet; it is played in " +
                       kBuiltInCity);
  if (loadScene) loadScene(kBuiltInCity);
}

void CourtsAssetDownloaderSO::DownloadCity(int /*cityNumber*/, engine::Component* /*component*/,
                                           std::function<void()> /*downloadFailed*/) {}

void CourtsAssetDownloaderSO::UnloadAssetPackage() {}
