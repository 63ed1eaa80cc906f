#pragma once
// What the content loader's tests share: the store's gate open with a signed-in player, scripted remote values
// (the four upgrade tables and the starting items), the collection and the loader on objects of a loaded scene,
// a package service of the test's own over its cache folder, and a loopback file store serving test packages at
// the loader's addresses. A scripted version document stands in for the cloud's when a test asks for it.

#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/ItemsLinks.h"
#include "items/loader/SetUpDataResolver.h"
#include "items/runtime/ItemBase.h"
#include "platform/assets/PackageService.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/Delivery.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Application.h"
#include "tests/items/lineups/LineUpsFixture.h"
#include "tests/platform/assets/ZipBuilder.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/support/ScriptedRemoteConfig.h"
#include "tests/support/ServicesTest.h"

namespace loadertest {

using Collection = CustomizationItemsCollection;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// A document database whose version document answers as scripted; every other read finds nothing and every
// write succeeds. Answers come on the next frame.
class ScriptedVersionDatabase : public engine::cloud::DocumentDatabase {
 public:
  enum class Answer { Present, Missing, Faulted, Cancelled };
  Answer answer = Answer::Present;
  engine::cloud::Fields fields;
  int versionReads = 0;

  void Get(const std::string& path, engine::cloud::Source, DocumentCallback done) override {
    engine::cloud::DocumentResult result;
    result.document.path = path;
    if (path == SetUpDataResolver::kVersionDocument) {
      ++versionReads;
      switch (answer) {
        case Answer::Present:
          result.document.exists = true;
          result.document.fields = fields;
          break;
        case Answer::Missing:
          break;
        case Answer::Faulted:
          result.status = engine::cloud::TaskStatus::Faulted;
          result.error = "the server is unreachable";
          break;
        case Answer::Cancelled:
          result.status = engine::cloud::TaskStatus::Cancelled;
          break;
      }
    }
    engine::cloud::Delivery::Post(token_, 0, [done = std::move(done), result] {
      if (done) done(result);
    });
  }
  void Set(const std::string&, engine::cloud::Fields, engine::cloud::SetOptions, WriteCallback done) override {
    Written(std::move(done));
  }
  void Update(const std::string&, engine::cloud::Fields, WriteCallback done) override { Written(std::move(done)); }
  void Delete(const std::string&, WriteCallback done) override { Written(std::move(done)); }
  void List(const std::string&, engine::cloud::Source, QueryCallback done) override {
    engine::cloud::Delivery::Post(token_, 0, [done = std::move(done)] {
      if (done) done({});
    });
  }

 private:
  void Written(WriteCallback done) {
    engine::cloud::Delivery::Post(token_, 0, [done = std::move(done)] {
      if (done) done({});
    });
  }
  engine::cloud::Delivery::Token token_ = engine::cloud::Delivery::MakeToken();
};

// A package: a manifest naming the objects, and their files.
struct TestObject {
  std::string name;
  std::string type;  // "data", "objectTree", "texture"
  std::string body;
};
inline std::string PackageBytes(const std::vector<TestObject>& objects) {
  nlohmann::json manifest = {{"objects", nlohmann::json::array()}};
  std::vector<std::pair<std::string, std::string>> files;
  for (const TestObject& object : objects) {
    nlohmann::json entry = {{"name", object.name}, {"type", object.type}, {"file", object.name + ".bin"}};
    if (object.type == "texture") {
      entry["width"] = 4;
      entry["height"] = 2;
    }
    manifest["objects"].push_back(entry);
    files.emplace_back(object.name + ".bin", object.body);
  }
  files.emplace_back("manifest.json", manifest.dump());
  return rackshot::testing::MakeZip(files);
}

// An upgrade table of three levels as the remote value's text.
inline std::string TableText(bool gems) {
  nlohmann::json table = {{"upgradeCost", nlohmann::json::array()}};
  table["upgradeCost"].push_back({{"level", 1}, {"cardsNeeded", 0}, {"price", 0}, {"useGems", gems}});
  table["upgradeCost"].push_back({{"level", 2}, {"cardsNeeded", 5}, {"price", 100}, {"useGems", gems}});
  table["upgradeCost"].push_back({{"level", 3}, {"cardsNeeded", 10}, {"price", 200}, {"useGems", gems}});
  return table.dump();
}

class LoaderTest : public rackshot::testing::ServicesTest {
 protected:
  static constexpr const char* kUser = "loader-player";
  static constexpr const char* kStore = "/v0/b/test-bucket/o/";

  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
    QuorvaneGamesCloudPrefsInitializer::dataLoaded = true;
    QuorvaneGamesCloudAuthentication::User = engine::cloud::User{kUser, "Player", true};
    QuorvaneGamesCloudRemoteConfig::RemoteConfigInstance = &remote_;
    for (const char* key : {FullUpgradeStats::kCommonKey, FullUpgradeStats::kRareKey, FullUpgradeStats::kEpicKey})
      SetRemote(key, TableText(false));
    SetRemote(FullUpgradeStats::kCharactersKey, TableText(true));
    SetRemote(Collection::kStartingItemsKey,
              R"({"defaultDataList":[{"id":"Balls#0","amount":0},{"id":"Shirts#1","amount":0},)"
              R"({"id":"Characters#0","amount":0}]})");
    RestartPackages();
    SetUpDataResolver::AssetPackageBaseURL = server_.Url(std::string(kStore) + "Customization%2F");
    ServeCatalogue(*rackshot::testing::SmallCatalogue());
    Serve("upgradestats", PackageBytes({{"UpgradeStats", "data", "{}"}}));
    LoadScene("Loader", [this] {
      collection_ = engine::GameObject::Create("Items")->AddComponent<CustomizationItemsCollection>();
      resolver_ = engine::GameObject::Create("Loader")->AddComponent<SetUpDataResolver>();
    });
    Step(2);
    ASSERT_NE(collection_, nullptr);
    ASSERT_EQ(SetUpDataResolver::Instance(), resolver_);
    Collection::itemBuilder = [] { return SetUpDataResolver::Instance(); };
  }

  void TearDown() override {
    Collection::itemBuilder = nullptr;
    QuorvaneGamesCloudRemoteConfig::RemoteConfigInstance = nullptr;
    engine::assets::PackageService::ReplaceDefault(nullptr);
    ServicesTest::TearDown();
  }

  // A fresh package service over this test's cache folder, as the next run of the game has.
  void RestartPackages() {
    engine::assets::PackageService::ReplaceDefault(std::make_unique<engine::assets::PackageService>(
        engine::assets::PackagesConfig{}, engine::Application::temporaryCachePath() / "packages"));
  }
  engine::assets::PackageService& packages() { return engine::assets::PackageService::Default(); }

  // The loopback store serves the package at the loader's path ("customizationdata_v2",
  // "Textures%2FBalls%2Fballs_red_texture" ...).
  std::string PathOf(const std::string& package) const {
    return std::string(kStore) + "Customization%2FAndroid%2FRelease%2F" + package + "?alt=media";
  }
  void Serve(const std::string& package, std::string bytes, int status = 200) {
    server_.Add(PathOf(package), {status, std::move(bytes), false});
  }
  int Requests(const std::string& package) { return server_.RequestCount(PathOf(package)); }
  void ServeCatalogue(const CustomizationItems& catalogue) {
    Serve("customizationdata_v2", PackageBytes({{"CustomizationData", "data", catalogue.ToJson().dump()}}));
  }

  ScriptedVersionDatabase& ScriptVersion(ScriptedVersionDatabase::Answer answer, const std::string& version = "") {
    auto database = std::make_unique<ScriptedVersionDatabase>();
    database->answer = answer;
    if (!version.empty()) database->fields["version"] = engine::cloud::Value(version);
    ScriptedVersionDatabase& scripted = *database;
    engine::cloud::CloudServices::Replace(std::move(database));
    return scripted;
  }

  void SetRemote(const std::string& key, const std::string& text) {
    remote_.values[key] = engine::cloud::ConfigValue(text, engine::cloud::ValueSource::Remote);
  }

  // Runs the start-up to its answer (or to the frame limit) and answers every result it gave.
  std::vector<bool> RunStartUp(int maxFrames = 20000) {
    auto results = std::make_shared<std::vector<bool>>();
    resolver_->InitializeCustomization([results](bool success) { results->push_back(success); });
    WaitFor([&] { return !results->empty(); }, maxFrames);
    Step(5);
    return *results;
  }

  // The next start of the game in this process: the process-wide item state and the packages in memory gone.
  void NextStart() {
    SetUpDataResolver::Reset();
    SetUpDataResolver::AssetPackageBaseURL = server_.Url(std::string(kStore) + "Customization%2F");
    Collection::itemCollectionStrings.clear();
    Collection::newAvailableItems.clear();
    Collection::characterSetUpData.reset();
    Collection::allCustomizationItems.reset();
    Collection::fullUpgradeStats.reset();
    RestartPackages();
    log().Clear();
  }

  SetUpDataResolver& resolver() { return *resolver_; }
  CustomizationItemsCollection& collection() { return *collection_; }
  rackshot::testing::LoopbackHttpServer& server() { return server_; }

 private:
  rackshot::testing::ScriptedRemoteConfig remote_;
  rackshot::testing::LoopbackHttpServer server_;
  CustomizationItemsCollection* collection_ = nullptr;
  SetUpDataResolver* resolver_ = nullptr;
};

}  // namespace loadertest
