/*
 * Turns a key into a thumbnail in stages: a search of the local sets, then the choice of a
 * package, its version, its download and a second search inside it. A Request carries the caller's
 * callbacks through these stages and ends in Succeed or Fail, which also drop its usage mark.
 * Requests for a package already on its way wait as relays on two internal events. While usage
 * marks are left, unloading is put off or skipped. Callbacks from the cloud and the package
 * service hold a weak reference to life_ and do nothing once OnDestroy has reset it.
 */
#include "items/thumbs/ThumbsManager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/logging/DebugColor.h"
#include "platform/assets/FileStoreAddress.h"
#include "platform/assets/PackageService.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"
#include "platform/engine/text/Strings.h"

// One accepted request: what it looks for, where, and its two callbacks. `answered` makes the answer one-shot;
// `marked` says whether it holds a usage mark for its package.
struct ThumbsManager::Request {
  bool sprite = false;
  std::string package;
  // The key to search for inside the package. It can differ from the caller's key: a texture found
  // through its lower-case form is searched for under the pair's own spelling.
  std::string lookupKey;
  TextureCallback textureSuccess;
  SpriteCallback spriteSuccess;
  FailedCallback failed;
  bool answered = false;
  bool marked = false;
};

namespace {

using DebugColors = DebugColor::Colors;

// The size test must come first, because this form of std::equal reads as many characters from b
// as a has. The lambda takes unsigned char because std::tolower is undefined for negative char
// values.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Returns the first pair whose key matches exactly, so a later duplicate is never reached. The
// pointer goes into the vector and holds only while the vector is unchanged.
template <class Pair>
const Pair* PairWithKey(const std::vector<Pair>& pairs, const std::string& key) {
  const auto found = std::find_if(pairs.begin(), pairs.end(), [&](const Pair& pair) { return pair.key == key; });
  return found == pairs.end() ? nullptr : &*found;
}

// The first pair of the first set that holds the key (exactly, or with `lowerCaseRetry` in lower case).
template <class Set, class Pair>
struct Found {
  const Set* set = nullptr;
  const Pair* pair = nullptr;
};

// Set order counts before spelling: each set is tried with the exact key and then in lower case
// before the next set is looked at. For "Ball#0", a first set holding "ball#0" wins over a second
// set holding "Ball#0". Empty references are skipped, and the result has both pointers null when
// nothing matches.
template <class Set, class Pair>
Found<Set, Pair> FindInSets(const std::vector<engine::Ref<Set>>& sets, std::vector<Pair> Set::*pairs,
                            const std::string& key, bool lowerCaseRetry) {
  const std::string lower = lowerCaseRetry ? engine::Strings::ToLower(key) : std::string();
  for (const engine::Ref<Set>& ref : sets) {
    const Set* set = ref.get();
    if (!set) continue;
    const Pair* found = PairWithKey(set->*pairs, key);
    if (!found && lowerCaseRetry) found = PairWithKey(set->*pairs, lower);
    if (found) return {set, found};
  }
  return {};
}

template <class Set, class Pair>
bool AnySetHoldsIgnoringCase(const std::vector<engine::Ref<Set>>& sets, std::vector<Pair> Set::*pairs,
                             const std::string& key) {
  for (const engine::Ref<Set>& ref : sets)
    if (const Set* set = ref.get())
      for (const Pair& pair : set->*pairs)
        if (EqualsIgnoreCase(pair.key, key)) return true;
  return false;
}

// Null means either that the map has not been loaded or that it lacks the key; callers treat both
// alike. An entry with an empty value still gives a non-null pointer.
const std::string* MapEntry(const std::optional<ThumbsManager::KeyMap>& map, const std::string& key) {
  if (!map) return nullptr;
  const auto found = map->find(key);
  return found == map->end() ? nullptr : &found->second;
}

}  // namespace

// As the order of loadedAssetPackages_, this makes "Balls" and "balls" one entry, since neither
// sorts before the other.
bool ThumbsManager::IgnoreCaseLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) < std::tolower(y);
  });
}

// ---- Start-up -------------------------------------------------------------------------------------------------

void ThumbsManager::Start() {
  // A duplicate instance must not subscribe or read from the cloud, so it stops here.
  if (destroyedAsDuplicate()) return;
  if (QuorvaneGamesCloudAuthentication::User) {
    RunStartUp();
    return;
  }
  // No user is signed in yet, so the cloud reads wait for the sign-in event. If that event is
  // raised again, RunStartUp runs again: a cached version document is kept, while the key maps are
  // read anew.
  signedIn_ = QuorvaneGamesCloudAuthentication::signedInSuccessfulyEvent.Subscribe([this] { RunStartUp(); });
}

void ThumbsManager::OnDestroy() {
  // Expires the weak references held by pending cloud and download callbacks, which test them
  // before touching any member through `this`.
  life_.reset();
  SingletonPattern::OnDestroy();
}

void ThumbsManager::RunStartUp() {
  PreloadVersioningDocFromCloud();
  PreloadKeysABsMaps();
  Test();
}

void ThumbsManager::PreloadVersioningDocFromCloud() {
  // Once cached, the document is not read again, so package versions stay fixed for the life of
  // this instance.
  if (versioningDoc_) return;
  std::weak_ptr<int> alive = life_;
  engine::cloud::DocumentDatabase::DefaultInstance().Get(
      std::string(kCollection) + "/" + GetVersioningDocumentName(),
      [this, alive](const engine::cloud::DocumentResult& result) {
        if (alive.expired()) return;
        switch (result.outcome()) {
          case engine::cloud::DocumentOutcome::Faulted:
            engine::Debug::LogError("Preload Error while trying to read ThumbsVersioningAndroid " + result.error);
            return;
          case engine::cloud::DocumentOutcome::Cancelled:
            engine::Debug::LogError("Preload Reading document ThumbsVersioningAndroid is canceled");
            return;
          case engine::cloud::DocumentOutcome::Missing:
            engine::Debug::LogError("Preload Document ThumbsVersioningAndroid  doesn't exists in Thumbs Collection");
            return;
          case engine::cloud::DocumentOutcome::Present:
            DebugColor::Log("Preload ThumbsVersioningAndroid document is downloaded", DebugColors::green);
            // A request may have fetched the same document while this read was under way; the copy
            // that arrived first is kept.
            if (!versioningDoc_) versioningDoc_ = result.document.fields;
            return;
        }
      });
}

void ThumbsManager::PreloadKeysABsMaps() {
  PreloadKeyMap(kSpriteMapDocument, "Preload Reading document SpriteKeyToAssetBundleMap from Thumbs collection is CANCELED",
                &ThumbsManager::keyToAssetPackageMapSprites_);
  PreloadKeyMap(kTextureMapDocument, "Preload Reading document TextyreKeyToAssetBundleMap from Thumbs collection is CANCELED",
                &ThumbsManager::keyToAssetPackageMapTextures_);
}

// Fills whichever map the member pointer names, so both key maps share one path. On any failure
// the target keeps its former state: unset, or the map of an earlier read.
void ThumbsManager::PreloadKeyMap(const std::string& document, const std::string& cancelled, std::optional<KeyMap> ThumbsManager::*map) {
  std::weak_ptr<int> alive = life_;
  engine::cloud::DocumentDatabase::DefaultInstance().Get(
      std::string(kCollection) + "/" + document,
      [this, alive, document, cancelled, map](const engine::cloud::DocumentResult& result) {
        if (alive.expired()) return;
        switch (result.outcome()) {
          case engine::cloud::DocumentOutcome::Faulted:
            engine::Debug::LogError("Preload Error while trying to read " + document +
                                    " document from Thubms Collection " + result.error);
            return;
          case engine::cloud::DocumentOutcome::Cancelled:
            engine::Debug::LogError(cancelled);
            return;
          case engine::cloud::DocumentOutcome::Missing:
            engine::Debug::LogError("Preload Document " + document + " doesn't exists in Thumbs Collection");
            return;
          case engine::cloud::DocumentOutcome::Present:
            break;
        }
        DebugColor::Log("Preload " + document + " document is downloaded", DebugColors::green);
        // The whole map is stored as JSON text in a single field, so it has to be parsed a second
        // time after the document itself has arrived.
        const engine::cloud::Value* field = result.document.Get("json");
        const std::optional<std::string> text = field ? field->AsText() : std::nullopt;
        if (!text) {
          engine::Debug::LogError("Document " + document + " in Thumbs Collection has no text field \"json\"; its keys stay unknown");
          return;
        }
        std::optional<KeyMap> read = DeserializeJSONToDictionary(*text, document);
        if (!read) return;
        // The package names become addresses: names that could change which object is asked for are left out.
        std::erase_if(*read, [&](const auto& entry) {
          // An empty name may stay because it never reaches an address: the look-ups fail a
          // request whose package is empty. Its key still counts as known in GetThumbType.
          if (entry.second.empty() || IsAcceptablePackageName(entry.second)) return false;
          engine::Debug::LogError("Document " + document + ": the key \"" + entry.first + "\" names the package \"" +
                                  entry.second + "\", which is not a valid package name; the key is left out");
          return true;
        });
        this->*map = std::move(read);
      });
}

// Goes through the public look-up, so it behaves like any caller's request: it can take a usage
// mark and start a download during start-up.
void ThumbsManager::Test() {
  GetTextureByKey(
      "lockedsneakers",
      [](const std::shared_ptr<engine::Texture2D>& texture) {
        DebugColor::Log(DebugColors::magenta, "DOBIO SAM TEX {}", texture ? texture->width() : 0);
      },
      [] { DebugColor::Log("NISAM DOBIO TEX", DebugColors::magenta); });
}

// ---- Look-ups -------------------------------------------------------------------------------------------------

void ThumbsManager::GetTextureByKey(const std::string& key, TextureCallback successCallback,
                                    FailedCallback failedCallback) {
  // The first set that holds the key decides. If that set is remote, a later local set with the
  // same key is not consulted.
  const auto found = FindInSets(textureThumbsAssetPackages, &ThumbsTexturesAssetPackageSO::textureThumbs, key, true);
  // A local set answers inside this call, with no Request, usage mark or cloud access.
  if (found.set && !found.set->remotelyLoaded) {
    if (successCallback) successCallback(found.pair->texture);
    return;
  }
  auto request = std::make_shared<Request>();
  request->textureSuccess = std::move(successCallback);
  request->failed = std::move(failedCallback);
  const std::string* mapped = MapEntry(keyToAssetPackageMapTextures_, key);
  // The map is asked with the caller's spelling, but the package is searched with the pair's. For
  // "Ball#0" found as "ball#0", a map entry counts only under "Ball#0", while lookupKey becomes
  // "ball#0".
  if (found.set) {
    request->package = mapped ? *mapped : found.set->name();
    request->lookupKey = found.pair->key;
  } else if (mapped) {
    request->package = *mapped;
    request->lookupKey = key;
  }
  // Neither a set nor the map gave a package name, so the failure callback runs before this call
  // returns. No mark has been taken yet, and Fail therefore drops none.
  if (request->package.empty()) {
    Fail(request);
    return;
  }
  // The mark is taken before the version is known, so that UnloadAssetPackages, called while the
  // document or the package is still on its way, waits for this request. Two requests for one
  // package add two entries, and each answer removes one.
  request->marked = true;
  assetPackagesInUsage_.push_back(request->package);
  DetermineVersionAndDownloadTextureThumbAssetPackage(std::move(request));
}

void ThumbsManager::GetSpriteByKey(const std::string& key, SpriteCallback successCallback,
                                   FailedCallback failedCallback) {
  const auto found = FindInSets(spriteThumbAssetPackages, &ThumbsSpritesAssetPackageSO::spriteThumbs, key, false);
  engine::Debug::Log(fmt::format("GETSPRITE BY KEY {} RESULT --- {} REMOTE --- {}", key, TrueFalse(found.set != nullptr),
                                 TrueFalse(found.set && found.set->remotelyLoaded)));
  if (found.set && !found.set->remotelyLoaded) {
    if (successCallback) successCallback(found.pair->sprite);
    return;
  }
  auto request = std::make_shared<Request>();
  request->sprite = true;
  request->spriteSuccess = std::move(successCallback);
  request->failed = std::move(failedCallback);
  // Sprite keys match only exactly, so the caller's key and the pair's key are the same text and
  // no pair spelling has to be carried over.
  request->lookupKey = key;
  const std::string* mapped = MapEntry(keyToAssetPackageMapSprites_, key);
  // The map wins over the set's own name, which lets the cloud move a sprite to another package
  // without a change to the shipped set.
  if (mapped)
    request->package = *mapped;
  else if (found.set)
    request->package = found.set->name();
  if (request->package.empty()) {
    Fail(request);
    return;
  }
  request->marked = true;
  assetPackagesInUsage_.push_back(request->package);
  DetermineVersionAndDownloadSpriteThumbAssetPackage(std::move(request));
}

// Textures are tried first, so a key known to both sides is reported as Texture. Sets are compared
// ignoring case, more loosely than in the two getters, while the maps need the exact spelling.
// Nothing is downloaded, so before the maps have arrived only keys in the sets can be found.
ThumbType ThumbsManager::GetThumbType(const std::string& thumbKey) const {
  if (AnySetHoldsIgnoringCase(textureThumbsAssetPackages, &ThumbsTexturesAssetPackageSO::textureThumbs, thumbKey) ||
      MapEntry(keyToAssetPackageMapTextures_, thumbKey))
    return ThumbType::Texture;
  if (AnySetHoldsIgnoringCase(spriteThumbAssetPackages, &ThumbsSpritesAssetPackageSO::spriteThumbs, thumbKey) ||
      MapEntry(keyToAssetPackageMapSprites_, thumbKey))
    return ThumbType::Sprite;
  return ThumbType::NotFound;
}

// ---- Versions and downloads -----------------------------------------------------------------------------------

void ThumbsManager::DetermineVersionAndDownloadTextureThumbAssetPackage(std::shared_ptr<Request> request) {
  DetermineVersionAndDownload(std::move(request));
}

void ThumbsManager::DetermineVersionAndDownloadSpriteThumbAssetPackage(std::shared_ptr<Request> request) {
  DetermineVersionAndDownload(std::move(request));
}

// Makes sure the version document has been asked for before any download starts. Until it is
// cached, each request sends its own read; the first copy to arrive is kept and serves later
// requests at once. A cancelled or missing document fails the request, while a faulted read lets
// it go on.
void ThumbsManager::DetermineVersionAndDownload(std::shared_ptr<Request> request) {
  auto download = [this](std::shared_ptr<Request> ready) {
    if (ready->sprite)
      DownloadSpriteThumbAssetPackage(std::move(ready));
    else
      DownloadTextureThumbAssetPackage(std::move(ready));
  };
  if (versioningDoc_) {
    download(std::move(request));
    return;
  }
  std::weak_ptr<int> alive = life_;
  engine::cloud::DocumentDatabase::DefaultInstance().Get(
      std::string(kCollection) + "/" + GetVersioningDocumentName(),
      [this, alive, request, download](const engine::cloud::DocumentResult& result) {
        if (alive.expired()) return;
        switch (result.outcome()) {
          case engine::cloud::DocumentOutcome::Cancelled:
            engine::Debug::LogError("Reading document ThumbsVersioningAndroid is canceled");
            Fail(request);
            return;
          case engine::cloud::DocumentOutcome::Present:
            DebugColor::Log("ThumbsVersioningAndroid document is downloaded", DebugColors::green);
            if (!versioningDoc_) versioningDoc_ = result.document.fields;
            download(request);
            return;
          case engine::cloud::DocumentOutcome::Missing:
            DebugColor::Log("ThumbsVersioningAndroid document is downloaded", DebugColors::green);
            engine::Debug::LogError("Document ThumbsVersioningAndroid  doesn't exists in Thumbs Collection");
            Fail(request);
            return;
          case engine::cloud::DocumentOutcome::Faulted:
            // Without a document every package is asked for at version 0, as one the document does not list.
            engine::Debug::LogError("Error while trying to read ThumbsVersioningAndroid " + result.error);
            download(request);
            return;
        }
      });
}

std::uint32_t ThumbsManager::VersionOf(const std::string& package) const {
  if (!versioningDoc_) return 0;
  // Fields are looked up by the lower-case package name, the same form that goes into the download
  // address.
  const auto field = versioningDoc_->find(engine::Strings::ToLower(package));
  if (field == versioningDoc_->end()) return 0;
  // A number (a whole one, 4.0 included) or the text of one; anything that does not fit 32 bits reads as 0.
  std::optional<std::int32_t> version;
  // A number outside the signed 32-bit range leaves the version unset: 3000000000 is above
  // 2147483647 and gives 0. A negative one that fits wraps in the final cast, so -1 becomes
  // 4294967295.
  if (const std::optional<std::int64_t> number = field->second.AsInteger()) {
    if (*number >= INT32_MIN && *number <= INT32_MAX) version = static_cast<std::int32_t>(*number);
  } else if (const std::optional<std::string> text = field->second.AsText()) {
    // Text may have spaces around it and a leading plus sign: " +7 " is trimmed to "+7", loses the
    // sign and is parsed as 7. Text that does not parse gives 0.
    std::string_view digits = engine::Strings::Trim(*text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    version = engine::Strings::ParseInt<std::int32_t>(digits);
  }
  return version ? static_cast<std::uint32_t>(*version) : 0u;
}

void ThumbsManager::DownloadTextureThumbAssetPackage(std::shared_ptr<Request> request) {
  DownloadThumbAssetPackage(std::move(request));
}

void ThumbsManager::DownloadSpriteThumbAssetPackage(std::shared_ptr<Request> request) {
  DownloadThumbAssetPackage(std::move(request));
}

void ThumbsManager::DownloadThumbAssetPackage(std::shared_ptr<Request> request) {
  const std::string& name = request->package;
  const std::uint32_t version = VersionOf(name);
  // A package in memory answers at once; the version matters only for a new download. The search
  // ignores case, as the map's order does.
  if (const auto loaded = loadedAssetPackages_.find(name); loaded != loadedAssetPackages_.end()) {
    DebugColor::Log("Thumb asset bundle " + name + " is already loaded", DebugColors::green);
    // Holds its own reference, because dropping the last usage mark during the answer can run a
    // postponed unload that clears loadedAssetPackages_.
    const std::shared_ptr<engine::assets::Package> package = loaded->second;
    AnswerFromPackage(request, *package);
    return;
  }
  if (std::find(assetPackagesCurrentlyLoading_.begin(), assetPackagesCurrentlyLoading_.end(), name) !=
      assetPackagesCurrentlyLoading_.end()) {
    DebugColor::Log("Thumb asset bundle " + name + " is already being downloaded; waiting for it", DebugColors::green);
    AttachRelays(std::move(request));
    return;
  }
  // Entered before the download is requested, so that a request for the same name from now on
  // attaches relays instead of starting a second download.
  assetPackagesCurrentlyLoading_.push_back(name);
  // The name goes in without escaping, after a prefix that already has its slashes written as %2F.
  // For "Balls" the address ends in "Android%2FRelease%2Fballs?alt=media".
  const std::string address = GetStorageURL() + engine::Strings::ToLower(name) + "?alt=media";
  DebugColor::Log("Downloading thumb asset bundle " + name + " version " + std::to_string(version), DebugColors::green);
  std::weak_ptr<int> alive = life_;
  engine::assets::PackageService::Default().Request(
      address, version, [this, alive, request, address, version](const engine::assets::PackageResult& result) {
        if (alive.expired()) return;
        // A success without a package object takes the failure path too. An empty error text is
        // replaced by the name of the result kind, so the log line still says what happened.
        if (result.kind == engine::assets::PackageResultKind::Success && result.package)
          OnPackageDownloaded(request, address, version, result.package, {});
        else
          OnPackageDownloaded(request, address, version, nullptr,
                              result.error.empty() ? engine::assets::PackageResultKindName(result.kind) : result.error);
      });
}

// Ends one download for the request that started it and for those waiting on it. After a success
// the waiters are answered first. The starter keeps its mark meanwhile, so the count cannot reach
// zero and release the package before its own answer: with two waiters, three marks fall to one,
// then to none. After a failure the starter is told first.
void ThumbsManager::OnPackageDownloaded(std::shared_ptr<Request> request, const std::string& address,
                                        std::uint32_t version, std::shared_ptr<engine::assets::Package> package,
                                        const std::string& error) {
  const std::string name = request->package;
  // Out of flight before anyone hears of it, so that a request made from an answer starts its own download
  // instead of waiting for this one, which has ended.
  std::erase(assetPackagesCurrentlyLoading_, name);
  if (!package) {
    engine::Debug::LogError("Error while downloading thumb asset bundle " + name + " version " +
                            std::to_string(version) + " ERROR " + error + " " + address);
    Fail(request);
    assetPackageLoadingFailedEvent.Raise(name);
  } else {
    // Stored before the event is raised, so a request made from a waiter's callback finds the
    // package loaded.
    loadedAssetPackages_[name] = package;
    assetPackageLoadedEvent.Raise(package);
  }
  // Both events serve all packages, so they may be cleared only when no download is left;
  // otherwise requests waiting on another package would lose their relays and never be answered. A
  // download started from a callback above also keeps the list non-empty.
  if (assetPackagesCurrentlyLoading_.empty()) RemoveAllListenersFromInternalCallbacks();
  if (package) AnswerFromPackage(request, *package);
}

void ThumbsManager::AttachRelays(std::shared_ptr<Request> request) {
  // Each relay pair goes as soon as one of them has acted, so no later download answers the request again.
  const std::uint64_t id = nextRelay_++;
  Relay& relay = relays_[id];
  // The event fires for whichever package has loaded, so each relay picks out its own by name. The
  // package's own name may differ in case from the requested one, hence the loose comparison.
  relay.loaded = assetPackageLoadedEvent.Subscribe([this, id, request](std::shared_ptr<engine::assets::Package> package) {
    if (!package || !EqualsIgnoreCase(package->name(), request->package)) return;
    relays_.erase(id);
    AnswerFromPackage(request, *package);
  });
  // This event carries the name exactly as the starting request spelled it, so a plain comparison
  // matches it.
  relay.failed = assetPackageLoadingFailedEvent.Subscribe([this, id, request](const std::string& failed) {
    if (failed != request->package) return;
    relays_.erase(id);
    Fail(request);
  });
}

void ThumbsManager::RemoveAllListenersFromInternalCallbacks() {
  relays_.clear();
  assetPackageLoadedEvent.Clear();
  assetPackageLoadingFailedEvent.Clear();
}

// ---- Answers ----------------------------------------------------------------------------------------------------

void ThumbsManager::AnswerFromPackage(const std::shared_ptr<Request>& request, engine::assets::Package& package) {
  if (request->sprite)
    LoadSpriteAssetFromAssetPackageAndInvokeCallbacks(request, package);
  else
    LoadTextureAssetFromAssetPackageAndInvokeCallbacks(request, package);
}

// Searches the package's texture set for lookupKey, by exact spelling. A package without a set, or
// a set without the key, fails the request.
void ThumbsManager::LoadTextureAssetFromAssetPackageAndInvokeCallbacks(const std::shared_ptr<Request>& request,
                                                                       engine::assets::Package& package) {
  if (request->answered) return;
  const auto set = ThumbsTexturesAssetPackageSO::LoadFromPackage(package, request->package);
  const ThumbTextureKeyPair* pair = set ? PairWithKey(set->textureThumbs, request->lookupKey) : nullptr;
  // The answer captures by reference, which holds because Succeed runs it before returning. `set`
  // is still in scope then, so `pair`, which points into it, stays valid.
  Succeed(request, pair != nullptr, [&] {
    if (request->textureSuccess) request->textureSuccess(pair->texture);
  });
}

void ThumbsManager::LoadSpriteAssetFromAssetPackageAndInvokeCallbacks(const std::shared_ptr<Request>& request,
                                                                      engine::assets::Package& package) {
  // Stops before loading the set when the request has already been answered.
  if (request->answered) return;
  const auto set = ThumbsSpritesAssetPackageSO::LoadFromPackage(package, request->package);
  const ThumbSpriteKeyPair* pair = set ? PairWithKey(set->spriteThumbs, request->lookupKey) : nullptr;
  Succeed(request, pair != nullptr, [&] {
    if (request->spriteSuccess) request->spriteSuccess(pair->sprite);
  });
}

void ThumbsManager::Succeed(const std::shared_ptr<Request>& request, bool found, const std::function<void()>& answer) {
  if (!found) {
    Fail(request);
    return;
  }
  if (request->answered) return;
  // Set before the callback runs, so that anything the callback sets off cannot answer this
  // request a second time.
  request->answered = true;
  answer();
  // Dropped after the callback, so the package is not released while the caller is still using the
  // result inside it.
  if (request->marked) PopAssetPackageFromCurrentlyUsingStack(request->package);
}

void ThumbsManager::Fail(const std::shared_ptr<Request>& request) {
  if (request->answered) return;
  request->answered = true;
  if (request->failed) request->failed();
  if (request->marked) PopAssetPackageFromCurrentlyUsingStack(request->package);
}

// ---- Usage marks and release ----------------------------------------------------------------------------------

void ThumbsManager::PopAssetPackageFromCurrentlyUsingStack(const std::string& name) {
  const auto found = std::find(assetPackagesInUsage_.begin(), assetPackagesInUsage_.end(), name);
  if (found == assetPackagesInUsage_.end()) return;
  assetPackagesInUsage_.erase(found);
  if (!assetPackagesInUsage_.empty()) return;
  // A postponed unload runs inside this Raise. Clearing the event and resetting the handle
  // afterwards makes it a one-time action: the next busy period ends without unloading unless
  // UnloadAssetPackages is called again.
  assetPackagesInUsageCountZeroEvent.Raise();
  assetPackagesInUsageCountZeroEvent.Clear();
  unloadWhenUnused_.Reset();
}

// With marks left, the unload is tied to the zero event rather than refused. The handle lives in
// one member, so a repeated call replaces the earlier one.
void ThumbsManager::UnloadAssetPackages() {
  if (assetPackagesInUsage_.empty()) {
    UnloadAssetPackagesAndClearLoadedStack();
    return;
  }
  unloadWhenUnused_ = assetPackagesInUsageCountZeroEvent.Subscribe([this] { UnloadAssetPackagesAndClearLoadedStack(); });
  DebugColor::Log("Thumb asset bundles are in use; they are unloaded once no request uses them", DebugColors::green);
}

void ThumbsManager::UnloadAssetPackagesAndClearLoadedStack() {
  engine::assets::PackageService::Default().UnloadAll();
  // Emptied together with the service's packages; otherwise later requests would be answered from
  // packages already unloaded instead of downloading them again.
  loadedAssetPackages_.clear();
  DebugColor::Log("Thumb asset bundles unloaded", DebugColors::green);
}

// Unlike UnloadAssetPackages, this does not postpone anything: if the package is in use or not
// loaded, the call has no effect and must be repeated later.
void ThumbsManager::UnloadAssetPackage(const std::string& name) {
  const auto loaded = loadedAssetPackages_.find(name);
  if (loaded == loadedAssetPackages_.end()) return;
  // Marks are compared ignoring case because the loaded map is too: a mark for "Balls" must
  // protect the entry found as "balls".
  const bool inUse = std::any_of(assetPackagesInUsage_.begin(), assetPackagesInUsage_.end(),
                                 [&](const std::string& used) { return EqualsIgnoreCase(used, name); });
  if (inUse) return;
  engine::assets::PackageService::Default().Unload(loaded->second);
  loadedAssetPackages_.erase(loaded);
}

// ---- Key maps -----------------------------------------------------------------------------------------------------

std::optional<ThumbsManager::KeyMap> ThumbsManager::DeserializeJSONToDictionary(const std::string& json,
                                                                                const std::string& what) {
  const nlohmann::json parsed = engine::JsonText::Parse(json, what);
  // Arrays, plain values and text that cannot be parsed all give none, which leaves a caller's
  // existing map untouched. An empty object is valid and gives an empty map.
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Debug::LogError("Thumbs: " + (what.empty() ? std::string("the key map") : what) +
                            " is not the text of a JSON object; its keys stay unknown");
    return std::nullopt;
  }
  KeyMap map;
  // String values are taken without their quotes; others keep their JSON text, so 5 becomes "5"
  // and true becomes "true". PreloadKeyMap then checks these texts as package names like the rest.
  for (const auto& [member, value] : parsed.items())
    map.emplace(member, value.is_string() ? value.get<std::string>() : value.dump());
  return map;
}

// The name must be a single path segment, because it is joined to the storage address as it
// stands: a slash or a question mark in it would change which object is requested.
bool ThumbsManager::IsAcceptablePackageName(const std::string& name) {
  return engine::assets::FileStoreAddress::IsPlainSegment(name);
}
