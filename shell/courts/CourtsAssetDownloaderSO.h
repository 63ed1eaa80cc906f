#pragma once
// Where each court's city scene comes from. City 1 is built in ("City1New"); city N (from 2) is the scene of
// the package "Courts/Android/Release/city<N>new" in the file store, fetched through the package cache by the
// version that the cloud document "Courts"/"Versions_Android" gives ("City<N>": version). The version last
// downloaded on this device is stored as "CourtVersions" (document "global", versions joined by '#').
//
//   downloader->LoadCityScene(court.index + 1, this, [](const std::string& scene) { ... }, nullptr);
//
// A load asks for the scene name only once the package is in and its scenes are registered. A city the
// versions do not list is fetched at version 1. One download per city is under way at a time: a load asked
// while a pre-download of the same city runs takes it over. A download that fails for lack of network is tried
// again, once, when the connection check reports the network back.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/PackageService.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/DataAsset.h"
#include "platform/engine/objects/Ref.h"

class CourtsController;

class CourtsAssetDownloaderSO : public engine::DataAsset {
 public:
  static constexpr const char* kBuiltInCity = "City1New";
  static constexpr const char* kVersionsDocument = "Courts/Versions_Android";
  static constexpr const char* kDocument = "global";
  static constexpr const char* kCourtVersionsKey = "CourtVersions";
  static constexpr const char* kDownloadingPopup = "DownloadingPopup";
  // The cities the built-in versions know (each at version 1).
  static constexpr int kDefaultCities = 8;
  // Appended to a city's package name in its address (content: the file store's packages have none).
  std::string packageExtension;

  // Reads the city package versions; called when the courts list has been built.
  virtual void InitializeAndCheckAssetVersions(CourtsController* courtsController);
  // Hands the scene of the city (from 1) to loadScene; downloadFailed (may be empty) when it cannot be had.
  // The downloads end with the component.
  virtual void LoadCityScene(int cityNumber, engine::Component* component, std::function<void(const std::string&)> loadScene,
                             std::function<void()> downloadFailed);
  // Fetches the city ahead of its first match when the cloud has a newer version than this device.
  virtual void DownloadCity(int cityNumber, engine::Component* component, std::function<void()> downloadFailed);
  // Lets go of a city package kept from the last match.
  virtual void UnloadAssetPackage();

  // The file store's folder of the city packages.
  static std::string GetStorageURL();
  // The request address of the city's package ("" for a city number below 2).
  std::string PackageAddressOf(int cityNumber) const;

  const std::map<std::string, std::uint32_t>& courtVersions() const { return courtVersions_; }
  const std::vector<std::uint32_t>& courtVersionsPrefs() const { return courtVersionsPrefs_; }
  bool cityDownloadFailedNetworkError() const { return cityDownloadFailedNetworkError_; }
  bool holdsPackage() const { return bundleScene_ != nullptr; }
  // The versions document has been read in this process.
  static bool versionsDownloaded;
  static void ResetStatics();

  void SetupDefaultValues();
  void LoadCachedVersionsFromPrefs();
  void SaveCourtVersionsPrefs();

 private:
  struct Download {
    int cityNumber = 0;
    bool load = false;
    bool newer = false;
    engine::Ref<engine::Component> component;
    std::function<void(const std::string&)> loadScene;
    std::function<void()> downloadFailed;
  };
  static std::string CityKey(int cityNumber) { return "City" + std::to_string(cityNumber); }
  std::uint32_t CloudVersion(int cityNumber);
  std::uint32_t StoredVersion(int cityNumber) const;
  void StartDownload(Download download);
  void OnDownloaded(const Download& download, const engine::assets::PackageResult& result);

  std::map<std::string, std::uint32_t> courtVersions_;
  std::vector<std::uint32_t> courtVersionsPrefs_;
  bool cityDownloadFailedNetworkError_ = false;
  std::shared_ptr<engine::assets::Package> bundleScene_;
  // The cities with a download under way, and the download each one serves.
  std::map<int, Download> underWay_;
  engine::Subscription retry_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~CourtsAssetDownloaderSO() override { *alive_ = false; }
};
