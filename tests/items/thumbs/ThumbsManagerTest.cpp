// The thumbnail service: keys answered from the shipped sets, the case rules, downloads shared by the requests
// that wait on them, failed downloads, versions, the cloud's key maps and the release of packages.

#include <gmock/gmock.h>

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "tests/items/thumbs/ThumbsFixture.h"

namespace rackshot::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(ThumbsTest, LocalKeysAreAnsweredBeforeTheCallReturnsWithTheirCaseRules) {
  ThumbsManager& thumbs = Start(false);  // nobody signed in: nothing read, no network
  struct Case {
    bool sprite;
    const char* key;
    const char* answer;
  };
  const Case cases[] = {
      {false, "lockedsneakers", "ok:LockedSneakers"},
      {false, "Balls#0", "ok:Ball0"},     // textures retry in lower case
      {false, "balls#0", "ok:Ball0"},
      {true, "balls#0", "ok:BallSprite0"},
      {true, "Balls#0", "fail"},          // sprites match exactly only
      {false, "nothing#9", "fail"},       // in no set, and no map read
      {true, "characters#9_small", "fail"},
  };
  for (const Case& c : cases) {
    answers.log.clear();
    if (c.sprite)
      Sprite(c.key, "r");
    else
      Texture(c.key, "r");
    EXPECT_THAT(answers.log, ElementsAre(std::string("r ") + c.answer)) << c.key;
  }
  EXPECT_TRUE(log().Contains("GETSPRITE BY KEY balls#0 RESULT --- True REMOTE --- False"));
  EXPECT_TRUE(log().Contains("GETSPRITE BY KEY Balls#0 RESULT --- False REMOTE --- False"));
  EXPECT_THAT(thumbs.assetPackagesInUsage(), IsEmpty());
  EXPECT_THAT(database->reads, IsEmpty());

  // Sets are compared ignoring case, texture sets first.
  EXPECT_EQ(thumbs.GetThumbType("BALLS#0"), ThumbType::Texture);  // in both kinds of set
  EXPECT_EQ(thumbs.GetThumbType("Shirts#0"), ThumbType::Sprite);
  EXPECT_EQ(thumbs.GetThumbType("CHARACTERS#0_BIG"), ThumbType::Sprite);  // a remote set's key
  EXPECT_EQ(thumbs.GetThumbType("sneakers#0"), ThumbType::NotFound);
}

TEST_F(ThumbsTest, StartUpWaitsForSignInThenReadsTheDocumentsAndAsksForTheTestKey) {
  database->documents[kTextureMapDoc] = {{"json", R"({"sneakers#0": "sneakersthumbs"})"}};
  ThumbsManager& thumbs = Start(false);
  Step(3);
  EXPECT_THAT(database->reads, IsEmpty());
  EXPECT_FALSE(log().Contains("DOBIO SAM TEX"));

  QuorvaneGamesCloudAuthentication::User = engine::cloud::User{"late", "Player", true};
  QuorvaneGamesCloudAuthentication::signedInSuccessfulyEvent.Raise();
  EXPECT_TRUE(log().Contains("<color=magenta>DOBIO SAM TEX 256</color>"));
  ASSERT_TRUE(RunUntil([&] { return thumbs.versioningDoc() && thumbs.keyToAssetPackageMapTextures(); }, 10));
  EXPECT_TRUE(log().Contains("<color=green>Preload ThumbsVersioningAndroid document is downloaded</color>"));
  EXPECT_TRUE(log().Contains("<color=green>Preload TextureKeyToAssetBundleMap document is downloaded</color>"));
  EXPECT_TRUE(log().ContainsError("Preload Document SpriteKeyToAssetBundleMap doesn't exists in Thumbs Collection"));
  EXPECT_FALSE(thumbs.keyToAssetPackageMapSprites());
  EXPECT_EQ(thumbs.GetThumbType("sneakers#0"), ThumbType::Texture);  // the map knows it now
  EXPECT_EQ(thumbs.GetThumbType("Sneakers#0"), ThumbType::NotFound);  // map keys are exact
}

TEST_F(ThumbsTest, StartUpReadFailuresAreOnlyLogged) {
  using engine::cloud::TaskStatus;
  database->scripts[kVersionDoc] = {{TaskStatus::Faulted, "offline"}};
  database->scripts[kSpriteMapDoc] = {{TaskStatus::Cancelled, ""}};
  database->scripts[kTextureMapDoc] = {{TaskStatus::Faulted, "offline"}};
  ThumbsManager& thumbs = Start(false);
  QuorvaneGamesCloudAuthentication::User = engine::cloud::User{"late", "Player", true};
  QuorvaneGamesCloudAuthentication::signedInSuccessfulyEvent.Raise();
  Step(3);
  EXPECT_TRUE(log().ContainsError("Preload Error while trying to read ThumbsVersioningAndroid offline"));
  EXPECT_TRUE(log().ContainsError("Preload Reading document SpriteKeyToAssetBundleMap from Thumbs collection is CANCELED"));
  EXPECT_TRUE(log().ContainsError(
      "Preload Error while trying to read TextureKeyToAssetBundleMap document from Thubms Collection offline"));
  EXPECT_FALSE(thumbs.versioningDoc());
  EXPECT_FALSE(thumbs.keyToAssetPackageMapTextures());

  database->scripts[kTextureMapDoc] = {{TaskStatus::Cancelled, ""}};
  QuorvaneGamesCloudAuthentication::signedInSuccessfulyEvent.Raise();  // the next sign-in reads them again
  Step(2);
  EXPECT_TRUE(log().ContainsError("Preload Reading document TextyreKeyToAssetBundleMap from Thumbs collection is CANCELED"));
  EXPECT_TRUE(thumbs.versioningDoc());
}

TEST_F(ThumbsTest, RequestsWaitingOnOneDownloadAreAnsweredOnceEachBeforeTheOneThatStartedIt) {
  ServeTexturePackage("ballsthumbs", {"balls#1", "balls#2", "balls#3"});
  ThumbsManager& thumbs = Start();
  ASSERT_TRUE(RunUntil([&] { return thumbs.versioningDoc().has_value(); }, 10));
  int countZero = 0;
  auto counted = thumbs.assetPackagesInUsageCountZeroEvent.Subscribe([&] { ++countZero; });

  Texture("balls#1", "first");
  Texture("BALLS#2", "second");  // the lower-case pair's key is looked up in the package
  Texture("balls#1", "third");
  EXPECT_THAT(answers.log, IsEmpty());
  EXPECT_THAT(thumbs.assetPackagesInUsage(), ElementsAre("ballsthumbs", "ballsthumbs", "ballsthumbs"));
  EXPECT_THAT(thumbs.assetPackagesCurrentlyLoading(), ElementsAre("ballsthumbs"));
  ASSERT_TRUE(Settle());
  Step(3);

  EXPECT_THAT(answers.log, ElementsAre("second ok:tex-balls#2", "third ok:tex-balls#1", "first ok:tex-balls#1"));
  EXPECT_EQ(server.RequestCount(PackagePath("ballsthumbs")), 1);
  EXPECT_EQ(log().Count("Downloading thumb asset bundle ballsthumbs version 7"), 1u);
  EXPECT_EQ(log().Count("is already being downloaded"), 2u);
  EXPECT_EQ(countZero, 1);
  EXPECT_EQ(thumbs.waitingRelayCount(), 0u);
  EXPECT_THAT(thumbs.assetPackagesCurrentlyLoading(), IsEmpty());

  // In memory with the document cached: answered before the call returns, without the network.
  answers.log.clear();
  Texture("balls#3", "later");
  Texture("balls#9", "missing");  // not in the set's list, nor in a map
  EXPECT_THAT(answers.log, ElementsAre("later ok:tex-balls#3", "missing fail"));
  EXPECT_EQ(server.RequestCount(PackagePath("ballsthumbs")), 1);
  EXPECT_THAT(thumbs.assetPackagesInUsage(), IsEmpty());
}

TEST_F(ThumbsTest, AFailedDownloadFailsEveryWaitingRequestOnceAndTheNextRequestDownloadsAgain) {
  ServeBroken("ballsthumbs", 404);
  ThumbsManager& thumbs = Start();
  ASSERT_TRUE(RunUntil([&] { return thumbs.versioningDoc().has_value(); }, 10));
  Texture("balls#1", "first");
  Texture("balls#2", "second");
  // A request made from a failure answer is a new request: it starts its own download. By then the failed
  // download's relays are gone, so the new download cannot answer the failed requests again.
  std::size_t relaysAfterFailure = 99;
  thumbs.GetTextureByKey(
      "balls#3", [this](std::shared_ptr<engine::Texture2D>) { answers.log.push_back("third ok"); },
      [this, &thumbs, &relaysAfterFailure] {
        answers.log.push_back("third fail");
        relaysAfterFailure = thumbs.waitingRelayCount();
        ServeTexturePackage("ballsthumbs", {"balls#1", "balls#2", "balls#3"});
        Texture("balls#3", "retry");
      });
  ASSERT_TRUE(WaitFor([&] { return answers.Count("retry") > 0; }));
  Step(3);

  // A failure answers the request that started the download first, then the waiting ones in order.
  EXPECT_THAT(answers.log, ElementsAre("first fail", "second fail", "third fail", "retry ok:tex-balls#3"));
  EXPECT_TRUE(log().ContainsError("Error while downloading thumb asset bundle ballsthumbs version 7 ERROR "));
  EXPECT_TRUE(log().ContainsError(server.Url(PackagePath("ballsthumbs"))));
  EXPECT_EQ(server.RequestCount(PackagePath("ballsthumbs")), 2);
  EXPECT_EQ(relaysAfterFailure, 0u);
  EXPECT_THAT(thumbs.assetPackagesInUsage(), IsEmpty());
  EXPECT_EQ(thumbs.loadedAssetPackages().count("BallsThumbs"), 1u);  // names ignore case
}

TEST_F(ThumbsTest, PackagesThatHoldNoUsableSetFailTheirRequests) {
  database->documents[kTextureMapDoc] = {
      {"json", R"({"balls#3": "otherthumbs", "shirts#1": "junkthumbs", "shirts#2": "emptythumbs"})"}};
  ServeTexturePackage("otherthumbs", {"balls#3"});
  ServeBroken("junkthumbs", 200);  // arrives, but is no package
  server.Add(PackagePath("emptythumbs"),
             {200, MakeZip({{"manifest.json", R"({"objects": [{"name": "x", "type": "data", "file": "x.json"}]})"},
                            {"x.json", "{}"}}), false});
  ThumbsManager& thumbs = Start();
  ASSERT_TRUE(RunUntil([&] { return thumbs.keyToAssetPackageMapTextures().has_value(); }, 10));

  Texture("balls#3", "mapped");  // held by the remote set "ballsthumbs", but the map's package wins
  Texture("shirts#1", "junk");
  Texture("shirts#2", "noset");
  ASSERT_TRUE(Settle());
  Step(3);
  EXPECT_EQ(answers.Count("mapped"), 1);
  EXPECT_THAT(answers.log, ::testing::Contains("mapped ok:tex-balls#3"));
  EXPECT_THAT(answers.log, ::testing::Contains("junk fail"));
  EXPECT_THAT(answers.log, ::testing::Contains("noset fail"));
  EXPECT_TRUE(log().ContainsError("Thumb asset bundle emptythumbs holds no thumbnail set named emptythumbs"));
  EXPECT_EQ(server.RequestCount(PackagePath("ballsthumbs")), 0);
  EXPECT_EQ(thumbs.loadedAssetPackages().count("emptythumbs"), 1u);  // it stays loaded
  EXPECT_EQ(thumbs.loadedAssetPackages().count("junkthumbs"), 0u);
}

TEST_F(ThumbsTest, AVersionIsThePackagesFieldReadAsAWholeNumberAndZeroOtherwise) {
  database->documents[kVersionDoc] = {{"aaa", 12}, {"bbb", " 5 "}, {"ccc", "x1"}, {"ddd", 4.0}, {"eee", "99999999999"}, {"ggg", -2.5}};
  database->documents[kTextureMapDoc] = {
      {"json", R"({"a": "aaa", "b": "BBB", "c": "ccc", "d": "ddd", "e": "eee", "f": "fff", "g": "ggg"})"}};
  ThumbsManager& thumbs = Start();
  ASSERT_TRUE(RunUntil([&] { return thumbs.keyToAssetPackageMapTextures().has_value(); }, 10));
  for (const char* key : {"a", "b", "c", "d", "e", "f", "g"}) Texture(key, key);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(answers.log.size(), 7u);  // every download fails (nothing served): one answer each
  EXPECT_TRUE(log().Contains("Downloading thumb asset bundle aaa version 12"));
  EXPECT_TRUE(log().Contains("Downloading thumb asset bundle BBB version 5"));  // the field of the lower-case name
  EXPECT_TRUE(log().Contains("Downloading thumb asset bundle ccc version 0"));
  EXPECT_TRUE(log().Contains("Downloading thumb asset bundle ddd version 4"));
  EXPECT_TRUE(log().Contains("Downloading thumb asset bundle eee version 0"));
  EXPECT_TRUE(log().Contains("Downloading thumb asset bundle fff version 0"));  // not listed
  EXPECT_TRUE(log().Contains("Downloading thumb asset bundle ggg version 0"));
  EXPECT_EQ(server.RequestCount(PackagePath("bbb")), 1);  // asked for in lower case
}

TEST_F(ThumbsTest, WithoutACachedVersionDocumentEachRequestReadsItAndIsAnsweredOnce) {
  using engine::cloud::TaskStatus;
  ServeTexturePackage("ballsthumbs", {"balls#1"});
  database->scripts[kVersionDoc] = {{TaskStatus::Cancelled, ""}, {TaskStatus::Faulted, "offline"}};
  ThumbsManager& thumbs = Start(false);  // no start-up read
  Texture("balls#1", "cancelled");
  Texture("balls#1", "faulted");  // goes on at version 0
  ASSERT_TRUE(Settle());
  Step(3);
  EXPECT_THAT(answers.log, ElementsAre("cancelled fail", "faulted ok:tex-balls#1"));
  EXPECT_TRUE(log().ContainsError("Reading document ThumbsVersioningAndroid is canceled"));
  EXPECT_TRUE(log().ContainsError("Error while trying to read ThumbsVersioningAndroid offline"));
  EXPECT_TRUE(log().Contains("Downloading thumb asset bundle ballsthumbs version 0"));
  EXPECT_FALSE(thumbs.versioningDoc());

  answers.log.clear();
  database->documents.erase(kVersionDoc);
  Sprite("characters#0_big", "missing");
  ASSERT_TRUE(Settle());
  EXPECT_THAT(answers.log, ElementsAre("missing fail"));
  EXPECT_TRUE(log().ContainsError("Document ThumbsVersioningAndroid  doesn't exists in Thumbs Collection"));
  EXPECT_EQ(database->ReadCount(kVersionDoc), 3u);
}

TEST_F(ThumbsTest, KeysKnownOnlyToTheMapsFailUntilTheMapsAreReadAndUnsafePackageNamesAreLeftOut) {
  database->documents[kTextureMapDoc] = {
      {"json", R"({"sneakers#0": "sneakersthumbs", "bad#1": "../ballsthumbs", "bad#2": "x%2F..%2Fy",
                   "bad#3": "a/b", "bad#4": "q?alt=media#", "empty#0": "", "number#0": 5})"}};
  database->documents[kSpriteMapDoc] = {{"json", "not json"}};
  database->hold = true;
  ThumbsManager& thumbs = Start();
  Texture("sneakers#0", "early");
  EXPECT_THAT(answers.log, ElementsAre("early fail"));

  database->Release();
  ASSERT_TRUE(RunUntil([&] { return thumbs.keyToAssetPackageMapTextures().has_value(); }, 10));
  const ThumbsManager::KeyMap& map = *thumbs.keyToAssetPackageMapTextures();
  EXPECT_EQ(map.count("sneakers#0"), 1u);
  EXPECT_EQ(map.at("number#0"), "5");  // member values as text
  for (const char* refused : {"bad#1", "bad#2", "bad#3", "bad#4"}) {
    EXPECT_EQ(map.count(refused), 0u) << refused;
    EXPECT_TRUE(log().ContainsError(std::string("the key \"") + refused + "\" names the package")) << refused;
  }
  EXPECT_FALSE(thumbs.keyToAssetPackageMapSprites());
  EXPECT_TRUE(log().ContainsError("SpriteKeyToAssetBundleMap is not the text of a JSON object"));

  answers.log.clear();
  Texture("bad#1", "bad");
  Texture("empty#0", "empty");  // an empty package name is none
  EXPECT_THAT(answers.log, ElementsAre("bad fail", "empty fail"));
  Texture("sneakers#0", "later");
  EXPECT_THAT(thumbs.assetPackagesCurrentlyLoading(), ElementsAre("sneakersthumbs"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(answers.Count("later"), 1);
}

TEST_F(ThumbsTest, PackagesAreReleasedOnlyWhenNoRequestUsesThem) {
  ServeTexturePackage("ballsthumbs", {"balls#1"});
  ServeTexturePackage("otherthumbs", {"o#1"});
  database->documents[kTextureMapDoc] = {{"json", R"({"o#1": "otherthumbs"})"}};
  ThumbsManager& thumbs = Start();
  ASSERT_TRUE(RunUntil([&] { return thumbs.keyToAssetPackageMapTextures().has_value(); }, 10));
  Texture("balls#1", "a");
  ASSERT_TRUE(Settle());

  Texture("o#1", "b");  // in flight: its usage mark holds the release
  thumbs.UnloadAssetPackage("BALLSTHUMBS");
  EXPECT_EQ(thumbs.loadedAssetPackages().count("ballsthumbs"), 0u);  // unused: released at once
  thumbs.UnloadAssetPackages();
  EXPECT_TRUE(log().Contains("they are unloaded once no request uses them"));
  thumbs.UnloadAssetPackage("otherthumbs");  // not loaded yet: nothing to do
  ASSERT_TRUE(Settle());
  EXPECT_EQ(answers.Count("b"), 1);
  EXPECT_THAT(thumbs.loadedAssetPackages(), IsEmpty());  // released once the last request was answered
  EXPECT_TRUE(log().Contains("<color=green>Thumb asset bundles unloaded</color>"));

  // Released, the package is fetched again (from the device's cache).
  Texture("balls#1", "again");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(answers.Count("again"), 1);
  EXPECT_EQ(server.RequestCount(PackagePath("ballsthumbs")), 1);
}

}  // namespace
}  // namespace rackshot::testing
