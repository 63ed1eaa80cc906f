/*
 * Finds the scene for a court's city and fetches its package when the city is not built in. The
 * cloud's versions are read first, then the device's stored ones, and comparing the two tells
 * whether a package is newer. A load for a match and a quiet pre-download both pass through
 * StartDownload, which keeps one entry per city in underWay_, and end in OnDownloaded. A city's
 * stored version rises only after its package has proved to hold a scene.
 */
#include "shell/courts/CourtsAssetDownloaderSO.h"

#include <algorithm>

#include "foundation/connection/QuorvaneConnectionCheck.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/assets/PackageService.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Strings.h"
#include "shell/courts/CourtsController.h"
#include "shell/menus/MenuManager.h"

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Quorvane::ConnectionCheck::QuorvaneConnectionCheck;

// Shared by all instances and set only once the document was read, so a faulted, cancelled or
// missing read leaves it false and the next check asks the cloud again.
bool CourtsAssetDownloaderSO::versionsDownloaded = false;

namespace {
[[maybe_unused]] const bool registered =
    engine::ProcessState::RegisterReset("CourtsAssetDownloaderSO", [] { CourtsAssetDownloaderSO::ResetStatics(); });

// The city number of a versions field: "City" and decimal digits, nothing else.
std::optional<int> CityNumberOf(const std::string& field) {
  if (field.rfind("City", 0) != 0) return std::nullopt;
  std::optional<int> number = engine::Strings::ParseInt(std::string_view(field).substr(4));
  // Writing the number back catches spellings that CityKey would never make: "City03" gives 3,
  // whose text "3" is not "03", so it is refused, while "City3" passes.
  if (!number || *number < 1 || std::to_string(*number) != field.substr(4)) return std::nullopt;
  return number;
}
}  // namespace

void CourtsAssetDownloaderSO::ResetStatics() { versionsDownloaded = false; }

std::string CourtsAssetDownloaderSO::GetStorageURL() {
  return engine::assets::PackageService::Default().FileStoreObjectsAddress() + "Courts%2FAndroid%2FRelease%2F";
}

// City 3 gives the path "Courts/Android/Release/city3new" plus packageExtension; StartDownload
// treats an empty answer as a failure.
std::string CourtsAssetDownloaderSO::PackageAddressOf(int cityNumber) const {
  if (cityNumber < 2) return {};
  // The name is made here from the number, never taken from outside text.
  return engine::assets::PackageService::Default().FileStoreAddressOf(
      "Courts/Android/Release/" + engine::Strings::ToLower(CityKey(cityNumber)) + "new" + packageExtension);
}

// Versions.

void CourtsAssetDownloaderSO::InitializeAndCheckAssetVersions(CourtsController* /*courtsController*/) {
  // Comes before the early return, so a held package is let go even when the versions are already
  // known.
  UnloadAssetPackage();
  if (versionsDownloaded) {
    engine::Debug::Log("[COURTS VERSIONS] already downloaded");
    return;
  }
  engine::cloud::DocumentDatabase::DefaultInstance().Get(
      kVersionsDocument, [alive = alive_, this](const engine::cloud::DocumentResult& result) {
        // The answer may come after this object is gone; the lambda's own share of the flag can
        // still be read then, while members cannot.
        if (!*alive) return;
        switch (result.outcome()) {
          case engine::cloud::DocumentOutcome::Faulted:
            engine::Debug::LogError("[COURTS VERSIONS] task faulted");
            return SetupDefaultValues();
          case engine::cloud::DocumentOutcome::Cancelled:
            engine::Debug::LogError("[COURTS VERSIONS] task canceled");
            return SetupDefaultValues();
          case engine::cloud::DocumentOutcome::Missing:
            engine::Debug::Log("[COURTS VERSIONS] task completed");
            engine::Debug::LogError("[COURTS VERSIONS] document doesn't exist");
            return SetupDefaultValues();
          case engine::cloud::DocumentOutcome::Present: break;
        }
        engine::Debug::Log("[COURTS VERSIONS] task completed");
        std::map<std::string, std::uint32_t> versions;
        for (const auto& [field, value] : result.document.fields) {
          std::optional<std::uint32_t> version;
          // Integers and texts go through the same 32-bit parse, so 3 and "3" both give version 3.
          if (std::optional<std::int64_t> number = value.AsInteger())
            version = engine::Strings::ParseInt<std::uint32_t>(std::to_string(*number));
          else if (std::optional<std::string> text = value.AsText())
            version = engine::Strings::ParseInt<std::uint32_t>(*text);
          if (!CityNumberOf(field) || !version) {
            engine::Debug::LogError("[COURTS VERSIONS] the field \"" + field +
                                    "\" is not a city with an unsigned version; it is left out");
            continue;
          }
          versions[field] = *version;
        }
        // Must come before LoadCachedVersionsFromPrefs, which sizes a first list by these
        // versions.
        courtVersions_ = std::move(versions);
        versionsDownloaded = true;
        LoadCachedVersionsFromPrefs();
      });
}

void CourtsAssetDownloaderSO::SetupDefaultValues() {
  courtVersions_.clear();
  // Version 1 is above the 0 of a city never downloaded, so such a city still counts as newer.
  for (int city = 1; city <= kDefaultCities; ++city) courtVersions_[CityKey(city)] = 1;
  LoadCachedVersionsFromPrefs();
}

// "-1" means nothing is stored: a list of zeros is made and saved at once. Otherwise damaged text
// reads as an empty list, and negative entries become 0, because a cast of -1 to unsigned would
// give a huge version that no cloud version could exceed.
void CourtsAssetDownloaderSO::LoadCachedVersionsFromPrefs() {
  const std::string stored = Prefs::GetString(kCourtVersionsKey, "-1");
  if (stored == "-1") {
    courtVersionsPrefs_.assign(courtVersions_.size(), 0);
    SaveCourtVersionsPrefs();
    return;
  }
  std::vector<std::uint32_t> loaded;
  for (int value : CourtsController::ParseStoredArray(stored).value_or(std::vector<int>{}))
    loaded.push_back(static_cast<std::uint32_t>(std::max(value, 0)));
  courtVersionsPrefs_.assign(static_cast<std::size_t>(std::max(CourtsController::courtsCount, 0)), 0);
  CourtsController::InitializeFromLoadedArray(courtVersionsPrefs_, loaded, std::uint32_t{0});
}

void CourtsAssetDownloaderSO::SaveCourtVersionsPrefs() {
  std::string text;
  for (std::size_t i = 0; i < courtVersionsPrefs_.size(); ++i) text += (i ? "#" : "") + std::to_string(courtVersionsPrefs_[i]);
  Prefs::SetString(kDocument, kCourtVersionsKey, text);
  Prefs::UpdateDataToCloudDocument(kDocument);
}

std::uint32_t CourtsAssetDownloaderSO::CloudVersion(int cityNumber) {
  // Asked before the versions were read: the built-in ones.
  if (courtVersions_.empty()) SetupDefaultValues();
  auto found = courtVersions_.find(CityKey(cityNumber));
  if (found != courtVersions_.end()) return found->second;
  engine::Debug::LogError("[COURTS] " + CityKey(cityNumber) + " has no version; version 1 is fetched");
  return 1;
}

// City N sits at position N - 1; a city past the end of the list answers 0, as if never
// downloaded.
std::uint32_t CourtsAssetDownloaderSO::StoredVersion(int cityNumber) const {
  const auto position = static_cast<std::size_t>(cityNumber - 1);
  return position < courtVersionsPrefs_.size() ? courtVersionsPrefs_[position] : 0;
}

// Loading.

void CourtsAssetDownloaderSO::LoadCityScene(int cityNumber, engine::Component* component,
                                            std::function<void(const std::string&)> loadScene,
                                            std::function<void()> downloadFailed) {
  if (cityNumber <= 1) {
    if (cityNumber < 1) engine::Debug::LogError("[COURTS] City " + std::to_string(cityNumber) + " does not exist; " + kBuiltInCity + " is played");
    if (loadScene) loadScene(kBuiltInCity);
    return;
  }
  // Stored 1 against cloud 2 is newer and opens the popup; equal versions still go through the
  // package service, but without the popup.
  const bool newer = StoredVersion(cityNumber) < CloudVersion(cityNumber);
  StartDownload({cityNumber, true, newer, component, std::move(loadScene), std::move(downloadFailed)});
}

void CourtsAssetDownloaderSO::DownloadCity(int cityNumber, engine::Component* component,
                                           std::function<void()> downloadFailed) {
  if (cityNumber <= 1 || StoredVersion(cityNumber) >= CloudVersion(cityNumber)) return;
  StartDownload({cityNumber, false, true, component, nullptr, std::move(downloadFailed)});
}

void CourtsAssetDownloaderSO::StartDownload(Download download) {
  // Read first, because download is moved away further down.
  const int city = download.cityNumber;
  // Done before the check for a running download, so a load that takes over a pre-download shows
  // the popup too.
  if (download.load && download.newer)
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenuWithoutAddingToStack(kDownloadingPopup);
  if (auto running = underWay_.find(city); running != underWay_.end()) {
    // The download under way answers this request too: a load takes over a pre-download.
    if (download.load) running->second = std::move(download);
    return;
  }
  const std::string address = PackageAddressOf(city);
  if (address.empty()) {
    engine::Debug::LogError("[COURTS] " + CityKey(city) + " has no package address");
    if (download.load)
      if (MenuManager* menus = MenuManager::Instance()) menus->ClosePopUpMenu(kDownloadingPopup);
    if (download.downloadFailed) download.downloadFailed();
    return;
  }
  const std::uint32_t version = CloudVersion(city);
  // Entered before the request, so the answer finds its entry however soon it comes.
  underWay_[city] = std::move(download);
  engine::assets::PackageService::Default().Request(
      address, version, [alive = alive_, this, city](const engine::assets::PackageResult& result) {
        if (!*alive) return;
        // Looked up when the answer comes, not captured, since a load may have replaced the
        // pre-download meanwhile.
        auto running = underWay_.find(city);
        if (running == underWay_.end()) return;
        Download finished = std::move(running->second);
        // Erased before OnDownloaded runs, so a callback that asks for the same city starts a new
        // download instead of joining a finished one.
        underWay_.erase(running);
        OnDownloaded(finished, result);
      });
}

void CourtsAssetDownloaderSO::OnDownloaded(const Download& download, const engine::assets::PackageResult& result) {
  // The downloads end with their component.
  if (!download.component) return;
  const std::string scene = CityKey(download.cityNumber);
  std::vector<std::string> scenes;
  if (result.kind == engine::assets::PackageResultKind::Success && result.package) scenes = result.package->RegisterScenes();
  // A package that arrives without a scene takes the failure path as well.
  if (scenes.empty()) {
    engine::Debug::LogError("[COURTS] Error downloading " + scene + " from " + PackageAddressOf(download.cityNumber) +
                            ": " + (result.ok() ? "the package holds no scene" : result.error));
    // Only this kind of failure waits for a retry, so a load's popup stays open here;
    // downloadFailed is still called at once.
    if (result.kind == engine::assets::PackageResultKind::NetworkError) {
      cityDownloadFailedNetworkError_ = true;
      // One retry, replacing an earlier one.
      retry_ = QuorvaneConnectionCheck::InternetConnectionResolutionSuccess.Subscribe([alive = alive_, this, download] {
        if (!*alive) return;
        retry_.Reset();
        if (cityDownloadFailedNetworkError_ && download.component) StartDownload(download);
      });
    } else if (download.load) {
      // No retry comes: the popup must not hold the player.
      if (MenuManager* menus = MenuManager::Instance()) menus->ClosePopUpMenu(kDownloadingPopup);
    }
    if (download.downloadFailed) download.downloadFailed();
    return;
  }
  // There is one retry slot for all cities, so any success empties it.
  retry_.Reset();
  cityDownloadFailedNetworkError_ = false;
  if (download.load) {
    if (MenuManager* menus = MenuManager::Instance()) menus->ClosePopUpMenu(kDownloadingPopup);
    // Held until UnloadAssetPackage; a pre-download holds nothing and only records its version.
    bundleScene_ = result.package;
  } else {
    engine::Debug::Log("SKINUO SAM BUDUCI GRAD");
  }
  const auto position = static_cast<std::size_t>(download.cityNumber - 1);
  // City 9 needs position 8, so a list of 6 grows to 9 and the gaps read 0, never downloaded.
  if (courtVersionsPrefs_.size() <= position) courtVersionsPrefs_.resize(position + 1, 0);
  courtVersionsPrefs_[position] = CloudVersion(download.cityNumber);
  SaveCourtVersionsPrefs();
  // Comes last, so the version is on record whatever loadScene does next.
  if (download.load && download.loadScene) download.loadScene(scenes.front());
}

void CourtsAssetDownloaderSO::UnloadAssetPackage() {
  if (!bundleScene_) return;
  engine::assets::PackageService::Default().Unload(bundleScene_);
  bundleScene_.reset();
}
