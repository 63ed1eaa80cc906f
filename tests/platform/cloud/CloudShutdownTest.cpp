// The cloud client once stopped or shut down: late requests fail and start nothing, and a shut-down asked
// during the quit lets the final saves through first.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/cloud/auth/Auth.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/config/RemoteConfig.h"
#include "platform/cloud/DeepLinks.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/cloud/documents/FileStore.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/cloud/Functions.h"
#include "platform/engine/Core.h"
#include "tests/platform/cloud/CloudTest.h"

namespace rackshot::testing {
namespace {

using namespace engine::cloud;

// One answer reduced to the part that the different result types share, labelled with the request
// it belongs to.
struct Answer {
  std::string request;
  TaskStatus status;
  std::string error;
};

class CloudShutdownTest : public CloudTest {
 protected:
  // Every kind of request the services take, each answering into answers.
  void RequestEverything() {
    // Makes a labelled callback for one request. The inner lambda is generic, so it accepts the
    // result type of every service as long as that has a status and an error. The label is kept as
    // a pointer, which is fine for the string literals passed here.
    auto keep = [this](const char* request) {
      return [this, request](const auto& result) { answers.push_back({request, result.status, result.error}); };
    };
    Auth::DefaultInstance().SignInAnonymously(keep("sign-in"));
    auto& database = DocumentDatabase::DefaultInstance();
    database.Get("users/p1/dataCollection/global", keep("get"));
    database.Set("users/p1/dataCollection/global", {{"i#coins", 1}}, keep("set"));
    database.Update("users/p1/dataCollection/global", {{"i#coins", 2}}, keep("update"));
    database.Delete("users/p1/dataCollection/global", keep("delete"));
    database.List("users/p1/dataCollection", keep("list"));
    auto& remote = RemoteConfig::DefaultInstance();
    remote.SetDefaults({{"k", true}}, keep("defaults"));
    remote.Fetch(0, keep("fetch"));
    remote.Activate(keep("activate"));
    Functions::DefaultInstance().Call("echo", nullptr, keep("function"));
    ShortLinkRequest link;
    link.link = "https://rackshot.example/?refuid=p1";
    link.domainUriPrefix = "https://go.rackshot.example";
    DeepLinks::DefaultInstance().BuildShortLink(link, keep("short link"));
  }

  // Filled by the callbacks in a later frame. A test that calls RequestEverything more than once
  // has to clear it first, or the count includes the earlier round.
  std::vector<Answer> answers;
};

TEST_F(CloudShutdownTest, RequestsAfterAStopFailAndStartNothing) {
  for (const bool shutDown : {false, true}) {
    SCOPED_TRACE(shutDown ? "Shutdown" : "Stop");
    answers.clear();
    CloudServices::Start(config_);
    // Puts a user in place without a sign-in request, so the failures below come from the stop and
    // not from a missing user.
    CloudServices::localAuth()->SetSignedInUser({"p1", "", true});
    // Remembered before the stop, to show afterwards that the late requests did not build a new
    // database.
    LocalDocumentDatabase* database = CloudServices::localDatabase();
    shutDown ? CloudServices::Shutdown() : CloudServices::Stop();
    EXPECT_TRUE(CloudServices::shutDown());

    RequestEverything();
    EXPECT_TRUE(answers.empty()) << "answers come in a later frame";
    Step();
    // One sign-in, five database requests, three remote config requests, one function call and one
    // short link make 11.
    ASSERT_EQ(answers.size(), 11u);
    for (const auto& answer : answers) {
      EXPECT_EQ(answer.status, TaskStatus::Faulted) << answer.request;
      EXPECT_EQ(answer.error, kClientShutDown) << answer.request;
    }
    // Url returns at once and has no callback, so its refusal shows in the returned text and in
    // the log.
    EXPECT_EQ(FileStore::DefaultInstance().Url("packages/City.zip"), "");
    EXPECT_TRUE(log().ContainsError("file store: refused path \"packages/City.zip\""));
    EXPECT_FALSE(CloudServices::started());
    EXPECT_EQ(CloudServices::localDatabase(), database) << "not started again";
    EXPECT_EQ(CloudServices::localAuth()->currentUser()->userId, "p1") << "what the client holds stays readable";
  }

  // Only an explicit start brings the services back.
  CloudServices::Start(config_);
  EXPECT_FALSE(CloudServices::shutDown());
  std::optional<WriteResult> written;
  // No sign-in follows the start, yet the write to p1's document is accepted: the user carries
  // over from the stopped services.
  DocumentDatabase::DefaultInstance().Set("users/p1/dataCollection/global", {{"i#coins", 3}},
                                          [&](const WriteResult& r) { written = r; });
  ASSERT_TRUE(WaitFor([&] { return written.has_value(); }));
  EXPECT_TRUE(written->ok()) << written->error;
}

// Saves the player's coins when it goes, as the game's savers do.
class FinalSaver : public engine::Behaviour {
 public:
  // With the flag set, the shut-down is asked for before OnDisable and OnDestroy have saved, so it
  // has to wait for both.
  void OnApplicationQuit() override {
    if (shutDownAtQuit) CloudServices::Shutdown();
  }
  void OnDisable() override { Save("global", 7); }
  void OnDestroy() override { Save("customization", 8); }

  bool shutDownAtQuit = false;
  // Points at a vector owned by the test, because the results are read after the engine has shut
  // down. It must be set before the first save, which writes through it.
  std::vector<bool>* stoppedWhileSaving = nullptr;

 private:
  void Save(const std::string& document, int coins) {
    // Noted before the write, so a false entry means the services were still running when this
    // save began.
    stoppedWhileSaving->push_back(CloudServices::shutDown());
    // Takes no callback; the test judges the write by what it later reads from the database.
    DocumentDatabase::DefaultInstance().Set("users/p1/dataCollection/" + document, {{"i#coins", coins}}, nullptr);
  }
};

// Where the game asks for the shut-down: in a quit call, or after asking to quit and before the engine's quit.
class QuitShutdownTest : public CloudTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QuitShutdownTest, WaitsForTheFinalSavesOfTheQuit) {
  const bool fromQuitCall = GetParam();
  CloudServices::Start(config_);
  CloudServices::localAuth()->SetSignedInUser({"p1", "", true});
  std::vector<bool> stoppedWhileSaving;
  auto* saver = engine::GameObject::Create("Saver")->AddComponent<FinalSaver>();
  saver->shutDownAtQuit = fromQuitCall;
  saver->stoppedWhileSaving = &stoppedWhileSaving;
  Step();
  // With the parameter false, quitting is asked for first and the shut-down second, both outside
  // the engine's quit. With it true, this block is skipped and the saver asks during
  // engine().Shutdown().
  if (!fromQuitCall) {
    engine::Application::Quit();
    CloudServices::Shutdown();
    EXPECT_FALSE(CloudServices::shutDown()) << "deferred until the quit is over";
  }
  engine().Shutdown();
  // Two entries prove that OnDisable and OnDestroy both saved; both being false proves that
  // neither came after the stop.
  EXPECT_THAT(stoppedWhileSaving, ::testing::ElementsAre(false, false));
  EXPECT_TRUE(CloudServices::shutDown());

  CloudServices::Start(config_);  // a later run reads what reached the file
  for (const auto& [document, coins] : {std::pair{"global", 7}, std::pair{"customization", 8}}) {
    // Reads the stored document directly and returns it at once, so no frame has to run after the
    // engine's shut-down.
    auto fields = CloudServices::localDatabase()->ReadServerDocument(std::string("users/p1/dataCollection/") + document);
    ASSERT_TRUE(fields.has_value()) << document;
    EXPECT_EQ(fields->at("i#coins"), Value(coins)) << document;
  }
}

INSTANTIATE_TEST_SUITE_P(Quit, QuitShutdownTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "FromOnApplicationQuit" : "AfterApplicationQuit"; });

}  // namespace
}  // namespace rackshot::testing
