#pragma once
// Asset packages by address and version. A request looks in the packages already loaded, then in the disk
// cache, and downloads only on a miss, so an unchanged version costs one download in all. Work runs on
// worker threads; every request is answered once, on the main thread and on a later frame, unless cancelled.
//
//   service.Request(service.AddressOf("Sample"), 3, [](const PackageResult& r) {
//     if (r.kind == PackageResultKind::Success) r.package->LoadObject("SampleData", PackageObjectType::Data);
//   });
//
// Addresses of the cloud file store's form (FileStoreObjectsAddress() + the percent-encoded store path +
// "?alt=media") are decoded into a store path first; one that is unsafe is refused (HTTP 400) without a fetch.
// With the embedded endpoint, a store path is answered from <store folder>/<store path>.zip, and an unknown one
// is HTTP 404, as the file store answers.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/Package.h"
#include "platform/assets/PackageCache.h"
#include "platform/assets/PackagesConfig.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/NetRequest.h"
#include "platform/net/RequestTracker.h"
#include "platform/net/WorkerPool.h"

namespace engine::assets {

enum class PackageResultKind {
  NetworkError,      // no answer (refused, time-out, too large ...)
  HttpError,         // an answer with an error status
  Success,           // a package
  SuccessNoPackage,  // the data arrived but holds no package (not a zip, no manifest, a broken limit)
};

const char* PackageResultKindName(PackageResultKind kind);

struct PackageResult {
  PackageResultKind kind = PackageResultKind::NetworkError;
  std::shared_ptr<Package> package;  // Success only
  long status = 0;
  std::string error;
  bool fromCache = false;
  bool ok() const { return kind == PackageResultKind::Success || kind == PackageResultKind::SuccessNoPackage; }
};

using PackageRequest = net::NetRequest<PackageResult>;

class PackageService {
 public:
  using Callback = std::function<void(const PackageResult&)>;

  // An empty cache folder means <temporaryCachePath>/packages; an empty store folder (where the embedded file
  // store's packages are) means the packages the build made.
  explicit PackageService(PackagesConfig config = {}, std::filesystem::path cacheFolder = {},
                          std::filesystem::path storeFolder = {});
  ~PackageService();
  PackageService(const PackageService&) = delete;
  PackageService& operator=(const PackageService&) = delete;

  // The program's service, made from the settings' "packages" section on first use. ProcessState::ResetAll
  // drops it, so each test starts from the settings again.
  static PackageService& Default();
  // Puts another service in its place (tests); null goes back to making one on first use. The service in
  // place writes the report's "downloads" section (DownloadsReport).
  static void ReplaceDefault(std::unique_ptr<PackageService> service);

  std::shared_ptr<PackageRequest> Request(const std::string& address, std::uint32_t version, Callback done);

  // The address of a named package: the configured base address, else the packages the build made
  // (file://<build>/packages/), then the name and the configured suffix. The name is a relative path of
  // letters, digits, '.', '_' and '-' parts; any other name gives "" and an error line.
  std::string AddressOf(const std::string& name) const;
  static std::string DefaultBaseAddress();

  // "<endpoint>/v0/b/<bucket>/o/" of the configured file store.
  std::string FileStoreObjectsAddress() const;
  // The request address of a store path: FileStoreObjectsAddress() + the encoded path + "?alt=media"; "" with an
  // error line for an unsafe path.
  std::string FileStoreAddressOf(std::string_view storePath) const;
  bool usesEmbeddedFileStore() const { return config_.fileStoreEndpoint == PackagesConfig::kEmbeddedFileStore; }
  const std::filesystem::path& storeFolder() const { return storeFolder_; }

  // Unload one package (its taken objects are kept) or every loaded one.
  void Unload(const std::shared_ptr<Package>& package);
  void UnloadAll();
  std::vector<std::shared_ptr<Package>> loadedPackages() const;

  // The engine objects (textures and sprites) that the loaded packages keep for their next caller, whether or
  // not a caller holds them too. Templates are not counted: each carries its own copy of its tree.
  std::size_t LoadedAssetCount() const;
  // Lets the loaded packages drop the engine objects that nothing else holds (Package::ReleaseUnused), which
  // lowers LoadedAssetCount; objects still held stay with their packages. Answers how many went.
  std::size_t ReleaseUnusedAssets();

  // Every package asked for, in the order first asked: {"packages": [{"address", "version", "requests",
  // "outcome"}], "totals": {"packages", "requests", "cache", "downloaded", "failed"}}. The outcome is the last
  // answer's: "pending", "cache" (still loaded or from the disk cache), "downloaded", or "failed" with
  // "result", "status" and "error". Totals count answers (requests that joined a fetch under way share its one).
  nlohmann::json DownloadsReport() const;

  int cacheHits() const { return hits_.load(); }
  int cacheMisses() const { return misses_.load(); }
  int downloads() const { return downloads_.load(); }
  const PackageCache& cache() const { return *cache_; }
  const PackagesConfig& config() const { return config_; }

 private:
  static std::string Key(const std::string& address, std::uint32_t version);
  PackageResult Fetch(const std::string& address, std::uint32_t version);
  // Where a fetch of the address reads from; false with the answer filled in when it is refused at once.
  bool Resolve(const std::string& address, net::HttpRequestOptions& options, PackageResult& refused) const;
  void NoteRequest(const std::string& key, const std::string& address, std::uint32_t version);
  void NoteAnswer(const std::string& key, const PackageResult& result);

  struct DownloadRecord {
    std::string address;
    std::uint32_t version = 0;
    int requests = 0;
    std::string outcome = "pending";
    PackageResultKind kind = PackageResultKind::NetworkError;
    long status = 0;
    std::string error;
  };

  PackagesConfig config_;
  std::filesystem::path storeFolder_;
  std::shared_ptr<PackageCache> cache_;
  std::map<std::string, std::shared_ptr<Package>> loaded_;  // main thread only
  // Requests waiting on a fetch that is under way, by key; a second request joins the first fetch.
  std::map<std::string, std::vector<std::shared_ptr<PackageRequest>>> inFlight_;  // main thread only
  // The report's record of this run (main thread only).
  std::vector<DownloadRecord> downloadRecords_;
  std::map<std::string, std::size_t> downloadIndex_;
  int requests_ = 0, fromCache_ = 0, downloaded_ = 0, failed_ = 0;
  std::atomic<int> hits_{0};
  std::atomic<int> misses_{0};
  std::atomic<int> downloads_{0};
  std::atomic<bool> stopping_{false};  // ends running downloads when the service goes
  net::RequestTracker tracker_;
  std::unique_ptr<net::WorkerPool> workers_;
};

}  // namespace engine::assets
