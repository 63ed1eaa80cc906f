/*
 * Checks the local document database: seeding from content files, typed fields, write rules, the
 * offline cache and the timing of answers. The fixture writes seed files first, and each test then
 * calls Open, which builds the database on the shared config and lets it ask for the current
 * userId_. Helpers ending in Now send one request and wait through the frames until its callback
 * has run. Tests that care about order or timing call the database directly instead. Changes to
 * config_ must come before Open, because the database receives the config when it is built.
 */
#include <memory>
#include <optional>

#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/cloud/auth/SecurityRules.h"
#include "tests/platform/cloud/CloudTest.h"

namespace rackshot::testing {
namespace {

using namespace engine::cloud;

// Gives a test its seed files, a database it can close and reopen, and blocking versions of the
// requests. Reopening keeps the data folder, so it acts like a second run of the game.
class DocumentDatabaseTest : public CloudTest {
 protected:
  // The base set-up must run first, since it creates the folder that WriteContent writes to. The
  // path of a seed file below cloud, without .json, becomes the document path:
  // LootBox/box1/versions/v2.json is read as LootBox/box1/versions/v2.
  void SetUp() override {
    CloudTest::SetUp();
    WriteContent("cloud/Courts/Versions_Android.json", R"({"City1": 3, "City2": "4"})");
    WriteContent("cloud/LootBox/box1/versions/v2.json",
                 R"({"json": "{}", "validUntil": {"$timestamp": "2026-03-01T12:00:00Z"}, "ratio": 0.5})");
    WriteContent("cloud/Courts/notes.txt", "not a document");
    WriteContent("cloud/users/seeded/dataCollection/global.json", R"({"i#coins": 7})");
  }

  // The old database is destroyed before the new one is built, so its queued writes are finished
  // and two never work on the same data. The user is asked for through a lambda, so a test changes
  // user by assigning userId_, without reopening.
  void Open() {
    database_.reset();
    database_ = std::make_unique<LocalDocumentDatabase>(config_, [this] { return userId_; });
  }

  // Waits for the callback and returns its result. Many tests expect a faulted read, so a missing
  // answer is reported by the EXPECT and does not pass unnoticed as the faulted fallback.
  DocumentResult GetNow(const std::string& path, Source source = Source::Default) {
    std::optional<DocumentResult> result;
    database_->Get(path, source, [&](const DocumentResult& answer) { result = answer; });
    EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
    return result.value_or(DocumentResult{TaskStatus::Faulted, "no answer", {}});
  }
  // Replaces the document unless the options ask for a merge. The answer is back before this
  // returns, so a following GetNow sees the write.
  WriteResult SetNow(const std::string& path, Fields fields, SetOptions options = {}) {
    std::optional<WriteResult> result;
    database_->Set(path, std::move(fields), options, [&](const WriteResult& answer) { result = answer; });
    EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
    return result.value_or(WriteResult{TaskStatus::Faulted, "no answer"});
  }
  WriteResult UpdateNow(const std::string& path, Fields fields) {
    std::optional<WriteResult> result;
    database_->Update(path, std::move(fields), [&](const WriteResult& answer) { result = answer; });
    EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
    return result.value_or(WriteResult{TaskStatus::Faulted, "no answer"});
  }
  WriteResult DeleteNow(const std::string& path) {
    std::optional<WriteResult> result;
    database_->Delete(path, [&](const WriteResult& answer) { result = answer; });
    EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
    return result.value_or(WriteResult{TaskStatus::Faulted, "no answer"});
  }
  // Lists the documents directly in one collection. The path names the collection, so it has an
  // odd number of parts, as in users/u1/dataCollection.
  QueryResult ListNow(const std::string& path, Source source = Source::Default) {
    std::optional<QueryResult> result;
    database_->List(path, source, [&](const QueryResult& answer) { result = answer; });
    EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
    return result.value_or(QueryResult{TaskStatus::Faulted, "no answer", false, {}});
  }

  std::string userId_ = "u1";
  std::unique_ptr<LocalDocumentDatabase> database_;
};

TEST_F(DocumentDatabaseTest, SeedsContentDocumentsWithTypesAndNestedCollections) {
  Open();
  auto versions = GetNow("Courts/Versions_Android");
  ASSERT_EQ(versions.outcome(), DocumentOutcome::Present);
  EXPECT_EQ(versions.document.id, "Versions_Android");
  EXPECT_EQ(versions.document.Get("City1")->AsInteger(), 3);
  // City2 is quoted in the seed file and must stay text; it is not turned into the number 4.
  EXPECT_EQ(versions.document.Get("City2")->AsText(), "4");

  auto box = GetNow("LootBox/box1/versions/v2");
  ASSERT_EQ(box.outcome(), DocumentOutcome::Present);
  EXPECT_EQ(box.document.Get("validUntil")->AsTimestamp(), Value::ParseTimestamp("2026-03-01T12:00:00Z"));
  EXPECT_EQ(box.document.Get("ratio")->AsDouble(), 0.5);

  auto courts = ListNow("Courts");
  ASSERT_EQ(courts.status, TaskStatus::Completed);
  ASSERT_EQ(courts.documents.size(), 1u);  // the .txt file is not a document
  EXPECT_FALSE(courts.fromCache);
}

TEST(CloudTimestampTest, TimesTheClockCannotHoldAreRefused) {
  engine::LogCapture capture(false);
  // The last of these is one millisecond before 1900, just under the lower limit; the line after
  // the loop takes the last second of 2200, just inside the upper one.
  for (const char* text : {"9999-12-31T23:59:59Z", "0001-01-01T00:00:00Z", "1899-12-31T23:59:59.999Z"})
    EXPECT_FALSE(Value::ParseTimestamp(text).has_value()) << text;
  EXPECT_TRUE(Value::ParseTimestamp("2200-12-31T23:59:59Z").has_value());
  // Stored times count microseconds since 1970. This number still fits a signed 64-bit integer,
  // but it lies some 285,000 years ahead, so the range check must catch it and not the number
  // parser.
  EXPECT_FALSE(Value::FromStorageJson(nlohmann::json{{"timestamp", 9'000'000'000'000'000'000}}).has_value());
  EXPECT_EQ(Value::FromStorageJson(nlohmann::json{{"timestamp", 0}}), Value(engine::Clock::FromUnixSeconds(0)));
  EXPECT_TRUE(capture.ContainsError("Cloud: the time 9000000000000000000 us is outside the years 1900 to 2200"));
}

TEST_F(DocumentDatabaseTest, SeedingIsIdempotentAndFollowsChangedSeedFiles) {
  // The rules let a user write just their own documents, so the test must be the user whose
  // document was seeded.
  userId_ = "seeded";
  Open();
  ASSERT_TRUE(SetNow("users/seeded/dataCollection/global", {{"i#coins", 99}}).ok());
  Open();  // the unchanged seed does not overwrite the user's progress
  EXPECT_EQ(GetNow("users/seeded/dataCollection/global").document.Get("i#coins")->AsInteger(), 99);

  // The changed seed replaces the stored document as a whole: City1 goes from 3 to 5, and City2,
  // gone from the file, is gone from the document too.
  WriteContent("cloud/Courts/Versions_Android.json", R"({"City1": 5})");
  Open();
  auto versions = GetNow("Courts/Versions_Android");
  EXPECT_EQ(versions.document.Get("City1")->AsInteger(), 5);
  EXPECT_EQ(versions.document.Get("City2"), nullptr);
}

TEST_F(DocumentDatabaseTest, TypedFieldsRoundTripAndDeleteLeavesMissing) {
  Open();
  const auto time = Value::ParseTimestamp("2026-02-03T04:05:06.789Z").value();
  // Covers null, boolean, integer, floating point, text, time, map and list. The integer is 2 to
  // the power of 40, which would be lost in 32 bits, and the time has milliseconds that must
  // survive.
  Fields fields{{"null", Value()},
                {"flag", true},
                {"count", std::int64_t{1} << 40},
                {"ratio", 2.25},
                {"name", "Ana"},
                {"when", time},
                {"map", Fields{{"inner", 1}}},
                {"list", std::vector<Value>{Value(1), Value("two")}}};
  ASSERT_TRUE(SetNow("users/u1/dataCollection/global", fields).ok());
  // Asks the server, so the comparison is with what was stored and not with a copy in the device
  // cache.
  auto read = GetNow("users/u1/dataCollection/global", Source::Server);
  ASSERT_EQ(read.outcome(), DocumentOutcome::Present);
  EXPECT_EQ(read.document.fields, fields);

  // A set replaces the whole document.
  ASSERT_TRUE(SetNow("users/u1/dataCollection/global", {{"name", "Bo"}}).ok());
  EXPECT_EQ(GetNow("users/u1/dataCollection/global").document.fields, (Fields{{"name", "Bo"}}));

  ASSERT_TRUE(DeleteNow("users/u1/dataCollection/global").ok());
  // Reading a document that does not exist is a valid answer, Missing, and not a fault.
  EXPECT_EQ(GetNow("users/u1/dataCollection/global").outcome(), DocumentOutcome::Missing);
}

TEST_F(DocumentDatabaseTest, MergeKeepsOtherFieldsAndUpdateNeedsAnExistingDocument) {
  Open();
  const std::string path = "users/u1/dataCollection/social";
  auto missing = UpdateNow(path, {{"a", 1}});
  EXPECT_EQ(missing.status, TaskStatus::Faulted);
  EXPECT_EQ(missing.error, "No document to update: " + path);

  ASSERT_TRUE(SetNow(path, {{"a", 1}, {"m", Fields{{"x", 1}, {"y", 2}}}}).ok());
  // The option turns the set into a merge that also goes into maps: m was x 1, y 2 and receives y
  // 3, so x stays and y changes, while the field a is left alone.
  ASSERT_TRUE(SetNow(path, {{"b", 2}, {"m", Fields{{"y", 3}}}}, SetOptions{true}).ok());
  EXPECT_EQ(GetNow(path).document.fields,
            (Fields{{"a", 1}, {"b", 2}, {"m", Fields{{"x", 1}, {"y", 3}}}}));

  // In an update, a dot in the name leads into a map: m.z adds z inside m and keeps x and y, where
  // a plain m would name the map itself.
  ASSERT_TRUE(UpdateNow(path, {{"a", 5}, {"m.z", "new"}}).ok());
  EXPECT_EQ(GetNow(path).document.fields,
            (Fields{{"a", 5}, {"b", 2}, {"m", Fields{{"x", 1}, {"y", 3}, {"z", "new"}}}}));
}

TEST_F(DocumentDatabaseTest, ServerTimestampSentinelTakesTheServerClock) {
  Open();
  // The 30 seconds set the server clock apart from the local one, so a timestamp taken from the
  // local clock would not match.
  database_->SetServerTimeOffset(30);
  Step(7);  // the virtual clock has moved on
  for (const char* path : {"users/u1/dataCollection/global", SecurityRules::kTimeDocument}) {
    // Worked out before the write, because waiting for the answer runs frames and moves the clock
    // on. It is cut to microseconds, the precision in which times are stored.
    const auto expected = std::chrono::time_point_cast<std::chrono::microseconds>(engine::Clock::UtcNow()) +
                          std::chrono::seconds(30);
    ASSERT_TRUE(SetNow(path, {{"timestamp", Value::ServerTimestamp()}}).ok()) << path;
    auto read = GetNow(path, Source::Server);
    ASSERT_EQ(read.outcome(), DocumentOutcome::Present) << path;
    EXPECT_EQ(read.document.Get("timestamp")->AsTimestamp(), expected) << path;
  }
}

TEST_F(DocumentDatabaseTest, RulesAllowOnlyOwnDocumentsAndServerTime) {
  Open();
  struct Case {
    const char* what;
    std::string user;
    std::string path;
    Fields fields;
    bool allowed;
  };
  // The server time case is the one that creates the time document. The cases after it are
  // refused, and the checks at the end rely on the document still being there with its time.
  const Case cases[] = {
      {"own document", "u1", "users/u1/dataCollection/global", {{"a", 1}}, true},
      {"another user's document", "u1", "users/u2/dataCollection/social", {{"a", 1}}, false},
      {"signed out", "", "users/u1/dataCollection/global", {{"a", 1}}, false},
      {"the user document itself", "u1", "users/u1", {{"a", 1}}, false},
      {"content collection", "u1", "Courts/Versions_Android", {{"City1", 9}}, false},
      {"new content document", "u1", "Tournaments/t1", {{"json", "{}"}}, false},
      {"server time", "u1", SecurityRules::kTimeDocument, {{"timestamp", Value::ServerTimestamp()}}, true},
      {"client time", "u1", SecurityRules::kTimeDocument, {{"timestamp", engine::Clock::UtcNow()}}, false},
      {"server time plus another field", "u1", SecurityRules::kTimeDocument,
       {{"timestamp", Value::ServerTimestamp()}, {"by", "u1"}}, false},
      // A set of only other fields would replace the document and drop its time.
      {"server time in another field", "u1", SecurityRules::kTimeDocument, {{"at", Value::ServerTimestamp()}}, false},
  };
  for (const auto& test : cases) {
    // Takes effect for the next request, because the database asks for the user through the lambda
    // given in Open.
    userId_ = test.user;
    auto result = SetNow(test.path, test.fields);
    EXPECT_EQ(result.ok(), test.allowed) << test.what;
    // Comparing the error text shows that the rules refused the write; a fault for another reason,
    // such as a bad path, would not match.
    if (!test.allowed) {
      EXPECT_EQ(result.error, SecurityRules::kDenied) << test.what;
    }
  }
  userId_ = "u1";
  EXPECT_EQ(DeleteNow(SecurityRules::kTimeDocument).error, SecurityRules::kDenied);
  EXPECT_EQ(DeleteNow("Courts/Versions_Android").error, SecurityRules::kDenied);
  EXPECT_EQ(UpdateNow("Courts/Versions_Android", {{"City1", 1}}).error, SecurityRules::kDenied);
  // The denied writes changed nothing.
  EXPECT_EQ(GetNow("Courts/Versions_Android").document.Get("City1")->AsInteger(), 3);
  // The answer is Missing and not a refusal, since a signed-in user may read another user's
  // document. It also shows that the refused write left nothing behind.
  EXPECT_EQ(GetNow("users/u2/dataCollection/social").outcome(), DocumentOutcome::Missing);
  EXPECT_EQ(GetNow(SecurityRules::kTimeDocument).document.Get("timestamp")->kind(), Value::Kind::Timestamp);
}

TEST_F(DocumentDatabaseTest, ReadingNeedsASignedInUserAndOnlyOwnCollectionsAreListed) {
  Open();
  // The document has to be written by its owner before the other users try to read it.
  userId_ = "u2";
  ASSERT_TRUE(SetNow("users/u2/dataCollection/social", {{"name", "Ana"}}).ok());

  userId_ = "";
  // These reads ask the server explicitly, so that an answer from the device cache cannot hide a
  // refusal.
  EXPECT_EQ(GetNow("users/u2/dataCollection/social", Source::Server).error, SecurityRules::kDenied);
  EXPECT_EQ(GetNow("Courts/Versions_Android", Source::Server).error, SecurityRules::kDenied);
  EXPECT_EQ(ListNow("users/u2/dataCollection", Source::Server).error, SecurityRules::kDenied);

  userId_ = "u1";
  // An invited player reads the inviter's profile, but lists nobody else's documents, nor the users.
  EXPECT_EQ(GetNow("users/u2/dataCollection/social", Source::Server).document.Get("name")->AsText(), "Ana");
  EXPECT_EQ(ListNow("users/u2/dataCollection", Source::Server).error, SecurityRules::kDenied);
  EXPECT_EQ(ListNow("users", Source::Server).error, SecurityRules::kDenied);
  EXPECT_EQ(ListNow("users/u1/dataCollection", Source::Server).status, TaskStatus::Completed);
  EXPECT_EQ(ListNow("Courts", Source::Server).status, TaskStatus::Completed);
}

TEST_F(DocumentDatabaseTest, OfflineReadsFallBackToTheDeviceCacheAndWritesFail) {
  Open();
  // Fills the cache in two ways, by a write and by a read. The offline list further down finds the
  // written document, although it was not read before going offline.
  ASSERT_TRUE(SetNow("users/u1/dataCollection/global", {{"a", 1}}).ok());
  ASSERT_EQ(GetNow("Courts/Versions_Android").outcome(), DocumentOutcome::Present);  // now cached
  database_->SetOffline(true);

  auto cached = GetNow("Courts/Versions_Android");
  ASSERT_EQ(cached.outcome(), DocumentOutcome::Present);
  EXPECT_TRUE(cached.document.fromCache);
  EXPECT_EQ(cached.document.Get("City1")->AsInteger(), 3);

  // Seeding put this document on the server side, but no request has brought it into the cache, so
  // the default source has nothing to fall back to.
  auto neverSeen = GetNow("LootBox/box1/versions/v2");
  EXPECT_EQ(neverSeen.outcome(), DocumentOutcome::Faulted);
  EXPECT_EQ(neverSeen.error, LocalDocumentDatabase::kOffline);
  // Asking for the server rules out the fallback, even though the same document was just answered
  // from the cache.
  EXPECT_EQ(GetNow("Courts/Versions_Android", Source::Server).outcome(), DocumentOutcome::Faulted);

  auto list = ListNow("users/u1/dataCollection");
  ASSERT_EQ(list.status, TaskStatus::Completed);
  EXPECT_TRUE(list.fromCache);
  ASSERT_EQ(list.documents.size(), 1u);
  EXPECT_EQ(list.documents[0].id, "global");
  EXPECT_EQ(ListNow("users/u1/dataCollection", Source::Server).status, TaskStatus::Faulted);

  auto write = SetNow("users/u1/dataCollection/global", {{"a", 2}});
  EXPECT_EQ(write.status, TaskStatus::Faulted);
  EXPECT_EQ(write.error, LocalDocumentDatabase::kOffline);

  database_->SetOffline(false);
  // The value is still 1: the write made offline was refused for good and not kept to be sent
  // later.
  EXPECT_EQ(GetNow("users/u1/dataCollection/global", Source::Server).document.Get("a")->AsInteger(), 1);
  // A cache read while online answers from the cache only.
  EXPECT_EQ(GetNow("Tournaments/none", Source::Cache).outcome(), DocumentOutcome::Faulted);
}

TEST_F(DocumentDatabaseTest, ScriptedOutcomesApplyToTheNextCallsInOrder) {
  Open();
  database_->FailNext(1, "boom");
  database_->CancelNext(1);
  std::vector<DocumentResult> results;
  // Three requests go out before a frame runs. The first takes the failure, the second the
  // cancellation, and the third finds the script used up and reads normally.
  for (int i = 0; i < 3; ++i)
    database_->Get("Courts/Versions_Android", [&](const DocumentResult& result) { results.push_back(result); });
  ASSERT_TRUE(WaitFor([&] { return results.size() == 3; }));
  EXPECT_EQ(results[0].outcome(), DocumentOutcome::Faulted);
  EXPECT_EQ(results[0].error, "boom");
  EXPECT_EQ(results[1].outcome(), DocumentOutcome::Cancelled);
  EXPECT_EQ(results[2].outcome(), DocumentOutcome::Present);

  // A scripted failure of a write changes nothing.
  database_->FailNext(1);
  EXPECT_FALSE(SetNow("users/u1/dataCollection/global", {{"a", 1}}).ok());
  EXPECT_EQ(GetNow("users/u1/dataCollection/global").outcome(), DocumentOutcome::Missing);
  // Requests with a scripted outcome count too: three reads above and one after the failed write
  // make 4, and the failed set itself makes 1.
  EXPECT_EQ(database_->CountCalls("get"), 4u);
  EXPECT_EQ(database_->CountCalls("set"), 1u);
}

TEST_F(DocumentDatabaseTest, ResultsArriveOnLaterFramesNeverInsideTheCall) {
  // Must be changed before Open. The worker now runs at its own pace, so the test has to wait for
  // it explicitly before counting frames.
  config_.waitForWorkers = false;  // the real, free-running worker
  Open();
  for (int latency : {0, 3}) {
    database_->SetLatencyFrames(latency);
    bool answered = false;
    database_->Set("users/u1/dataCollection/global", {{"a", latency}}, [&](const WriteResult&) { answered = true; });
    EXPECT_FALSE(answered);
    database_->WaitForWorker();  // the server has answered; the answer waits for the frame loop
    EXPECT_FALSE(answered);
    // The answer comes one frame after the latency has passed: on the first frame for 0, and on
    // the fourth for 3.
    Step(latency);
    EXPECT_FALSE(answered) << latency;
    Step(1);
    EXPECT_TRUE(answered) << latency;
  }
}

TEST_F(DocumentDatabaseTest, WritesOfOneDocumentApplyInOrderAndPersistAcrossReopen) {
  Open();
  for (int i = 1; i <= 5; ++i) database_->Set("users/u1/dataCollection/global", {{"i#n", i}}, nullptr);
  // The update needs an existing document, so it succeeds just because the sets queued before it
  // are applied first. It adds the time and keeps i#n from the last set, which is 5.
  database_->Update("users/u1/dataCollection/global", {{"timestamp", Value::ServerTimestamp()}}, nullptr);
  Open();  // closing finishes the queued writes
  auto read = GetNow("users/u1/dataCollection/global");
  ASSERT_EQ(read.outcome(), DocumentOutcome::Present);
  EXPECT_EQ(read.document.Get("i#n")->AsInteger(), 5);
  EXPECT_TRUE(read.document.Get("timestamp")->AsTimestamp().has_value());

  auto report = database_->ExportUserDocuments("u1");
  ASSERT_TRUE(report.contains("users/u1/dataCollection/global"));
  EXPECT_EQ(report["users/u1/dataCollection/global"]["i#n"], 5);
  // The seeded user's document is in the same database, so a size of 1 shows that the export is
  // limited to the given user.
  EXPECT_EQ(report.size(), 1u);
}

TEST_F(DocumentDatabaseTest, ShippedContentServesTheTimeDocumentForTheServerTimeChain) {
  config_.seedFolder = "cloud";  // the game's own content folder
  Open();
  Step(5);
  const auto expected = std::chrono::time_point_cast<std::chrono::microseconds>(engine::Clock::UtcNow());
  // An update fails on a missing document, so success here proves that the shipped content
  // contains the time document.
  ASSERT_TRUE(UpdateNow(SecurityRules::kTimeDocument, {{"timestamp", Value::ServerTimestamp()}}).ok());
  auto read = GetNow(SecurityRules::kTimeDocument, Source::Server);
  ASSERT_EQ(read.outcome(), DocumentOutcome::Present);
  EXPECT_FALSE(read.document.fromCache);
  EXPECT_EQ(read.document.Get("timestamp")->AsTimestamp(), expected);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(DocumentDatabaseTest, BadPathsAndFieldNamesFault) {
  Open();
  // A document path has an even number of parts, so Courts and a/b/c name collections. The others
  // have an empty part, a step upwards, no part at all, or a name framed by double underscores.
  for (const char* path : {"Courts", "Courts//x", "users/../x/y", "", "a/b/c", "Courts/__x__"})
    EXPECT_EQ(GetNow(path).outcome(), DocumentOutcome::Faulted) << path;
  // The reverse case: two parts name a document, which cannot be listed.
  EXPECT_EQ(ListNow("Courts/Versions_Android").status, TaskStatus::Faulted);
  EXPECT_FALSE(SetNow("users/u1/dataCollection/global", {{"", 1}}).ok());
  // The two dots leave an empty name between a and b, which is refused like the empty field name
  // above.
  EXPECT_FALSE(UpdateNow("users/u1/dataCollection/global", {{"a..b", 1}}).ok());
  EXPECT_FALSE(SetNow("users/u1/dataCollection/global", {{"name", "\xff\xfe"}}).ok());  // not UTF-8
  // Quotes and SQL in ids are plain text.
  ASSERT_TRUE(SetNow("users/u1/dataCollection/x'); DROP TABLE documents;--", {{"a", 1}}).ok());
  // Reading another document afterwards shows that the table still exists and the id was not run
  // as a statement.
  EXPECT_EQ(GetNow("Courts/Versions_Android").outcome(), DocumentOutcome::Present);
}

}  // namespace
}  // namespace rackshot::testing
