#pragma once
// The game's one content loader (one instance, kept across scene loads).
//
// Its start-up learns the content version from the cloud, downloads the item catalogue and the upgrade package,
// builds the upgrade tables from the remote values and has the player's collection, new-item flags and line-ups
// restored, then answers true, or false when a package could not be had. Every package of this loader is asked
// for with the content version as its cache version, so raising the version document's number makes every client
// fetch every package again, and an unchanged version costs no downloads after the first run.
//
// It is also the item builder: runtime items are built once per item id from their template and texture
// packages and shared from the pool for the rest of the process; outfit strings become the opponent's line-up;
// catalogue items are answered together with their thumbnails.
//
//   resolver->InitializeCustomization([](bool ok) { ... });
//   resolver->GenerateItem([](const std::shared_ptr<ItemBase>& item) { ... }, {}, "Balls#1");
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
#include "items/loader/ItemWithThumbnail.h"
#include "items/model/CategoryName.h"
#include "items/model/CustomizationItems.h"
#include "items/runtime/IItemBuilder.h"
#include "items/upgrades/FullUpgradeStats.h"
#include "platform/engine/Event.h"
#include "platform/engine/time/Routine.h"

namespace engine::assets {
class Package;
}

class SetUpDataResolver : public SingletonPattern<SetUpDataResolver>, public IItemBuilder {
 public:
  using ResultCallback = std::function<void(bool)>;
  using PackageCallback = std::function<void(const std::shared_ptr<engine::assets::Package>&)>;
  using ThumbnailsCallback = std::function<void(const std::vector<ItemWithThumbnail>&)>;

  // The cloud document that names the content version, and where the last version that arrived is stored.
  static constexpr const char* kVersionDocument = "Customization/CustomizationVersioning";
  static constexpr const char* kVersionField = "version";
  static constexpr const char* kStoredVersionDocument = "customization";
  static constexpr const char* kStoredVersionKey = "CustomizationItemsVersion";

  std::string customizationDataAssetPackageName = "customizationdata_v2";
  std::string upgradeStatsAssetPackageName = "upgradestats";

  // ---- Process-wide state.
  // The package folder of this loader in the cloud file store; taken from the package service when first asked
  // for while empty.
  static std::string AssetPackageBaseURL;
  // The content version: empty until the start-up knows it.
  static std::optional<std::uint32_t> customizationVersion;
  // Every runtime item built so far, by item id (never removed).
  static std::map<std::string, std::shared_ptr<ItemBase>> ItemsPool;
  // The ids whose build runs.
  static std::vector<std::string> itemsBeingGenerated;

  // ---- Start-up.
  // Starts the start-up (again after a failed one); result hears true or false once. No result: the outcome is
  // logged.
  void InitializeCustomization(ResultCallback result);
  // Reads the version document; exactly one of ok (with the version) and fail is called.
  static void GetCustomizationVersion(std::function<void(std::uint32_t)> ok, std::function<void()> fail);
  // The package folder of the running platform and build kind: AssetPackageBaseURL + "Android%2FRelease%2F".
  static std::string GetStorageURL();
  // Requests the package at the address (without "?alt=media") at the content version and waits for it. A
  // failed request is an error line and calls fail (when given); otherwise onLoaded hears the package, or null
  // when the data holds no package, and the step ends a frame later.
  engine::Routine LoadAssetPackage(std::function<void()> fail, std::string address, PackageCallback onLoaded);
  // The start-up's failure path: it ends and answers false.
  void InitError();
  // The answer used when the start-up was given none: it only logs.
  static void AssetPackageInitResult(bool success);
  // The upgrade tables that the collection's step look-ups read.
  static const std::optional<::FullUpgradeStats>& FullUpgradeStats();
  // Whether the start-up runs.
  bool InitRunning() const { return initRoutine.IsRunning(); }

  // ---- Item builder.
  // A pooled item is answered before the call returns (true); otherwise a build starts (false) and answers later.
  // skipPool has no effect. Exactly one of ok and error is called.
  bool GenerateItem(ItemCallback ok, std::function<void()> error, std::shared_ptr<CustomizationItem> item,
                    bool skipPool, bool downloadOnly);
  // The same by item id, looked up in the catalogue.
  void GenerateItem(ItemCallback ok, std::function<void()> error, const std::string& itemID);
  // The build itself. A template or texture that cannot be downloaded, or whose name is no plain file name, fails
  // the build: error alone is answered, nothing is pooled and the next request builds the item again.
  engine::Routine GenerateItemFromBundles(ItemCallback ok, std::function<void()> error,
                                          std::shared_ptr<CustomizationItem> item, bool skipPool,
                                          bool downloadOnly) override;
  // Starts the opponent's outfit build; an empty outfit, or the outfit last loaded while none runs, is ignored.
  // A request that comes while a build runs waits: when the running build ends, the latest outfit asked for is
  // built, and every waiting request is answered once with that line-up.
  void GetSetUpDataFromString(InvertoryCallback result, const std::string& outfit) override;
  bool LastOpponentCompareAndClear(const std::string& outfit) override;
  const std::vector<std::string>& CpuSetUpDataStrings() const override { return cpuSetUpDataStrings; }
  // The line-up the running or last outfit build fills.
  const std::shared_ptr<Invertory>& GetCPUSetUpData() const { return cpuSetUpData; }
  const std::optional<std::string>& LastOpponentLoaded() const { return lastOpponentLoaded; }

  // ---- Items with thumbnails (the texture of the item id in lower case). One missing thumbnail fails the query,
  // once, after every request was answered. With sort the list is in ascending order; otherwise in the order the
  // answers came. ignoreLockedSprites has no effect.
  void GetItemsWithThumbnail(ThumbnailsCallback ok, std::function<void()> fail, const std::string& itemID,
                             bool ignoreLockedSprites, bool sort);
  // No list fails. The listed items in catalogue order, each once.
  void GetItemsWithThumbnail(ThumbnailsCallback ok, std::function<void()> fail,
                             const std::optional<std::vector<std::string>>& itemIDs, bool ignoreLockedSprites,
                             bool sort);
  // Every item of the category; a category the catalogue lacks fails.
  void GetItemsWithThumbnail(ThumbnailsCallback ok, std::function<void()> fail, CategoryName category, bool sort);

  // Fetches the packages of the listed catalogue items into the package cache, one after the other; builds nothing.
  engine::Routine PreloadCustomizationItems(std::vector<std::string> itemIDs,
                                            std::shared_ptr<CustomizationItems> catalogue);

  // A name from the catalogue that may become part of a package address (one plain store-path segment).
  static bool IsPlainAssetName(const std::string& name);
  // The addresses (without "?alt=media") of an item's template and texture packages, and its texture's name.
  static std::string TemplateAddress(const CustomizationItem& item);
  static std::string TextureAddress(const CustomizationItem& item);
  static std::string TextureObjectName(const CustomizationItem& item);

  static void Reset();  // process start state (registered with engine::ProcessState)

 protected:
  void OnDestroy() override;

 private:
  engine::Routine Init(ResultCallback result);
  // Ends the start-up when its package failed or arrived without what it must hold; true when it ended.
  bool InitPackageFailed(bool failed, bool arrived, const char* bundleError);
  engine::Routine CGetSetUpDataFromString(std::string outfit);
  engine::Routine ThumbnailStep(ThumbnailsCallback ok, std::function<void()> fail,
                                std::vector<std::shared_ptr<CustomizationItem>> items, bool sort);
  engine::Routine ThumbnailsOfCategory(ThumbnailsCallback ok, std::function<void()> fail, CategoryName category,
                                       bool sort);

  const std::vector<std::string> cpuSetUpDataStrings = {
      "Balls#0!Sneakers#1!Boosters#1!Shirts#0!Shorts#0!Characters#0",
      "Balls#1!Sneakers#0!Boosters#0!Shirts#1!Shorts#0!Characters#0",
      "Balls#1!Sneakers#0!Boosters#0!Shirts#1!Shorts#1!Characters#0",
  };

  ResultCallback initResult;
  engine::Coroutine initRoutine;
  engine::Subscription signedIn;

  std::optional<std::string> lastOpponentLoaded;
  std::shared_ptr<Invertory> cpuSetUpData;
  engine::Coroutine setUpDataRoutine;
  // The latest outfit asked for, and the requests waiting for the line-up.
  std::string requestedOutfit;
  std::vector<InvertoryCallback> outfitResults;
};
