// The item builder: runtime items from their packages, the pool, and the opponent's outfit strings.

#include <algorithm>
#include <ranges>
#include <utility>

#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/Invertory.h"
#include "items/loader/SetUpDataResolver.h"
#include "items/runtime/ItemBall.h"
#include "items/runtime/ItemBaseBuilder.h"
#include "items/runtime/ItemBooster.h"
#include "items/runtime/ItemCharacter.h"
#include "items/runtime/ItemShirt.h"
#include "items/runtime/ItemShorts.h"
#include "items/runtime/ItemSneakers.h"
#include "platform/assets/FileStoreAddress.h"
#include "platform/assets/PackageService.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"
#include "platform/render/ColorUtility.h"

namespace {

// The runtime item of the record's category; null for a category that has none.
std::shared_ptr<ItemBase> CreateRuntimeItem(const ItemBaseBuilder& builder) {
  // Each type is built from the same builder, so its template, texture and colour must be filled
  // in before this call.
  switch (builder.itemData->itemCategory) {
    case CategoryName::Balls:
      return std::make_shared<ItemBall>(builder);
    case CategoryName::Sneakers:
      return std::make_shared<ItemSneakers>(builder);
    case CategoryName::Boosters:
      return std::make_shared<ItemBooster>(builder);
    case CategoryName::Shirts:
      return std::make_shared<ItemShirt>(builder);
    case CategoryName::Shorts:
      return std::make_shared<ItemShorts>(builder);
    case CategoryName::Characters:
      return std::make_shared<ItemCharacter>(builder);
    case CategoryName::None:
      break;
  }
  // The build treats null as a failure: nothing is pooled and error is called.
  return nullptr;
}

std::shared_ptr<ItemBase> Pooled(const std::string& itemID) {
  const auto found = SetUpDataResolver::ItemsPool.find(itemID);
  return found == SetUpDataResolver::ItemsPool.end() ? nullptr : found->second;
}

// An id is listed from before its build's first wait until its result is in the pool, so a listed
// id means that waiting is worthwhile.
bool BeingGenerated(const std::string& itemID) {
  return std::ranges::find(SetUpDataResolver::itemsBeingGenerated, itemID) !=
         SetUpDataResolver::itemsBeingGenerated.end();
}

// A catalogue name that may go into an address; a refused one is an error line.
bool UsableAssetName(const CustomizationItem& item, const char* field, const std::string& name) {
  if (SetUpDataResolver::IsPlainAssetName(name)) return true;
  engine::Debug::LogError("SetUpDataResolver: the " + std::string(field) + " \"" + name + "\" of " + item.ItemID() +
                          " is no plain file name; the asset is not requested");
  return false;
}

}  // namespace

bool SetUpDataResolver::IsPlainAssetName(const std::string& name) {
  return engine::assets::FileStoreAddress::IsPlainSegment(name);
}

// The category keeps its case while the file name is lowered: category Balls with template
// "BallRed" ends in Prefabs%2FBalls%2Fballred.
std::string SetUpDataResolver::TemplateAddress(const CustomizationItem& item) {
  return GetStorageURL() + "Prefabs%2F" + std::string(ToString(item.itemCategory)) + "%2F" +
         engine::Strings::ToLower(item.assetStrings.templateName);
}

// Here the category appears twice, as the folder in its own case and as a lower-case prefix of the
// file: Balls with texture "Red" ends in Textures%2FBalls%2Fballs_red_texture.
std::string SetUpDataResolver::TextureAddress(const CustomizationItem& item) {
  const std::string category(ToString(item.itemCategory));
  return GetStorageURL() + "Textures%2F" + category + "%2F" + engine::Strings::ToLower(category) + "_" +
         engine::Strings::ToLower(item.assetStrings.mainTexName) + "_texture";
}

// The object inside the package keeps the catalogue's case, unlike the package's address: Balls
// with "Red" is looked up as Balls_Red_Texture.
std::string SetUpDataResolver::TextureObjectName(const CustomizationItem& item) {
  return std::string(ToString(item.itemCategory)) + "_" + item.assetStrings.mainTexName + "_Texture";
}

bool SetUpDataResolver::GenerateItem(ItemCallback ok, std::function<void()> error,
                                     std::shared_ptr<CustomizationItem> item, bool skipPool, bool downloadOnly) {
  // A null item skips the pool and goes on to the build, which logs it and calls error.
  if (item) {
    if (std::shared_ptr<ItemBase> pooled = Pooled(item->ItemID())) {
      if (ok) ok(pooled);
      return true;
    }
  }
  StartCoroutine(GenerateItemFromBundles(std::move(ok), std::move(error), std::move(item), skipPool, downloadOnly));
  return false;
}

void SetUpDataResolver::GenerateItem(ItemCallback ok, std::function<void()> error, const std::string& itemID) {
  if (std::shared_ptr<ItemBase> pooled = Pooled(itemID)) {
    if (ok) ok(pooled);
    return;
  }
  StartCoroutine(GenerateItemFromBundles(std::move(ok), std::move(error),
                                         CustomizationItemsCollection::GetItemDataFromID(itemID), false, false));
}

// Checks the pool again because the outfit build and the preload call this directly, then joins a
// running build of the same id, and only otherwise downloads for itself.
engine::Routine SetUpDataResolver::GenerateItemFromBundles(ItemCallback ok, std::function<void()> error,
                                                           std::shared_ptr<CustomizationItem> item, bool /*skipPool*/,
                                                           bool downloadOnly) {
  if (!item) {
    engine::Debug::Log("Unable to generate item, ItemData is null");
    if (error) error();
    co_return;
  }
  const std::string itemID = item->ItemID();
  engine::Debug::Log("<color=red>GenerateItemFromBundles" + itemID + "</color>");
  if (std::shared_ptr<ItemBase> pooled = Pooled(itemID)) {
    if (ok) ok(pooled);
    co_return;
  }
  if (BeingGenerated(itemID)) {
    // One download per item: wait for the running build and share what it made.
    auto ended = [itemID] { return !BeingGenerated(itemID); };
    co_await engine::WaitUntil{ended};
    // When the running build pooled nothing, the waiting request gets error rather than starting a
    // build of its own.
    if (std::shared_ptr<ItemBase> built = Pooled(itemID)) {
      if (ok) ok(built);
    } else if (error) {
      error();
    }
    co_return;
  }

  // Listed before the first wait, so a request arriving during the downloads joins this build.
  // Every path from here must reach the erase below: an early co_return in between would leave the
  // id listed and its waiters waiting for good.
  itemsBeingGenerated.push_back(itemID);
  auto builder = std::make_shared<ItemBaseBuilder>();
  builder->itemData = item;
  // A download that fails, or a name that may not become an address, fails the whole build.
  auto failed = std::make_shared<bool>(false);
  auto downloadFailed = [failed] { *failed = true; };

  // The reference stays valid across the waits because the coroutine holds the item. An empty name
  // means that the item has no template, which is no failure.
  const std::string& templateName = item->assetStrings.templateName;
  if (!templateName.empty()) {
    if (UsableAssetName(*item, "templateName", templateName)) {
      auto templateLoaded = [builder, templateName](const std::shared_ptr<engine::assets::Package>& package) {
        if (!package) return;
        // The template has to be taken before the package is unloaded in the next step.
        builder->itemTemplate = package->LoadTemplate(templateName);
        engine::assets::PackageService::Default().Unload(package);  // the template taken stays
      };
      engine::Routine download = LoadAssetPackage(downloadFailed, TemplateAddress(*item), templateLoaded);
      co_await std::move(download);
    } else {
      *failed = true;
    }
  }

  const std::string& mainTexName = item->assetStrings.mainTexName;
  // The texture is requested even when the template failed; the shared flag still fails the build
  // at the end.
  if (!mainTexName.empty()) {
    if (UsableAssetName(*item, "mainTexName", mainTexName)) {
      auto textureLoaded = [builder](const std::shared_ptr<engine::assets::Package>& package) {
        if (!package) return;
        // Read through the builder, which the closure keeps alive. An empty colour string leaves
        // the builder's own colour in place.
        const CustomizationItem& record = *builder->itemData;
        if (!record.assetStrings.mainTexColor.empty())
          engine::ColorUtility::TryParseHtmlString(record.assetStrings.mainTexColor, builder->mainTextureColor);
        builder->mainTexture = package->LoadTexture(TextureObjectName(record));  // the package stays loaded
      };
      engine::Routine download = LoadAssetPackage(downloadFailed, TextureAddress(*item), textureLoaded);
      co_await std::move(download);
    } else {
      *failed = true;
    }
  }

  std::shared_ptr<ItemBase> created;
  // A download-only call stops at the packages: created stays null and nothing enters the pool.
  if (!downloadOnly && !*failed) {
    created = CreateRuntimeItem(*builder);
    if (!created) engine::Debug::Log("Nema");
  }
  co_await engine::NextFrame{};
  // Pooling and unlisting happen with no wait between them, so a waiter that sees the id gone
  // finds the item. Both come before ok, so a callback asking for the same id is answered from the
  // pool.
  if (created) ItemsPool.emplace(itemID, created);
  std::erase(itemsBeingGenerated, itemID);
  if (created) {
    if (ok) ok(created);
  } else if (error) {
    error();
  }
  // Reached after success and failure alike, but not by requests answered from the pool or by
  // another build.
  engine::assets::PackageService::Default().ReleaseUnusedAssets();
}

// ---- The opponent's outfit.

void SetUpDataResolver::GetSetUpDataFromString(InvertoryCallback result, const std::string& outfit) {
  // An ignored request, here or in the repeat check below, drops its callback without calling it.
  if (outfit.empty()) return;
  if (setUpDataRoutine.IsRunning()) {
    // Answered when the latest outfit asked for is built.
    requestedOutfit = outfit;
    // Keeps the repeat check in step with the outfit that will be built last, not the one being
    // built now.
    lastOpponentLoaded = outfit;
    outfitResults.push_back(std::move(result));
    return;
  }
  if (outfit == lastOpponentLoaded) return;
  lastOpponentLoaded = outfit;
  requestedOutfit = outfit;
  outfitResults.push_back(std::move(result));
  // Started last, because the routine reads requestedOutfit and outfitResults.
  setUpDataRoutine = StartCoroutine(CGetSetUpDataFromString(outfit));
}

// Builds the outfit's items one after the other, then checks whether a newer outfit was asked for.
// If B is requested while A builds, A is finished, the loop runs again for B, and the requests for
// A and B both hear B's line-up.
engine::Routine SetUpDataResolver::CGetSetUpDataFromString(std::string outfit) {
  while (true) {
    // Each round starts a new line-up, so items of a superseded outfit never mix with those of the
    // next.
    cpuSetUpData = std::make_shared<Invertory>();
    const std::shared_ptr<Invertory> lineUp = cpuSetUpData;
    auto tokens = std::views::split(outfit, '!');  // named: it lives across the builds' waits
    for (const auto token : tokens) {
      const std::string itemID(token.begin(), token.end());
      auto added = [lineUp, itemID](const std::shared_ptr<ItemBase>& item) {
        engine::Debug::Log("Added item in opponentSetUpData: " + itemID);
        lineUp->equippedItems.push_back(item);
      };
      // No error callback is given, so an item that cannot be built is left out and the line-up is
      // shorter. Waiting for each build keeps equippedItems in the order of the string:
      // "Balls#1!Shirts#1" adds the ball first.
      engine::Routine build =
          GenerateItemFromBundles(added, {}, CustomizationItemsCollection::GetItemDataFromID(itemID), false, false);
      co_await std::move(build);
    }
    // The outfit may change only after the token loop has ended, since the tokens are views into
    // its characters.
    if (requestedOutfit == outfit) break;
    // Another outfit was asked for meanwhile: that one is the opponent now.
    outfit = requestedOutfit;
  }
  // Cleared before the answers, so a callback that asks for another outfit starts a new build
  // instead of queueing behind this finished one.
  setUpDataRoutine = {};
  // A local copy gives every waiting request the same line-up even if one of the callbacks starts
  // a build that replaces the member. The exchange likewise keeps new requests out of the list
  // being walked.
  const std::shared_ptr<Invertory> lineUp = cpuSetUpData;
  for (InvertoryCallback& result : std::exchange(outfitResults, {}))
    if (result) result(lineUp);
}

// A mismatch also forgets the last outfit, so it can be built again: with A loaded, asking about B
// returns false, and a later request for A is no longer ignored as a repeat.
bool SetUpDataResolver::LastOpponentCompareAndClear(const std::string& outfit) {
  if (outfit == lastOpponentLoaded) return true;
  lastOpponentLoaded.reset();
  return false;
}

engine::Routine SetUpDataResolver::PreloadCustomizationItems(std::vector<std::string> itemIDs,
                                                             std::shared_ptr<CustomizationItems> catalogue) {
  if (!catalogue) co_return;
  const std::shared_ptr<CustomizationItems> items = catalogue;  // named: it lives across the builds' waits
  for (const CustomizationCategory& category : items->customizationCategories) {
    for (const std::shared_ptr<CustomizationItem>& record : category.customizationItems) {
      // Walking the catalogue rather than the list means that a repeated id does not repeat the
      // download and an id the catalogue lacks is skipped silently.
      if (std::ranges::find(itemIDs, record->ItemID()) == itemIDs.end()) continue;
      // Both callbacks are empty, so a failed download shows only in the log and the loop goes on
      // to the next item.
      engine::Routine download = GenerateItemFromBundles({}, {}, record, false, true);
      co_await std::move(download);
    }
  }
}
