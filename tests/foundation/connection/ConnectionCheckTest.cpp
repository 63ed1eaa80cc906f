// The connectivity check against loopback servers the tests start (answering, refusing, silent) and the ping
// stand-in: the verdict over several endpoints, one event per check, the time-outs every probe has, and when
// checks run by themselves.

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/connection/QuorvaneConnectionCheck.h"
#include "foundation/connection/QuorvaneConnectionCheckMethods.h"
#include "platform/engine/Core.h"
#include "platform/engine/Input.h"
#include "platform/engine/runtime/Application.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Quorvane::ConnectionCheck;
using engine::net::PingAnswer;
using rackshot::testing::LoopbackHttpServer;

class ConnectionCheckTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    failed_ = QuorvaneConnectionCheck::InternetConnectionResolutionFailed.Subscribe([this] { outcomes_.push_back("failed"); });
    succeeded_ =
        QuorvaneConnectionCheck::InternetConnectionResolutionSuccess.Subscribe([this] { outcomes_.push_back("success"); });
    server_.Add("/up", {200, "OK"});
    server_.Add("/other", {200, "Not OK"});
    server_.Add("/down", {503, "busy"});
    server_.Add("/silent", {200, "OK", true});
  }

  // A check that has not started yet: its own start-up check would otherwise run on the next frame.
  QuorvaneConnectionCheck* MakeCheck() {
    auto* check = engine::GameObject::Create("QuorvaneConnectionCheck")->AddComponent<QuorvaneConnectionCheck>();
    check->setEnabled(false);
    return check;
  }

  EndpointCheckDefinition Get(const std::string& path, EndpointCheckMethod method = EndpointCheckMethod::GET,
                              float timeout = 1.f) {
    return {server_.Url(path), method, timeout, false, "OK"};
  }
  static EndpointCheckDefinition Ping(float timeout = 1.f) { return {"rackshot.example", EndpointCheckMethod::Ping, timeout, false, ""}; }

  // Runs one check to its end; answers its one outcome ("success" or "failed"), or "none".
  std::string CheckOnce(QuorvaneConnectionCheck& check) {
    outcomes_.clear();
    check.CheckConnection();
    if (!WaitFor([&] { return !outcomes_.empty(); })) return "none";
    Step(2);
    EXPECT_EQ(outcomes_.size(), 1u);
    return outcomes_.front();
  }

  LoopbackHttpServer server_;
  std::vector<std::string> outcomes_;
  engine::Subscription failed_;
  engine::Subscription succeeded_;
};

TEST_F(ConnectionCheckTest, TheVerdictGoesOverEveryEndpointByTheResolutionMethod) {
  const struct {
    ConnectionResolutionMethod method;
    std::vector<std::string> paths;
    const char* outcome;
  } cases[] = {
      {ConnectionResolutionMethod::OneUp, {"/up", "/down"}, "success"},
      {ConnectionResolutionMethod::OneUp, {"/down", "/down"}, "failed"},
      {ConnectionResolutionMethod::OneUp, {}, "failed"},
      {ConnectionResolutionMethod::AllUp, {"/up", "/down"}, "failed"},
      {ConnectionResolutionMethod::AllUp, {"/up", "/up"}, "success"},
      {ConnectionResolutionMethod::AllUp, {}, "success"},
  };
  QuorvaneConnectionCheck* check = MakeCheck();
  for (const auto& c : cases) {
    const std::string label = std::string(c.method == ConnectionResolutionMethod::OneUp ? "OneUp" : "AllUp") + " " +
                              std::to_string(c.paths.size()) + " endpoints, first " + (c.paths.empty() ? "-" : c.paths[0]);
    check->resolutionMethod = c.method;
    check->endpointsToCheck.clear();
    for (const auto& path : c.paths) check->endpointsToCheck.push_back(Get(path));
    log().Clear();
    EXPECT_EQ(CheckOnce(*check), c.outcome) << label;
    EXPECT_EQ(check->HasInternet(), std::string(c.outcome) == "success") << label;
    EXPECT_FALSE(check->startedConnectionCheck) << label;
    // Each endpoint that failed says so.
    std::size_t down = 0;
    for (const auto& endpoint : check->endpointsToCheck) {
      EXPECT_EQ(endpoint.isSuccess, endpoint.endpointUrl == server_.Url("/up")) << label;
      down += endpoint.isSuccess ? 0 : 1;
      if (!endpoint.isSuccess) {
        EXPECT_TRUE(log().Contains(endpoint.endpointUrl + " FAILED!!!")) << label;
      }
    }
    EXPECT_EQ(log().Count(" FAILED!!!"), down) << label;
  }

  // The development switch makes the device offline, whatever the endpoints answered; key O flips it.
  check->endpointsToCheck = {Get("/up")};
  check->setEnabled(true);
  Step(2);  // its own start-up check
  engine::Input::KeyDown(engine::KeyCode::O);
  Step();
  EXPECT_FALSE(check->toggleInternet);  // on release
  engine::Input::KeyUp(engine::KeyCode::O);
  Step();
  EXPECT_TRUE(check->toggleInternet);
  log().Clear();
  EXPECT_EQ(CheckOnce(*check), "failed");
  EXPECT_TRUE(check->endpointsToCheck[0].isSuccess);
  EXPECT_TRUE(log().Contains("TOGGLED INTERNET"));
  EXPECT_TRUE(log().Contains("REZOLUCIJA INTERNETA PALA"));
  check->developmentKey = false;  // as in a run without development features
  engine::Input::KeyDown(engine::KeyCode::O);
  Step();
  engine::Input::KeyUp(engine::KeyCode::O);
  Step();
  EXPECT_TRUE(check->toggleInternet);
  check->toggleInternet = false;
  EXPECT_EQ(CheckOnce(*check), "success");
  EXPECT_TRUE(log().Contains("REZOLUCIJA INTERNETA USPELA"));
}

TEST_F(ConnectionCheckTest, GetProbesWantStatus200AndTheExactBodyAndAlwaysEnd) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusingPort()) + "/up";
  const struct {
    EndpointCheckDefinition endpoint;
    bool up;
  } cases[] = {
      {Get("/up"), true},
      {Get("/up", EndpointCheckMethod::GETCheckReturnData), true},
      {Get("/other"), true},
      {Get("/other", EndpointCheckMethod::GETCheckReturnData), false},  // 200, but another body
      {Get("/down"), false},
      {Get("/missing"), false},  // 404
      {{refused, EndpointCheckMethod::GET, 1.f, false, ""}, false},
      // Under a second, the time-out would truncate to none at all: the probe still gives up.
      {Get("/silent", EndpointCheckMethod::GET, 0.5f), false},
  };
  QuorvaneConnectionCheck* check = MakeCheck();
  check->resolutionMethod = ConnectionResolutionMethod::AllUp;
  for (const auto& c : cases) check->endpointsToCheck.push_back(c.endpoint);
  EXPECT_EQ(CheckOnce(*check), "failed");
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(check->endpointsToCheck[i].isSuccess, cases[i].up) << cases[i].endpoint.endpointUrl;

  // A probe waits whole seconds, and never less than one; a ping never less than a tenth of a second.
  const struct {
    float timeout;
    int getSeconds;
    int pingMilliseconds;
  } timeouts[] = {{0.f, 1, 100}, {-2.f, 1, 100}, {0.5f, 1, 500}, {2.7f, 2, 2700}, {0.01f, 1, 100}};
  for (const auto& t : timeouts) {
    EXPECT_EQ(QuorvaneConnectionCheckMethods::GetTimeoutSeconds(t.timeout), t.getSeconds) << t.timeout;
    EXPECT_EQ(QuorvaneConnectionCheckMethods::PingTimeoutMilliseconds(t.timeout), t.pingMilliseconds) << t.timeout;
  }
}

TEST_F(ConnectionCheckTest, ThePingStandInAnswersRefusesOrStaysSilentUntilItsTimeOut) {
  QuorvaneConnectionCheck* check = MakeCheck();
  engine::GameObject* blocker = engine::GameObject::Create("ClickBlocker");
  blocker->SetActive(false);
  check->clickBlocker = blocker;
  check->endpointsToCheck = {Ping(2.f)};

  check->pingAnswer = PingAnswer::Answer;
  check->CheckConnection();
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_TRUE(outcomes_.empty());  // never inside the call
  Step();
  EXPECT_EQ(outcomes_, std::vector<std::string>{"success"});
  EXPECT_TRUE(blocker->activeSelf());  // the check leaves the blocker to the scene

  check->pingAnswer = PingAnswer::Refuse;
  EXPECT_EQ(CheckOnce(*check), "failed");

  // Silent: nothing until the time-out has passed; requests meanwhile are covered by the running check.
  check->pingAnswer = PingAnswer::Silent;
  outcomes_.clear();
  check->CheckConnection();
  RunFor(1.9);
  check->CheckConnection();
  EXPECT_TRUE(outcomes_.empty());
  RunFor(0.2);
  EXPECT_EQ(outcomes_, std::vector<std::string>{"failed"});
  RunFor(3.0);
  EXPECT_EQ(outcomes_.size(), 1u);

  // A check that goes while its probes are out says nothing afterwards.
  check->CheckConnection();
  engine::DestroyImmediate(check->gameObject());
  RunFor(3.0);
  EXPECT_EQ(outcomes_.size(), 1u);
}

TEST_F(ConnectionCheckTest, ChecksRunAtStartOnFocusAndAfterTheConfiguredSceneLoads) {
  QuorvaneConnectionCheck* check = nullptr;
  LoadScene("Intro", [&] {
    check = engine::GameObject::Create("QuorvaneConnectionCheck")->AddComponent<QuorvaneConnectionCheck>();
  });
  Step();
  check->ApplySettings(nlohmann::json::parse(R"({
    "endpointsToCheck": [{"endpointUrl": "rackshot.example", "method": "Ping", "timeout": 1},
                         {"endpointUrl": "", "method": "Ping"},
                         {"endpointUrl": "rackshot.example", "method": "POST"},
                         "rackshot.example"],
    "resolutionMethod": "OneUp",
    "checkConnectionOnSceneLoad": true,
    "checkConnectionOnAllSceneLoad": false,
    "specificScenesToCheckConnectionOnLoad": ["Home"],
    "ping": "loud"})"));
  ASSERT_EQ(check->endpointsToCheck.size(), 1u);
  EXPECT_EQ(check->pingAnswer, PingAnswer::Answer);
  EXPECT_EQ(log().errors().size(), 4u);  // three endpoints skipped, the ping answer kept, each with its line
  EXPECT_TRUE(log().ContainsError("connection.ping is \"loud\""));
  Step(2);
  EXPECT_EQ(outcomes_, std::vector<std::string>{"success"});  // its start

  outcomes_.clear();
  engine::Application::SetFocused(false);
  Step(2);
  EXPECT_TRUE(outcomes_.empty());
  engine::Application::SetFocused(true);
  Step(2);
  EXPECT_EQ(outcomes_, std::vector<std::string>{"success"});

  outcomes_.clear();
  LoadScene("Other", [] {});
  Step(3);
  EXPECT_TRUE(outcomes_.empty());
  LoadScene("Home", [] {});
  Step(3);
  EXPECT_EQ(outcomes_, std::vector<std::string>{"success"});
  EXPECT_EQ(QuorvaneConnectionCheck::Instance(), check);  // kept across loads

  outcomes_.clear();
  check->checkConnectionOnAllSceneLoad = true;
  LoadScene("Other", [] {});
  Step(3);
  EXPECT_EQ(outcomes_, std::vector<std::string>{"success"});
}

}  // namespace
