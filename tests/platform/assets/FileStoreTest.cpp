/*
 * Checks the way from a store path to a loaded package. FileStoreAddressOf escapes a store path
 * into an address, Load sends that address through a PackageService, and the result tells the
 * kind, the status and whether the disk cache answered. The services under test use the embedded
 * store over built zip files or a loopback HTTP server. Tests that need a second run build another
 * service on the same cacheFolder, and two tests swap the process-wide default service, so they
 * fetch it again through Default() after each swap.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets/FileStoreAddress.h"
#include "platform/assets/PackageService.h"
#include "platform/engine/runtime/ReportSections.h"
#include "platform/settings/Settings.h"
#include "tests/platform/assets/PackageTest.h"
#include "tests/platform/assets/ZipBuilder.h"
#include "tests/platform/net/LoopbackHttpServer.h"

namespace rackshot::testing {
namespace {

using namespace engine::assets;

// Used both as a store path, where each slash turns into %2F in the address, and as a file path
// below the build's test-packages folder.
const std::string kPlayerA = "Customization/Android/Release/Prefabs/Characters/playera";

// The entry names of a built zip file.
std::set<std::string> ZipEntries(const std::filesystem::path& file) {
  // An archive that can't be opened gives an empty set, so a missing zip fails the caller's
  // comparison and doesn't crash here.
  std::set<std::string> names;
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
    names.insert(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
  // Closes the archive without writing anything back. The names were copied into the set, so they
  // outlive it.
  zip_discard(archive);
  return names;
}

// Every TestStore call gives a new service with nothing loaded yet, but within one test they share
// cacheFolder: what one service has fetched, the next can read from disk.
class FileStoreTest : public PackageTest {
 protected:
  // The embedded store over the tests' own packages.
  PackageService TestStore(PackagesConfig config = {}) {
    return PackageService(std::move(config), cacheFolder, std::filesystem::path(RACKSHOT_BINARY_DIR) / "test-packages");
  }
};

TEST_F(FileStoreTest, EveryManifestFolderIsPackedAtItsRelativePath) {
  // The game's content: whatever folders it has.
  const std::filesystem::path content = std::filesystem::path(RACKSHOT_CONTENT_DIR) / "packages";
  int packages = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().filename() != "manifest.json") continue;
    // The folder's path below the content root is also the zip's path below the build's packages
    // folder: a manifest in a/b is expected in packages/a/b.zip.
    const auto relative = std::filesystem::relative(entry.path().parent_path(), content);
    auto zip = std::filesystem::path(RACKSHOT_BINARY_DIR) / "packages" / relative;
    // += appends to the last path element. The / operator would start a new one and give a/b/.zip.
    zip += ".zip";
    const auto entries = ZipEntries(zip);
    EXPECT_TRUE(entries.contains("manifest.json")) << zip;
    // Every object the manifest lists is a file of the package.
    std::ifstream manifestFile(entry.path());
    // With exceptions turned off, malformed JSON comes back as a discarded value, which is no
    // object, so the next assertion names the manifest and no exception is thrown.
    const nlohmann::json manifest = nlohmann::json::parse(manifestFile, nullptr, false);
    ASSERT_TRUE(manifest.is_object()) << entry.path();
    for (const nlohmann::json& object : manifest.value("objects", nlohmann::json::array())) {
      if (object.contains("file")) {
        EXPECT_TRUE(entries.contains(object["file"].get<std::string>())) << zip << " " << object.dump();
      }
    }
    // Counted because the loop would pass without checking anything if it found no manifest; the
    // expectation after it needs at least one.
    ++packages;
  }
  EXPECT_GE(packages, 1);

  // A package nested inside another is packed on its own and left out of the outer one.
  const auto built = std::filesystem::path(RACKSHOT_BINARY_DIR) / "test-packages" / kPlayerA;
  // The sets are compared whole, not searched: an entry from lowpoly inside playera.zip would fail
  // the first comparison.
  EXPECT_EQ(ZipEntries(built.string() + ".zip"), (std::set<std::string>{"PlayerA.json", "manifest.json"}));
  EXPECT_EQ(ZipEntries(built.string() + "/lowpoly.zip"), (std::set<std::string>{"PlayerALow.json", "manifest.json"}));
}

TEST_F(FileStoreTest, StoreAddressesReachTheBuiltPackages) {
  auto service = TestStore();
  EXPECT_EQ(service.FileStoreObjectsAddress(), "local://file-store/v0/b/rackshot-content/o/");
  const std::string base = service.FileStoreObjectsAddress();
  EXPECT_EQ(service.FileStoreAddressOf(kPlayerA),
            base + "Customization%2FAndroid%2FRelease%2FPrefabs%2FCharacters%2Fplayera?alt=media");

  struct Case {
    std::string storePath;
    std::string name;
    std::string object;
    std::string look;
  };
  for (const Case& c : {Case{kPlayerA, "playera", "PlayerA", "full"},
                        Case{kPlayerA + "/lowpoly", "lowpoly", "PlayerALow", "low"}}) {
    // The package's name is the last segment of the store path, while the object's name comes from
    // its manifest, hence playera against PlayerA.
    const auto result = Load(service, service.FileStoreAddressOf(c.storePath));
    ASSERT_EQ(result.kind, PackageResultKind::Success) << c.storePath << ": " << result.error;
    EXPECT_EQ(result.package->name(), c.name);
    EXPECT_EQ(result.package->objectNames(), std::vector<std::string>{c.object});
    EXPECT_EQ(result.package->LoadObject(c.object, PackageObjectType::Data)->json["look"], c.look);
  }
  // The second start of the run reads the cache; the address is the cache's key.
  auto later = TestStore();
  // This service has loaded nothing itself, so only the shared cacheFolder can make fromCache
  // true. Both services have the same config and so the same addresses.
  EXPECT_TRUE(Load(later, service.FileStoreAddressOf(kPlayerA)).fromCache);

  // Unknown store paths and other buckets of the embedded store answer as the file store does.
  for (const std::string& address : {base + "Customization%2Fnothing?alt=media",
                                     "local://file-store/v0/b/another-bucket/o/" + std::string("playera?alt=media")}) {
    const auto missing = Load(service, address);
    EXPECT_EQ(missing.kind, PackageResultKind::HttpError) << address;
    EXPECT_EQ(missing.status, 404) << address;
  }
  // A 404 is an ordinary answer and logs no error, unlike the refused paths of the next test,
  // which log one each.
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(FileStoreTest, UnsafeStorePathsAreRefusedWithoutAFetch) {
  auto service = TestStore();
  const std::string base = service.FileStoreObjectsAddress();
  int refusals = 0;
  // The escapes hide parent folders, a doubled or leading slash, a backslash, a colon and a zero
  // byte; two more are malformed, one with non-hex digits and one cut short. %2E%2E decodes to two
  // dots, so a check of the raw text alone would miss it.
  for (const char* path : {"..%2F..%2Fpackages%2FSample", "Customization%2F..%2F..%2Fsecret", "Customization%2F%2Fx",
                           "%2Fetc%2Fpasswd", "a%5Cb", "a%3Ab", "a%00b", "bad%zzescape", "cut%2", "", "%2E%2E"}) {
    const auto result = Load(service, base + path + "?alt=media");
    EXPECT_EQ(result.kind, PackageResultKind::HttpError) << path;
    EXPECT_EQ(result.status, 400) << path;
    ++refusals;
  }
  // The 400 is the service's own answer: nothing was downloaded for any of these addresses.
  EXPECT_EQ(service.downloads(), 0);
  EXPECT_EQ(static_cast<int>(log().errors().size()), refusals);
  EXPECT_TRUE(log().ContainsError("names no valid store path: refused"));
  // Building an address applies the rule too: a path with a parent step gives an empty address,
  // not an escaped one.
  EXPECT_EQ(service.FileStoreAddressOf("Customization/../x"), "");
  EXPECT_EQ(service.FileStoreAddressOf(""), "");
}

TEST_F(FileStoreTest, AnotherEndpointIsFetchedAsItStands) {
  LoopbackHttpServer server;
  server.Add("/v0/b/game-files/o/ThumbsGraphics%2Fballs?alt=media",
             {200, MakeZip({{"manifest.json", R"({"objects": []})"}}), false});
  PackagesConfig config;
  // Only the endpoint and the bucket change. The service still adds the /v0/b/game-files/o/ part
  // and the escaped store path itself.
  config.fileStoreEndpoint = server.Url("");
  config.fileStoreBucket = "game-files";
  auto service = TestStore(config);
  EXPECT_FALSE(service.usesEmbeddedFileStore());
  const auto result = Load(service, service.FileStoreAddressOf("ThumbsGraphics/balls"));
  ASSERT_EQ(result.kind, PackageResultKind::Success) << result.error;
  EXPECT_EQ(result.package->name(), "balls");
  // The server knows the answer under the escaped path, so the %2F has to reach it undecoded, and
  // in a single request.
  EXPECT_EQ(server.RequestCount("/v0/b/game-files/o/ThumbsGraphics%2Fballs?alt=media"), 1);
}

TEST_F(FileStoreTest, PackagesAreNamedAfterTheirLastSegment) {
  struct Case {
    const char* address;
    const char* name;
  };
  // Query and fragment are dropped and escapes decoded before the last segment is taken:
  // Thumbs%2Fmy%20set becomes Thumbs/my set and then my set. A .zip ending goes too, and an
  // address without a slash is the name itself.
  for (const Case& c : {Case{"local://file-store/v0/b/x/o/Textures%2FBalls%2Fballs_red_texture?alt=media",
                             "balls_red_texture"},
                        Case{"file:///build/packages/Sample.zip", "Sample"},
                        Case{"http://files.test/o/City2?alt=media#top", "City2"},
                        Case{"http://files.test/o/Thumbs%2Fmy%20set", "my set"},
                        Case{"plain", "plain"}}) {
    EXPECT_EQ(FileStoreAddress::PackageNameOf(c.address), c.name) << c.address;
    const auto package = Package::Open(MakeZip({{"manifest.json", R"({"objects": []})"}}), {}, c.address, nullptr);
    EXPECT_EQ(package->name(), c.name);
  }
}

TEST_F(FileStoreTest, TheDefaultServiceComesFromTheSettings) {
  // Set before Default() is called, since the default service takes its bucket from the settings
  // when it is made.
  engine::Settings::Set("packages.fileStoreBucket", "from-settings");
  auto& service = PackageService::Default();
  EXPECT_EQ(&PackageService::Default(), &service);
  EXPECT_EQ(service.FileStoreObjectsAddress(), "local://file-store/v0/b/from-settings/o/");
  // The shipped settings serve the build's own packages.
  const auto sample = Load(service, service.FileStoreAddressOf("Sample"));
  ASSERT_EQ(sample.kind, PackageResultKind::Success) << sample.error;
  EXPECT_EQ(sample.package->name(), "Sample");

  PackagesConfig other;
  other.fileStoreBucket = "replaced";
  PackageService::ReplaceDefault(std::make_unique<PackageService>(other, cacheFolder));
  EXPECT_EQ(PackageService::Default().FileStoreObjectsAddress(), "local://file-store/v0/b/replaced/o/");
  // Null drops the replacement, and the next Default() builds a service from the settings again,
  // so the bucket is from-settings once more.
  PackageService::ReplaceDefault(nullptr);
  EXPECT_EQ(PackageService::Default().FileStoreObjectsAddress(), "local://file-store/v0/b/from-settings/o/");
}

TEST_F(FileStoreTest, TheDownloadsSectionListsEveryPackageAskedFor) {
  {
    // The scope ends this service before the default one is replaced, leaving just its files in
    // the cache folder. The report must not count its request.
    auto firstRun = TestStore();
    Load(firstRun, firstRun.FileStoreAddressOf(kPlayerA), 3);  // fills the disk cache
  }
  PackageService::ReplaceDefault(std::make_unique<PackageService>(
      PackagesConfig{}, cacheFolder, std::filesystem::path(RACKSHOT_BINARY_DIR) / "test-packages"));
  auto& service = PackageService::Default();
  const std::string cached = service.FileStoreAddressOf(kPlayerA);
  const std::string fresh = service.FileStoreAddressOf(kPlayerA + "/lowpoly");
  const std::string missing = service.FileStoreAddressOf("Customization/nothing");
  const std::string refused = service.FileStoreObjectsAddress() + "..%2Fx?alt=media";
  // Two requests for cached plus one each for the other three make five, and the version 4 request
  // below makes six.
  for (const auto& address : {cached, cached, fresh, missing, refused}) Load(service, address, 3);
  // Entries are kept by address and version: version 4 is listed apart from version 3 and is
  // downloaded although version 3 is already there.
  Load(service, fresh, 4);

  nlohmann::json report;
  engine::ReportSections::CollectInto(report);
  const auto& packages = report["downloads"]["packages"];
  ASSERT_EQ(packages.size(), 5u) << report["downloads"].dump(2);
  // Compares by index, so it also checks that entries stand in the order in which they were first
  // asked for.
  const auto entry = [&](std::size_t i, const std::string& address, int version, int requests, const char* outcome) {
    EXPECT_EQ(packages[i]["address"], address) << i;
    EXPECT_EQ(packages[i]["version"], version) << i;
    EXPECT_EQ(packages[i]["requests"], requests) << i;
    EXPECT_EQ(packages[i]["outcome"], outcome) << i;
  };
  entry(0, cached, 3, 2, "cache");  // the disk cache, then still loaded
  entry(1, fresh, 3, 1, "downloaded");
  entry(2, missing, 3, 1, "failed");
  entry(3, refused, 3, 1, "failed");
  entry(4, fresh, 4, 1, "downloaded");
  EXPECT_EQ(packages[2]["status"], 404);
  EXPECT_EQ(packages[2]["result"], "HttpError");
  EXPECT_EQ(packages[3]["status"], 400);
  EXPECT_FALSE(packages[3]["error"].get<std::string>().empty());
  // An entry carries the error key only when its request failed.
  EXPECT_FALSE(packages[1].contains("error"));
  // Packages counts the five entries, the other totals count requests: 2 from cache, 2 downloaded
  // and 2 failed add up to 6.
  EXPECT_EQ(report["downloads"]["totals"],
            nlohmann::json::parse(R"({"packages": 5, "requests": 6, "cache": 2, "downloaded": 2, "failed": 2})"));
}

TEST_F(FileStoreTest, WaitingForWorkersAnswersOnAFixedFrame) {
  PackagesConfig config;
  config.waitForWorkers = true;
  auto service = TestStore(config);
  // Fetched: the worker's answer is filed on the next frame and handed out on the one after; already loaded:
  // answered on the next frame.
  for (int frames : {2, 1}) {
    int calls = 0;
    service.Request(service.FileStoreAddressOf(kPlayerA), 1, [&](const PackageResult& result) {
      ++calls;
      EXPECT_EQ(result.kind, PackageResultKind::Success) << result.error;
    });
    // The first pass steps one frame and still expects no answer. The second steps none, which
    // shows that even a loaded package isn't answered inside Request itself.
    Step(frames - 1);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1) << frames;
  }
  const auto read =
      PackagesConfig::FromJson(nlohmann::json::parse(R"({"waitForWorkers": "yes", "fileStoreEndpoint": ""})"));
  // A text is no boolean, so the setting keeps its default of false and the wrong value is logged.
  EXPECT_FALSE(read.waitForWorkers);
  EXPECT_EQ(read.fileStoreEndpoint, PackagesConfig::kEmbeddedFileStore);
  EXPECT_TRUE(log().ContainsError("packages.waitForWorkers is \"yes\""));
}

}  // namespace
}  // namespace rackshot::testing
