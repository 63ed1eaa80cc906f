#pragma once
// What the thumbnail tests share: the service on an object of a loaded scene with small sets built in code, a
// cloud database double that answers the "Thumbs" documents as scripted (or holds its answers until released),
// and a package service over a loopback server that serves zip packages the test makes.
//
// Sets: "LocalTextures" (local: "lockedsneakers", "balls#0"), "ballsthumbs" (remote: "balls#1" .. "balls#3"),
// "LocalSprites" (local: "balls#0", "shirts#0"), "cardsthumbs" (remote: "characters#0_big").

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "items/thumbs/ThumbsManager.h"
#include "platform/assets/PackageService.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/MainThread.h"
#include "tests/platform/assets/ZipBuilder.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/support/ServicesTest.h"

namespace rackshot::testing {

// Answers reads of the documents it was given (missing otherwise) on the next frame, or fails or cancels them as
// scripted per document; with `hold` the answers wait until Release().
class ThumbsDatabase : public engine::cloud::DocumentDatabase {
 public:
  struct Script {
    engine::cloud::TaskStatus status = engine::cloud::TaskStatus::Completed;
    std::string error = "Scripted failure";
  };

  std::map<std::string, engine::cloud::Fields> documents;
  std::map<std::string, std::deque<Script>> scripts;  // next outcomes of a path, before its document
  std::vector<std::string> reads;
  bool hold = false;

  void Get(const std::string& path, engine::cloud::Source, DocumentCallback done) override {
    reads.push_back(path);
    engine::cloud::DocumentResult result;
    result.document.path = path;
    if (auto& queued = scripts[path]; !queued.empty()) {
      result.status = queued.front().status;
      result.error = queued.front().error;
      queued.pop_front();
    } else if (auto found = documents.find(path); found != documents.end()) {
      result.document.exists = true;
      result.document.fields = found->second;
    }
    auto answer = [done = std::move(done), result] {
      if (done) done(result);
    };
    if (hold)
      held_.push_back(std::move(answer));
    else
      engine::MainThread::Post(std::move(answer));
  }
  void Release() {
    hold = false;
    for (auto& answer : std::exchange(held_, {})) engine::MainThread::Post(std::move(answer));
  }
  std::size_t ReadCount(const std::string& path) const { return std::count(reads.begin(), reads.end(), path); }

  void Set(const std::string&, engine::cloud::Fields, engine::cloud::SetOptions, WriteCallback done) override {
    Answer(done);
  }
  void Update(const std::string&, engine::cloud::Fields, WriteCallback done) override { Answer(done); }
  void Delete(const std::string&, WriteCallback done) override { Answer(done); }
  void List(const std::string&, engine::cloud::Source, QueryCallback done) override {
    engine::MainThread::Post([done = std::move(done)] {
      if (done) done({});
    });
  }

 private:
  static void Answer(const WriteCallback& done) {
    engine::MainThread::Post([done] {
      if (done) done({});
    });
  }
  std::vector<std::function<void()>> held_;
};

// What each request got: "ok:<image name>" or "fail", in answer order, tagged with the request's label.
struct Answers {
  std::vector<std::string> log;
  int Count(const std::string& label) const {
    return int(std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(label + " ", 0) == 0; }));
  }
};

class ThumbsTest : public ServicesTest {
 protected:
  static constexpr const char* kVersionDoc = "Thumbs/ThumbsVersioningAndroid";
  static constexpr const char* kTextureMapDoc = "Thumbs/TextureKeyToAssetBundleMap";
  static constexpr const char* kSpriteMapDoc = "Thumbs/SpriteKeyToAssetBundleMap";

  void SetUp() override {
    ServicesTest::SetUp();
    auto fake = std::make_unique<ThumbsDatabase>();
    database = fake.get();
    engine::cloud::CloudServices::Replace(std::move(fake));
    engine::assets::PackageService::ReplaceDefault(
        std::make_unique<engine::assets::PackageService>(engine::assets::PackagesConfig{}, dataDir() / "packages"));
    database->documents[kVersionDoc] = {{"ballsthumbs", 7}, {"cardsthumbs", "3"}};
    BuildSets();
  }
  void TearDown() override {
    engine::assets::PackageService::ReplaceDefault(nullptr);
    ServicesTest::TearDown();
  }

  // The service in a loaded scene; with a user signed in its start-up reads the documents.
  ThumbsManager& Start(bool signedIn = true) {
    if (signedIn) QuorvaneGamesCloudAuthentication::User = engine::cloud::User{"thumbs-player", "Player", true};
    LoadScene("Thumbs", [this] {
      thumbs_ = engine::GameObject::Create("ThumbsManager")->AddComponent<ThumbsManager>();
      thumbs_->AssetPackageBaseURL = server.Url("/o/ThumbsGraphics%2F");
      thumbs_->textureThumbsAssetPackages = {engine::Assets::Get<ThumbsTexturesAssetPackageSO>("LocalTextures"),
                                             engine::Assets::Get<ThumbsTexturesAssetPackageSO>("ballsthumbs")};
      thumbs_->spriteThumbAssetPackages = {engine::Assets::Get<ThumbsSpritesAssetPackageSO>("LocalSprites"),
                                           engine::Assets::Get<ThumbsSpritesAssetPackageSO>("cardsthumbs")};
    });
    Step(3);
    return *thumbs_;
  }

  // The path the service asks for a package at.
  static std::string PackagePath(const std::string& package) {
    return "/o/ThumbsGraphics%2FAndroid%2FRelease%2F" + package + "?alt=media";
  }
  // A texture package holding a texture set named as the package, one texture per key (named "tex-<key>").
  void ServeTexturePackage(const std::string& package, const std::vector<std::string>& keys, int status = 200) {
    std::string manifest = R"({"objects": [{"name": ")" + package + R"(", "type": "data", "file": "set.json"})";
    std::string pairs;
    std::vector<std::pair<std::string, std::string>> files;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string file = "t" + std::to_string(i) + ".png";
      manifest += R"(, {"name": "tex-)" + keys[i] + R"(", "type": "texture", "file": ")" + file +
                  R"(", "width": 8, "height": 4})";
      pairs += std::string(i ? "," : "") + R"({"key": ")" + keys[i] + R"(", "texture": "tex-)" + keys[i] + R"("})";
      files.emplace_back(file, "png");
    }
    files.emplace_back("manifest.json", manifest + "]}");
    files.emplace_back("set.json", R"({"type": "ThumbsTexturesAssetPackageSO", "textureThumbs": [)" + pairs + "]}");
    server.Add(PackagePath(package), {status, MakeZip(files), false});
  }
  void ServeBroken(const std::string& package, int status) { server.Add(PackagePath(package), {status, "nope", false}); }

  // Requests that write their answers to `answers` under a label.
  void Texture(const std::string& key, const std::string& label) {
    thumbs_->GetTextureByKey(
        key, [this, label](std::shared_ptr<engine::Texture2D> texture) {
          answers.log.push_back(label + " ok:" + (texture ? texture->name() : "null"));
        },
        [this, label] { answers.log.push_back(label + " fail"); });
  }
  void Sprite(const std::string& key, const std::string& label) {
    thumbs_->GetSpriteByKey(
        key, [this, label](std::shared_ptr<engine::Sprite> sprite) {
          answers.log.push_back(label + " ok:" + (sprite && sprite->texture() ? sprite->texture()->name() : "null"));
        },
        [this, label] { answers.log.push_back(label + " fail"); });
  }
  // Steps frames until nothing is in flight or waiting for the version document.
  bool Settle() {
    return WaitFor([this] { return thumbs_->assetPackagesInUsage().empty(); });
  }

  ThumbsDatabase* database = nullptr;
  LoopbackHttpServer server;
  Answers answers;
  ThumbsManager* thumbs_ = nullptr;

 private:
  static void BuildSets() {
    auto textures = std::make_unique<ThumbsTexturesAssetPackageSO>();
    textures->Load(nlohmann::json::parse(R"({"textureThumbs": [{"key": "lockedsneakers", "texture": "LockedSneakers"},
                                                               {"key": "balls#0", "texture": "Ball0"}]})"));
    engine::Assets::Add("LocalTextures", std::move(textures));
    auto remoteTextures = std::make_unique<ThumbsTexturesAssetPackageSO>();
    remoteTextures->Load(nlohmann::json::parse(
        R"({"remotelyLoaded": true, "textureThumbs": [{"key": "balls#1"}, {"key": "balls#2"}, {"key": "balls#3"}]})"));
    engine::Assets::Add("ballsthumbs", std::move(remoteTextures));
    auto sprites = std::make_unique<ThumbsSpritesAssetPackageSO>();
    sprites->Load(nlohmann::json::parse(R"({"spriteThumbs": [{"key": "balls#0", "sprite": "BallSprite0"},
                                                             {"key": "shirts#0", "sprite": "ShirtSprite0"}]})"));
    engine::Assets::Add("LocalSprites", std::move(sprites));
    auto remoteSprites = std::make_unique<ThumbsSpritesAssetPackageSO>();
    remoteSprites->Load(nlohmann::json::parse(R"({"remotelyLoaded": true, "spriteThumbs": [{"key": "characters#0_big"}]})"));
    engine::Assets::Add("cardsthumbs", std::move(remoteSprites));
  }
};

}  // namespace rackshot::testing
