/*
 * Runs the start-up as one coroutine that waits in turn for the preference store, the content
 * version, the catalogue package and the upgrade package, and then has the collection initialized.
 * The order matters: package requests carry the version, and the collection is initialized only
 * once the catalogue has been set. Callbacks leave their outcome in statics or shared flags, which
 * the coroutine checks after each wait. Success and failure both take the stored callback out
 * before calling it, so it is answered once.
 */
#include "items/loader/SetUpDataResolver.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/ItemsLinks.h"
#include "platform/assets/PackageService.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Strings.h"

std::string SetUpDataResolver::AssetPackageBaseURL;
std::optional<std::uint32_t> SetUpDataResolver::customizationVersion;
std::map<std::string, std::shared_ptr<ItemBase>> SetUpDataResolver::ItemsPool;
std::vector<std::string> SetUpDataResolver::itemsBeingGenerated;

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// Initialized with the program's statics, so the reset is registered without anyone having to call
// for it.
const bool registered = engine::ProcessState::RegisterReset("SetUpDataResolver", [] { SetUpDataResolver::Reset(); });

}  // namespace

void SetUpDataResolver::Reset() {
  AssetPackageBaseURL.clear();
  customizationVersion.reset();
  ItemsPool.clear();
  itemsBeingGenerated.clear();
}

void SetUpDataResolver::OnDestroy() {
  signedIn = {};
  SingletonPattern::OnDestroy();
}

// ---- Start-up.

void SetUpDataResolver::InitializeCustomization(ResultCallback result) {
  engine::Debug::Log("FirstTimeInit");
  initRoutine = StartCoroutine(Init(std::move(result)));
}

engine::Routine SetUpDataResolver::Init(ResultCallback result) {
  // The store must be loaded first: the stored version is the fallback when the version document
  // cannot be read, and it is compared with the new one further down.
  auto storeOpen = [] { return QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded(); };
  co_await engine::WaitUntil{storeOpen};

  engine::Debug::Log("Init Started");
  if (!result) result = &SetUpDataResolver::AssetPackageInitResult;
  // A repeated start-up drops the items built before it, so later requests build them from the
  // catalogue loaded now.
  ItemsPool.clear();
  initResult = std::move(result);
  engine::Debug::Log("Init pool created");

  // The version: read now when someone is signed in, else whenever a user becomes available (the listener
  // stays, so a later sign-in reads it again).
  auto readVersion = [] {
    // Both callbacks set a version, so the wait below ends whichever way the read goes. With 7
    // stored and the document unreadable, packages are requested at version 7; with nothing
    // stored, at version 1.
    GetCustomizationVersion(
        [](std::uint32_t version) { customizationVersion = version; },
        [] { customizationVersion = static_cast<std::uint32_t>(Prefs::GetInt(kStoredVersionKey, 1)); });
  };
  if (QuorvaneGamesCloudAuthentication::User)
    readVersion();
  else
    signedIn = QuorvaneGamesCloudAuthentication::signedInSuccessfulyEvent.Subscribe(readVersion);
  // With no user and no version known yet, the start-up stays here until a sign-in triggers the
  // read. A version known from an earlier run ends the wait at once.
  auto versionKnown = [] { return customizationVersion.has_value(); };
  co_await engine::WaitUntil{versionKnown};
  engine::Debug::Log("CustomzationVersion: {}", *customizationVersion);

  // The catalogue.
  engine::Debug::Log("Init load asset custmoziation data");
  // The flags are shared pointers so that the callbacks and this coroutine see the same value
  // however long a callback is kept. This one serves both downloads.
  auto failed = std::make_shared<bool>(false);
  auto loadFailed = [failed] { *failed = true; };
  auto catalogueArrived = std::make_shared<bool>(false);
  auto catalogueLoaded = [catalogueArrived](const std::shared_ptr<engine::assets::Package>& package) {
    // Leaving early keeps catalogueArrived false, which the check after the download treats as a
    // failure.
    if (!package) return;
    engine::Debug::Log("Init load asset custmoziation data finish");
    const auto data = package->LoadObject("CustomizationData", engine::assets::PackageObjectType::Data);
    if (!data) return;  // the package holds no catalogue: as a package without content
    CustomizationItemsCollection::SetCustomizationItems(CustomizationItems::FromJson(data->json));
    *catalogueArrived = true;
  };
  engine::Routine catalogue =
      LoadAssetPackage(loadFailed, GetStorageURL() + customizationDataAssetPackageName, catalogueLoaded);
  co_await std::move(catalogue);
  // Ending here leaves the stored version untouched, so it is replaced only after the catalogue
  // fetched for the new number has been read.
  if (InitPackageFailed(*failed, *catalogueArrived, "Init load asset custmoziation data bundle error")) co_return;

  // Written only when it changed: a write marks the document for the next upload, and an unchanged number
  // has nothing to send.
  if (Prefs::GetInt(kStoredVersionKey, -1) != static_cast<int>(*customizationVersion))
    Prefs::SetInt(kStoredVersionDocument, kStoredVersionKey, static_cast<int>(*customizationVersion));

  // The upgrade tables come from the remote values; their package only has to arrive.
  engine::Debug::Log("Init load asset upgradeStats data request");
  auto statsArrived = std::make_shared<bool>(false);
  auto statsLoaded = [statsArrived](const std::shared_ptr<engine::assets::Package>& package) {
    if (!package) return;
    engine::Debug::Log("Init load asset upgradeStats data finish");
    // Missing tables do not stop the start-up: statsArrived is still set below, and only a null
    // package leaves it false.
    if (std::optional<::FullUpgradeStats> tables = ::FullUpgradeStats::FromRemoteValues())
      CustomizationItemsCollection::SetFullUpgradeStats(std::move(*tables));
    else
      engine::Debug::LogError("SetUpDataResolver: no upgrade tables; no item can be upgraded");
    engine::assets::PackageService::Default().Unload(package);
    *statsArrived = true;
  };
  engine::Routine stats = LoadAssetPackage(loadFailed, GetStorageURL() + upgradeStatsAssetPackageName, statsLoaded);
  co_await std::move(stats);
  // The failure flag is still false from the catalogue step, since a failure there has already
  // ended the routine, so it speaks for this download alone.
  if (InitPackageFailed(*failed, *statsArrived, "Init load asset upgradeStats bundle error")) co_return;

  co_await engine::NextFrame{};
  engine::Debug::Log("Init CustomizationItemsCollection");
  CustomizationItemsCollection::InitializeCollection();
  CustomizationItemsCollection::InitializeNewItems();
  // A player who has not begun the tutorial gets the line-ups from the tutorial's character pick.
  if (ItemsLinks::tutorial.tutorialCheckpoint() != 0) {
    if (CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance()) {
      engine::Routine lineUps = collection->InitializeInvertoriesRoutine(std::nullopt);
      // Awaited so that the caller hears true only after the line-up routine has ended. A missing
      // collection is logged and the start-up still succeeds.
      co_await std::move(lineUps);
    } else {
      engine::Debug::LogError("SetUpDataResolver: no collection; the line-ups are not restored");
    }
  }
  engine::Debug::Log("Init CustomizationItemsCollection finish");

  co_await engine::NextFrame{};
  // The handle and the stored callback are both cleared before the call, so the callback sees
  // InitRunning as false and may start another start-up without its new callback being wiped.
  initRoutine = {};
  if (ResultCallback answer = std::exchange(initResult, {})) answer(true);
}

// A failed request was already logged by LoadAssetPackage, so bundleError is logged only when the
// request went through but the content did not arrive. Both cases answer false through InitError.
bool SetUpDataResolver::InitPackageFailed(bool failed, bool arrived, const char* bundleError) {
  if (!failed && arrived) return false;
  if (!failed) engine::Debug::LogError(bundleError);
  InitError();
  return true;
}

void SetUpDataResolver::InitError() {
  initRoutine = {};
  if (ResultCallback answer = std::exchange(initResult, {})) answer(false);
}

void SetUpDataResolver::AssetPackageInitResult(bool success) {
  engine::Debug::Log(success ? "SetUpDataResolver: the content is loaded"
                             : "SetUpDataResolver: the content could not be loaded");
}

const std::optional<FullUpgradeStats>& SetUpDataResolver::FullUpgradeStats() {
  return CustomizationItemsCollection::fullUpgradeStats;
}

// The callbacks move into the closure because the answer may come after this call returns. A
// present document still fails when the field is absent, is not text or is no unsigned number: the
// text "12" gives ok(12), "abc" gives fail.
void SetUpDataResolver::GetCustomizationVersion(std::function<void(std::uint32_t)> ok, std::function<void()> fail) {
  auto answered = [ok = std::move(ok), fail = std::move(fail)](const engine::cloud::DocumentResult& result) {
    switch (result.outcome()) {
      case engine::cloud::DocumentOutcome::Faulted:
        engine::Debug::LogError("Error while trying to read CustomizationVersioning " + result.error);
        if (fail) fail();
        return;
      case engine::cloud::DocumentOutcome::Cancelled:
        engine::Debug::LogError("Reading document CustomizationVersioning is canceled");
        if (fail) fail();
        return;
      case engine::cloud::DocumentOutcome::Missing:
        engine::Debug::Log("CustomizationVersioning document is downloaded");
        engine::Debug::LogError("Document CustomizationVersioning doesn't exist");
        if (fail) fail();
        return;
      case engine::cloud::DocumentOutcome::Present:
        break;
    }
    engine::Debug::Log("CustomizationVersioning document is downloaded");
    const engine::cloud::Value* field = result.document.Get(kVersionField);
    const std::optional<std::string> text = field ? field->AsText() : std::nullopt;
    const std::optional<std::uint32_t> version = text ? engine::Strings::ParseInt<std::uint32_t>(*text) : std::nullopt;
    if (!version) {
      engine::Debug::LogError("Error parsing CustomizationVersioning " + text.value_or(""));
      if (fail) fail();
      return;
    }
    if (ok) ok(*version);
  };
  engine::cloud::DocumentDatabase::DefaultInstance().Get(kVersionDocument, engine::cloud::Source::Default,
                                                         std::move(answered));
}

std::string SetUpDataResolver::GetStorageURL() {
  // A base address that is already set is kept. %2F is a percent-encoded slash, so "upgradestats"
  // appended to the result stands for the path Customization/Android/Release/upgradestats.
  if (AssetPackageBaseURL.empty())
    AssetPackageBaseURL = engine::assets::PackageService::Default().FileStoreObjectsAddress() + "Customization%2F";
  return AssetPackageBaseURL + "Android%2FRelease%2F";
}

// The address and callbacks are taken by value because the coroutine outlives the caller's
// arguments. The answer sits in a shared optional, so it is noticed whether the service calls back
// at once or frames later. Before the version is known, 1 is used.
engine::Routine SetUpDataResolver::LoadAssetPackage(std::function<void()> fail, std::string address,
                                                    PackageCallback onLoaded) {
  auto answer = std::make_shared<std::optional<engine::assets::PackageResult>>();
  const std::shared_ptr<engine::assets::PackageRequest> request = engine::assets::PackageService::Default().Request(
      address + "?alt=media", customizationVersion.value_or(1),
      [answer](const engine::assets::PackageResult& result) { *answer = result; });
  auto done = [answer] { return answer->has_value(); };
  co_await engine::WaitUntil{done};
  // Refers into the optional that the local answer keeps alive, so it stays valid while onLoaded
  // runs.
  const engine::assets::PackageResult& result = **answer;
  if (!result.ok()) {
    engine::Debug::LogError("Unable to load asset package " + address + ": " + result.error);
    if (fail) fail();
    co_return;
  }
  if (onLoaded) onLoaded(result.kind == engine::assets::PackageResultKind::Success ? result.package : nullptr);
  co_await engine::NextFrame{};
}
