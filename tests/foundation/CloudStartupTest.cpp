/*
 * Runs the cloud start-up chain against local service doubles and checks when the gate opens,
 * which document calls are made and what ends up in local settings. A test scripts the doubles,
 * loads the start-up object and advances frames until the gate announces itself; that takes both
 * active remote values and a user. Later runs are simulated by resetting process state and
 * restarting the services while keeping the settings file, so behaviour that depends on an earlier
 * run can be checked. Scripting must come before the load and after any simulated restart. The
 * cases cover first and repeated runs, the mirror flag's transitions, failed loads and fetches
 * with their retries, and components created twice or late.
 */
#include <gtest/gtest.h>

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/cloud/QuorvaneGamesCloudInitialization.h"
#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/cloud/config/LocalRemoteConfig.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::LocalSettings;
using engine::cloud::CloudServices;
using engine::cloud::Value;
using Auth = QuorvaneGamesCloudAuthentication;
using Gate = QuorvaneGamesCloudPrefsInitializer;
using Init = QuorvaneGamesCloudInitialization;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Remote = QuorvaneGamesCloudRemoteConfig;

class CloudStartupTest : public rackshot::testing::ServicesTest {
 protected:
  // The base set-up comes first because the settings file lives under its data directory. The
  // mirror is on by default, so a test that wants it off has to say so before loading the start-up
  // object.
  void SetUp() override {
    ServicesTest::SetUp();
    LocalSettings::Open(dataDir() / LocalSettings::kFileName);
    SetMirror(true);
  }

  // The server's 750 for StartingCoins differs from the in-app default of 500, so a test can tell
  // which source answered. StartingGems is left out here and therefore falls back to its default
  // of 200.
  void SetMirror(bool on) {
    CloudServices::localRemoteConfig()->SetServerValues({{"FirestorePlayerPrefsActive", on}, {"StartingCoins", 750}});
  }

  // The start-up object as the intro scene holds it; the gate can be left out and added later.
  void LoadStartup(bool withGate = true) {
    // The counter gives each load its own scene name, Startup1, Startup2 and so on, even when one
    // test starts the game several times.
    LoadScene("Startup" + std::to_string(++scenes_), [this, withGate] {
      startup_ = engine::GameObject::Create("CloudStartup");
      startup_->AddComponent<Init>();
      startup_->AddComponent<Auth>();
      auto* remote = startup_->AddComponent<Remote>();
      // The in-app default for the mirror flag is "true" even when a test sets the server value to
      // false, so the mirror-off case also shows that the server value wins over the default.
      remote->defaultStringValues = {{"FirestorePlayerPrefsActive", "true"}, {"", "ignored"}, {"Empty", ""}};
      remote->defaultIntValues = {{"StartingCoins", 500}, {"StartingGems", 200}};
      if (withGate) startup_->AddComponent<Gate>();
      // Keeps the start-up object alive when a test loads a further scene, which the second remote
      // config test depends on.
      engine::DontDestroyOnLoad(startup_);
    });
    // The count restarts with each load, and assigning the new subscription replaces the old one,
    // so expecting 1 means one announcement in this run.
    gateOpened_ = 0;
    opened_ = Gate::OnInitializedAndDataLoaded.Subscribe([this] { ++gateOpened_; });
  }

  bool RunUntilOpen() {
    return WaitFor([this] { return gateOpened_ > 0; }, 2000);
  }

  // As the next start of the game: the same files, fresh process state.
  void NextRun() {
    // The old object goes first, while the state it was built on still exists, then the
    // subscription, then the process state. The check covers tests that call this before any load.
    // Reopening the same settings path is what carries saved keys into the next run.
    if (startup_) engine::DestroyImmediate(startup_.get());
    opened_.Reset();
    engine::ProcessState::ResetAll();
    RestartServices();
    LocalSettings::Open(dataDir() / LocalSettings::kFileName);
  }

  // The stand-ins' test controls (public for the case tables).
 public:
  // These look the double up on every call. NextRun restarts the services, so fetch the reference
  // again afterwards instead of keeping one across it.
  engine::cloud::LocalDocumentDatabase& database() { return *CloudServices::localDatabase(); }
  engine::cloud::LocalRemoteConfig& remoteConfig() { return *CloudServices::localRemoteConfig(); }
  engine::cloud::LocalAuth& auth() { return *CloudServices::localAuth(); }
  // Applies to the next fetch and leaves the other script fields at their defaults; a test that
  // needs a certain throttle time builds its own script.
  void ScriptFetch(engine::cloud::LocalRemoteConfig::FetchScript::Kind kind) {
    engine::cloud::LocalRemoteConfig::FetchScript script;
    script.kind = kind;
    remoteConfig().ScriptNextFetch(script);
  }

 protected:

  engine::Ref<engine::GameObject> startup_;
  int gateOpened_ = 0;
  int scenes_ = 0;
  engine::Subscription opened_;
};

TEST_F(CloudStartupTest, FirstRunSignsInFetchesAndLoadsThenTheNextRunReusesUserAndCache) {
  LoadStartup();
  ASSERT_TRUE(RunUntilOpen());
  EXPECT_EQ(gateOpened_, 1);
  EXPECT_TRUE(Gate::InitializedAndLoaded());
  EXPECT_TRUE(Prefs::WriteToCloud);
  EXPECT_FALSE(LocalSettings::HasKey(Gate::kLastFlagKey));  // fresh installation with the mirror on
  EXPECT_TRUE(log().Contains("All cloud dependencies are available."));
  EXPECT_TRUE(log().Contains("RemoteConfig configured and ready!"));
  EXPECT_TRUE(log().Contains("Fetching data..."));
  EXPECT_TRUE(log().Contains("Fetch completed successfully!"));
  EXPECT_TRUE(log().Contains("Remote data loaded and ready (last fetch time "));
  EXPECT_TRUE(log().Contains("User signed in successfully: "));
  EXPECT_TRUE(log().Contains("FirestorePlayerPrefsActive: True"));
  // 750 is the server's number; the in-app default of 500 would mean the fetched values had not
  // been activated.
  EXPECT_EQ(Remote::GetValue("StartingCoins").LongValue(), 750);
  EXPECT_EQ(Remote::GetValue("StartingGems").LongValue(), 200);  // in-app default
  EXPECT_EQ(database().CountCalls("list"), 1u);

  // First-open time: whole seconds since the epoch, as a user property and a local key.
  const std::string firstOpen = LocalSettings::GetString(Init::kFirstOpenTimeKey);
  // Rounded to whole seconds like the stored value. The tolerance of 5 allows for the time that
  // passes between start-up and this line.
  const auto seconds = static_cast<long long>(std::nearbyint(engine::Clock::ToUnixSeconds(engine::Clock::UtcNow())));
  EXPECT_NEAR(std::stoll(firstOpen), seconds, 5);
  EXPECT_EQ(services().analytics().userProperties().at(Init::kFirstOpenTimeProperty), firstOpen);
  // An anonymous sign-in does not set the crash-report user.
  EXPECT_EQ(services().crashReports().userId(), "");
  // Copied out because NextRun resets the process state that holds the user.
  const std::string userId = Auth::User->userId;
  EXPECT_EQ(remoteConfig().serverFetches(), 1);

  // Ten minutes later the game starts again.
  NextRun();
  // 600 seconds is well inside the hour for which a stored fetch is reused, so this run expects no
  // server fetch. The services were restarted, so the call counts below belong to this run alone.
  engine::Clock::Advance(600);
  LoadStartup();
  ASSERT_TRUE(RunUntilOpen());
  EXPECT_EQ(Auth::User->userId, userId);
  EXPECT_EQ(auth().signInCalls(), 0);
  EXPECT_TRUE(log().Contains("Current user: "));
  EXPECT_EQ(services().crashReports().userId(), userId);
  EXPECT_EQ(remoteConfig().serverFetches(), 0);  // answered from the stored fetch
  EXPECT_TRUE(Remote::DataLoadedFromServer);
  EXPECT_EQ(LocalSettings::GetString(Init::kFirstOpenTimeKey), firstOpen);
  // The local key already exists, so its value stays and the user property is not sent a second
  // time.
  EXPECT_EQ(services().analytics().userProperties().count(Init::kFirstOpenTimeProperty), 0u);

  // More than an hour after the last fetch the server is asked again.
  NextRun();
  // Together with the earlier 600 seconds, the stored fetch is now at least 4200 seconds old, past
  // the hour.
  engine::Clock::Advance(3600);
  LoadStartup();
  ASSERT_TRUE(RunUntilOpen());
  EXPECT_EQ(remoteConfig().serverFetches(), 1);
}

TEST_F(CloudStartupTest, AttributionGetsTheAnalyticsIdOrStartsWithoutIt) {
  LoadStartup();
  ASSERT_TRUE(RunUntilOpen());
  // The analytics id comes back from a worker thread.
  ASSERT_TRUE(WaitFor([&] { return services().attribution().started(); }));
  EXPECT_TRUE(log().Contains("Pseudo id: local-app-instance"));
  EXPECT_EQ(services().attribution().customerUserId(), "local-app-instance");
  EXPECT_TRUE(services().attribution().started());

  NextRun();
  // Scripted after NextRun, since the restart sets up the services anew. Without an id,
  // attribution must still start, just with an empty customer id.
  services().analytics().ScriptAppInstanceId(std::nullopt);
  LoadStartup();
  ASSERT_TRUE(RunUntilOpen());
  ASSERT_TRUE(WaitFor([&] { return services().attribution().started(); }));
  EXPECT_TRUE(log().ContainsError("Error finished get analytics ID"));
  EXPECT_EQ(services().attribution().customerUserId(), "");
  EXPECT_TRUE(services().attribution().started());
}

TEST_F(CloudStartupTest, AnExistingUserIsAnnouncedBeforeTheAttributionIdIsAsked) {
  auth().SetSignedInUser({"earlier-user", "Mika", true});
  bool announced = false;
  bool idAskedFirst = false;
  // Subscribed before the load so the announcement cannot be missed. The log is sampled inside the
  // handler, because a check made after start-up could no longer tell which of the two came first.
  auto signedIn = Auth::signedInSuccessfulyEvent.Subscribe([&] {
    announced = true;
    idAskedFirst = log().Contains("Pseudo id");
  });
  LoadStartup();
  ASSERT_TRUE(RunUntilOpen());
  EXPECT_TRUE(announced);
  EXPECT_FALSE(idAskedFirst);
  EXPECT_TRUE(log().Contains("Current user: Mika earlier-user"));
  EXPECT_EQ(services().crashReports().userId(), "earlier-user");
}

// When InitializedAndLoaded becomes true on each of the gate's paths.
TEST_F(CloudStartupTest, GatePaths) {
  struct Case {
    const char* name;
    bool mirror;
    const char* lastFlag;  // nullptr: absent
    bool expectLoad;
    const char* expectLastFlag;
    bool expectWriteToCloud;
  };
  const Case cases[] = {
      {"mirror off", false, nullptr, false, "false", false},
      {"mirror on, fresh installation", true, nullptr, true, nullptr, true},
      {"mirror on, on last time too", true, "true", true, "true", true},
      {"mirror switched on again", true, "false", false, "true", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextRun();
    // Twice the cache time makes the stored fetch stale. Otherwise the previous case's mirror
    // value could answer in place of the one set on the next line.
    engine::Clock::Advance(2 * Remote::kCacheExpirationSeconds);  // past the stored fetch of the last case
    SetMirror(c.mirror);
    // Clears the last flag and registry left by the previous case, so an absent flag really is
    // absent.
    LocalSettings::DeleteAll();
    if (c.lastFlag) LocalSettings::SetString(Gate::kLastFlagKey, c.lastFlag);
    // Progress of an earlier run: a filed key in the stored registry.
    LocalSettings::SetString(Prefs::kIntRegistryKey, "global!Coins,#");
    // The registry entry above files Coins under the document "global", giving exactly one
    // document that could be pushed.
    LocalSettings::SetInt("Coins", 40);
    LocalSettings::Save();
    database().ClearCalls();

    LoadStartup();
    ASSERT_TRUE(RunUntilOpen());
    // Extra frames after the opening let a second announcement or a late upload show up in the
    // counts.
    Step(5);
    EXPECT_EQ(gateOpened_, 1);
    EXPECT_TRUE(Gate::InitializedAndLoaded());
    EXPECT_EQ(Prefs::WriteToCloud, c.expectWriteToCloud);
    // When the mirror comes back on after a "false" flag, the local data is the newer side: it is
    // pushed, and the cloud copy is not read.
    EXPECT_EQ(database().CountCalls("list"), c.expectLoad ? 1u : 0u);
    if (c.expectLastFlag)
      EXPECT_EQ(LocalSettings::GetString(Gate::kLastFlagKey), c.expectLastFlag);
    else
      EXPECT_FALSE(LocalSettings::HasKey(Gate::kLastFlagKey));
    // Only the switched-on-again path pushes every filed document by itself.
    const bool pushed = std::string(c.name) == "mirror switched on again";
    EXPECT_EQ(database().CountCalls("set"), pushed ? 1u : 0u);

    // Uploads reach the cloud only while mirroring.
    database().ClearCalls();
    Prefs::UpdateDataToCloudDocument("global");
    Step(3);
    EXPECT_EQ(database().CountCalls("set"), c.mirror ? 1u : 0u);
  }
}

TEST_F(CloudStartupTest, MirrorSwitchedOnAgainWithTheUserArrivingLater) {
  LocalSettings::SetString(Gate::kLastFlagKey, "false");
  LocalSettings::SetString(Prefs::kStringRegistryKey, "player!Name,#");
  LocalSettings::SetString("Name", "Mika");
  // The delay separates the gate's two conditions, so the test can look at the moment when the
  // remote values are there and the user is not.
  auth().SetLatencyFrames(20);  // remote values are active well before the user

  LoadStartup();
  ASSERT_TRUE(RunUntil([] { return Remote::DataLoadedFromServer; }, 100));
  // The gate has taken note of the remote values, yet it must not report itself open before the
  // user arrives.
  EXPECT_TRUE(Gate::dataLoaded);
  EXPECT_FALSE(Gate::InitializedAndLoaded());
  EXPECT_EQ(gateOpened_, 0);

  ASSERT_TRUE(RunUntilOpen());
  EXPECT_EQ(gateOpened_, 1);
  EXPECT_TRUE(Gate::InitializedAndLoaded());
  Step(5);
  // The write is finished on a worker thread, so the server copy is read after that thread is
  // done.
  database().WaitForWorker();
  auto copy = database().ReadServerDocument("users/" + Auth::User->userId + "/dataCollection/player");
  ASSERT_TRUE(copy);
  // Stored field names carry a type prefix: "s#" for this string, "i#" for the integers in a later
  // test.
  EXPECT_EQ(copy->at("s#Name"), Value("Mika"));
  EXPECT_EQ(LocalSettings::GetString(Gate::kLastFlagKey), "true");
}

TEST_F(CloudStartupTest, MirrorSwitchedOnAgainKeepsPushingUntilEveryDocumentArrived) {
  LocalSettings::SetString(Gate::kLastFlagKey, "false");
  LocalSettings::SetString(Prefs::kIntRegistryKey, "global!Coins,#lootbox!LootBoxCurrentIndex,#");
  // This path starts with writes, not a collection read, so the single failure hits one of the two
  // document pushes.
  database().FailNext(1, "offline");

  LoadStartup();
  ASSERT_TRUE(RunUntilOpen());
  Step(5);
  // The gate opens despite the failed push, but the flag stays "false", which is what makes the
  // next run push again.
  EXPECT_EQ(LocalSettings::GetString(Gate::kLastFlagKey), "false");

  NextRun();
  LoadStartup();
  ASSERT_TRUE(RunUntilOpen());
  Step(5);
  // Both documents are sent again, including the one that had already arrived.
  EXPECT_EQ(database().CountCalls("set"), 2u);
  EXPECT_EQ(LocalSettings::GetString(Gate::kLastFlagKey), "true");
}

TEST_F(CloudStartupTest, AFailedCloudLoadHoldsUploadsAndIsRetriedUntilTheServiceAnswers) {
  LocalSettings::SetString(Prefs::kIntRegistryKey, "global!Coins,#");
  LocalSettings::SetInt("Coins", 3);
  database().FailNext(3, "unreachable");  // the collection read is the first database call
  LoadStartup();
  ASSERT_TRUE(WaitFor([&] { return log().ContainsError("Loading user data documents failed unreachable"); }, 2000));
  Step(5);
  // Not announced as a load; nothing goes up meanwhile.
  EXPECT_EQ(gateOpened_, 0);
  EXPECT_FALSE(Gate::InitializedAndLoaded());
  // Drops the failed first read from the record, so the list counts below are retries alone.
  database().ClearCalls();
  Prefs::SetInt("global", "Coins", 4);
  Prefs::UpdateDataToCloudDocument("global");
  Step(5);
  EXPECT_EQ(database().CountCalls("set"), 0u);
  // The held change stays marked as unsynced, so it can go up once uploads are released.
  EXPECT_TRUE(Prefs::IsUnsynced("global"));

  // Retried 5 s after the first failure, then 10 s after the second; the third answers at once when the
  // connectivity check reports the network back.
  RunFor(4.8);
  EXPECT_EQ(database().CountCalls("list"), 0u);
  RunFor(0.4);
  EXPECT_EQ(database().CountCalls("list"), 1u);
  RunFor(9.5);
  EXPECT_EQ(database().CountCalls("list"), 1u);
  RunFor(0.7);
  EXPECT_EQ(database().CountCalls("list"), 2u);
  Step(3);
  Gate::ConnectivityRestored();
  EXPECT_EQ(database().CountCalls("list"), 3u);
  ASSERT_TRUE(RunUntil([&] { return gateOpened_ > 0; }, 100));
  EXPECT_TRUE(Gate::InitializedAndLoaded());
  EXPECT_FALSE(Prefs::HoldUploads);

  // The retries end with the answer.
  ASSERT_TRUE(RunUntil([&] { return !Prefs::IsUnsynced("global"); }, 100));
  RunFor(400);
  EXPECT_EQ(database().CountCalls("list"), 3u);
  EXPECT_EQ(gateOpened_, 1);
}

TEST_F(CloudStartupTest, AFailedFetchIsRetriedUntilTheRemoteValuesAreActive) {
  ScriptFetch(engine::cloud::LocalRemoteConfig::FetchScript::Kind::Failure);
  engine::cloud::LocalRemoteConfig::FetchScript throttled;
  throttled.kind = engine::cloud::LocalRemoteConfig::FetchScript::Kind::Throttled;
  throttled.throttleSeconds = 2;
  // Queued behind the plain failure, so the first attempt fails and the retry after about 5 s is
  // throttled.
  remoteConfig().ScriptNextFetch(throttled);
  LoadStartup();
  ASSERT_TRUE(WaitFor([&] { return log().ContainsError("RC Fetch failed for unknown reason Other"); }, 2000));
  EXPECT_FALSE(Remote::DataLoadedFromServer);
  RunFor(5.2);
  EXPECT_TRUE(log().ContainsError("RC Fetch throttled until "));
  EXPECT_FALSE(Remote::DataLoadedFromServer);
  // 3 s outlasts the 2 s throttle but not the 10 s retry wait, so the values must still be
  // missing.
  RunFor(3);
  EXPECT_FALSE(Remote::DataLoadedFromServer);
  Gate::ConnectivityRestored();  // the network is back: no waiting out the 10 s
  ASSERT_TRUE(RunUntilOpen());
  EXPECT_TRUE(Remote::DataLoadedFromServer);
  const int fetches = remoteConfig().serverFetches();
  // Long enough for further retries to show; the fetch count must not move once the values are
  // active.
  RunFor(400);
  EXPECT_EQ(remoteConfig().serverFetches(), fetches);
}

TEST_F(CloudStartupTest, AFreshInstallWhoseFirstLoadFailsNeverOverwritesTheCloudCopy) {
  // The player's progress from another device, under the same user.
  auth().SetSignedInUser({"returning-player", "Player", true});
  bool seeded = false;
  // The write completes asynchronously, so the test waits for its callback. The failure is
  // scripted after that, or it would hit this write instead of the start-up read.
  database().Set("users/returning-player/dataCollection/PlayerPrefsVariableManager", {{"i#Trophies", Value(50)}},
                 [&](const engine::cloud::WriteResult&) { seeded = true; });
  ASSERT_TRUE(RunUntil([&] { return seeded; }, 100));
  database().FailNext(1, "unreachable");
  LoadStartup();
  ASSERT_TRUE(WaitFor([&] { return log().ContainsError("Loading user data documents failed unreachable"); }, 2000));
  // Whatever this install writes meanwhile stays on the device.
  Prefs::SetInt("PlayerPrefsVariableManager", "Trophies", 0);
  Prefs::UpdateDataToCloudDocument("PlayerPrefsVariableManager");
  ASSERT_TRUE(RunUntilOpen());
  Step(5);
  database().WaitForWorker();
  auto copy = database().ReadServerDocument("users/returning-player/dataCollection/PlayerPrefsVariableManager");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->at("i#Trophies").AsInteger(), 50);
  // The retried load also replaces the local 0 with the cloud's 50.
  EXPECT_EQ(Prefs::GetInt("Trophies"), 50);
}

TEST_F(CloudStartupTest, StartUpStopsWhereAServiceFails) {
  struct Case {
    const char* name;
    // Receives the fixture so that a table entry can reach the doubles, which is why those
    // accessors are public.
    std::function<void(CloudStartupTest&)> script;
    const char* expectedLine;
  };
  const Case cases[] = {
      {"dependencies missing",
       [](CloudStartupTest&) { engine::cloud::CloudApp::ScriptStatus(engine::cloud::DependencyStatus::Missing); },
       "Could not resolve all cloud dependencies: missing"},
      {"sign-in failed", [](CloudStartupTest& t) { t.auth().FailNext(1, "no network"); },
       "Anonymous sign-in encountered an error: no network"},
      {"sign-in cancelled", [](CloudStartupTest& t) { t.auth().CancelNext(1); }, "Anonymous sign-in was canceled."},
      {"fetch throttled",
       [](CloudStartupTest& t) { t.ScriptFetch(engine::cloud::LocalRemoteConfig::FetchScript::Kind::Throttled); },
       "RC Fetch throttled until "},
      {"fetch failed",
       [](CloudStartupTest& t) { t.ScriptFetch(engine::cloud::LocalRemoteConfig::FetchScript::Kind::Failure); },
       "RC Fetch failed for unknown reason Other"},
      {"fetch pending",
       [](CloudStartupTest& t) { t.ScriptFetch(engine::cloud::LocalRemoteConfig::FetchScript::Kind::Pending); },
       "Fetching data..."},  // held by the server: the fetch never completes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextRun();
    // Runs between the restart and the load, so the script reaches the services this run will use.
    c.script(*this);
    LoadStartup();
    // The failure is reported from the service's worker thread; the gate stays shut after it.
    EXPECT_TRUE(WaitFor([&] { return log().Contains(c.expectedLine); }, 2000));
    Step(200);
    EXPECT_EQ(gateOpened_, 0);
    EXPECT_FALSE(Prefs::IsInitialized);
  }
  // Nothing at all runs without a ready client, on a fresh installation.
  NextRun();
  // Earlier cases may have stored a first-open time; without clearing it, the absence check at the
  // end would prove nothing.
  LocalSettings::DeleteAll();
  engine::cloud::CloudApp::ScriptStatus(engine::cloud::DependencyStatus::Missing);
  LoadStartup();
  Step(30);
  EXPECT_EQ(auth().signInCalls(), 0);
  EXPECT_EQ(remoteConfig().serverFetches(), 0);
  EXPECT_FALSE(LocalSettings::HasKey(Init::kFirstOpenTimeKey));
}

TEST_F(CloudStartupTest, ASecondRemoteConfigDestroysItselfAndFetchesNothing) {
  LoadStartup();
  engine::Ref<engine::GameObject> second;
  LoadScene("WithSecondRemoteConfig", [&] {
    second = engine::GameObject::Create("SecondRemoteConfig");
    second->AddComponent<Remote>();
  });
  ASSERT_TRUE(RunUntilOpen());
  // The reference turns false once its object is destroyed, so this checks that the whole second
  // object is gone, not just its component.
  EXPECT_FALSE(second);
  EXPECT_EQ(Remote::Instance.get(), startup_->GetComponent<Remote>());
  EXPECT_EQ(log().Count("Fetching data..."), 1u);
}

TEST_F(CloudStartupTest, AGateCreatedAfterTheRemoteValuesRunsAtOnce) {
  LoadStartup(/*withGate=*/false);
  // Both conditions are met before the gate exists, so it cannot rely on being notified and has to
  // pick up the state it finds.
  ASSERT_TRUE(RunUntil([] { return Remote::DataLoadedFromServer && Auth::User.has_value(); }, 100));
  startup_->AddComponent<Gate>();
  Step(1);  // its first frame: the handler runs, and the user is there already
  EXPECT_TRUE(Prefs::IsInitialized);
  ASSERT_TRUE(RunUntilOpen());
  EXPECT_TRUE(Gate::InitializedAndLoaded());
}

}  // namespace
