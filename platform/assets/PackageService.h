#pragma once
// Asset packages by address and version. A request looks in the packages already loaded, then in the disk
// cache, and downloads only on a miss, so an unchanged version costs one download in all. Work runs on
// worker threads; every request is answered once, on the main thread and on a later frame, unless cancelled.
//
//   service.Request(service.AddressOf("Sample"), 3, [](const PackageResult& r) {
//     if (r.kind == PackageResultKind::Success) r.package->LoadObject("SampleData", PackageObjectType::Data);
//   });

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Package.h"
#include "platform/assets/PackageCache.h"
#include "platform/assets/PackagesConfig.h"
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

  // An empty cache folder means <temporaryCachePath>/packages.
  explicit PackageService(PackagesConfig config = {}, std::filesystem::path cacheFolder = {});
  ~PackageService();
  PackageService(const PackageService&) = delete;
  PackageService& operator=(const PackageService&) = delete;

  std::shared_ptr<PackageRequest> Request(const std::string& address, std::uint32_t version, Callback done);

  // The address of a named package: the configured base address, else the packages the build made
  // (file://<build>/packages/), then the name and the configured suffix. The name is a relative path of
  // letters, digits, '.', '_' and '-' parts; any other name gives "" and an error line.
  std::string AddressOf(const std::string& name) const;
  static std::string DefaultBaseAddress();

  // Unload one package (its taken objects are kept) or every loaded one.
  void Unload(const std::shared_ptr<Package>& package);
  void UnloadAll();
  std::vector<std::shared_ptr<Package>> loadedPackages() const;

  int cacheHits() const { return hits_.load(); }
  int cacheMisses() const { return misses_.load(); }
  int downloads() const { return downloads_.load(); }
  const PackageCache& cache() const { return *cache_; }
  const PackagesConfig& config() const { return config_; }

 private:
  static std::string Key(const std::string& address, std::uint32_t version);
  PackageResult Fetch(const std::string& address, std::uint32_t version);

  PackagesConfig config_;
  std::shared_ptr<PackageCache> cache_;
  std::map<std::string, std::shared_ptr<Package>> loaded_;  // main thread only
  // Requests waiting on a fetch that is under way, by key; a second request joins the first fetch.
  std::map<std::string, std::vector<std::shared_ptr<PackageRequest>>> inFlight_;  // main thread only
  std::atomic<int> hits_{0};
  std::atomic<int> misses_{0};
  std::atomic<int> downloads_{0};
  std::atomic<bool> stopping_{false};  // ends running downloads when the service goes
  net::RequestTracker tracker_;
  std::unique_ptr<net::WorkerPool> workers_;
};

}  // namespace engine::assets
