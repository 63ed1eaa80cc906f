// The city packages through the real package service against a loopback file store: a city fetched by the
// cloud version and stored as downloaded, served by the cache while the version stands, fetched again when
// it rises; a network failure retried once when the connection returns; an HTTP failure that lets go of the
// player; the built-in city without any download.

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/connection/QuorvaneConnectionCheck.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/assets/PackageService.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/scenes/SceneManager.h"
#include "shell/courts/CourtsAssetDownloaderSO.h"
#include "tests/platform/assets/ZipBuilder.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/support/OneDocumentDatabase.h"
#include "tests/support/ServicesTest.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Quorvane::ConnectionCheck::QuorvaneConnectionCheck;

constexpr const char* kCity2 = "/v0/b/cities/o/Courts%2FAndroid%2FRelease%2Fcity2new?alt=media";

std::string CityPackage(const std::string& scene) {
  return rackshot::testing::MakeZip(
      {{"manifest.json", R"({"objects": [{"name": ")" + scene + R"(", "type": "scene", "file": "city.json"}]})"},
       {"city.json", R"({"name": ")" + scene + R"(", "objects": [{"name": "Street"}]})"}});
}

class CityPackagesTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore("city-player");
    server_.Add(kCity2, {200, CityPackage("City2Test"), false});
    Versions(3);
    UseStore(server_.Url(""));
    downloader_ = std::make_unique<CourtsAssetDownloaderSO>();
    host_ = engine::GameObject::Create("Host")->transform();
  }
  void TearDown() override {
    downloader_.reset();
    engine::assets::PackageService::ReplaceDefault(nullptr);
    ServicesTest::TearDown();
  }

  // The cloud's versions document gives city 2 this version; read at the next version check.
  void Versions(int city2) {
    engine::cloud::CloudServices::Replace(std::make_unique<rackshot::testing::OneDocumentDatabase>(
        engine::cloud::Fields{{"City1", engine::cloud::Value(std::int64_t{1})},
                              {"City2", engine::cloud::Value(std::to_string(city2))},
                              {"../../City9", engine::cloud::Value(std::int64_t{1})}}));
    CourtsAssetDownloaderSO::versionsDownloaded = false;
  }
  void UseStore(const std::string& endpoint) {
    engine::assets::PackagesConfig config;
    config.fileStoreEndpoint = endpoint;
    config.fileStoreBucket = "cities";
    engine::assets::PackageService::ReplaceDefault(std::make_unique<engine::assets::PackageService>(
        config, engine::Application::temporaryCachePath() / "packages"));
  }
  void CheckVersions() {
    downloader_->InitializeAndCheckAssetVersions(nullptr);
    ASSERT_TRUE(WaitFor([] { return CourtsAssetDownloaderSO::versionsDownloaded; }));
  }
  // Loads city 2; answers the scenes handed back once the answers are in (a retry later adds to scenes_).
  std::vector<std::string> LoadCity2(int* failures = nullptr) {
    scenes_.clear();
    const int failedBefore = failures_;
    downloader_->LoadCityScene(
        2, host_, [this](const std::string& scene) { scenes_.push_back(scene); }, [this] { ++failures_; });
    WaitFor([&] { return !scenes_.empty() || failures_ > failedBefore; }, 2000);
    Step(3);
    if (failures) *failures = failures_;
    return scenes_;
  }

  std::vector<std::string> scenes_;
  int failures_ = 0;
  rackshot::testing::LoopbackHttpServer server_;
  std::unique_ptr<CourtsAssetDownloaderSO> downloader_;
  engine::Component* host_ = nullptr;
};

TEST_F(CityPackagesTest, ACityIsFetchedByItsCloudVersionServedFromTheCacheAndFetchedAgainWhenItRises) {
  CheckVersions();
  EXPECT_EQ(downloader_->courtVersions().count("../../City9"), 0u) << "only City<number> fields are versions";
  EXPECT_TRUE(log().ContainsError("\"../../City9\" is not a city"));
  EXPECT_EQ(Prefs::GetString("CourtVersions"), "0#0");  // first run: one 0 per city, stored at once

  struct Case {
    int cloudVersion;
    int requests;  // to the file store, in all
    std::string stored;
  };
  for (const Case& c : {Case{3, 1, "0#3#0#0#0#0"}, Case{3, 1, "0#3#0#0#0#0"}, Case{4, 2, "0#4#0#0#0#0"}}) {
    SCOPED_TRACE(c.cloudVersion);
    Versions(c.cloudVersion);
    CheckVersions();
    UseStore(server_.Url(""));  // a later run: only the disk cache is left
    EXPECT_EQ(LoadCity2(), std::vector<std::string>{"City2Test"});
    EXPECT_TRUE(engine::SceneManager::HasScene("City2Test"));
    EXPECT_EQ(server_.RequestCount(kCity2), c.requests);
    EXPECT_EQ(Prefs::GetString("CourtVersions"), c.stored);
    EXPECT_TRUE(downloader_->holdsPackage());
  }
  downloader_->UnloadAssetPackage();
  EXPECT_FALSE(downloader_->holdsPackage());

  // The built-in city needs no download; a city already at the cloud version is not fetched ahead.
  std::vector<std::string> builtIn;
  downloader_->LoadCityScene(1, host_, [&](const std::string& scene) { builtIn.push_back(scene); }, nullptr);
  EXPECT_EQ(builtIn, std::vector<std::string>{"City1New"});
  downloader_->DownloadCity(2, host_, nullptr);
  Step(5);
  EXPECT_EQ(server_.RequestCount(kCity2), 2);
}

TEST_F(CityPackagesTest, ANetworkFailureIsRetriedOnceWhenTheConnectionReturns) {
  CheckVersions();
  UseStore("http://127.0.0.1:" + std::to_string(rackshot::testing::LoopbackHttpServer::RefusingPort()));
  int failures = 0;
  EXPECT_TRUE(LoadCity2(&failures).empty());
  EXPECT_TRUE(LoadCity2(&failures).empty());  // a second failure replaces the retry, it does not add one
  EXPECT_EQ(failures, 2);
  EXPECT_TRUE(downloader_->cityDownloadFailedNetworkError());
  EXPECT_EQ(Prefs::GetString("CourtVersions"), "0#0");  // nothing stored

  UseStore(server_.Url(""));  // the network is back
  QuorvaneConnectionCheck::InternetConnectionResolutionSuccess.Raise();
  ASSERT_TRUE(WaitFor([&] { return !downloader_->cityDownloadFailedNetworkError(); }));
  EXPECT_EQ(server_.RequestCount(kCity2), 1);
  EXPECT_FALSE(downloader_->cityDownloadFailedNetworkError());
  EXPECT_EQ(Prefs::GetString("CourtVersions"), "0#3");
  EXPECT_TRUE(engine::SceneManager::HasScene("City2Test"));
  EXPECT_EQ(scenes_, std::vector<std::string>{"City2Test"});  // the retried load goes on into the city
  QuorvaneConnectionCheck::InternetConnectionResolutionSuccess.Raise();  // nothing waits any more
  Step(5);
  EXPECT_EQ(server_.RequestCount(kCity2), 1);
}

TEST_F(CityPackagesTest, AnHttpFailureIsNotRetriedAndAGoneHostEndsTheDownload) {
  CheckVersions();
  server_.Add(kCity2, {404, "", false});
  int failures = 0;
  EXPECT_TRUE(LoadCity2(&failures).empty());
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(downloader_->cityDownloadFailedNetworkError());
  EXPECT_TRUE(log().ContainsError("[COURTS] Error downloading City2"));

  // A download whose component went before the answer hands back nothing.
  server_.Add(kCity2, {200, CityPackage("City2Test"), false});
  std::vector<std::string> loaded;
  downloader_->LoadCityScene(2, host_, [&](const std::string& scene) { loaded.push_back(scene); }, nullptr);
  engine::DestroyImmediate(host_->gameObject());
  Step(10);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(Prefs::GetString("CourtVersions"), "0#0");
}

}  // namespace
