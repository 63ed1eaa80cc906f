#pragma once
// The game's one thumbnail service (one instance, kept across scene loads): a key and two callbacks in, a
// texture or a sprite out, taken from the thumbnail sets that ship with the game or from versioned thumbnail
// packages downloaded from the cloud file store, kept in memory and shared between callers.
//
// Every accepted request ends in exactly one call of its success or of its failure callback (a missing failure
// callback makes a failure silent): before the call returns when a local set holds the key, or when its package
// is in memory and the version document is cached; otherwise on a later frame.
//
//   ThumbsManager::Instance()->GetTextureByKey("balls#0", [](std::shared_ptr<engine::Texture2D> texture) {...},
//                                              [] { /* no thumbnail */ });
//
// Where a key lives: texture keys match a set's pair exactly, then in lower case; sprite keys exactly only. A set
// shipped as remote names the package (the cloud's key map wins over it); a key in no set may still be named
// by the map. A package's version is its field in the cloud's version document (0 when it has none); one
// download per package is in flight, later requests wait for it and are answered first, in the order they came.
// Package names from the cloud's key maps are outside input: any holding other than letters, digits, '_', '-'
// and '.' (or holding "..") is left out of the map with an error line before it can become an address.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/SingletonPattern.h"
#include "items/thumbs/ThumbType.h"
#include "items/thumbs/ThumbsSpritesAssetPackageSO.h"
#include "items/thumbs/ThumbsTexturesAssetPackageSO.h"
#include "platform/assets/Package.h"
#include "platform/cloud/documents/Value.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

class ThumbsManager : public SingletonPattern<ThumbsManager> {
 public:
  using TextureCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
  using FailedCallback = std::function<void()>;
  using KeyMap = std::map<std::string, std::string>;

  static constexpr const char* kCollection = "Thumbs";
  static constexpr const char* kSpriteMapDocument = "SpriteKeyToAssetBundleMap";
  static constexpr const char* kTextureMapDocument = "TextureKeyToAssetBundleMap";

  // Names compared ignoring case (ASCII).
  struct IgnoreCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  // Base address of the thumbnail folder of the cloud file store (a setting): the store's object address
  // followed by "ThumbsGraphics%2F".
  std::string AssetPackageBaseURL;
  std::vector<engine::Ref<ThumbsTexturesAssetPackageSO>> textureThumbsAssetPackages;
  std::vector<engine::Ref<ThumbsSpritesAssetPackageSO>> spriteThumbAssetPackages;

  // Raised when the last usage mark is dropped; its listeners are removed right after.
  engine::Event<> assetPackagesInUsageCountZeroEvent;

  void GetTextureByKey(const std::string& key, TextureCallback successCallback, FailedCallback failedCallback);
  void GetSpriteByKey(const std::string& key, SpriteCallback successCallback, FailedCallback failedCallback);
  ThumbType GetThumbType(const std::string& thumbKey) const;

  std::string GetStorageURL() const { return AssetPackageBaseURL + "Android%2FRelease%2F"; }
  static std::string GetVersioningDocumentName() { return "ThumbsVersioningAndroid"; }

  // Releases every loaded package (now, or once no request uses one) or one package that no request uses.
  void UnloadAssetPackages();
  void UnloadAssetPackage(const std::string& name);

  // Member name → the member's value as text; none (with an error line naming `what`) when the text is not a
  // JSON object.
  static std::optional<KeyMap> DeserializeJSONToDictionary(const std::string& json, const std::string& what = "");
  // Whether a package name from outside may become part of an address.
  static bool IsAcceptablePackageName(const std::string& name);

  // State, for the report and tests.
  const std::optional<engine::cloud::Fields>& versioningDoc() const { return versioningDoc_; }
  const std::optional<KeyMap>& keyToAssetPackageMapTextures() const { return keyToAssetPackageMapTextures_; }
  const std::optional<KeyMap>& keyToAssetPackageMapSprites() const { return keyToAssetPackageMapSprites_; }
  const std::vector<std::string>& assetPackagesInUsage() const { return assetPackagesInUsage_; }
  const std::vector<std::string>& assetPackagesCurrentlyLoading() const { return assetPackagesCurrentlyLoading_; }
  const std::map<std::string, std::shared_ptr<engine::assets::Package>, IgnoreCaseLess>& loadedAssetPackages() const {
    return loadedAssetPackages_;
  }
  std::size_t waitingRelayCount() const { return relays_.size(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Request;
  struct Relay {
    engine::Subscription loaded;
    engine::Subscription failed;
  };

  void RunStartUp();
  void PreloadVersioningDocFromCloud();
  void PreloadKeysABsMaps();
  void PreloadKeyMap(const std::string& document, const std::string& cancelled, std::optional<KeyMap> ThumbsManager::*map);
  void Test();

  void DetermineVersionAndDownloadTextureThumbAssetPackage(std::shared_ptr<Request> request);
  void DetermineVersionAndDownloadSpriteThumbAssetPackage(std::shared_ptr<Request> request);
  void DetermineVersionAndDownload(std::shared_ptr<Request> request);
  void DownloadTextureThumbAssetPackage(std::shared_ptr<Request> request);
  void DownloadSpriteThumbAssetPackage(std::shared_ptr<Request> request);
  void DownloadThumbAssetPackage(std::shared_ptr<Request> request);
  void OnPackageDownloaded(std::shared_ptr<Request> request, const std::string& address, std::uint32_t version,
                           std::shared_ptr<engine::assets::Package> package, const std::string& error);
  void AttachRelays(std::shared_ptr<Request> request);
  void RemoveAllListenersFromInternalCallbacks();
  void LoadTextureAssetFromAssetPackageAndInvokeCallbacks(const std::shared_ptr<Request>& request,
                                                          engine::assets::Package& package);
  void LoadSpriteAssetFromAssetPackageAndInvokeCallbacks(const std::shared_ptr<Request>& request,
                                                         engine::assets::Package& package);
  void AnswerFromPackage(const std::shared_ptr<Request>& request, engine::assets::Package& package);

  // The one answer of a request: its callback, then its usage mark dropped. Later calls do nothing. Succeed
  // answers with `answer` when the key was found, and fails the request otherwise.
  void Succeed(const std::shared_ptr<Request>& request, bool found, const std::function<void()>& answer);
  void Fail(const std::shared_ptr<Request>& request);
  void PopAssetPackageFromCurrentlyUsingStack(const std::string& name);
  void UnloadAssetPackagesAndClearLoadedStack();
  std::uint32_t VersionOf(const std::string& package) const;

  std::optional<engine::cloud::Fields> versioningDoc_;
  std::optional<KeyMap> keyToAssetPackageMapTextures_;
  std::optional<KeyMap> keyToAssetPackageMapSprites_;
  engine::Event<std::shared_ptr<engine::assets::Package>> assetPackageLoadedEvent;
  engine::Event<std::string> assetPackageLoadingFailedEvent;
  std::vector<std::string> assetPackagesInUsage_;
  std::vector<std::string> assetPackagesCurrentlyLoading_;
  std::map<std::string, std::shared_ptr<engine::assets::Package>, IgnoreCaseLess> loadedAssetPackages_;

  std::map<std::uint64_t, Relay> relays_;  // of requests waiting on another request's download
  std::uint64_t nextRelay_ = 0;
  engine::Subscription signedIn_;
  engine::Subscription unloadWhenUnused_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // answers that arrive after the service went are dropped
};
