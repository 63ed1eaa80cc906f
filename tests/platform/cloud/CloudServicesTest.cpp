/*
 * Exercises the cloud services once through the global CloudServices start and stop, and otherwise
 * through objects built in the test itself. Requests answer through callbacks on later frames, so
 * the tests collect answers in local variables and then step or wait until these are filled. The
 * first test depends on its order: the services start, a write is refused, a user signs in, and
 * writes then go through and show up in the report. The settings test is synchronous and steps no
 * frames.
 */
#include <optional>

#include "platform/cloud/auth/Auth.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/cloud/documents/FileStore.h"
#include "platform/cloud/Functions.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "tests/platform/cloud/CloudTest.h"

namespace rackshot::testing {
namespace {

using namespace engine::cloud;

using CloudServicesTest = CloudTest;

TEST_F(CloudServicesTest, TheDatabaseWritesAsTheSignedInUserAndTheReportListsItsDocuments) {
  CloudServices::Start(config_);
  auto& database = DocumentDatabase::DefaultInstance();
  std::optional<WriteResult> denied;
  database.Set("users/someone/dataCollection/global", {{"a", 1}}, [&](const WriteResult& r) { denied = r; });
  ASSERT_TRUE(WaitFor([&] { return denied.has_value(); }));
  EXPECT_FALSE(denied->ok());  // nobody signed in
  EXPECT_EQ(CloudServices::UserDocumentsReport(), nlohmann::json::object());

  // Fixes the id the next anonymous sign-in hands out, so that the writes under users/p1 below are
  // the user's own.
  CloudServices::localAuth()->SetNextUserId("p1");
  bool signedIn = false;
  Auth::DefaultInstance().SignInAnonymously([&](const SignInResult& r) { signedIn = r.status == TaskStatus::Completed; });
  ASSERT_TRUE(WaitFor([&] { return signedIn; }));

  // A successful answer adds one and a refused one adds zero, so reaching 2 means both writes went
  // through.
  int written = 0;
  database.Set("users/p1/dataCollection/global",
               {{"i#coins", 500}, {"s#name", "Ana"}, {"clientTimestamp", Value::ParseTimestamp("2026-01-01T00:00:00Z").value()}},
               [&](const WriteResult& r) { written += r.ok(); });
  database.Set("users/p1/dataCollection/customization", {{"f#speed", 1.5}}, [&](const WriteResult& r) { written += r.ok(); });
  ASSERT_TRUE(WaitFor([&] { return written == 2; }));

  const auto report = CloudServices::UserDocumentsReport();
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report["users/p1/dataCollection/global"]["i#coins"], 500);
  EXPECT_EQ(report["users/p1/dataCollection/global"]["s#name"], "Ana");
  // A timestamp is exported as an object holding text with milliseconds: 00:00:00Z comes back as
  // 00:00:00.000Z.
  EXPECT_EQ(report["users/p1/dataCollection/global"]["clientTimestamp"]["$timestamp"], "2026-01-01T00:00:00.000Z");
  EXPECT_EQ(report["users/p1/dataCollection/customization"]["f#speed"], 1.5);
  CloudServices::Stop();
}

TEST_F(CloudServicesTest, FunctionsAnswerByNameOnALaterFrame) {
  Functions functions;
  functions.Register("echo", [](const nlohmann::json& data) { return FunctionResult{TaskStatus::Completed, "", data}; });
  // The return type is spelled out because a body that just throws would be deduced as void, which
  // does not fit the handler.
  functions.Register("throws", [](const nlohmann::json&) -> FunctionResult { throw std::runtime_error("bad"); });
  std::vector<FunctionResult> results;
  auto keep = [&](const FunctionResult& r) { results.push_back(r); };
  functions.Call("echo", {{"redeemCode", "ABC"}}, keep);
  functions.Call("missing", nullptr, keep);
  functions.Call("throws", nullptr, keep);
  // Set after three calls that are still unanswered, the failure hits the fourth: results[0] still
  // succeeds and results[3] carries "down".
  functions.FailNext(1, "down");
  functions.Call("echo", nullptr, keep);
  EXPECT_TRUE(results.empty());
  Step(1);
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0].data["redeemCode"], "ABC");
  EXPECT_EQ(results[1].status, TaskStatus::Faulted);
  EXPECT_EQ(results[2].status, TaskStatus::Faulted);
  EXPECT_EQ(results[3].error, "down");
}

TEST_F(CloudServicesTest, SettingsSectionAndFileStoreAddresses) {
  auto config = CloudConfig::FromJson(nlohmann::json::parse(R"({
      "databaseFile": "db.sqlite", "fileStoreBaseAddress": "https://files.rackshot.example/store/",
      "databaseLatencyFrames": 2, "fetchLatencyFrames": "soon", "authFile": "../outside.json",
      "waitForWorkers": true})"));
  EXPECT_EQ(config.databaseFile, "db.sqlite");
  EXPECT_EQ(config.databaseLatencyFrames, 2);
  EXPECT_EQ(config.fetchLatencyFrames, 0);  // wrong type: default kept, error logged
  EXPECT_TRUE(config.waitForWorkers);
  EXPECT_EQ(log().errors(), std::vector<std::string>{"cloud settings: \"fetchLatencyFrames\" is \"soon\", not a frame "
                                                     "count from 0 to 100000; 0 is used instead"});
  // The authFile setting climbs out of the data folder, so DataFile falls back to the name given
  // as its second argument.
  config.dataFolder = root_ / "data";
  EXPECT_EQ(config.DataFile(config.authFile, "cloud-user.json"), root_ / "data" / "cloud-user.json");

  FileStore store(config);
  // The trailing slash of the setting is dropped, so joining a path puts a single slash between
  // them.
  EXPECT_EQ(store.baseAddress(), "https://files.rackshot.example/store");
  EXPECT_EQ(store.Url("packages/City 2.zip"), "https://files.rackshot.example/store/packages/City%202.zip");
  EXPECT_EQ(store.Url("../secret"), "");
  EXPECT_EQ(store.Url("/etc/passwd"), "");
}

}  // namespace
}  // namespace rackshot::testing
