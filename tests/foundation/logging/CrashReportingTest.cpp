/*
 * Logs lines of various severities and checks what reaches the handler below and which texts end
 * up in the crash-report service. The fixture loads a scene with a QuorvaneGamesCrashReporting
 * component, whose handler passes lines on to the one it found installed, normally the test's log
 * capture. An error line on the main thread becomes a report plus an olive Log line at once; from
 * another thread it waits for the next frame. The handler belongs to the process, not to the
 * scene, so it stays across scene loads until ProcessState::ResetAll removes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/logging/CrashReportingTester.h"
#include "foundation/logging/DebugColor.h"
#include "foundation/logging/QuorvaneGamesCrashReporting.h"
#include "foundation/logging/QuorvaneGamesLogHandler.h"
#include "platform/engine/Core.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::Debug;
using engine::LogType;
using Line = std::pair<LogType, std::string>;

// Keeps the capture's order, so a single comparison checks severity, text, sequence and count
// together.
std::vector<Line> Lines(const engine::LogCapture& capture) {
  std::vector<Line> lines;
  for (const auto& line : capture.lines()) lines.emplace_back(line.type, line.text);
  return lines;
}

// The line expected in place of a reported error: Olive("first") is the kLoggedToCrashReporting
// text followed by "first", both inside the olive tag.
std::string Olive(const std::string& message) {
  return "<color=olive>" + std::string(QuorvaneGamesLogHandler::kLoggedToCrashReporting) + message + "</color>";
}

class CrashReportingTest : public rackshot::testing::ServicesTest {
 protected:
  // The crash-reporting object as the first scene holds it, started. The test's log capture is the handler it
  // finds installed.
  QuorvaneGamesCrashReporting* StartCrashReporting() {
    engine::Ref<QuorvaneGamesCrashReporting> reporting;
    // The counter gives a new scene name on each call (Crash1, Crash2), so one test can start the
    // component twice.
    LoadScene("Crash" + std::to_string(++scenes_), [&] {
      reporting = engine::GameObject::Create("CrashReporting")->AddComponent<QuorvaneGamesCrashReporting>();
    });
    Step(2);
    // Drops what loading and starting wrote, so the tests can compare the whole log with their own
    // lines.
    log().Clear();
    return reporting.get();
  }

  std::vector<std::string> reports() { return services().crashReports().reports(); }

  int scenes_ = 0;
};

TEST(DebugColorTest, TagsEveryColourButNoneWithItsName) {
  engine::LogCapture capture;
  DebugColor::Log("plain", DebugColor::Colors::none);
  DebugColor::Log("tagged", DebugColor::Colors::olive);
  DebugColor::Log(std::string("with context"), nullptr, DebugColor::Colors::aqua);
  DebugColor::LogWarning("careful", DebugColor::Colors::darkblue);
  DebugColor::LogWarning("careful", nullptr, DebugColor::Colors::none);
  // Messages need not be text: 42 is written as "42" and 0.5f as "0.5" inside the tag.
  DebugColor::LogError(42, DebugColor::Colors::red);
  DebugColor::LogError(0.5f, nullptr, DebugColor::Colors::yellow);
  // The names below cover the values 0 to 22, so 23 has none and the text goes out untagged, as
  // with Colors::none.
  DebugColor::Log("unknown", static_cast<DebugColor::Colors>(23));
  EXPECT_EQ(Lines(capture), (std::vector<Line>{
                                 {LogType::Log, "plain"},
                                 {LogType::Log, "<color=olive>tagged</color>"},
                                 {LogType::Log, "<color=aqua>with context</color>"},
                                 {LogType::Warning, "<color=darkblue>careful</color>"},
                                 {LogType::Warning, "careful"},
                                 {LogType::Error, "<color=red>42</color>"},
                                 {LogType::Error, "<color=yellow>0.5</color>"},
                                 {LogType::Log, "unknown"},
                             }));
  // The position in this list is the enum value, so the order matters: an enumerator inserted in
  // the middle shifts the names after it.
  const std::vector<std::string> names = {"none",    "aqua",    "black",  "blue",  "brown",     "cyan",
                                          "darkblue", "fuchsia", "green",  "grey",  "lightblue", "lime",
                                          "magenta", "maroon",  "navy",   "olive", "orange",    "purple",
                                          "red",     "silver",  "teal",   "white", "yellow"};
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(DebugColor::ColorName(static_cast<DebugColor::Colors>(i)), names[i]);
}

TEST_F(CrashReportingTest, ErrorLinesBecomeOneReportAndOneOliveLineOtherLinesPassUnchanged) {
  StartCrashReporting();
  ASSERT_NE(QuorvaneGamesCrashReporting::installedHandler(), nullptr);

  Debug::Log("an info line");
  Debug::LogWarning("a warning");
  Debug::LogError("Loading user data documents failed timeout");
  Debug::LogException("an exception");
  // The reported error keeps its place between its neighbours but changes type from Error to Log.
  EXPECT_EQ(Lines(log()), (std::vector<Line>{
                               {LogType::Log, "an info line"},
                               {LogType::Warning, "a warning"},
                               {LogType::Log, Olive("Loading user data documents failed timeout")},
                               {LogType::Exception, "an exception"},
                           }));
  // The exception reaches the log but is not among the reports; it is a type of its own, not an
  // error line.
  EXPECT_EQ(reports(), std::vector<std::string>{"Loading user data documents failed timeout"});

  // The component's test entry is an error line like any other.
  log().Clear();
  engine::FindObjectOfType<QuorvaneGamesCrashReporting>()->Test();
  // Clearing the log leaves the reports alone, so the earlier report is still in front and the new
  // one is at the back.
  EXPECT_EQ(reports().back(), "Logujem error sa drugim TargetSite-om i source-om");
  EXPECT_TRUE(log().errors().empty());

  QuorvaneGamesCrashReporting::SetCrashReportingUserID("user-7");
  EXPECT_EQ(services().crashReports().userId(), "user-7");
}

TEST_F(CrashReportingTest, OneHandlerPerProcessAndAProcessResetTakesItOut) {
  StartCrashReporting();
  StartCrashReporting();  // a second component in a later scene
  Debug::LogError("once");
  EXPECT_EQ(reports(), std::vector<std::string>{"once"});
  // Count also finds the text inside the olive line, so 1 means that the second component did not
  // write a further copy.
  EXPECT_EQ(log().Count("once"), 1u);

  engine::ProcessState::ResetAll();
  EXPECT_EQ(QuorvaneGamesCrashReporting::installedHandler(), nullptr);
  log().Clear();
  Debug::LogError("after reset");
  // Without the handler the line arrives as a plain error again, and the report count stays at the
  // one from before the reset.
  EXPECT_EQ(log().errors(), std::vector<std::string>{"after reset"});
  EXPECT_EQ(reports().size(), 1u);
}

TEST_F(CrashReportingTest, ErrorLinesOfOtherThreadsAreReportedOnTheMainThread) {
  StartCrashReporting();
  std::thread worker([] {
    Debug::LogError("Generated short link failed");
    Debug::Log("worker info");
  });
  worker.join();
  // The worker has ended by now, so the empty list shows that the error is waiting for a frame,
  // not that the thread was slow. Its info line has no such wait.
  EXPECT_TRUE(reports().empty());
  EXPECT_TRUE(log().Contains("worker info"));
  Step();
  EXPECT_EQ(reports(), std::vector<std::string>{"Generated short link failed"});
  EXPECT_TRUE(log().Contains(Olive("Generated short link failed")));
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(CrashReportingTest, AnErrorWrittenWhileReportingIsPassedOnInsteadOfReportedAgain) {
  // A handler below that answers the olive line with an error line of its own, as a failing sink would.
  std::vector<Line> seen;
  // Installed before StartCrashReporting, because the component passes lines to the handler it
  // finds. The handler returned here is the one replaced, kept so that it can be put back at the
  // end.
  engine::LogHandler below = Debug::SetLogHandler([&seen](LogType type, const std::string& text) {
    seen.emplace_back(type, text);
    // If the nested error were reported as well, its own olive line would trigger this branch
    // again without end.
    if (type == LogType::Log && text.rfind("<color=olive>", 0) == 0) Debug::LogError("sink failed");
  });
  StartCrashReporting();
  seen.clear();
  Debug::LogError("first");
  EXPECT_EQ(reports(), std::vector<std::string>{"first"});
  EXPECT_EQ(seen, (std::vector<Line>{{LogType::Log, Olive("first")}, {LogType::Error, "sink failed"}}));
  // The reset takes out the crash-reporting handler first; then the lambda is replaced while the
  // local vector it refers to still exists.
  engine::ProcessState::ResetAll();
  Debug::SetLogHandler(below);
}

TEST_F(CrashReportingTest, TesterWritesFiftyNumberedErrorLinesAndAnExceptionEverySixtyFrames) {
  engine::Ref<CrashReportingTester> tester;
  LoadScene("Tester", [&] { tester = engine::GameObject::Create("Tester")->AddComponent<CrashReportingTester>(); });
  Step();
  // An empty scene takes the place of the tester's scene, so the tester goes on only if it
  // survives scene loads.
  LoadScene("Next", [] {});
  const int firstFrame = engine::Time::frameCount();
  // Fifty lines at 100 ms take about 5 seconds; the sixth second would reveal a line too many.
  RunFor(6.0);
  ASSERT_NE(tester.get(), nullptr);  // kept across the scene load
  const auto errors = log().texts(LogType::Error);
  ASSERT_EQ(errors.size(), 50u);
  EXPECT_EQ(errors.front(), "LogError 0 x 100ms");
  EXPECT_EQ(errors.back(), "LogError 49 x 100ms");
  const int frames = engine::Time::frameCount() - firstFrame;
  const auto exceptions = log().texts(LogType::Exception);
  // For example, 360 frames give 6 exceptions. The tolerance of 1 covers the point in its 60-frame
  // cycle at which counting began.
  EXPECT_NEAR(static_cast<double>(exceptions.size()), frames / 60.0, 1.0);
  EXPECT_EQ(exceptions.front(), "test exception please ignore");
}

}  // namespace
