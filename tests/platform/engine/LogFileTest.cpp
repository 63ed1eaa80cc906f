// The log's formatted lines and its file: lines are held in memory and written at the end of the frame, at a
// pause, when the file is closed, and at once with an error line.

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/ProcessState.h"
#include "tests/support/EngineTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A value that counts how often it is formatted.
struct Counted {
  // Points to a counter owned by the test, so copies of the value share one count.
  int* formatted;
};

}  // namespace

// The specialization stands outside the unnamed namespace because it must be declared in a
// namespace that encloses fmt.
template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
  // Raises the counter first and prints the new count, so the text itself tells how often the
  // value has been formatted.
  auto format(const Counted& value, fmt::format_context& context) const {
    return fmt::formatter<int>::format(++*value.formatted, context);
  }
};

namespace {

// Gives each test its own log file and sends every line two ways: to the handler that was there
// before, which fills log(), and to the default handler, which feeds the file.
class LogFileTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id and the test name keep runs that overlap from sharing a folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("rackshot-log-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    // Lines reach the capture and the default sinks both; stderr stays quiet.
    engine::Debug::SetStderrEnabled(false);
    // SetLogHandler returns the handler it replaces. The lambda reads previous_ when a line
    // arrives, so nothing may be logged before this assignment is done.
    previous_ = engine::Debug::SetLogHandler([this](engine::LogType type, const std::string& text) {
      previous_(type, text);
      engine::Debug::DefaultHandler()(type, text);
    });
    ASSERT_TRUE(engine::Debug::OpenLogFile(path()));
  }
  void TearDown() override {
    // The file is closed before its folder is removed, and the old handler returns while the
    // fixture that the lambda points to still exists. The pause is undone because one test leaves
    // it on.
    engine::Debug::CloseLogFile();
    engine::Debug::SetLogHandler(previous_);
    engine::Debug::SetStderrEnabled(true);
    engine::Application::SetPaused(false);
    std::filesystem::remove_all(folder_);
    EngineTest::TearDown();
  }

  std::filesystem::path path() const { return folder_ / "rackshot.log"; }
  // Reads from disk each time, so lines still held in memory do not show. A file that cannot be
  // opened reads as empty text.
  std::string File() const {
    std::ifstream in(path());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path folder_;
  engine::LogHandler previous_;
};

TEST_F(LogFileTest, FormattedLinesReadAsTheirPlainForms) {
  engine::Debug::Log("AI -> BALL COUNTER: {}, ANGLE: {}", 3, "-27.5");
  engine::Debug::LogWarning("{} of {}", 2u, 7L);
  engine::Debug::LogError("Trying to Invoke method: {}.{} couldn't be called.", "Shooter", std::string_view("Go"));
  EXPECT_THAT(log().texts(engine::LogType::Log), ElementsAre("AI -> BALL COUNTER: 3, ANGLE: -27.5"));
  EXPECT_THAT(log().texts(engine::LogType::Warning), ElementsAre("2 of 7"));
  EXPECT_THAT(log().errors(), ElementsAre("Trying to Invoke method: Shooter.Go couldn't be called."));
}

TEST_F(LogFileTest, LinesBelowTheMinimumLevelAreDroppedBeforeTheyAreMade) {
  int formatted = 0;
  engine::Debug::SetMinimumLevel(engine::LogType::Error);
  EXPECT_FALSE(engine::Debug::IsLogged(engine::LogType::Warning));
  EXPECT_TRUE(engine::Debug::IsLogged(engine::LogType::Exception));
  engine::Debug::Log("LEVEL NAME: {}", Counted{&formatted});
  engine::Debug::LogWarning("plain warning");
  engine::Debug::LogError("kept {}", Counted{&formatted});
  // The dropped Log line never formatted its argument, so only the error counted.
  EXPECT_EQ(formatted, 1);
  EXPECT_THAT(log().lines(), ::testing::SizeIs(1));
  EXPECT_THAT(log().errors(), ElementsAre("kept 1"));

  // A fresh process keeps every line again.
  engine::ProcessState::ResetAll();
  EXPECT_TRUE(engine::Debug::IsLogged(engine::LogType::Log));
  // The counter goes on from 1, so this line prints 2.
  engine::Debug::Log("LEVEL NAME: {}", Counted{&formatted});
  EXPECT_THAT(log().texts(engine::LogType::Log), ElementsAre("LEVEL NAME: 2"));
}

TEST_F(LogFileTest, TheFrameLinesAreWrittenWhenTheFrameEnds) {
  engine::Debug::Log("before the frame");
  EXPECT_THAT(File(), Not(HasSubstr("before the frame")));
  Step();
  EXPECT_EQ(File(), "log: before the frame\n");

  engine::Debug::Log("held");
  engine::Debug::LogError("Nema interneta");  // an error takes what is held with it, in order
  EXPECT_EQ(File(), "log: before the frame\nlog: held\nerror: Nema interneta\n");
}

TEST_F(LogFileTest, APauseAndClosingTheFileWriteWhatIsHeld) {
  engine::Debug::Log("going to the background");
  // No Step runs here: the pause itself has to write the held line.
  engine::Application::SetPaused(true);
  EXPECT_THAT(File(), HasSubstr("log: going to the background\n"));

  engine::Debug::LogWarning("last words");
  engine::Debug::CloseLogFile();
  EXPECT_THAT(File(), HasSubstr("warning: last words\n"));
}

}  // namespace
