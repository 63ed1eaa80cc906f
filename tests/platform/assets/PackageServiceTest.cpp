/*
 * Runs PackageService and Package end to end: zips are built in memory by MakeZip, served from a
 * loopback HTTP server and requested through Load, which steps frames until the callback arrives.
 * Counters of the service are compared with the request counts of the server, so that memory, disk
 * and network answers can be told apart. Some tests leave the network out and open zip bytes
 * directly or use a file address. The base fixture empties cacheFolder around each test, and those
 * counts depend on it.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/assets/PackageService.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Scene.h"
#include "platform/engine/scenes/SceneManager.h"
#include "tests/platform/assets/PackageTest.h"
#include "tests/platform/assets/ZipBuilder.h"
#include "tests/platform/net/LoopbackHttpServer.h"

namespace rackshot::testing {
namespace {

using namespace engine::assets;

// Each "file" here has to match an entry that GoodPackage puts in the zip, since an object whose
// file is absent is skipped with an error. "Icons" refers to "BallSkin" by object name, not by
// file name.
const char* kManifest = R"({"objects": [
  {"name": "Catalogue", "type": "data", "file": "data/catalogue.json"},
  {"name": "Ball", "type": "objectTree", "file": "ball.json"},
  {"name": "Court", "type": "scene", "file": "court.json"},
  {"name": "BallSkin", "type": "texture", "file": "skin.png", "width": 4, "height": 2},
  {"name": "Icons", "type": "spriteSet", "file": "icons.json"}
]})";

// The title ends up only in data/catalogue.json, where a test can read it back. The skin bytes are
// given with an explicit length of 6, because a string built from the bare literal would stop at
// the first zero byte and keep only 4.
std::string GoodPackage(const std::string& title = "first") {
  return MakeZip({{"manifest.json", kManifest},
                  {"data/catalogue.json", R"({"title": ")" + title + R"("})"},
                  {"ball.json", R"({"name": "Ball", "children": []})"},
                  {"court.json", R"({"name": "Court"})"},
                  {"skin.png", std::string("\x89PNG\0\0", 6)},
                  {"icons.json", R"({"texture": "BallSkin", "sprites": []})"}});
}

class PackageServiceTest : public PackageTest {
 protected:
  // The base SetUp has to run first, as it chooses and clears cacheFolder. Each test gets its own
  // server object, so request counts begin at zero.
  void SetUp() override {
    PackageTest::SetUp();
    server.Add("/pkg", {200, GoodPackage(), false});
  }

  LoopbackHttpServer server;
};

// Address and version together decide whether a package is known. The two services over one folder
// stand for two runs of the program.
TEST_F(PackageServiceTest, UnchangedVersionIsDownloadedOnlyOnce) {
  {
    // The enclosing block destroys this service before the next one is made, so nothing held in
    // memory can answer for it and only the files in cacheFolder carry over.
    PackageService service({}, cacheFolder);
    const auto first = Load(service, server.Url("/pkg"), 1);
    ASSERT_EQ(first.kind, PackageResultKind::Success) << first.error;
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(service.cacheMisses(), 1);
    // Still loaded: the same package again, no disk or network.
    const auto again = Load(service, server.Url("/pkg"), 1);
    // Equal pointers show that the loaded package itself is handed out again, not a second copy
    // read from disk.
    EXPECT_EQ(again.package, first.package);
    EXPECT_EQ(service.cacheHits(), 1);
  }
  PackageService later({}, cacheFolder);  // a later run
  const auto cached = Load(later, server.Url("/pkg"), 1);
  ASSERT_EQ(cached.kind, PackageResultKind::Success);
  EXPECT_TRUE(cached.fromCache);
  // An answer from disk counts as a hit just as one from memory does; downloads() staying at 0
  // shows that the network was not used.
  EXPECT_EQ(later.cacheHits(), 1);
  EXPECT_EQ(later.downloads(), 0);
  EXPECT_EQ(server.RequestCount("/pkg"), 1);

  // The address is unchanged, so the new version number alone causes this miss. The server has
  // then seen two requests: one for version 1 from the first service and one for version 2 from
  // this one.
  const auto bumped = Load(later, server.Url("/pkg"), 2);
  ASSERT_EQ(bumped.kind, PackageResultKind::Success);
  EXPECT_EQ(later.cacheMisses(), 1);
  EXPECT_EQ(server.RequestCount("/pkg"), 2);

  // Cache files are named by hash only.
  for (const auto& file : std::filesystem::directory_iterator(cacheFolder))
    EXPECT_TRUE(std::regex_match(file.path().filename().string(), std::regex("[0-9a-f]{16}\\.(zip|key)")))
        << file.path();
}

// All four requests are made before any frame is stepped, so they are pending together and can be
// joined into one download.
TEST_F(PackageServiceTest, RequestsInTheSameFrameShareOneDownload) {
  PackageService service({}, cacheFolder);
  std::vector<std::shared_ptr<Package>> answers;
  for (int i = 0; i < 3; ++i)
    service.Request(server.Url("/pkg"), 4, [&](const PackageResult& result) { answers.push_back(result.package); });
  // This request has the same address and version as the others. Cancelling it must silence its
  // own callback without stopping the shared download, and the nullptr it would push makes a stray
  // answer visible.
  auto cancelled = service.Request(server.Url("/pkg"), 4, [&](const PackageResult&) { answers.push_back(nullptr); });
  cancelled->Cancel();
  // Waiting for at least three answers and then stepping on gives a late fourth one the chance to
  // arrive; the exact size check after that would catch it.
  ASSERT_TRUE(WaitFor([&] { return answers.size() >= 3; }));
  Step(3);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_NE(answers[0], nullptr);
  EXPECT_EQ(answers[1], answers[0]);
  EXPECT_EQ(answers[2], answers[0]);
  EXPECT_EQ(server.RequestCount("/pkg"), 1);
  EXPECT_EQ(service.downloads(), 1);
}

// Failure is split by how far the request got: no usable transfer, a bad HTTP status, or a
// complete transfer whose bytes hold no package.
TEST_F(PackageServiceTest, ResultKindsTellFailuresApart) {
  server.Add("/gone", {404, "", false});
  server.Add("/junk", {200, "this is not a zip file", false});
  server.Add("/nomanifest", {200, MakeZip({{"readme.txt", "hi"}}), false});
  // With this limit of 1024 bytes the 4096 byte body of /huge is refused. That is reported as
  // NetworkError although the server answers 200, because the transfer did not complete.
  PackagesConfig small;
  small.maxDownloadBytes = 1024;
  server.Add("/huge", {200, std::string(4096, 'x'), false});
  PackageService service({}, cacheFolder);
  PackageService limited(small, cacheFolder);

  // The service is part of the case because only the /huge row needs the small download limit.
  struct Case {
    PackageService* service;
    std::string address;
    PackageResultKind kind;
  };
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusingPort()) + "/p";
  for (const Case& c : {Case{&service, server.Url("/gone"), PackageResultKind::HttpError},
                        Case{&service, refused, PackageResultKind::NetworkError},
                        Case{&service, server.Url("/junk"), PackageResultKind::SuccessNoPackage},
                        Case{&service, server.Url("/nomanifest"), PackageResultKind::SuccessNoPackage},
                        Case{&limited, server.Url("/huge"), PackageResultKind::NetworkError}}) {
    const auto result = Load(*c.service, c.address, 1);
    EXPECT_EQ(result.kind, c.kind) << c.address << ": " << result.error;
    EXPECT_EQ(result.package, nullptr);
    EXPECT_FALSE(result.error.empty());
  }
  EXPECT_EQ(Load(service, server.Url("/gone"), 1).status, 404);
  EXPECT_TRUE(log().ContainsError("holds no package"));
  // Data that held no package is not cached: asking again downloads again.
  Load(service, server.Url("/junk"), 1);
  EXPECT_EQ(server.RequestCount("/junk"), 2);
}

// Follows objects through the life of their package: loaded by name and type, kept by the caller
// over an unload, and then the package itself loaded again from disk.
TEST_F(PackageServiceTest, ObjectsLoadByNameAndTypeAndOutliveTheirPackage) {
  PackageService service({}, cacheFolder);
  auto package = Load(service, server.Url("/pkg"), 1).package;
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->sceneNames(), std::vector<std::string>{"Court"});

  auto catalogue = package->LoadObject("Catalogue", PackageObjectType::Data);
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->json["title"], "first");
  // A second load of the same name and type returns the same object, so callers share it and a
  // change made by one would be seen by the others.
  EXPECT_EQ(package->LoadObject("Catalogue", PackageObjectType::Data), catalogue);
  EXPECT_EQ(package->LoadObject("Ball", PackageObjectType::ObjectTree)->json["name"], "Ball");
  EXPECT_EQ(package->LoadObject("Icons", PackageObjectType::SpriteSet)->json["texture"], "BallSkin");
  auto skin = package->LoadObject("BallSkin", PackageObjectType::Texture);
  ASSERT_NE(skin, nullptr);
  // The six skin bytes contain no image size, so 4 by 2 can only come from the manifest entry; the
  // json of the texture carries those manifest values too.
  EXPECT_EQ(skin->width, 4);
  EXPECT_EQ(skin->height, 2);
  EXPECT_EQ(skin->bytes, std::string("\x89PNG\0\0", 6));
  EXPECT_EQ(skin->json["width"], 4);

  // A name alone is not enough: "Catalogue" exists, but not as a texture. This lookup and the one
  // for an unknown name each log an error, which gives the two counted below.
  EXPECT_EQ(package->LoadObject("Catalogue", PackageObjectType::Texture), nullptr);
  EXPECT_EQ(package->LoadObject("Nothing", PackageObjectType::Data), nullptr);
  EXPECT_EQ(log().errors().size(), 2u);

  // Unloading acts on the package itself, not just on the service's list: the pointer held here
  // stays valid, but the package reports that it is not loaded and gives out no more objects.
  service.Unload(package);
  EXPECT_FALSE(package->isLoaded());
  EXPECT_TRUE(service.loadedPackages().empty());
  EXPECT_EQ(catalogue->json["title"], "first");  // taken before the unload: kept
  EXPECT_EQ(skin->bytes.size(), 6u);
  EXPECT_EQ(package->LoadObject("Court", PackageObjectType::Scene), nullptr);

  // Asked again after the unload: read from the disk cache, not downloaded.
  auto reloaded = Load(service, server.Url("/pkg"), 1);
  ASSERT_EQ(reloaded.kind, PackageResultKind::Success);
  EXPECT_TRUE(reloaded.fromCache);
  // The reload makes a new Package; the old pointer is not brought back to life.
  EXPECT_NE(reloaded.package, package);
  // Version 7 does not replace version 1 of the same address. Both stay loaded side by side, hence
  // the size of 2.
  Load(service, server.Url("/pkg"), 7);
  EXPECT_EQ(service.loadedPackages().size(), 2u);
  service.UnloadAll();
  EXPECT_TRUE(service.loadedPackages().empty());
  EXPECT_FALSE(reloaded.package->isLoaded());
}

TEST_F(PackageServiceTest, UnsafeOrOversizedEntriesRejectThePackage) {
  // Refused are steps to a parent folder, absolute paths, backslashes, "." segments and drive
  // prefixes, wherever in the name they occur.
  for (const char* name : {"../evil.json", "/etc/evil", "a/../../evil", "a\\evil", "a/./b", "C:evil"})
    EXPECT_FALSE(Package::IsSafeEntryName(name)) << name;
  // Dots are judged by whole path segments: "a..b.json" passes because ".." is only a part of its
  // name, and a trailing slash is allowed for folder entries.
  for (const char* name : {"manifest.json", "data/a.json", "data/", "a..b.json"})
    EXPECT_TRUE(Package::IsSafeEntryName(name)) << name;

  PackagesConfig limits;
  limits.maxEntryBytes = 2048;
  limits.maxEntries = 3;
  std::string error;
  // The list is taken by value so that a manifest can be put in front of it, and that manifest
  // counts as an entry. One file thus makes 2 entries, within the limit of 3, while three files
  // make 4 and are refused. Clearing the error first ties each message check to the latest open.
  auto open = [&](std::vector<std::pair<std::string, std::string>> files) {
    files.insert(files.begin(), {"manifest.json", R"({"objects": []})"});
    error.clear();
    return Package::Open(MakeZip(files), limits, "test", &error);
  };
  EXPECT_NE(open({{"a.json", "{}"}}), nullptr) << error;
  EXPECT_EQ(open({{"../evil.json", "{}"}}), nullptr);
  EXPECT_NE(error.find("unsafe entry name"), std::string::npos) << error;
  // A run of 4096 equal characters packs into far fewer than 2048 bytes, so this fails only if the
  // limit is applied to the unpacked size.
  EXPECT_EQ(open({{"big.bin", std::string(4096, 'z')}}), nullptr);
  EXPECT_NE(error.find("size limit"), std::string::npos) << error;
  EXPECT_EQ(open({{"a", "1"}, {"b", "2"}, {"c", "3"}}), nullptr);
  EXPECT_NE(error.find("too many entries"), std::string::npos) << error;

  // Bad object entries are skipped one by one; the rest stays usable.
  auto mixed = Package::Open(
      MakeZip({{"manifest.json",
                R"({"objects": [{"name": "Ok", "type": "data", "file": "ok.json"},
                                {"name": "Odd", "type": "script", "file": "ok.json"},
                                {"name": "Lost", "type": "data", "file": "lost.json"},
                                {"name": "Flat", "type": "texture", "file": "ok.json", "width": 0, "height": 2},
                                {"name": "Ok", "type": "data", "file": "ok.json"}]})"},
               {"ok.json", "{}"}}),
      PackagesConfig{}, "mixed", &error);
  ASSERT_NE(mixed, nullptr) << error;
  EXPECT_EQ(mixed->objectNames(), std::vector<std::string>{"Ok"});
  // One error each for the unknown type of "Odd", the absent file of "Lost", the zero width of
  // "Flat" and the second "Ok". The refused opens above add none, as they report through the error
  // string.
  EXPECT_EQ(log().errors().size(), 4u);

  // Manifests and data objects nested past the bound are refused, not walked.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The 100000 nested arrays sit in the manifest itself, so there is nothing usable left and the
  // whole package is refused.
  EXPECT_EQ(Package::Open(MakeZip({{"manifest.json", R"({"objects": )" + deep + "}"}}), PackagesConfig{}, "deep",
                          &error),
            nullptr);
  EXPECT_TRUE(log().ContainsError("nests deeper than 64 levels"));
  // Here the deep nesting is in a data file. The package still opens, and the refusal comes only
  // when that object is loaded.
  auto deepObject = Package::Open(
      MakeZip({{"manifest.json", R"({"objects": [{"name": "Deep", "type": "data", "file": "deep.json"}]})"},
               {"deep.json", deep}}),
      PackagesConfig{}, "deep-object", &error);
  ASSERT_NE(deepObject, nullptr) << error;
  EXPECT_EQ(deepObject->LoadObject("Deep", PackageObjectType::Data), nullptr);
}

// Covers two accepted scene layouts: "Harbour" lists its roots under "objects", while the rooftop
// file is a single object tree that becomes the only root.
TEST_F(PackageServiceTest, PackageScenesLoadByNameAfterThePackageIsGone) {
  server.Add("/cities", {200,
                         MakeZip({{"manifest.json", R"({"objects": [
                                    {"name": "Harbour", "type": "scene", "file": "harbour.json"},
                                    {"name": "Rooftop", "type": "scene", "file": "rooftop.json"},
                                    {"name": "Broken", "type": "scene", "file": "broken.json"}]})"},
                                  {"harbour.json", R"({"name": "Harbour", "objects": [
                                    {"name": "Base", "children": [{"name": "Pier"}]}, {"name": "Sun"}]})"},
                                  {"rooftop.json", R"({"name": "Roof", "children": [{"name": "Rim"}]})"},
                                  {"broken.json", R"({"name": "Broken", "objects": [{"children": 3}]})"}}),
                         false});
  PackageService service({}, cacheFolder);
  auto package = Load(service, server.Url("/cities"), 1).package;
  ASSERT_NE(package, nullptr);
  // Only the scenes that validate are returned, in manifest order. "Broken" gives a number where a
  // list of children belongs, and it does not keep the other two from being registered.
  EXPECT_EQ(package->RegisterScenes(), (std::vector<std::string>{"Harbour", "Rooftop"}));
  EXPECT_TRUE(log().ContainsError("scene \"Broken\" does not validate"));
  EXPECT_FALSE(engine::SceneManager::HasScene("Broken"));
  // Unloading before the first LoadScene makes sure that registered scenes do not depend on the
  // package still being loaded.
  service.Unload(package);

  struct Case {
    std::string scene;
    int roots;
    std::string path;
  };
  // A scene goes by its manifest name and its objects by the names in the file: "Rooftop" is
  // loaded, but its root is found as "Roof". Base and Sun are the two roots of Harbour.
  for (const Case& c : {Case{"Harbour", 2, "Base/Pier"}, Case{"Rooftop", 1, "Roof/Rim"}}) {
    engine::SceneManager::LoadScene(c.scene);
    Step();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), c.scene);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().rootCount(), c.roots) << c.scene;
    EXPECT_NE(engine::GameObject::Find(c.path), nullptr) << c.scene;
  }
}

TEST_F(PackageServiceTest, MistypedLimitsAreNamedAndClamped) {
  // Converted straight to an unsigned type, -1 would wrap round to a huge limit. It is checked
  // against the range first and becomes the lower bound, 1, whereas a value of the wrong type
  // falls back to the default.
  const auto config = PackagesConfig::FromJson(nlohmann::json::parse(R"({"maxEntries": -1, "baseAddress": 7})"));
  EXPECT_EQ(config.maxEntries, 1u);
  EXPECT_EQ(config.baseAddress, PackagesConfig{}.baseAddress);
  // The whole list is compared, so the order in which the settings are read matters too:
  // baseAddress is reported before maxEntries.
  EXPECT_EQ(log().errors(),
            (std::vector<std::string>{
                "Settings: packages.baseAddress is 7, not a text; \"\" is used instead",
                "Settings: packages.maxEntries is -1, not a number from 1.0 to 1000000.0; 1.0 is used instead"}));
}

// Needs the sample package to have been built where the default config looks for it.
TEST_F(PackageServiceTest, BuiltSamplePackageLoadsThroughItsFileAddress) {
  PackageService service({}, cacheFolder);
  const std::string address = service.AddressOf("Sample");
  EXPECT_EQ(address.rfind("file://", 0), 0u);
  const auto result = Load(service, address, 1);
  ASSERT_EQ(result.kind, PackageResultKind::Success) << address << ": " << result.error;
  auto data = result.package->LoadObject("SampleData", PackageObjectType::Data);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->json["title"], "Sample package");
  EXPECT_EQ(result.package->sceneNames().front(), "SampleScene");

  // A file that does not exist is reported with the same kind as a bad HTTP status, so callers
  // need no separate case for file addresses.
  EXPECT_EQ(Load(service, service.AddressOf("Missing"), 1).kind, PackageResultKind::HttpError);
  EXPECT_EQ(service.AddressOf("../secrets"), "");
  EXPECT_TRUE(log().ContainsError("is not a valid package name"));

  PackagesConfig remote;
  remote.baseAddress = "https://files.test/o/";
  remote.addressSuffix = "?alt=media";
  // The address is a plain join of base, name and suffix. No slash is added, so baseAddress has to
  // end with its own.
  EXPECT_EQ(PackageService(remote, cacheFolder).AddressOf("City2"), "https://files.test/o/City2?alt=media");
}

}  // namespace
}  // namespace rackshot::testing
