/*
 * Exercises the local remote configuration, in which a JSON file in the content folder plays the
 * server. A fetch only stores the server's values; they show through GetValue after a separate
 * activation, and before that the defaults or nothing do. Fetch state and active values are kept
 * in a cache file, so the fixture can destroy the object and build another to act out a new start.
 * Time comes from the engine clock, which the tests move by hand to expire caches and throttles.
 */
#include <memory>
#include <optional>

#include "platform/cloud/config/LocalRemoteConfig.h"
#include "tests/platform/cloud/CloudTest.h"

namespace rackshot::testing {
namespace {

using namespace engine::cloud;
using Script = LocalRemoteConfig::FetchScript;

class RemoteConfigTest : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    // The file has to exist before the first fetch. It mixes a whole number, a fraction, a
    // boolean, a text and an array, so that each getter meets values that do not suit it.
    WriteContent("remote-config.json",
                 R"({"StartingCoins": 750, "PowerBarSpeedModifier": 27.5, "CloudMirrorActive": true,
                     "ShopPacksActiveVariant": "ShopPacks_B", "lootbox_order": [1, 2]})");
    Open();
  }
  void Open() {
    // Destroys the old object before the new one is built, as a real restart would; assignment
    // alone would let the two overlap on one cache file. The new object counts its server fetches
    // from 0.
    remote_.reset();
    remote_ = std::make_unique<LocalRemoteConfig>(config_);
  }
  TaskResult FetchNow(double expiration = 3600) {
    std::optional<TaskResult> result;
    remote_->Fetch(expiration, [&](const TaskResult& answer) { result = answer; });
    // The answer must come later and not from inside Fetch, so callers can rely on Fetch returning
    // first.
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
    return result.value_or(TaskResult{TaskStatus::Faulted, "no answer"});
  }
  bool ActivateNow() {
    std::optional<ActivateResult> result;
    remote_->Activate([&](const ActivateResult& answer) { result = answer; });
    EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
    // False means that there was nothing new to activate; an answer that never came also gives
    // false, but fails the EXPECT above.
    return result && result->activated;
  }
  void SetDefaultsNow(std::map<std::string, RemoteDefault> defaults) {
    bool done = false;
    remote_->SetDefaults(std::move(defaults), [&](const TaskResult&) { done = true; });
    EXPECT_TRUE(WaitFor([&] { return done; }));
  }
  std::unique_ptr<LocalRemoteConfig> remote_;
};

TEST_F(RemoteConfigTest, ValuesComeFromRemoteThenDefaultsThenNone) {
  // Only defaults are known so far, so StartingCoins reads 500 until the server's 750 is both
  // fetched and activated.
  SetDefaultsNow({{"StartingCoins", std::int64_t{500}}, {"StartingGems", std::int64_t{200}}, {"Name", std::string("x")}});
  EXPECT_EQ(remote_->GetValue("StartingCoins").LongValue(), 500);
  EXPECT_EQ(remote_->GetValue("StartingCoins").source(), ValueSource::Default);

  ASSERT_TRUE(FetchNow().ok());
  EXPECT_EQ(remote_->info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(remote_->GetValue("StartingCoins").source(), ValueSource::Default);  // fetched, not active yet
  EXPECT_TRUE(ActivateNow());
  EXPECT_FALSE(ActivateNow());  // nothing new

  struct Case {
    const char* key;
    ValueSource source;
    bool asBool;
    std::int64_t asLong;
    double asDouble;
    const char* asText;
  };
  // A text that does not suit the asked type gives false or 0 and no error. As a whole number 27.5
  // loses its fraction and reads 27, and the array comes back as compact JSON, "[1,2]".
  // StartingGems is not on the server, so its default of 200 still shows after the activation.
  const Case cases[] = {
      {"StartingCoins", ValueSource::Remote, false, 750, 750.0, "750"},
      {"PowerBarSpeedModifier", ValueSource::Remote, false, 27, 27.5, "27.5"},
      {"CloudMirrorActive", ValueSource::Remote, true, 0, 0.0, "true"},
      {"ShopPacksActiveVariant", ValueSource::Remote, false, 0, 0.0, "ShopPacks_B"},
      {"lootbox_order", ValueSource::Remote, false, 0, 0.0, "[1,2]"},
      {"StartingGems", ValueSource::Default, false, 200, 200.0, "200"},
      {"Unknown", ValueSource::None, false, 0, 0.0, ""},
  };
  for (const auto& test : cases) {
    const auto value = remote_->GetValue(test.key);
    EXPECT_EQ(value.source(), test.source) << test.key;
    EXPECT_EQ(value.BooleanValue(), test.asBool) << test.key;
    EXPECT_EQ(value.LongValue(), test.asLong) << test.key;
    EXPECT_EQ(value.DoubleValue(), test.asDouble) << test.key;
    EXPECT_EQ(value.StringValue(), test.asText) << test.key;
  }
}

TEST_F(RemoteConfigTest, FetchWithinTheExpirationIsServedFromTheStoredFetchAcrossRuns) {
  ASSERT_TRUE(FetchNow().ok());
  ASSERT_TRUE(ActivateNow());
  EXPECT_EQ(remote_->serverFetches(), 1);
  const auto fetchTime = remote_->info().fetchTime;

  // 600 seconds is well inside the 3600 that FetchNow passes, so the stored fetch is still fresh
  // after the restart.
  RunFor(600);
  Open();  // a start ten minutes later
  EXPECT_EQ(remote_->GetValue("StartingCoins").LongValue(), 750);  // active values persist
  EXPECT_EQ(remote_->GetValue("StartingCoins").source(), ValueSource::Remote);
  EXPECT_EQ(remote_->info().lastFetchStatus, LastFetchStatus::Success);
  ASSERT_TRUE(FetchNow().ok());
  // The fetch succeeded without asking the server, and the fetch time below is still that of the
  // earlier run.
  EXPECT_EQ(remote_->serverFetches(), 0);
  EXPECT_EQ(remote_->info().fetchTime, fetchTime);

  // The stored fetch is now at least 4200 seconds old, past the 3600 allowed, so the next fetch
  // has to read the changed file.
  engine::Clock::Advance(3600);
  WriteContent("remote-config.json", R"({"StartingCoins": 900})");
  ASSERT_TRUE(FetchNow().ok());
  EXPECT_EQ(remote_->serverFetches(), 1);
  EXPECT_GT(remote_->info().fetchTime, fetchTime);
  ASSERT_TRUE(ActivateNow());
  EXPECT_EQ(remote_->GetValue("StartingCoins").LongValue(), 900);
  // Activation replaces the whole set and does not merge: a key gone from the server's file is
  // gone here too, and no default was set to stand in.
  EXPECT_EQ(remote_->GetValue("PowerBarSpeedModifier").source(), ValueSource::None);
}

TEST_F(RemoteConfigTest, ScriptedFetchStatuses) {
  // Read before the fetch, since the throttle's end is compared exactly: the time of the call plus
  // 120 seconds.
  const auto now = engine::Clock::UtcNow();
  remote_->ScriptNextFetch({Script::Kind::Throttled, 120, ""});
  auto throttled = FetchNow();
  EXPECT_EQ(throttled.status, TaskStatus::Faulted);
  EXPECT_EQ(remote_->info().lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(remote_->info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(remote_->info().throttledEndTime, now + std::chrono::seconds(120));
  EXPECT_EQ(FetchNow().status, TaskStatus::Faulted);  // still throttled, the server is not asked
  EXPECT_EQ(remote_->info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(remote_->serverFetches(), 0);
  // Moves to the end of the throttle; before that the next fetch would be refused as throttled
  // instead of running its script.
  engine::Clock::Advance(120);

  remote_->ScriptNextFetch({Script::Kind::Failure, 0, "server error"});
  auto failed = FetchNow();
  EXPECT_EQ(failed.error, "server error");
  EXPECT_EQ(remote_->info().lastFetchFailureReason, FetchFailureReason::Other);

  remote_->ScriptNextFetch({Script::Kind::Cancelled, 0, ""});
  EXPECT_EQ(FetchNow().status, TaskStatus::Cancelled);

  remote_->SetOffline(true);
  EXPECT_EQ(FetchNow().status, TaskStatus::Faulted);
  EXPECT_EQ(remote_->info().lastFetchFailureReason, FetchFailureReason::Other);
  remote_->SetOffline(false);
  // Throttled, failed, cancelled and offline fetches do not count as having reached the server.
  EXPECT_EQ(remote_->serverFetches(), 0);
  EXPECT_EQ(remote_->GetValue("StartingCoins").source(), ValueSource::None);

  remote_->ScriptNextFetch({Script::Kind::Pending, 0, ""});
  std::optional<TaskResult> pending;
  // Called directly because FetchNow would wait for an answer that is being held back.
  remote_->Fetch(3600, [&](const TaskResult& answer) { pending = answer; });
  Step(10);
  EXPECT_FALSE(pending.has_value());
  EXPECT_EQ(remote_->info().lastFetchStatus, LastFetchStatus::Pending);
  remote_->CompletePendingFetches();
  ASSERT_TRUE(WaitFor([&] { return pending.has_value(); }));
  EXPECT_TRUE(pending->ok());
  EXPECT_EQ(remote_->info().lastFetchStatus, LastFetchStatus::Success);
  // A success also clears the reason left by the offline fetch.
  EXPECT_EQ(remote_->info().lastFetchFailureReason, FetchFailureReason::None);
}

TEST_F(RemoteConfigTest, ServerFileNamedInTheSettingsAndDamagedFiles) {
  WriteContent("other-config.json", R"({"StartingGems": 5})");
  // Set before Open, so that the new object is built with the changed path.
  config_.remoteConfigFile = (root_ / "content" / "other-config.json").string();
  Open();
  ASSERT_TRUE(FetchNow().ok());
  ASSERT_TRUE(ActivateNow());
  EXPECT_EQ(remote_->GetValue("StartingGems").LongValue(), 5);

  WriteContent("other-config.json", "[1, 2");
  // Past the 3600 seconds, so the stored fetch cannot answer in place of the damaged file.
  engine::Clock::Advance(7200);
  auto damaged = FetchNow();
  EXPECT_EQ(damaged.status, TaskStatus::Faulted);
  EXPECT_EQ(remote_->info().lastFetchFailureReason, FetchFailureReason::Other);
  EXPECT_EQ(remote_->GetValue("StartingGems").LongValue(), 5);  // the active values stay
  EXPECT_FALSE(log().errors().empty());

  // A missing server file is named; so is a nesting too deep to walk.
  std::filesystem::remove(root_ / "content" / "other-config.json");
  // No further clock step is needed: the failed fetch did not renew the cache, which is still
  // expired.
  EXPECT_EQ(FetchNow().error, "The remote configuration on the server is missing");
  EXPECT_TRUE(log().ContainsError("remote config: " + config_.remoteConfigFile + " is missing"));
  // Valid JSON, but 100000 arrays deep. A recursive walk could exhaust the stack, so it has to end
  // in an error at the limit of 64.
  WriteContent("other-config.json", std::string(100000, '[') + std::string(100000, ']'));
  EXPECT_EQ(FetchNow().status, TaskStatus::Faulted);
  EXPECT_TRUE(log().ContainsError("nests deeper than 64 levels"));
}

// Times in the stored cache that the clock cannot hold would overflow it: they are dropped with an error line.
TEST_F(RemoteConfigTest, StoredFetchAndThrottleTimesOutsideTheClockAreDropped) {
  // The object goes first, so that it cannot write over the cache file made by hand; Open then
  // reads that file as a new start would.
  remote_.reset();
  std::ofstream(root_ / "data" / "cloud-remote-config.json")
      << R"({"fetched": {"StartingCoins": "750"}, "lastFetchStatus": "Failure", "lastFetchFailureReason": "Throttled",
            "fetchTime": 9000000000000000000, "throttledEndTime": -9000000000000000000})";
  Open();
  EXPECT_TRUE(log().ContainsError("Remote config: the cached fetchTime 9000000000000000000 is outside the years"));
  EXPECT_TRUE(log().ContainsError("Remote config: the cached throttledEndTime -9000000000000000000 is outside"));
  // Neither a fetch from the far future nor a throttle that never ends: an expired cache asks the server.
  EXPECT_TRUE(FetchNow().ok());
  EXPECT_EQ(remote_->serverFetches(), 1);
  // An expiration beyond the clock's range ends at its range (no overflow): the cache just fetched serves.
  EXPECT_TRUE(FetchNow(9e18).ok());
  EXPECT_EQ(remote_->serverFetches(), 1);
}

TEST(ConfigValueTest, ReadsTextsInTheInvariantCulture) {
  struct Case {
    const char* text;
    bool asBool;
    std::int64_t asLong;
    double asDouble;
  };
  // Whole numbers drop the fraction (3.9 gives 3) and accept an exponent (1e3 gives 1000). The
  // twenty nines exceed the 64-bit maximum of about 9.22e18, so they read 0 as a whole number but
  // 1e20 as a double. A comma is no decimal point here, and "nan" is not taken as a number.
  const Case cases[] = {{"1", true, 1, 1.0},      {"TRUE", true, 0, 0.0},  {"on", true, 0, 0.0},
                        {"-12", false, -12, -12}, {"3.9", false, 3, 3.9},  {"1,5", false, 0, 0.0},
                        {"1e3", false, 1000, 1000}, {"", false, 0, 0.0},   {"nan", false, 0, 0.0},
                        {"99999999999999999999", false, 0, 1e20}};
  for (const auto& test : cases) {
    ConfigValue value(test.text, ValueSource::Remote);
    EXPECT_EQ(value.BooleanValue(), test.asBool) << test.text;
    EXPECT_EQ(value.LongValue(), test.asLong) << test.text;
    EXPECT_EQ(value.DoubleValue(), test.asDouble) << test.text;
  }
}

}  // namespace
}  // namespace rackshot::testing
