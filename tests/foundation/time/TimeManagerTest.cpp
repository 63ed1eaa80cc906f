#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/engine/runtime/MainThread.h"
#include "platform/engine/time/Time.h"
#include "platform/settings/Settings.h"
#include "tests/foundation/time/TimeManagerFixture.h"
#include "tests/platform/net/NtpResponder.h"

namespace rackshot::testing {
namespace {

using engine::cloud::DocumentResult;
using engine::cloud::Fields;
using engine::cloud::TaskStatus;
using engine::cloud::Value;

// A database that answers the time document as a test scripts it (a cached copy, an odd field ...).
class ScriptedTimeDatabase : public engine::cloud::DocumentDatabase {
 public:
  DocumentResult read;
  int updates = 0;
  int reads = 0;

  void Get(const std::string& path, engine::cloud::Source, DocumentCallback done) override {
    ++reads;
    DocumentResult answer = read;
    answer.document.path = path;
    engine::MainThread::Post([done, answer] { done(answer); });
  }
  void Set(const std::string&, Fields, engine::cloud::SetOptions, WriteCallback done) override { Answer(done); }
  void Update(const std::string&, Fields, WriteCallback done) override {
    ++updates;
    Answer(done);
  }
  void Delete(const std::string&, WriteCallback done) override { Answer(done); }
  void List(const std::string&, engine::cloud::Source, QueryCallback done) override {
    engine::MainThread::Post([done] { done({}); });
  }

 private:
  static void Answer(const WriteCallback& done) {
    engine::MainThread::Post([done] { done({}); });
  }
};

// --- the embedded default: the cloud's server time --------------------------------------------------------

TEST_F(TimeManagerTest, DefaultSettingsTakeTheCloudServerTime) {
  database().SetServerTimeOffset(3600);
  // The sources as content/settings.json gives them.
  auto* time = Create({}, false);
  EXPECT_FALSE(time->useNtpServer || time->useCustomApi || time->useCloudFunction);
  EXPECT_TRUE(time->useCloud);
  EXPECT_EQ(time->maxNumberOfRetries, 3);
  EXPECT_EQ(time->timeBetweenRetries, 10);
  EXPECT_EQ(TimeManager::Instance(), time);

  // Nothing is asked before one second of game time; until then the device clock answers.
  RunFor(0.9);
  EXPECT_FALSE(TimeManager::IsInitialized());
  EXPECT_EQ(TimeManager::CurrentTime(), engine::Clock::UtcNow());
  EXPECT_EQ(database().CountCalls("update"), 0u);

  ASSERT_TRUE(RunUntilInitialized(120));
  EXPECT_NEAR(SecondsBetween(engine::Clock::UtcNow(), TimeManager::CurrentTime()), 3600, 0.1);
  EXPECT_EQ(raised, (std::vector<std::string>{"timeManagerInitialized", "eventTimeFetched"}));
  EXPECT_EQ(log().Count("GOT TIME FROM SERVER "), 1u);
  // The chain always passes the cloud function on its way to the cloud step.
  EXPECT_EQ(log().errors(), std::vector<std::string>{"GetTime by cloud function not supported yet"});
  ASSERT_EQ(database().calls().size(), 2u);
  EXPECT_EQ(database().calls()[0].operation, "update");
  EXPECT_EQ(database().calls()[1].operation, "get");
  EXPECT_EQ(database().calls()[1].source, engine::cloud::Source::Server);
  EXPECT_EQ(database().calls()[1].path, "timeProvider/time");
}

// A time is taken only from the server's copy just written with the server's own time.
TEST_F(TimeManagerTest, CloudTimeIsRefusedUnlessFreshFromTheServer) {
  struct Case {
    const char* name;
    std::function<void(TimeManagerTest&)> arrange;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"update fails", [](TimeManagerTest& t) { t.database().FailNext(1, "Update refused"); }, "Update refused"},
      {"offline", [](TimeManagerTest& t) { t.database().SetOffline(true); },
       engine::cloud::LocalDocumentDatabase::kOffline},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange(*this);
    Create([](TimeManager& m) {
      m.useCloud = true;
      m.maxNumberOfRetries = 0;
    });
    RunFor(3);
    EXPECT_FALSE(TimeManager::IsInitialized());
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(log().ContainsError(c.error));
    EXPECT_FALSE(log().Contains("GOT TIME FROM SERVER"));
  }
}

TEST_F(TimeManagerTest, CachedOrUnreadableTimeDocumentsAreRefused) {
  struct Case {
    const char* name;
    TaskStatus status;
    bool exists, fromCache;
    std::optional<Value> timestamp;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"read fails", TaskStatus::Faulted, false, false, std::nullopt, "Read refused"},
      {"cached copy", TaskStatus::Completed, true, true, Value(Utc(2025, 1, 1, 0, 0, 0)), "device cache"},
      {"text field", TaskStatus::Completed, true, false, Value("2026-03-01 10:00:00"), "has no readable \"timestamp\""},
      {"number field", TaskStatus::Completed, true, false, Value(1767225600), "has no readable \"timestamp\""},
      {"no field", TaskStatus::Completed, true, false, std::nullopt, "has no readable \"timestamp\""},
      {"no document", TaskStatus::Completed, false, false, std::nullopt, "has no readable \"timestamp\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto fake = std::make_unique<ScriptedTimeDatabase>();
    fake->read.status = c.status;
    if (c.status != TaskStatus::Completed) fake->read.error = "Read refused";
    fake->read.document.exists = c.exists;
    fake->read.document.fromCache = c.fromCache;
    if (c.timestamp) fake->read.document.fields.emplace("timestamp", *c.timestamp);
    ScriptedTimeDatabase* db = fake.get();
    engine::cloud::CloudServices::Replace(std::move(fake));
    log().Clear();
    Create([](TimeManager& m) {
      m.useCloud = true;
      m.maxNumberOfRetries = 0;
    });
    RunFor(3);
    EXPECT_EQ(db->updates, 1);
    EXPECT_EQ(db->reads, 1);
    EXPECT_FALSE(TimeManager::IsInitialized());
    EXPECT_TRUE(log().ContainsError(c.error));
    engine::DestroyImmediate(manager->gameObject());
  }

  // The same scripted document with a real timestamp is taken.
  auto fake = std::make_unique<ScriptedTimeDatabase>();
  fake->read.document.exists = true;
  fake->read.document.fields.emplace("timestamp", Value(Utc(2026, 5, 4, 3, 2, 1)));
  engine::cloud::CloudServices::Replace(std::move(fake));
  Create([](TimeManager& m) { m.useCloud = true; });
  ASSERT_TRUE(RunUntilInitialized(300));
  EXPECT_EQ(TimeManager::CurrentTime(), Utc(2026, 5, 4, 3, 2, 1));
}

// --- the chain and its restarts ----------------------------------------------------------------------------

class TimeChainTest : public TimeManagerTest {
 protected:
  // Every source that is switched on fails at once: NTP answers with a zero transmit time, the HTTP address
  // is empty, the cloud function is not there, and the cloud write is refused.
  void CreateFailing(bool customApi, bool cloudFunction, bool cloud) {
    responder.SetReply(NtpResponder::Reply(0, 0));
    database().FailNext(100, "Update refused");
    Create([&](TimeManager& m) {
      m.useNtpServer = true;
      m.net.ntpServer = "127.0.0.1";
      m.net.ntpPort = responder.port();
      m.net.ntpTimeoutMs = 200;
      m.useCustomApi = customApi;
      m.customApiURL = "";
      m.useCloudFunction = cloudFunction;
      m.useCloud = cloud;
    });
  }

  // Steps frame by frame until `failures` NTP failures were answered (each from the worker thread, a few
  // frames after its request), noting the game time of each failure and of each restart that followed.
  void RunNotingFailuresAndRestarts(std::size_t failures, std::vector<double>& failed, std::vector<double>& restarted) {
    const bool done = WaitFor([&] {
      if (log().Count("Failed to get ntp server time exception: ") > failed.size()) failed.push_back(engine::Time::time());
      if (static_cast<std::size_t>(manager->retriesCount) > restarted.size()) restarted.push_back(engine::Time::time());
      return failed.size() >= failures;
    });
    ASSERT_TRUE(done);
  }

  NtpResponder responder;
};

TEST_F(TimeChainTest, WithEverythingFailingTheChainRestartsThreeTimesTenSecondsApart) {
  CreateFailing(true, true, true);
  std::vector<double> failed;
  std::vector<double> restarted;
  RunNotingFailuresAndRestarts(4, failed, restarted);
  RunFor(30);
  // Each restart comes ten seconds of game time after the failure it follows.
  ASSERT_EQ(restarted.size(), 3u);
  for (std::size_t i = 0; i < restarted.size(); ++i) EXPECT_NEAR(restarted[i] - failed[i], 10.0, 0.05);
  EXPECT_EQ(responder.requests(), 4);
  EXPECT_EQ(manager->retriesCount, 3);
  EXPECT_EQ(log().Count("Failed to get ntp server time exception: "), 4u);
  // After the fourth HTTP failure, the cloud function and the cloud step once each.
  EXPECT_EQ(log().Count("GetTime by cloud function not supported yet"), 1u);
  EXPECT_EQ(database().CountCalls("update"), 1u);
  EXPECT_FALSE(manager->retrier.IsRunning());
  EXPECT_FALSE(TimeManager::IsInitialized());
  EXPECT_EQ(TimeManager::CurrentTime(), engine::Clock::UtcNow());
}

TEST_F(TimeChainTest, TheFlagsDecideWhichFailureRestartsTheChain) {
  struct Case {
    bool customApi, cloudFunction, cloud;
    int ntp, function, cloudUpdates;
  };
  const std::vector<Case> cases = {
      {false, true, true, 4, 4, 1},    // restarts after the cloud function
      {false, false, true, 4, 4, 4},   // restarts after the cloud step
      {false, false, false, 1, 1, 0},  // nothing restarts; the cloud step is skipped
      {true, false, false, 4, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.customApi << c.cloudFunction << c.cloud);
    TearDown();
    SetUp();
    const int before = responder.requests();
    CreateFailing(c.customApi, c.cloudFunction, c.cloud);
    // Each NTP answer takes a few frames to come back from the worker; then nothing more happens.
    std::vector<double> failed;
    std::vector<double> restarted;
    RunNotingFailuresAndRestarts(static_cast<std::size_t>(c.ntp), failed, restarted);
    RunFor(30);
    EXPECT_EQ(responder.requests() - before, c.ntp);
    EXPECT_EQ(static_cast<int>(log().Count("GetTime by cloud function not supported yet")), c.function);
    EXPECT_EQ(static_cast<int>(database().CountCalls("update")), c.cloudUpdates);
    EXPECT_LE(manager->retriesCount, 3);
  }
}

TEST_F(TimeChainTest, RestartWaitsAreGameTimeAndStopWhileTheGameIsFrozen) {
  CreateFailing(true, false, false);
  std::vector<double> failed;
  std::vector<double> restarted;
  RunNotingFailuresAndRestarts(1, failed, restarted);
  engine::Time::setTimeScale(0);
  RunFor(100);
  EXPECT_EQ(manager->retriesCount, 0);
  // The restart is due 10 s of game time after the failure: twice that in real time at half speed.
  engine::Time::setTimeScale(0.5f);
  const double realUntilDue = 2.0 * (failed[0] + 10.0 - engine::Time::time());
  RunFor(realUntilDue - 0.1);
  EXPECT_EQ(manager->retriesCount, 0);
  RunFor(0.2);
  EXPECT_EQ(manager->retriesCount, 1);
}

// --- the clock and the fetch on resume ---------------------------------------------------------------------

class TimeClockTest : public TimeManagerTest {
 protected:
  void CreateFromCloud() {
    Create([](TimeManager& m) { m.useCloud = true; });
    ASSERT_TRUE(RunUntilInitialized(300));
  }
};

TEST_F(TimeClockTest, TheClockAddsOneSecondPerRealSecond) {
  CreateFromCloud();
  const TimePoint answer = TimeManager::CurrentTime();
  engine::Time::setTimeScale(0);  // real time, not game time
  RunFor(0.95);
  EXPECT_EQ(TimeManager::CurrentTime(), answer);
  RunFor(4.05);
  EXPECT_EQ(TimeManager::CurrentTime(), answer + std::chrono::seconds(5));
  EXPECT_TRUE(manager->timeIncrementer.IsRunning());
}

TEST_F(TimeClockTest, ResumeFetchesAgainWithoutASecondClock) {
  CreateFromCloud();
  const auto clock = manager->timeIncrementer.state();
  database().ClearCalls();

  // Going to the background does nothing.
  engine::Application::SetPaused(true);
  EXPECT_TRUE(database().calls().empty());

  database().SetServerTimeOffset(-7200);
  engine::Application::SetPaused(false);
  ASSERT_TRUE(RunUntil([this] { return Raised("eventTimeFetched") == 2; }, 300));
  EXPECT_EQ(raised, (std::vector<std::string>{"timeManagerInitialized", "eventTimeFetched", "timeManagerInitialized",
                                              "eventTimeFetched"}));
  const TimePoint second = TimeManager::CurrentTime();
  EXPECT_NEAR(SecondsBetween(engine::Clock::UtcNow(), second), -7200, 0.1);
  EXPECT_EQ(manager->timeIncrementer.state(), clock);

  // Still one tick per second: from the next tick on, a little under three seconds give two more.
  ASSERT_TRUE(RunUntil([&] { return TimeManager::CurrentTime() != second; }, 120));
  const TimePoint ticked = TimeManager::CurrentTime();
  EXPECT_EQ(ticked, second + std::chrono::seconds(1));
  RunFor(2.98);
  EXPECT_EQ(TimeManager::CurrentTime(), ticked + std::chrono::seconds(2));
}

TEST_F(TimeClockTest, ResumeBeforeTheFirstAnswerDoesNothing) {
  Create([](TimeManager& m) { m.useCloud = true; });
  Step();
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  Step(10);
  EXPECT_TRUE(database().calls().empty());
  ASSERT_TRUE(RunUntilInitialized(300));
  EXPECT_EQ(Raised("eventTimeFetched"), 1);
}

// Restarts are counted for the process: after they are spent, a failed fetch on resume runs once and stops.
TEST_F(TimeClockTest, RestartsSpentBeforeAResumeAreNotGivenBack) {
  Create([](TimeManager& m) {
    m.useCloud = true;
    m.maxNumberOfRetries = 1;
  });
  database().FailNext(1, "Update refused");
  ASSERT_TRUE(RunUntilInitialized(60 * 20));
  EXPECT_EQ(manager->retriesCount, 1);
  EXPECT_EQ(log().Count("Update refused"), 1u);

  database().FailNext(10, "Update refused");
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  RunFor(60);
  EXPECT_EQ(manager->retriesCount, 1);
  EXPECT_EQ(log().Count("Update refused"), 2u);
  EXPECT_FALSE(manager->retrier.IsRunning());
  EXPECT_EQ(Raised("eventTimeFetched"), 1);
}

// --- the kept instance -------------------------------------------------------------------------------------

TEST_F(TimeManagerTest, OneInstanceIsKeptAcrossSceneLoads) {
  LoadScene("TimeFirst", [this] { Create(); });
  Step();
  TimeManager* first = TimeManager::Instance();
  ASSERT_NE(first, nullptr);

  LoadScene("TimeSecond", [this] { Create(); });
  Step(2);
  EXPECT_EQ(TimeManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<TimeManager>().size(), 1u);

  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(TimeManager::Instance(), nullptr);
}

TEST_F(TimeManagerTest, SettingsSetTheSources) {
  engine::Settings::Set("time.useNtpServer", true);
  engine::Settings::Set("time.maxNumberOfRetries", 5);
  engine::Settings::Set("net.ntpServer", "time.example");
  engine::Settings::Set("net.httpTimeAddress", "http://127.0.0.1:1/time");
  auto& fields = *engine::GameObject::Create("Time")->AddComponent<TimeManager>();
  EXPECT_TRUE(fields.useNtpServer);
  EXPECT_FALSE(fields.useCustomApi);
  EXPECT_EQ(fields.maxNumberOfRetries, 5);
  EXPECT_EQ(fields.net.ntpServer, "time.example");
  EXPECT_EQ(fields.customApiURL, "http://127.0.0.1:1/time");
}

}  // namespace
}  // namespace rackshot::testing
