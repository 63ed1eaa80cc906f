/*
 * Hands out packages by address and version, from memory, from the disk cache or by a transfer.
 * Request answers from loaded_ or joins the fetch listed in inFlight_; the first request for a key
 * sends Fetch to a worker, which resolves the address, tries the cache, then downloads and opens
 * the package. The answer returns through an inner request that files the package and serves those
 * waiting. Fetch does not touch loaded_, inFlight_ or the download records, which have no lock
 * here.
 */
#include "platform/assets/PackageService.h"

#include <future>

#include "platform/assets/FileStoreAddress.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/runtime/ReportSections.h"
#include "platform/engine/text/Url.h"
#include "platform/settings/Settings.h"

#ifndef RACKSHOT_PACKAGES_DIR
// Used only when the build does not define the folder.
#define RACKSHOT_PACKAGES_DIR "packages"
#endif

namespace engine::assets {

const char* PackageResultKindName(PackageResultKind kind) {
  switch (kind) {
    case PackageResultKind::NetworkError: return "NetworkError";
    case PackageResultKind::HttpError: return "HttpError";
    case PackageResultKind::Success: return "Success";
    case PackageResultKind::SuccessNoPackage: return "SuccessNoPackage";
  }
  return "?";
}

namespace {

// Stricter than the entry name check in Package: no part may be empty, so "menu/main" passes but
// "menu/" fails on the empty part after the slash. Characters such as ':', '?' and '%' are
// refused, so a name cannot change the meaning of the address it is put into.
bool IsSafePackageName(const std::string& name) {
  if (name.empty() || name.size() > 256) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (unsigned char c : part)
      if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    start = end + 1;
  }
  return true;
}

// A static inside the function is made on first use, so it is ready whenever other start-up code
// asks for it.
std::unique_ptr<PackageService>& DefaultService() {
  static std::unique_ptr<PackageService> service;
  return service;
}

// Runs during static initialisation. After a reset the next call of Default makes a new service
// from the settings.
const bool registered =
    ProcessState::RegisterReset("engine::assets::PackageService", [] { DefaultService().reset(); });

// A file address that curl reads back as exactly this path, whatever the folder names hold.
std::string FileAddress(const std::filesystem::path& file) {
  std::string address = "file://";
  for (const auto& part : file.lexically_normal()) {
    // The root is skipped because a slash is put before each part anyway; "/srv/my packs/a.zip"
    // becomes "/srv/my%20packs/a.zip" after the scheme.
    if (part == part.root_path() || part.empty()) continue;
    address += "/" + Url::PercentEncode(part.string());
  }
  return address;
}

// An answer in the shape of an HTTP failure, for addresses turned down before any transfer.
PackageResult Refusal(long status, std::string error) {
  PackageResult result;
  result.kind = PackageResultKind::HttpError;
  result.status = status;
  result.error = std::move(error);
  return result;
}

}  // namespace

PackageService& PackageService::Default() {
  auto& service = DefaultService();
  // Goes through ReplaceDefault so that a service made on demand also gets its report section.
  if (!service)
    ReplaceDefault(std::make_unique<PackageService>(PackagesConfig::FromJson(Settings::Section("packages"))));
  return *service;
}

void PackageService::ReplaceDefault(std::unique_ptr<PackageService> service) {
  (void)registered;
  // The old service is destroyed here. Passing null just removes it, and no report section is
  // added.
  DefaultService() = std::move(service);
  if (!DefaultService()) return;
  // The report reads whichever service is in place when it is written, without making one.
  ReportSections::Add("downloads", [] {
    const auto& current = DefaultService();
    return current ? current->DownloadsReport() : nlohmann::json::object();
  });
}

PackageService::PackageService(PackagesConfig config, std::filesystem::path cacheFolder,
                               std::filesystem::path storeFolder)
    : config_(std::move(config)), storeFolder_(std::move(storeFolder)) {
  // An empty folder argument stands for the default; the cache folder has to be settled before
  // cache_ is built from it.
  if (cacheFolder.empty()) cacheFolder = Application::temporaryCachePath() / "packages";
  if (storeFolder_.empty()) storeFolder_ = std::filesystem::path(RACKSHOT_PACKAGES_DIR).lexically_normal();
  cache_ = std::make_shared<PackageCache>(std::move(cacheFolder));
  // Done before the pool exists, so no worker can start a transfer ahead of it.
  net::HttpTransfer::GlobalInit();
  // Two workers, so at most two fetches run at a time; others wait in the pool.
  workers_ = std::make_unique<net::WorkerPool>(2);
}

PackageService::~PackageService() {
  // The flag is set first because a running transfer is given a pointer to it. The pool is then
  // shut down explicitly, while the cache, settings and other members its tasks use still exist.
  stopping_.store(true);
  tracker_.CancelAll();
  workers_.reset();
}

std::string PackageService::DefaultBaseAddress() {
  // The closing slash is needed: AddressOf joins base and name with nothing between them.
  return "file://" + std::filesystem::path(RACKSHOT_PACKAGES_DIR).lexically_normal().string() + "/";
}

// Answers an empty string for a refused name, so callers must test for that.
std::string PackageService::AddressOf(const std::string& name) const {
  if (!IsSafePackageName(name)) {
    Debug::LogError("Package name \"" + name + "\" is not a valid package name");
    return {};
  }
  const std::string base = config_.baseAddress.empty() ? DefaultBaseAddress() : config_.baseAddress;
  return base + name + config_.addressSuffix;
}

std::string PackageService::FileStoreObjectsAddress() const {
  // The same prefix builds store addresses and lets Resolve recognise them, so both must come from
  // here. Encoding the bucket keeps a slash in it from adding a path part.
  return config_.fileStoreEndpoint + "/v0/b/" + Url::PercentEncode(config_.fileStoreBucket) + "/o/";
}

std::string PackageService::FileStoreAddressOf(std::string_view storePath) const {
  return FileStoreAddress::Of(FileStoreObjectsAddress(), storePath);
}

// The version comes first and holds only digits, so the first line break ends it and two different
// pairs cannot give the same key.
std::string PackageService::Key(const std::string& address, std::uint32_t version) {
  return std::to_string(version) + "\n" + address;
}

// Hands back a request in every case, whether answered from memory, joined to a running fetch or
// starting a new one. NoteRequest counts each call, while NoteAnswer runs once per fetch: three
// calls joined on one download give 3 requests and 1 downloaded.
std::shared_ptr<PackageRequest> PackageService::Request(const std::string& address, std::uint32_t version,
                                                        Callback done) {
  auto request = std::make_shared<PackageRequest>(std::move(done));
  tracker_.Track(request);
  const std::string key = Key(address, version);
  NoteRequest(key, address, version);
  // A package that is still loaded answers itself.
  if (auto found = loaded_.find(key); found != loaded_.end() && found->second->isLoaded()) {
    ++hits_;
    PackageResult result;
    result.kind = PackageResultKind::Success;
    result.package = found->second;
    result.status = 200;
    result.fromCache = true;
    NoteAnswer(key, result);
    request->Deliver(std::move(result));
    return request;
  }
  // One fetch per address and version at a time: later requests wait for the one under way.
  auto& waiting = inFlight_[key];
  waiting.push_back(request);
  // The first request makes the size 1 and goes on to start the fetch; the second and third see 2
  // and 3 and return.
  if (waiting.size() > 1) return request;
  // The worker fetches; the main thread files the package as loaded, then answers every waiting request.
  auto inner = std::make_shared<PackageRequest>([this, key](const PackageResult& result) {
    auto found = inFlight_.find(key);
    if (found == inFlight_.end()) return;
    // The list is taken out and its entry erased before anyone is answered, so a callback that
    // asks for the same key starts afresh instead of growing the list being walked.
    auto requests = std::move(found->second);
    inFlight_.erase(found);
    NoteAnswer(key, result);
    PackageResult answer = result;
    if (answer.kind == PackageResultKind::Success) {
      // If a loaded package is already filed under the key, it wins and the new one is dropped, so
      // holders share one. An empty or unloaded slot takes the new package.
      auto& slot = loaded_[key];
      if (slot && slot->isLoaded()) answer.package = slot;
      else slot = answer.package;
    }
    for (auto& waiter : requests)
      if (!waiter->isCancelled()) waiter->Deliver(answer);
  });
  // Tracked so that CancelAll in the destructor reaches it too. Cancelling one waiting request
  // does not cancel the fetch, as others may depend on it.
  tracker_.Track(inner);
  // The address and version are copied because Request normally returns before the worker runs
  // this.
  auto fetch = [this, inner, address, version] {
    if (inner->isCancelled()) return;
    PackageResult result;
    // Without an answer the key would stay in inFlight_, and later requests for it would join a
    // fetch that had already ended.
    try {
      result = Fetch(address, version);
    } catch (const std::exception& error) {  // answered all the same, as a failure
      result.kind = PackageResultKind::NetworkError;
      result.error = error.what();
    }
    inner->Deliver(std::move(result));
  };
  if (!config_.waitForWorkers) {
    workers_->Submit(std::move(fetch));
    return request;
  }
  std::promise<void> fetched;
  auto finished = fetched.get_future();
  // Capturing by reference works only because the wait below keeps these locals alive until the
  // worker has finished.
  workers_->Submit([&] {
    fetch();
    fetched.set_value();
  });
  finished.wait();
  return request;
}

// Decides where the bytes come from and which local folders the transfer is given as roots. False
// means refused holds the complete answer and no transfer may follow. The address itself is not
// changed, so the cache and loaded_ stay keyed by it even when the url becomes a local file.
bool PackageService::Resolve(const std::string& address, net::HttpRequestOptions& options,
                             PackageResult& refused) const {
  options.url = address;
  options.fileRoots = {std::filesystem::path(RACKSHOT_PACKAGES_DIR), Application::contentPath()};
  if (config_.baseAddress.rfind("file://", 0) == 0)  // a local base named in the settings
    options.fileRoots.push_back(std::filesystem::path(config_.baseAddress.substr(7)).parent_path());
  const std::string objects = FileStoreObjectsAddress();
  if (address.starts_with(objects)) {
    const auto storePath = FileStoreAddress::StorePathOf(address, objects);
    if (!storePath) {
      Debug::LogError("Package address " + address + " names no valid store path: refused");
      refused = Refusal(400, "HTTP/1.1 400 Bad Request: not a valid store path");
      return false;
    }
    if (usesEmbeddedFileStore()) {
      options.url = FileAddress(storeFolder_ / (*storePath + ".zip"));
      // Replaces the roots instead of adding to them: a store address may read from the store
      // folder alone.
      options.fileRoots = {storeFolder_};
    }
    return true;
  }
  // The embedded store has one bucket.
  if (usesEmbeddedFileStore() && address.starts_with(config_.fileStoreEndpoint + "/")) {
    refused = Refusal(404, "HTTP/1.1 404 Not Found");
    return false;
  }
  return true;
}

// Runs on a worker. Resolve comes first, so a refused address is not served from the cache either.
PackageResult PackageService::Fetch(const std::string& address, std::uint32_t version) {
  PackageResult result;
  net::HttpRequestOptions options;
  if (!Resolve(address, options, result)) return result;
  std::string error;
  if (auto cached = cache_->Read(address, version, config_.maxDownloadBytes)) {
    // Cached bytes pass the same checks as downloaded ones, under the current limits; an entry
    // that fails is removed and the download below replaces it.
    if (auto package = Package::Open(std::move(*cached), config_, address, &error)) {
      ++hits_;
      result.kind = PackageResultKind::Success;
      result.package = std::move(package);
      result.status = 200;
      result.fromCache = true;
      return result;
    }
    Debug::LogWarning("Package cache entry for " + address + " is unusable (" + error + "); downloading again");
    cache_->Remove(address, version);
  }
  // Counted before the transfer, so failed ones are included, unlike downloaded_, which NoteAnswer
  // raises only on success.
  ++misses_;
  ++downloads_;
  options.timeoutSeconds = config_.downloadTimeoutSeconds;
  // Connecting may not outlast the whole download: limits of 10 and 5 seconds give 5 for both.
  options.connectTimeoutSeconds = std::min(config_.connectTimeoutSeconds, config_.downloadTimeoutSeconds);
  options.maxBytes = config_.maxDownloadBytes;
  net::HttpResponse response = net::HttpTransfer::Perform(options, &stopping_);
  result.status = response.status;
  if (response.result != net::HttpResult::Success) {
    // An HTTP error keeps its kind; every other failure of the transfer is reported as a network
    // error.
    result.kind = response.result == net::HttpResult::HttpError ? PackageResultKind::HttpError
                                                                : PackageResultKind::NetworkError;
    result.error = response.error;
    return result;
  }
  // The bytes go into the cache only once they have proved to be a package.
  std::string bytes = response.body;
  auto package = Package::Open(std::move(response.body), config_, address, &error);
  if (!package) {
    Debug::LogError("Package " + address + " holds no package: " + error);
    // The transfer succeeded, so the status stays as received, but NoteAnswer still counts this as
    // failed.
    result.kind = PackageResultKind::SuccessNoPackage;
    result.error = error;
    return result;
  }
  // A failed cache write costs only a later download; the package is answered all the same.
  if (!cache_->Write(address, version, bytes))
    Debug::LogWarning("Package " + address + " could not be written to the cache");
  result.kind = PackageResultKind::Success;
  result.package = std::move(package);
  return result;
}

// Also works for a package that is not filed in loaded_. Holders keep a valid object, but it can
// load nothing more.
void PackageService::Unload(const std::shared_ptr<Package>& package) {
  if (!package) return;
  package->Unload();
  std::erase_if(loaded_, [&](const auto& entry) { return entry.second == package; });
}

// Fetches under way are not stopped; their packages are filed in loaded_ when they arrive.
void PackageService::UnloadAll() {
  for (auto& [key, package] : loaded_) package->Unload();
  loaded_.clear();
}

std::vector<std::shared_ptr<Package>> PackageService::loadedPackages() const {
  std::vector<std::shared_ptr<Package>> packages;
  for (const auto& [key, package] : loaded_) packages.push_back(package);
  return packages;
}

void PackageService::NoteRequest(const std::string& key, const std::string& address, std::uint32_t version) {
  ++requests_;
  // The size is read before the new record is added, so it is the index that record will get: with
  // 3 records a new key maps to 3. Records are not removed, so the indexes stay valid.
  auto [found, added] = downloadIndex_.try_emplace(key, downloadRecords_.size());
  if (added) {
    DownloadRecord record;
    record.address = address;
    record.version = version;
    downloadRecords_.push_back(std::move(record));
  }
  ++downloadRecords_[found->second].requests;
}

// The record shows only the latest answer, while the totals add up. A package downloaded once and
// then answered from memory reads "cache" in its record, with 1 downloaded and 1 from cache in the
// totals.
void PackageService::NoteAnswer(const std::string& key, const PackageResult& result) {
  const auto found = downloadIndex_.find(key);
  if (found == downloadIndex_.end()) return;
  DownloadRecord& record = downloadRecords_[found->second];
  record.kind = result.kind;
  record.status = result.status;
  record.error = result.error;
  if (result.kind != PackageResultKind::Success) {
    record.outcome = "failed";
    ++failed_;
  } else if (result.fromCache) {
    record.outcome = "cache";
    ++fromCache_;
  } else {
    record.outcome = "downloaded";
    ++downloaded_;
  }
}

// Result, status and error appear only for failed records. The requests total can exceed the sum
// of the outcomes, since joined requests share one answer.
nlohmann::json PackageService::DownloadsReport() const {
  nlohmann::json packages = nlohmann::json::array();
  for (const DownloadRecord& record : downloadRecords_) {
    nlohmann::json entry = {{"address", record.address},
                            {"version", record.version},
                            {"requests", record.requests},
                            {"outcome", record.outcome}};
    if (record.outcome == "failed") {
      entry["result"] = PackageResultKindName(record.kind);
      entry["status"] = record.status;
      entry["error"] = record.error;
    }
    packages.push_back(std::move(entry));
  }
  return {{"packages", std::move(packages)},
          {"totals",
           {{"packages", downloadRecords_.size()},
            {"requests", requests_},
            {"cache", fromCache_},
            {"downloaded", downloaded_},
            {"failed", failed_}}}};
}

std::size_t PackageService::LoadedAssetCount() const {
  std::size_t count = 0;
  for (const auto& [key, package] : loaded_) count += package->heldAssetCount();
  return count;
}

// The packages stay loaded, so a dropped texture or sprite set is made again on the next call for
// it.
std::size_t PackageService::ReleaseUnusedAssets() {
  std::size_t released = 0;
  for (auto& [key, package] : loaded_) released += package->ReleaseUnused();
  return released;
}

}  // namespace engine::assets
