/*
 * Checks how player preferences are kept on the device and mirrored in per-user cloud documents. A
 * write stores the value under its key in the local settings and files the key under a document in
 * a registry for its type; an upload gathers a document's filed keys, and a load writes cloud
 * fields back and files them. The fixture uses a real settings file and a local document database
 * that can fail, cancel or go offline on demand. Cloud work needs Initialize first, and its
 * answers arrive while the test steps, so callbacks are waited for. The later tests cover which
 * side wins when device and cloud differ.
 */
#include <gtest/gtest.h>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::LocalSettings;
using engine::cloud::CloudServices;
using engine::cloud::Fields;
using engine::cloud::Value;
using QuorvaneGames::Packages::PrefsKeyRegistry;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// The same id signs in and forms part of the document paths, so the helpers that bypass Prefs
// reach the documents Prefs itself uses.
constexpr const char* kUser = "player-one";

// Turns a registry into plain pairs that compare with ==, with the order of documents and keys
// included.
std::vector<std::pair<std::string, std::vector<std::string>>> Contents(const PrefsKeyRegistry& registry) {
  std::vector<std::pair<std::string, std::vector<std::string>>> contents;
  for (const auto& document : registry.documents()) contents.emplace_back(document.name, document.keys);
  return contents;
}

// In the stored text a document is its name, an exclamation mark, its keys each followed by a
// comma, and a closing hash. Reading is lenient and drops what it cannot use, while writing gives
// one exact form.
TEST(PrefsKeyRegistryTest, StoredTextReadsBackSkippingEmptyPartsAndKeys) {
  using Contents_t = std::vector<std::pair<std::string, std::vector<std::string>>>;
  // In the second case the two commas enclose an empty key, which is dropped, leaving MusicOn and
  // SoundOn. In the last, the empty parts before global vanish, the repeated a is kept once, and
  // noSeparator is dropped because it has no exclamation mark.
  const struct {
    const char* text;
    Contents_t expected;
  } cases[] = {
      {"global!MusicOn,SoundOn,#rate!rated,#", {{"global", {"MusicOn", "SoundOn"}}, {"rate", {"rated"}}}},
      {"global!MusicOn,,SoundOn,#", {{"global", {"MusicOn", "SoundOn"}}}},
      {"#", {}},
      {"", {}},
      {"empty!#", {}},
      {"##global!a,a,#noSeparator#", {{"global", {"a"}}}},
  };
  for (const auto& c : cases) {
    PrefsKeyRegistry registry;
    registry.FileFromText(c.text);
    EXPECT_EQ(Contents(registry), c.expected) << c.text;
  }

  // A document added without keys is still written, as "empty!#", although the cases above show
  // that this text reads back as no document at all.
  PrefsKeyRegistry registry;
  registry.File("global", "MusicOn");
  registry.File("global", "SoundOn");
  registry.File("rate", "rated");
  registry.AddDocument("empty");
  EXPECT_EQ(registry.ToText(), "global!MusicOn,SoundOn,#rate!rated,#empty!#");
  EXPECT_EQ(PrefsKeyRegistry().ToText(), "");
}

class CloudPrefsTest : public rackshot::testing::ServicesTest {
 protected:
  // The base set-up runs first, because the data folder and the cloud services are used right
  // after it.
  void SetUp() override {
    ServicesTest::SetUp();
    // The real store on disk, as the game uses it.
    LocalSettings::Open(dataDir() / LocalSettings::kFileName);
    SignIn();
  }

  void SignIn() { CloudServices::localAuth()->SetSignedInUser({kUser, "Player", true}); }
  engine::cloud::LocalDocumentDatabase& database() { return *CloudServices::localDatabase(); }
  static std::string PathOf(const std::string& document) {
    return std::string("users/") + kUser + "/dataCollection/" + document;
  }
  // Reads the server's copy directly instead of through Prefs, after giving pending writes time to
  // land. The result is empty when the document does not exist there.
  std::optional<Fields> CloudCopy(const std::string& document) {
    Step(3);
    database().WaitForWorker();
    return database().ReadServerDocument(PathOf(document));
  }
  // Writes a document the way another device would: past Prefs, so this device's registries and
  // unsynced marks do not change.
  void Seed(const std::string& document, Fields fields) {
    bool done = false;
    database().Set(PathOf(document), std::move(fields), [&](const engine::cloud::WriteResult& result) {
      ASSERT_TRUE(result.ok()) << result.error;
      done = true;
    });
    // The callback holds a reference to the local flag, so the helper waits for the answer before
    // it returns.
    ASSERT_TRUE(RunUntil([&] { return done; }, 100));
    // Drops the seeding write from the call log, so that later checks on calls see what Prefs did.
    database().ClearCalls();
  }
  // Uploads and waits for the answer: "ok", or the failure's error.
  std::string Upload(const std::string& document) {
    // Stays empty when no answer comes within the limit, so a silent upload fails a comparison
    // with "ok". An error without text is turned into "failed" to keep it apart from silence.
    std::string outcome;
    Prefs::UpdateDataToCloudDocument(
        document, [&] { outcome = "ok"; },
        [&](const engine::cloud::TaskResult& result) { outcome = result.error.empty() ? "failed" : result.error; });
    RunUntil([&] { return !outcome.empty(); }, 100);
    return outcome;
  }
  static std::set<std::string> FieldNames(const Fields& fields) {
    std::set<std::string> names;
    for (const auto& [name, value] : fields) names.insert(name);
    return names;
  }
};

// Three writes of one key file it once. The string write then takes over the value, yet the key
// remains filed in both type registries, under a different document in each.
TEST_F(CloudPrefsTest, WritesFileEachKeyOncePerDocumentAndType) {
  Prefs::SetInt("global", "MusicOn", 1);
  Prefs::SetInt("global", "MusicOn", 0);
  Prefs::SetInt("global", "MusicOn", 1);
  Prefs::SetString("player", "MusicOn", "loud");
  EXPECT_EQ(Prefs::GetString("MusicOn", "none"), "loud");  // one value per key, whatever document filed it
  EXPECT_EQ(Prefs::GetInt("MusicOn", 7), 7);                // no int value any more: the default
  EXPECT_EQ(Prefs::intKeys.Keys("global"), std::vector<std::string>{"MusicOn"});
  EXPECT_EQ(Prefs::stringKeys.Keys("player"), std::vector<std::string>{"MusicOn"});
  // Filing a key changes the registry in memory and leaves this flag false; it turns true once the
  // registry text has been stored, as the local-only upload further down shows.
  EXPECT_FALSE(Prefs::intKeysDictionaryInternalySaved);
  // Every write is durable at once.
  EXPECT_FALSE(LocalSettings::hasUnsavedChanges());
}

// The hash, exclamation mark and comma are the separators of the registry text, and an empty name
// would be dropped on reading. Each is refused both as a key and as a document name, hence two
// errors per round.
TEST_F(CloudPrefsTest, NamesThatBreakTheStoredFormatsAreRefused) {
  Prefs::Initialize(true);
  for (const char* bad : {"a#b", "a!b", "a,b", ""}) {
    log().Clear();
    Prefs::SetInt("global", bad, 1);
    // Here the document name is the bad part and the key is fine; the value must still not be
    // stored, which is checked after the loop.
    Prefs::SetString(bad, "key", "x");
    EXPECT_EQ(log().errors().size(), 2u) << bad;
    EXPECT_FALSE(LocalSettings::HasKey(bad)) << bad;
  }
  EXPECT_FALSE(LocalSettings::HasKey("key"));
  EXPECT_TRUE(Prefs::intKeys.empty());
  EXPECT_TRUE(Prefs::stringKeys.empty());
}

TEST_F(CloudPrefsTest, UploadWritesExactlyTheFiledKeysAndBothTimestamps) {
  Prefs::Initialize(true);
  Prefs::SetInt("global", "Coins", 120);
  Prefs::SetInt("global", "Gems", 7);
  Prefs::SetFloat("global", "Volume", 0.5f);
  Prefs::SetString("global", "PlayerName", "Mika");
  Prefs::SetInt("lootbox", "LootBoxCurrentIndex", 3);  // another document: not uploaded with "global"

  EXPECT_EQ(Upload("global"), "ok");
  EXPECT_TRUE(log().Contains("Document global successfully set!"));
  auto copy = CloudCopy("global");
  ASSERT_TRUE(copy);
  // A field's name is its type's letter, a hash and the key, so Coins written as an int becomes
  // i#Coins.
  EXPECT_EQ(FieldNames(*copy),
            (std::set<std::string>{"i#Coins", "i#Gems", "f#Volume", "s#PlayerName", "clientTimestamp", "timestamp"}));
  EXPECT_EQ(copy->at("i#Coins"), Value(120));
  // 0.5 has an exact binary form, so widening the float to a double leaves it equal.
  EXPECT_EQ(copy->at("f#Volume"), Value(0.5));
  EXPECT_EQ(copy->at("s#PlayerName"), Value("Mika"));
  EXPECT_EQ(copy->at("clientTimestamp").kind(), Value::Kind::Timestamp);
  EXPECT_EQ(copy->at("timestamp").kind(), Value::Kind::Timestamp);  // the server's own time
}

// The second upload must make i#Old disappear. An upload that merged into the existing document
// would leave the deleted key in the cloud, and a later load would bring it back.
TEST_F(CloudPrefsTest, UploadReplacesTheWholeCloudCopy) {
  Prefs::Initialize(true);
  Prefs::SetInt("global", "Coins", 1);
  Prefs::SetInt("global", "Old", 2);
  ASSERT_EQ(Upload("global"), "ok");
  Prefs::DeleteKey("global", "Old");
  ASSERT_EQ(Upload("global"), "ok");
  EXPECT_EQ(FieldNames(*CloudCopy("global")), (std::set<std::string>{"i#Coins", "clientTimestamp", "timestamp"}));

  // A document with nothing filed holds only the two timestamps.
  ASSERT_EQ(Upload("social"), "ok");
  EXPECT_EQ(FieldNames(*CloudCopy("social")), (std::set<std::string>{"clientTimestamp", "timestamp"}));
}

// The fixture does not call Initialize, so the first part runs against an unopened store.
TEST_F(CloudPrefsTest, UploadsThatMustNotReachTheCloudCallNothingBack) {
  Prefs::SetInt("global", "Coins", 1);

  // Not initialised: the error line, nothing sent, no answer, and the stored registries are left alone.
  LocalSettings::SetString(Prefs::kIntRegistryKey, "rate!rated,#");
  // Shared by the callbacks of both parts, so the single check near the end covers them all.
  bool called = false;
  Prefs::UpdateDataToCloudDocument("global", [&] { called = true; }, [&](const auto&) { called = true; });
  Step(5);
  EXPECT_TRUE(log().ContainsError("QuorvaneGamesCloudPrefs NOT INITIALIZED. Call Initialization()"));
  // The registry in memory knows only Coins at this point. Storing it now would wipe the record
  // that rated belongs to rate.
  EXPECT_EQ(LocalSettings::GetString(Prefs::kIntRegistryKey), "rate!rated,#");

  // Local only: nothing sent or answered, but the registries are kept locally, merged with the stored ones.
  Prefs::Initialize(false);
  Prefs::UpdateDataToCloudDocument("global", [&] { called = true; }, [&](const auto&) { called = true; });
  Prefs::UpdateAllUserDataToCloud([&] { called = true; }, [&](const auto&) { called = true; });
  Step(5);
  EXPECT_FALSE(called);
  EXPECT_EQ(database().CountCalls("set") + database().CountCalls("update"), 0u);
  // The keys filed in this run come first and the stored ones follow: global with Coins from
  // memory, then rate with rated from the settings.
  EXPECT_EQ(LocalSettings::GetString(Prefs::kIntRegistryKey), "global!Coins,#rate!rated,#");
  EXPECT_TRUE(Prefs::intKeysDictionaryInternalySaved);
}

// A failure and a cancellation both reach the failure callback, but each leaves its own error
// line.
TEST_F(CloudPrefsTest, FailedAndCancelledUploadsReportOnce) {
  Prefs::Initialize(true);
  Prefs::SetInt("global", "Coins", 1);

  database().FailNext(1, "disk full");
  EXPECT_EQ(Upload("global"), "disk full");
  EXPECT_TRUE(log().ContainsError("Error while trying to write global to user dataCollection! disk full"));

  database().CancelNext(1);
  // Counted rather than flagged, because the Upload helper would overwrite its outcome and hide a
  // second answer.
  int failures = 0;
  Prefs::UpdateDataToCloudDocument("global", nullptr, [&](const auto&) { ++failures; });
  Step(5);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(log().ContainsError("Setting document global is canceled"));
}

// Four keys lie in three documents. global appears in both the int and the float registry but must
// be listed and uploaded once, giving three successes and not four.
TEST_F(CloudPrefsTest, UploadAllSendsEveryFiledDocumentOnce) {
  Prefs::Initialize(true);
  Prefs::SetInt("global", "Coins", 1);
  Prefs::SetString("customization", "ItemCollection", "{}");
  Prefs::SetFloat("global", "Volume", 1.0f);
  Prefs::SetFloat("rate", "Stars", 4.0f);
  EXPECT_EQ(Prefs::FiledDocuments(), (std::vector<std::string>{"global", "customization", "rate"}));
  int successes = 0;
  Prefs::UpdateAllUserDataToCloud([&] { ++successes; });
  RunUntil([&] { return successes == 3; }, 100);
  EXPECT_EQ(successes, 3);
  EXPECT_TRUE(CloudCopy("rate"));
}

// global has local writes that were never uploaded, but this device has never synced it, so the
// cloud copy wins. The two timestamps lie a day ahead and a day behind, and neither may affect
// that or be stored as a value.
TEST_F(CloudPrefsTest, ApplyingACloudCopyIgnoresTimestampsAndFilesTheKeys) {
  Prefs::Initialize(true);
  Prefs::SetInt("global", "MusicOn", 1);
  Prefs::SetString("global", "PlayerName", "Local");
  Seed("global", {{"i#MusicOn", Value(0)},
                  {"s#PlayerName", Value("Cloud")},
                  {"f#Volume", Value(0.25)},
                  {"i#Coins", Value("lots")},       // not an int: skipped
                  {"i#Huge", Value(4294967296LL)},  // beyond 32 bits: skipped
                  {"s#Bad!Key", Value("x")},        // would break the registry text: skipped
                  {"x#Other", Value(1)},
                  {"clientTimestamp", Value(engine::Clock::UtcNow() + std::chrono::hours(24))},
                  {"timestamp", Value(engine::Clock::UtcNow() - std::chrono::hours(24))}});
  Seed("rate", {{"i#rated", Value(1)}});
  // Written past Prefs, so Coins has a value but is filed nowhere. The unusable cloud field must
  // leave the 5 alone.
  LocalSettings::SetInt("Coins", 5);

  bool loaded = false;
  Prefs::LoadAllUserDataFromCloud([&] { loaded = true; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }, 100));
  EXPECT_EQ(Prefs::GetInt("MusicOn", 1), 0);
  EXPECT_EQ(Prefs::GetString("PlayerName"), "Cloud");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.25f);
  EXPECT_EQ(Prefs::GetInt("rated"), 1);
  EXPECT_EQ(Prefs::GetInt("Coins"), 5);
  // 4294967296 is 2 to the power of 32; cut down to 32 bits it would be stored as 0, so it is
  // refused instead.
  EXPECT_FALSE(LocalSettings::HasKey("Huge"));
  EXPECT_FALSE(LocalSettings::HasKey("Bad!Key"));
  EXPECT_FALSE(LocalSettings::HasKey("Other"));
  // Four fields are skipped but three errors are logged, so one of them is passed over silently.
  EXPECT_EQ(log().errors().size(), 3u);
  // A load commits what it applied, just as a single write does.
  EXPECT_FALSE(LocalSettings::hasUnsavedChanges());

  // Restored keys are filed, so the next upload of the document keeps them in the cloud.
  ASSERT_EQ(Upload("global"), "ok");
  // i#Coins is gone from the cloud: the field was skipped, so its key was never filed, and the
  // upload replaces the whole document.
  EXPECT_EQ(FieldNames(*CloudCopy("global")),
            (std::set<std::string>{"i#MusicOn", "s#PlayerName", "f#Volume", "clientTimestamp", "timestamp"}));
  EXPECT_EQ(Prefs::intKeys.Keys("rate"), std::vector<std::string>{"rated"});
}

// Covers a failed load of all documents, a load of a document that does not exist, and a working
// load of a single one.
TEST_F(CloudPrefsTest, LoadFailuresLeaveTheLocalValues) {
  Prefs::Initialize(true);
  Prefs::SetInt("global", "Coins", 9);
  Seed("global", {{"i#Coins", Value(1)}});

  database().FailNext(1, "server down");
  std::string failure;
  // A null success callback is accepted; the failure callback alone gets the answer.
  Prefs::LoadAllUserDataFromCloud(nullptr, [&](const engine::cloud::TaskResult& result) { failure = result.error; });
  ASSERT_TRUE(RunUntil([&] { return !failure.empty(); }, 100));
  EXPECT_EQ(failure, "server down");
  EXPECT_TRUE(log().ContainsError("Loading user data documents failed server down"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 9);

  bool missing = false;
  // A missing document is reported as a failure, not as a load of nothing.
  Prefs::LoadDataFromCloudDocument("leagues", nullptr, [&](const auto&) { missing = true; });
  ASSERT_TRUE(RunUntil([&] { return missing; }, 100));
  EXPECT_TRUE(log().ContainsError("Couldnt load prefs from leagues document, it doesnt exists!"));

  bool one = false;
  // Loading one document by name replaces the local 9 with the cloud's 1, although the 9 was never
  // uploaded.
  Prefs::LoadDataFromCloudDocument("global", [&] { one = true; });
  ASSERT_TRUE(RunUntil([&] { return one; }, 100));
  EXPECT_EQ(Prefs::GetInt("Coins"), 1);
  // The last read must have asked the server; a cached copy could be out of date.
  EXPECT_EQ(database().calls().back().source, engine::cloud::Source::Server);
}

// Applying fields directly has the same precondition as an upload: before Initialize it logs the
// error and stores nothing.
TEST_F(CloudPrefsTest, ApplyingBeforeInitialisationChangesNothing) {
  Prefs::SetPrefsFromDocument("global", {{"i#Coins", Value(3)}});
  EXPECT_TRUE(log().ContainsError("QuorvaneGamesCloudPrefs NOT INITIALIZED. Call Initialization()"));
  EXPECT_FALSE(LocalSettings::HasKey("Coins"));
}

TEST_F(CloudPrefsTest, RegistriesSurviveARestart) {
  Prefs::Initialize(true);
  Prefs::SetInt("global", "Coins", 1);
  Prefs::SetString("tournaments", "t1", "{}");
  // Only global is uploaded, yet the tournaments key must also come back after the restart, so the
  // registries have to be stored whole and not document by document.
  ASSERT_EQ(Upload("global"), "ok");

  // The next run: fresh statics, the same files.
  engine::ProcessState::ResetAll();
  // The reset drops the open settings and the signed-in user, so the steps of SetUp are repeated
  // over the same folder.
  RestartServices();
  LocalSettings::Open(dataDir() / LocalSettings::kFileName);
  SignIn();
  Prefs::SetInt("lootbox", "LootBoxCurrentIndex", 2);  // filed before the store opens
  // Initialize has to merge. Taking just the stored registries would lose lootbox, and keeping
  // just those in memory would lose global and tournaments.
  Prefs::Initialize(true);
  EXPECT_EQ(Prefs::intKeys.Keys("global"), std::vector<std::string>{"Coins"});
  EXPECT_EQ(Prefs::stringKeys.Keys("tournaments"), std::vector<std::string>{"t1"});
  EXPECT_EQ(Prefs::intKeys.Keys("lootbox"), std::vector<std::string>{"LootBoxCurrentIndex"});
  EXPECT_EQ(Prefs::GetString("t1"), "{}");
}

}  // namespace

namespace {

// A number may arrive as another type and is accepted when nothing is lost: 3.0 and "7" become the
// ints 3 and 7, while 3.5 is skipped rather than rounded. Text uses a decimal point, so "1,5" is
// refused and not read as 1.
TEST_F(CloudPrefsTest, CloudNumbersAreReadFromTheirTypedValues) {
  Prefs::Initialize(true);
  Seed("global", {{"i#WholeDouble", Value(3.0)},
                  {"i#Fraction", Value(3.5)},
                  {"i#Text", Value("7")},
                  {"f#Point", Value("1.5")},
                  {"f#Comma", Value("1,5")},
                  {"f#Number", Value(2.25)}});
  bool loaded = false;
  Prefs::LoadAllUserDataFromCloud([&] { loaded = true; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }, 100));
  EXPECT_EQ(Prefs::GetInt("WholeDouble", -1), 3);
  EXPECT_FALSE(LocalSettings::HasKey("Fraction"));
  EXPECT_EQ(Prefs::GetInt("Text", -1), 7);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Point"), 1.5f);
  EXPECT_FALSE(LocalSettings::HasKey("Comma"));
  EXPECT_TRUE(log().ContainsError("skipped the field \"f#Comma\" of document global: \"1,5\" is not a number"));
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Number"), 2.25f);
}

// Two facts are kept per document: whether it has writes the cloud has not confirmed, and whether
// it has ever been in step with the cloud. The load tests below depend on both.
TEST_F(CloudPrefsTest, AWriteMarksItsDocumentUnsyncedInTheSameCommitUntilAnUploadIsConfirmed) {
  Prefs::Initialize(true);
  Prefs::SetInt("global", "Coins", 1);
  LocalSettings::Reopen();  // as after a kill: only what was committed is there
  EXPECT_EQ(Prefs::GetInt("Coins"), 1);
  // The mark survives the reopening together with the value. If it were committed separately, a
  // kill between the two could leave a new value that looks uploaded.
  EXPECT_TRUE(Prefs::IsUnsynced("global"));
  EXPECT_FALSE(Prefs::HasSyncedOnce("global"));

  database().FailNext(1, "flaky");
  EXPECT_EQ(Upload("global"), "flaky");
  EXPECT_TRUE(Prefs::IsUnsynced("global"));

  // A write made while the upload is on its way is not covered by its confirmation.
  std::string outcome;
  Prefs::UpdateDataToCloudDocument("global", [&] { outcome = "ok"; });
  // The upload already under way was started with 1. Its confirmation must not clear the mark, or
  // the 2 would never be known as missing from the cloud.
  Prefs::SetInt("global", "Coins", 2);
  ASSERT_TRUE(RunUntil([&] { return !outcome.empty(); }, 100));
  EXPECT_TRUE(Prefs::IsUnsynced("global"));
  // The confirmation still counts as a first sync, even though a newer write is waiting.
  EXPECT_TRUE(Prefs::HasSyncedOnce("global"));

  ASSERT_EQ(Upload("global"), "ok");
  // Reopening shows that the cleared mark was committed too, and not just changed in memory.
  LocalSettings::Reopen();
  EXPECT_FALSE(Prefs::IsUnsynced("global"));
  EXPECT_EQ(Prefs::UnsyncedDocuments(), std::vector<std::string>{});

  // Held uploads keep everything on the device and answer once, with a failure.
  Prefs::HoldUploads = true;
  Prefs::SetInt("global", "Coins", 3);
  database().ClearCalls();
  // No database call is made, so this text comes from Prefs itself.
  EXPECT_EQ(Upload("global"), "Uploads wait until the cloud copy has been loaded");
  EXPECT_EQ(database().CountCalls("set"), 0u);
  EXPECT_TRUE(Prefs::IsUnsynced("global"));
}

// Each document takes a different path. The trophies synced once and then changed here, so the
// device wins; global is in step, so the cloud's change is applied; rate was never synced, so the
// cloud wins; leagues is absent from the cloud, so it is uploaded.
TEST_F(CloudPrefsTest, TheStartsLoadUploadsTheDevicesNewerDocumentsInsteadOfApplyingThem) {
  Prefs::Initialize(true);
  Prefs::SetInt("PlayerPrefsVariableManager", "Trophies", 10);
  Prefs::SetInt("global", "MusicOn", 1);
  ASSERT_EQ(Upload("PlayerPrefsVariableManager"), "ok");
  ASSERT_EQ(Upload("global"), "ok");
  // Played with the uploads failing: 30 trophies stay on the device only.
  database().SetOffline(true);
  Prefs::SetInt("PlayerPrefsVariableManager", "Trophies", 30);
  // The failed upload leaves 30 on the device and 10 as the last confirmed value, with the
  // document marked unsynced.
  EXPECT_NE(Upload("PlayerPrefsVariableManager"), "ok");
  database().SetOffline(false);
  // Another device changed the music switch; a document this device never had is in the cloud too.
  Seed("global", {{"i#MusicOn", Value(0)}});
  Seed("rate", {{"i#rated", Value(1)}});
  Prefs::SetInt("rate", "rated", 0);  // never synced here: the cloud copy wins
  Prefs::SetInt("leagues", "League", 2);  // not in the cloud at all: found missing, uploaded

  bool loaded = false;
  Prefs::LoadAllUserDataFromCloud([&] { loaded = true; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }, 100));
  EXPECT_EQ(Prefs::GetInt("Trophies"), 30);
  EXPECT_EQ(Prefs::GetInt("MusicOn", 1), 0);
  EXPECT_EQ(Prefs::GetInt("rated"), 1);
  // CloudCopy steps the run further, which lets the uploads started by the load finish. That is
  // why the check for an empty unsynced list comes last.
  auto trophies = CloudCopy("PlayerPrefsVariableManager");
  ASSERT_TRUE(trophies);
  EXPECT_EQ(trophies->at("i#Trophies").AsInteger(), 30);
  ASSERT_TRUE(CloudCopy("leagues"));
  EXPECT_EQ(CloudCopy("rate")->at("i#rated").AsInteger(), 1);
  EXPECT_EQ(Prefs::UnsyncedDocuments(), std::vector<std::string>{});
}

// A load that finds no documents still tells the device what the cloud holds. A document created
// afterwards therefore counts as synced once, even if its own first upload fails.
TEST_F(CloudPrefsTest, ADocumentFirstWrittenAfterALoadFromTheServerCountsAsSynced) {
  // A new device: the cloud holds nothing, the load finds that out, then an upload fails.
  Prefs::Initialize(true);
  bool loaded = false;
  Prefs::LoadAllUserDataFromCloud([&] { loaded = true; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }, 100));
  Prefs::SetInt("PlayerPrefsVariableManager", "Trophies", 20);
  database().FailNext(1, "flaky");
  ASSERT_EQ(Upload("PlayerPrefsVariableManager"), "flaky");
  // Without this, the next start would treat the document as never synced and replace the 20 with
  // the cloud's 10.
  EXPECT_TRUE(Prefs::HasSyncedOnce("PlayerPrefsVariableManager"));

  // Another device wrote older values meanwhile; the next start keeps this device's newer copy.
  Seed("PlayerPrefsVariableManager", {{"i#Trophies", Value(10)}});
  engine::ProcessState::ResetAll();
  RestartServices();
  LocalSettings::Open(dataDir() / LocalSettings::kFileName);
  SignIn();
  Prefs::Initialize(true);
  // Must be cleared before the second load, or the wait below would end at once on the first
  // load's answer.
  loaded = false;
  Prefs::LoadAllUserDataFromCloud([&] { loaded = true; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }, 100));
  EXPECT_EQ(Prefs::GetInt("Trophies"), 20);
  // The device's 20 is kept locally and also replaces the 10 on the server.
  EXPECT_EQ(CloudCopy("PlayerPrefsVariableManager")->at("i#Trophies").AsInteger(), 20);
}

// An offline load can be answered from the device's cache. That passes as a load once the device
// has synced, and as a failure before then, when an empty cache says nothing about the cloud.
TEST_F(CloudPrefsTest, ALoadAnsweredByTheDeviceCacheKeepsUnsyncedDocumentsAndNeedsAnEarlierSync) {
  Prefs::Initialize(true);
  Seed("global", {{"i#MusicOn", Value(0)}});
  // Never synced: an offline answer from an empty cache is no load.
  database().SetOffline(true);
  std::string failure;
  Prefs::LoadAllUserDataFromCloud(nullptr, [&](const engine::cloud::TaskResult& result) { failure = result.error; });
  ASSERT_TRUE(RunUntil([&] { return !failure.empty(); }, 100));
  EXPECT_EQ(failure, "the server could not be reached and this device has never synced");

  database().SetOffline(false);
  bool loaded = false;
  Prefs::LoadAllUserDataFromCloud([&] { loaded = true; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }, 100));
  Prefs::SetInt("PlayerPrefsVariableManager", "Trophies", 20);
  ASSERT_EQ(Upload("PlayerPrefsVariableManager"), "ok");
  // Left without an upload on purpose: the cache holds 20 while the device holds 25.
  Prefs::SetInt("PlayerPrefsVariableManager", "Trophies", 25);

  database().SetOffline(true);
  loaded = false;
  // global was brought into step by the load above, so this write makes it a second document with
  // an unsynced change.
  Prefs::SetInt("global", "MusicOn", 1);
  Prefs::LoadAllUserDataFromCloud([&] { loaded = true; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }, 100));
  // Applying the cached copies would have set the trophies back to 20 and the music switch back to
  // 0.
  EXPECT_EQ(Prefs::GetInt("Trophies"), 25);
  EXPECT_EQ(Prefs::GetInt("MusicOn"), 1);
  // A cached answer confirms nothing on the server, so the document still waits for its upload.
  EXPECT_TRUE(Prefs::IsUnsynced("PlayerPrefsVariableManager"));
}

}  // namespace
