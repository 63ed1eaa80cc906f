// The content loader's start-up: the content version, the catalogue and upgrade packages through the package
// cache, the restore of the collection and line-ups, and exactly one answer on every path.

#include <string>
#include <vector>

#include "tests/items/loader/LoaderFixture.h"

namespace loadertest {
namespace {

using ::testing::ElementsAre;
using Answer = ScriptedVersionDatabase::Answer;

// Three starts share one store and one cache folder: version 4 with nothing cached, version 4
// again, then version 5. NextStart clears the state in memory but leaves the stored keys, the
// cached files and the scripted database, so the second start still reads version 4.
TEST_F(LoaderTest, AFreshStartDownloadsEverythingAndTheNextStartsUseTheCacheUntilTheVersionRises) {
  // The owned items and line-ups of an earlier session, kept in the store.
  Prefs::SetString(Collection::kDocument, Collection::kItemCollectionKey, "Balls#1&2&3");
  ScriptVersion(Answer::Present, "4");

  EXPECT_THAT(RunStartUp(), ElementsAre(true));
  EXPECT_EQ(SetUpDataResolver::customizationVersion, 4u);
  EXPECT_EQ(Prefs::GetInt(SetUpDataResolver::kStoredVersionKey), 4);
  EXPECT_EQ(Requests("customizationdata_v2"), 1);
  EXPECT_EQ(Requests("upgradestats"), 1);
  // downloads() belongs to the current package service, which NextStart replaces, so it begins at
  // 0 for each start; the request counts belong to the file server and add up across the three.
  EXPECT_EQ(packages().downloads(), 2);
  for (const char* line :
       {"FirstTimeInit", "Init Started", "Init pool created", "CustomizationVersioning document is downloaded",
        "CustomzationVersion: 4", "Init load asset custmoziation data", "Init load asset custmoziation data finish",
        "Init load asset upgradeStats data request", "Init load asset upgradeStats data finish",
        "Init CustomizationItemsCollection", "Init CustomizationItemsCollection finish"})
    EXPECT_TRUE(log().Contains(line)) << line;
  EXPECT_TRUE(log().errors().empty()) << log().errors().front();
  // The catalogue, the tables, the owned items and the first line-ups.
  ASSERT_NE(Collection::GetItemDataFromID("Balls#1"), nullptr);
  // "Balls#1&2&3" comes back at level 2, and the cards for its next level are the level 3 row of
  // the scripted table, cardsNeeded 10.
  EXPECT_EQ(Collection::GetItemDataFromID("Balls#1")->itemLevel, 2);
  EXPECT_EQ(Collection::GetAmountForNextLevel(*Collection::GetItemDataFromID("Balls#1")), 10);
  ASSERT_TRUE(SetUpDataResolver::FullUpgradeStats().has_value());
  // Addresses are compared, not values: the loader must hand out the collection's own tables, not
  // a copy.
  EXPECT_EQ(&*SetUpDataResolver::FullUpgradeStats(), &*Collection::fullUpgradeStats);
  ASSERT_NE(Collection::GetSetupData(), nullptr);
  EXPECT_THAT(Collection::GetEquipedItemIDs(), ElementsAre("Balls#0", "Shirts#1", "Characters#0"));
  EXPECT_FALSE(resolver().InitRunning());

  // The next run with the same version: nothing is downloaded.
  NextStart();
  EXPECT_THAT(RunStartUp(), ElementsAre(true));
  EXPECT_EQ(packages().downloads(), 0);
  EXPECT_EQ(Requests("customizationdata_v2"), 1);
  EXPECT_NE(Collection::GetItemDataFromID("Balls#1"), nullptr);
  EXPECT_THAT(Collection::GetEquipedItemIDs(), ElementsAre("Balls#0", "Shirts#1", "Characters#0"));

  // A newer version: every package again, and the new number stored.
  NextStart();
  // 5 is above the stored 4, so the cached files no longer count: this service downloads both
  // packages and the server's totals rise from 1 to 2.
  ScriptVersion(Answer::Present, "5");
  EXPECT_THAT(RunStartUp(), ElementsAre(true));
  EXPECT_EQ(packages().downloads(), 2);
  EXPECT_EQ(Requests("customizationdata_v2"), 2);
  EXPECT_EQ(Requests("upgradestats"), 2);
  EXPECT_EQ(Prefs::GetInt(SetUpDataResolver::kStoredVersionKey), 5);
}

// A read that gives no usable number takes the stored version, or 1 when nothing is stored; a good
// number wins over the stored one, as 9 does over 5. The start-up still answers true, and the
// version used is written back.
TEST_F(LoaderTest, AnUnreadableVersionDocumentFallsBackToTheStoredVersionOrOne) {
  const struct {
    Answer answer;
    const char* version;
    int stored;  // 0: nothing stored
    const char* errorLine;
    std::uint32_t used;
  } cases[] = {
      {Answer::Faulted, "", 0, "Error while trying to read CustomizationVersioning the server is unreachable", 1},
      {Answer::Cancelled, "", 7, "Reading document CustomizationVersioning is canceled", 7},
      {Answer::Missing, "", 3, "Document CustomizationVersioning doesn't exist", 3},
      {Answer::Present, "abc", 5, "Error parsing CustomizationVersioning abc", 5},
      {Answer::Present, "-2", 0, "Error parsing CustomizationVersioning -2", 1},
      {Answer::Present, "9", 5, nullptr, 9},
  };
  for (const auto& c : cases) {
    NextStart();
    // The round before wrote its own version, so the key is deleted first. Without this the "-2"
    // case, which expects 1, would find the 5 left by the "abc" case.
    Prefs::DeleteKey(SetUpDataResolver::kStoredVersionDocument, SetUpDataResolver::kStoredVersionKey);
    if (c.stored)
      Prefs::SetInt(SetUpDataResolver::kStoredVersionDocument, SetUpDataResolver::kStoredVersionKey, c.stored);
    ScriptVersion(c.answer, c.version);
    EXPECT_THAT(RunStartUp(), ElementsAre(true)) << c.version;
    EXPECT_EQ(SetUpDataResolver::customizationVersion, c.used) << c.version;
    EXPECT_EQ(Prefs::GetInt(SetUpDataResolver::kStoredVersionKey), static_cast<int>(c.used)) << c.version;
    if (c.errorLine)
      EXPECT_TRUE(log().ContainsError(c.errorLine)) << c.errorLine;
    else
      EXPECT_TRUE(log().errors().empty()) << log().errors().front();
  }
}

TEST_F(LoaderTest, AVersionReadWaitsForTheFirstSignIn) {
  QuorvaneGamesCloudAuthentication::User.reset();
  ScriptedVersionDatabase& database = ScriptVersion(Answer::Present, "2");
  // The callback shares ownership of the list, so a late answer still has a place to go if a
  // failed assertion ends the test early.
  auto results = std::make_shared<std::vector<bool>>();
  resolver().InitializeCustomization([results](bool success) { results->push_back(success); });
  Step(30);
  EXPECT_EQ(database.versionReads, 0);
  EXPECT_TRUE(results->empty());
  EXPECT_TRUE(resolver().InitRunning());

  // The user is set before the event is raised, so a listener that looks at User finds the player
  // signed in.
  QuorvaneGamesCloudAuthentication::User = engine::cloud::User{kUser, "Player", true};
  QuorvaneGamesCloudAuthentication::signedInSuccessfulyEvent.Raise();
  ASSERT_TRUE(WaitFor([&] { return !results->empty(); }));
  EXPECT_THAT(*results, ElementsAre(true));
  EXPECT_EQ(SetUpDataResolver::customizationVersion, 2u);
}

// The catalogue is loaded before the upgrade tables, which decides what a failed start leaves
// behind: a failed catalogue leaves nothing, a failed upgrade package leaves the catalogue and the
// stored version.
TEST_F(LoaderTest, APackageThatCannotBeHadEndsTheStartUpWithOneFalse) {
  const std::string emptyZip = rackshot::testing::MakeZip({{"readme.txt", "no manifest"}});
  const struct {
    const char* name;
    const char* package;  // the package that fails
    int status;
    std::string bytes;
    const char* errorLine;
    bool catalogueKept;
  } cases[] = {
      {"catalogue missing", "customizationdata_v2", 404, "gone", "Unable to load asset package", false},
      {"catalogue holds no package", "customizationdata_v2", 200, "not a zip",
       "Init load asset custmoziation data bundle error", false},
      {"catalogue without its object", "customizationdata_v2", 200, PackageBytes({{"Other", "data", "{}"}}),
       "Init load asset custmoziation data bundle error", false},
      {"upgrade package missing", "upgradestats", 500, "broken", "Unable to load asset package", true},
      {"upgrade package holds no package", "upgradestats", 200, emptyZip, "Init load asset upgradeStats bundle error",
       true},
  };
  int version = 10;  // a version of its own for each case, so no case meets another's cached packages
  for (const auto& c : cases) {
    NextStart();
    // NextStart keeps the stored keys, so this one is deleted; a 0 read back below then means that
    // this start stored nothing.
    Prefs::DeleteKey(SetUpDataResolver::kStoredVersionDocument, SetUpDataResolver::kStoredVersionKey);
    ScriptVersion(Answer::Present, std::to_string(++version));
    ServeCatalogue(*rackshot::testing::SmallCatalogue());
    Serve("upgradestats", PackageBytes({{"UpgradeStats", "data", "{}"}}));
    // Served last, because it has to take the place of the good package just put at the same path.
    Serve(c.package, c.bytes, c.status);

    EXPECT_THAT(RunStartUp(), ElementsAre(false)) << c.name;
    Step(30);  // and nothing more later
    EXPECT_FALSE(resolver().InitRunning()) << c.name;
    EXPECT_TRUE(log().ContainsError(c.errorLine)) << c.name;
    EXPECT_EQ(Collection::GetCustomizationItems() != nullptr, c.catalogueKept) << c.name;
    // The version is stored only once the catalogue arrived; neither tables nor line-ups exist.
    EXPECT_EQ(Prefs::GetInt(SetUpDataResolver::kStoredVersionKey), c.catalogueKept ? version : 0) << c.name;
    EXPECT_FALSE(Collection::fullUpgradeStats.has_value()) << c.name;
    EXPECT_EQ(Collection::GetSetUpData(), nullptr) << c.name;
    EXPECT_FALSE(log().Contains("Init CustomizationItemsCollection")) << c.name;
  }

  // The next start finds the packages again and succeeds.
  NextStart();
  // The scripted version is still 15, the number of the last case, so the start succeeds only if
  // that case's file without a manifest is not used again.
  Serve("upgradestats", PackageBytes({{"UpgradeStats", "data", "{}"}}));
  EXPECT_THAT(RunStartUp(), ElementsAre(true));
}

TEST_F(LoaderTest, APlayerWhoHasNotBegunTheTutorialGetsNoLineUpsFromTheStartUp) {
  // With checkpoint 0 the catalogue is still loaded and the collection's initialization still runs
  // to its finish line, but no line-ups are made, so GetSetUpData() stays null.
  ItemsLinks::tutorial.tutorialCheckpoint = [] { return 0; };
  ScriptVersion(Answer::Present, "1");
  EXPECT_THAT(RunStartUp(), ElementsAre(true));
  EXPECT_NE(Collection::GetCustomizationItems(), nullptr);
  EXPECT_EQ(Collection::GetSetUpData(), nullptr);
  EXPECT_TRUE(log().Contains("Init CustomizationItemsCollection finish"));
}

TEST_F(LoaderTest, WithoutAnAnswerGivenTheOutcomeIsOnlyLogged) {
  ScriptVersion(Answer::Present, "1");
  resolver().InitializeCustomization({});
  ASSERT_TRUE(WaitFor([&] { return !resolver().InitRunning(); }));
  EXPECT_TRUE(log().Contains("SetUpDataResolver: the content is loaded"));
}

}  // namespace
}  // namespace loadertest

namespace loadertest {
namespace {

TEST_F(LoaderTest, TheShippedContentLoadsFromTheEmbeddedFileStoreAndEveryItemBuildsWithItsAssets) {
  // The seeded version document, the build's packages at their file-store paths.
  SetUpDataResolver::AssetPackageBaseURL.clear();
  engine::assets::PackageService::ReplaceDefault(std::make_unique<engine::assets::PackageService>(
      engine::assets::PackagesConfig{}, engine::Application::temporaryCachePath() / "packages"));
  EXPECT_THAT(RunStartUp(), ElementsAre(true));
  // A failed version read could give 1 as well, but it logs an error, so the empty error list
  // checked below is what shows that the document was read.
  EXPECT_EQ(SetUpDataResolver::customizationVersion, 1u);
  EXPECT_EQ(SetUpDataResolver::GetStorageURL(),
            packages().FileStoreObjectsAddress() + "Customization%2FAndroid%2FRelease%2F");
  EXPECT_TRUE(log().errors().empty()) << log().errors().front();
  ASSERT_NE(Collection::GetCustomizationItems(), nullptr);

  int built = 0, expected = 0;
  for (const CustomizationCategory& category : Collection::GetCustomizationItems()->customizationCategories) {
    for (const auto& record : category.customizationItems) {
      ++expected;
      // The callbacks hold their own copy of the record pointer, since an answer may come after
      // the loop has moved on. A failed build records a test failure and does not raise built, so
      // the wait below cannot succeed either.
      resolver().GenerateItem(
          [&built, record](const std::shared_ptr<ItemBase>& item) {
            ++built;
            EXPECT_EQ(item->MainTexture() != nullptr, !record->assetStrings.mainTexName.empty()) << record->ItemID();
            EXPECT_EQ(item->ItemTemplate().has_value(), !record->assetStrings.templateName.empty())
                << record->ItemID();
          },
          [record] { ADD_FAILURE() << record->ItemID() << " was not built"; }, record, false, false);
    }
  }
  ASSERT_TRUE(WaitFor([&] { return built == expected; }));
  EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

}  // namespace
}  // namespace loadertest
