/*
 * Checks what the recording services keep and where: in memory, in the journal file and in the
 * run's analytics report. The three differ on purpose: Journal::Clear empties the memory but not
 * the report, both are limited to the latest entries, and the file goes on growing across
 * restarts. Other tests cover answers that arrive on later frames, calls from worker threads, and
 * text or files that are damaged. Restart builds new services over the same folder and so stands
 * for the game's next run.
 */
#include <thread>

#include <gmock/gmock.h>

#include "tests/platform/services/RecordersFixture.h"

namespace rackshot::testing {
namespace {

using engine::services::Parameter;
using ::testing::ElementsAre;

using RecordersTest = RecordersFixture;

TEST_F(RecordersTest, AnalyticsKeepsEventsInOrderWithTypedParametersInMemoryAndInTheJournalFile) {
  auto& analytics = services().analytics();
  // One frame first, so the entries carry frame 1 and a time one sixtieth of a second after the
  // clock's start, rounded to 17 ms.
  Step();
  analytics.LogEvent("qv_loading_fail");
  analytics.LogEvent("qv_rw_occasion", {{"placement", "HomeFreeOffer"}, {"available_video", 1}, {"court", "Court 2"}});
  analytics.LogEvent("qv_purchase", {{"price_in_usd", 1.99}, {"match_count", std::int64_t{12}}});
  // The name is kept as given, with its space and exclamation mark; nothing is cleaned up on the
  // way.
  analytics.LogEvent("Odd Name!", "value", -3);
  analytics.SetUserProperty("qv_first_open_time", "1767225600");

  // Four events but five journal lines: setting a user property is recorded as a call, not as an
  // event.
  ASSERT_EQ(analytics.events().size(), 4u);
  EXPECT_EQ(analytics.events()[0].name, "qv_loading_fail");
  EXPECT_TRUE(analytics.events()[0].parameters.empty());
  const auto& occasion = analytics.events()[1].parameters;
  ASSERT_EQ(occasion.size(), 3u);
  EXPECT_EQ(occasion[0], Parameter("placement", "HomeFreeOffer"));
  EXPECT_EQ(occasion[1], Parameter("available_video", 1));
  EXPECT_EQ(occasion[2].typeName(), std::string("text"));
  EXPECT_EQ(analytics.events()[2].parameters[0].typeName(), std::string("double"));
  EXPECT_EQ(analytics.events()[2].parameters[1].typeName(), std::string("int64"));
  EXPECT_EQ(analytics.events()[3].name, "Odd Name!");
  EXPECT_EQ(analytics.events()[3].parameters[0], Parameter("value", -3));
  EXPECT_EQ(analytics.userProperties().at("qv_first_open_time"), "1767225600");

  // One line per call, each a whole record; parameters keep order and type.
  const auto lines = JournalLines();
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& line : lines) {
    EXPECT_EQ(line["service"], "analytics");
    EXPECT_EQ(line["frame"], 1);
    EXPECT_EQ(line["time"], "2026-01-01T00:00:00.017Z");
    EXPECT_TRUE(line["arguments"].is_object());
  }
  // Parameters are written as a list, not as an object keyed by name, which keeps their order and
  // gives each value its type. The plain int 1 is written as int64.
  EXPECT_EQ(lines[1]["arguments"]["parameters"],
            nlohmann::json::parse(R"([{"name":"placement","type":"text","value":"HomeFreeOffer"},
                                      {"name":"available_video","type":"int64","value":1},
                                      {"name":"court","type":"text","value":"Court 2"}])"));
  EXPECT_EQ(lines[2]["arguments"]["parameters"][0]["value"], 1.99);
  EXPECT_EQ(lines[4]["call"], "SetUserProperty");
}

TEST_F(RecordersTest, RunReportKeepsThisRunsAnalyticsCallsWhenTheRecorderIsCleared) {
  services().analytics().LogEvent("qv_tutorial_play_click");
  // Goes into the journal but not into the report, which takes analytics calls only: three lines
  // in the file, two in the report.
  services().crashReports().SetUserId("user-1");
  // Clears the recorder between the two events; the report still has the one from before.
  services().journal().Clear();
  EXPECT_TRUE(services().journal().entries().empty());
  services().analytics().LogEvent("qv_tournament_screen", "season", std::int64_t{3});

  const auto report = services().AnalyticsReport();
  ASSERT_TRUE(report.is_array());
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0]["arguments"]["name"], "qv_tutorial_play_click");
  EXPECT_EQ(report[1]["arguments"]["parameters"][0]["type"], "int64");

  // The file holds earlier runs too; the report of the next run starts empty.
  Restart();
  EXPECT_TRUE(services().AnalyticsReport().empty());
  // The new run has added nothing yet, so these are the three lines of the run before.
  EXPECT_EQ(JournalLines().size(), 3u);
}

// Memory keeps the latest calls only; the file keeps them all, and the report and the recorder stay apart.
TEST_F(RecordersTest, MemoryKeepsTheLatestCallsAndTheFileKeepsEveryOne) {
  constexpr std::size_t kKept = engine::services::Journal::kKeptEntries;
  auto& journal = services().journal();
  services().analytics().LogEvent("before_clear");
  journal.Clear();
  // Ten more than fit: event0 to event9 are pushed out, leaving event10 at the front and the event
  // numbered kKept + 9 at the back.
  for (std::size_t i = 0; i < kKept + 10; ++i) services().analytics().LogEvent("event" + std::to_string(i));

  const auto entries = journal.entries("analytics");
  ASSERT_EQ(entries.size(), kKept);
  EXPECT_EQ(entries.front().arguments["name"], "event10");
  EXPECT_EQ(entries.back().arguments["name"], "event" + std::to_string(kKept + 9));
  const auto report = services().AnalyticsReport();
  ASSERT_EQ(report.size(), kKept);
  // The report also took before_clear, so eleven entries had to go, and it starts with event10 as
  // well.
  EXPECT_EQ(report[0]["arguments"]["name"], "event10");

  journal.Clear();
  EXPECT_TRUE(journal.entries().empty());
  services().analytics().LogEvent("after");
  ASSERT_EQ(journal.entries().size(), 1u);
  EXPECT_EQ(services().AnalyticsReport().size(), kKept);  // the oldest went to make room
  // One before the clear, kKept + 10 in the loop and one after: the file has lost none of them.
  EXPECT_EQ(JournalLines().size(), kKept + 12);
}

// A kill in the middle of a write leaves half a line: the next run's first entry starts on a new line, and the
// reader skips the half line with an error.
TEST_F(RecordersTest, AnEntryCutOffByAKillIsSkippedAndTheNextStartsOnItsOwnLine) {
  services().analytics().LogEvent("whole");
  services().analytics().LogEvent("cut");
  const std::string text = JournalText();
  // Starting at size - 2 skips the newline that ends the file, so the search finds the one that
  // ends the first line. If that is at index 100, cut is 120 and the file keeps 19 characters of
  // the second line.
  const auto cut = text.rfind('\n', text.size() - 2) + 20;
  std::filesystem::resize_file(dataFolder_ / "journal.jsonl", cut);

  Restart();
  services().analytics().LogEvent("next");
  const std::string after = JournalText();
  // The new run closed the half line before writing its own entry; without that, "next" would be
  // glued to the fragment and lost with it.
  EXPECT_EQ(after.substr(cut, 1), "\n");
  const auto lines = JournalLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["arguments"]["name"], "whole");
  EXPECT_EQ(lines[1]["arguments"]["name"], "next");
  ASSERT_EQ(log().errors().size(), 1u);
  // The fragment is the second line of the file, between "whole" and "next".
  EXPECT_NE(log().errors()[0].find("unreadable line 2"), std::string::npos) << log().errors()[0];
}

TEST_F(RecordersTest, AppInstanceIdArrivesOnTheMainThreadOnALaterFrameAndFailureCanBeScripted) {
  // onMainThread is filled inside the callback, since that is the only place where the delivering
  // thread can be seen.
  struct Answer {
    bool called = false, succeeded = false, onMainThread = false;
    std::string id;
  };
  // The callback writes to the caller's Answer by reference, so that object has to live until the
  // answer has come.
  auto ask = [&](Answer& answer) {
    services().analytics().GetAppInstanceId([&answer](bool succeeded, const std::string& id) {
      answer = {true, succeeded, engine::MainThread::IsMainThread(), id};
    });
  };
  // The worker's answer is queued for the main thread; stepping frames delivers it.
  auto answered = [&](Answer& answer) {
    // Letting the worker finish first keeps its speed out of the test; what remains is the
    // delivery by the main thread.
    services().analytics().FinishWork();
    return RunUntil([&] { return answer.called; }, 2);
  };
  Answer first;
  ask(first);
  EXPECT_FALSE(first.called);
  ASSERT_TRUE(answered(first));
  EXPECT_TRUE(first.succeeded);
  EXPECT_TRUE(first.onMainThread);
  EXPECT_EQ(first.id, "local-app-instance");

  // An empty optional scripts a failure: the callback still runs, with false and an empty id.
  services().analytics().ScriptAppInstanceId(std::nullopt);
  Answer second;
  ask(second);
  ASSERT_TRUE(answered(second));
  EXPECT_FALSE(second.succeeded);
  EXPECT_EQ(second.id, "");
}

TEST_F(RecordersTest, AnAnswerStillQueuedWhenTheServicesGoAwayIsDropped) {
  bool called = false;
  services().analytics().GetAppInstanceId([&](bool, const std::string&) { called = true; });
  // Adds a second kind of waiting answer, so the check covers attribution as well as analytics.
  services().attribution().Start([&] { called = true; });
  Restart();  // joins the worker; its answer is already posted
  // Gives a queued answer several frames in which to run, which would set called.
  Step(3);
  EXPECT_FALSE(called);
}

TEST_F(RecordersTest, CrashReportsAreSafeFromAnyThread) {
  auto& crashes = services().crashReports();
  crashes.SetUserId("uid-42");
  {
    // The jthreads join when the block ends, so their reports are complete before "main" is
    // recorded and "main" is sure to be last.
    std::vector<std::jthread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&crashes, t] {
        for (int i = 0; i < 50; ++i) crashes.RecordException("worker " + std::to_string(t) + " #" + std::to_string(i));
      });
  }
  crashes.RecordException("main");
  EXPECT_EQ(crashes.userId(), "uid-42");
  // Four threads with 50 reports each, plus the one from the main thread.
  EXPECT_EQ(crashes.reports().size(), 201u);
  EXPECT_EQ(crashes.reports().back(), "main");

  const auto lines = JournalLines();
  // The 201 reports and the SetUserId call before them.
  ASSERT_EQ(lines.size(), 202u);
  EXPECT_EQ(lines[0]["arguments"]["id"], "uid-42");
  // Which worker comes first is open, so only the missing frame number is checked, not the text.
  EXPECT_TRUE(lines[1]["frame"].is_null());  // made on a worker thread
  EXPECT_FALSE(lines.back()["frame"].is_null());
}

TEST_F(RecordersTest, AttributionAndSocialRecordTheirCallsAndAnswerOnALaterFrame) {
  auto& attribution = services().attribution();
  auto& social = services().social();
  int attributionInits = 0, socialInits = 0;
  attribution.SetCustomerUserId("uid-7");
  attribution.Start([&] { ++attributionInits; });
  attribution.StopTracking(true);
  attribution.SetSharingLimited(true);
  attribution.ReportPurchase({"gems_pack_small", 1.99, "USD", "T1"});
  social.Init([&] { ++socialInits; });
  social.ActivateApp();
  // Neither start may answer inside its own call, although both are made on the main thread.
  EXPECT_EQ(attributionInits + socialInits, 0);
  EXPECT_FALSE(social.IsInitialized());

  Step();
  EXPECT_EQ(attributionInits, 1);
  EXPECT_EQ(socialInits, 1);
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_EQ(attribution.customerUserId(), "uid-7");
  EXPECT_TRUE(attribution.trackingStopped());
  EXPECT_TRUE(attribution.sharingLimited());
  // The answer to Start adds no entry of its own, while the social service records "Initialized" a
  // frame later, after ActivateApp.
  EXPECT_THAT(Calls("attribution"),
              ElementsAre("SetCustomerUserId", "Start", "StopTracking", "SetSharingLimited", "ReportPurchase"));
  EXPECT_EQ(services().journal().entries("attribution")[4].arguments["revenue"], 1.99);
  EXPECT_THAT(Calls("social"), ElementsAre("Init", "ActivateApp", "Initialized"));

  settings_.social.initFails = true;
  Restart();
  bool answered = false;
  // The callback comes on failure too and carries no result, so a caller has to ask IsInitialized
  // whether it worked.
  services().social().Init([&] { answered = true; });
  Step();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(services().social().IsInitialized());
}

TEST_F(RecordersTest, OsCallsKeepTheScreenAwakeQuitAndOnlyRecordWebAddresses) {
  auto& os = services().os();
  // Sets the engine's sleep timeout and is recorded under that name, SetSleepTimeout.
  os.KeepScreenAwake();
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
  // The quotes in the address have to be escaped in the journal; reading the line back below must
  // give the same text.
  os.OpenUrl("https://example.invalid/policy?a=1&b=\"2\"");
  EXPECT_THAT(os.openedUrls(), ElementsAre("https://example.invalid/policy?a=1&b=\"2\""));
  EXPECT_EQ(os.buildLevel(), 34);
  EXPECT_EQ(os.buildLevelText(), "34");
  EXPECT_EQ(os.description(), "Linux / API-34 (headless)");
  EXPECT_FALSE(engine::Application::quitRequested());
  // Quit only raises the engine's request flag, so the test carries on after it.
  os.Quit();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_THAT(Calls("os"), ElementsAre("SetSleepTimeout", "OpenUrl", "Quit"));
  EXPECT_EQ(JournalLines()[1]["arguments"]["url"], "https://example.invalid/policy?a=1&b=\"2\"");

  os.OpenUrl("broken \xff text");  // outside text with broken UTF-8 still makes valid JSON
  // The JSON library throws when it dumps invalid UTF-8, so the bad byte must have been replaced
  // before the entry was kept.
  EXPECT_NO_THROW(services().journal().entries("os").back().arguments.dump());
  EXPECT_NE(JournalText().find("broken"), std::string::npos);

  os.script().buildLevel = "3x";
  // Text that is only partly a number gives 0 and an error, not the leading 3.
  EXPECT_EQ(os.buildLevel(), 0);
  EXPECT_TRUE(log().ContainsError("The OS build level \"3x\" is not a whole number"));
}

TEST_F(RecordersTest, ShareSheetRecordsAPlainTextShare) {
  services().share().ShareText("Join me", "https://example.invalid/?refuid=abc", "Invite");
  ASSERT_EQ(services().share().shared().size(), 1u);
  // at() throws if nothing was recorded, which fails the test instead of reading past the end.
  const auto entry = services().journal().entries("share").at(0);
  // The caller passes no type; the service adds it, as this call shares text only.
  EXPECT_EQ(entry.arguments["type"], "text/plain");
  EXPECT_EQ(entry.arguments["text"], "https://example.invalid/?refuid=abc");
  EXPECT_EQ(entry.arguments["chooserTitle"], "Invite");
}

}  // namespace
}  // namespace rackshot::testing
