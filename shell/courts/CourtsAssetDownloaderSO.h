#pragma once
// Where each court's city scene comes from. City 1 is built in ("City1New"); the other cities are packages of
// their own, by version. Until the city packages exist, every city is played in the built-in city: a request
// for another city loads "City1New" with a log line naming the city asked for.
//
//   downloader->LoadCityScene(court.index + 1, this, [](const std::string& scene) { ... }, nullptr);

#include <functional>
#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/DataAsset.h"

class CourtsController;

class CourtsAssetDownloaderSO : public engine::DataAsset {
 public:
  static constexpr const char* kBuiltInCity = "City1New";

  // Reads the city package versions; called when the courts list has been built.
  virtual void InitializeAndCheckAssetVersions(CourtsController* courtsController);
  // Hands the scene of the city (from 1) to loadScene; downloadFailed (may be empty) when it cannot be had.
  // The routines of a download run on the component.
  virtual void LoadCityScene(int cityNumber, engine::Component* component, std::function<void(const std::string&)> loadScene,
                     std::function<void()> downloadFailed);
  // Fetches the city ahead of its first match.
  virtual void DownloadCity(int cityNumber, engine::Component* component, std::function<void()> downloadFailed);
  // Lets go of a city package kept from the last match.
  virtual void UnloadAssetPackage();
};
