// The built program run as a player (or a careless one) would run it: its exit code, its report and what it
// says on stderr.

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "platform/engine/runtime/ProcessState.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// What one run of the program left behind; exitCode is -1 when the command did not end by a normal
// exit.
struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Gives each test its own folder with a short valid script, and runs the built program through the
// shell with stdout and stderr captured in files below that folder.
class ProgramRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders.
    root = std::filesystem::temp_directory_path() / ("rackshot-run-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    dataDir = root / "data";
    script = Write("script.txt", "wait 1\n");
  }
  void TearDown() override {
    // With an error_code remove_all reports a failure instead of throwing, so a failed cleanup
    // does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto file = root / name;
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream is destroyed at the end of the statement, so the file is closed before
    // its path is handed out.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  static std::string Read(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty text.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // `environment` goes before the program on an env(1) line ("-u HOME TMPDIR=/x").
  ProgramRun Rackshot(const std::string& arguments, const std::string& environment = "") {
    const auto out = root / "stdout.txt";
    const auto err = root / "stderr.txt";
    // The shell splits this line at blanks and nothing is quoted, so arguments and paths must come
    // without blanks of their own. Input is /dev/null, so the program finds an end of file there
    // and cannot wait on a terminal.
    const std::string command = "env " + environment + " " + std::string(RACKSHOT_BINARY_DIR) + "/app/rackshot " +
                                arguments + " >" + out.string() + " 2>" + err.string() + " </dev/null";
    const int status = std::system(command.c_str());
    ProgramRun run;
    // system() answers a wait status, not an exit code; WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Read(out);
    run.err = Read(err);
    return run;
  }

  // Built from the members at each call, so a test that changes dataDir gets the new folder.
  std::string RunArguments() const { return "run --script " + script.string() + " --data-dir " + dataDir.string(); }

  // The error lines of a run's report.
  static std::vector<std::string> ReportErrors(const ProgramRun& run) {
    // Parsing without exceptions turns bad text into a discarded value, which is not an object;
    // the output then comes back as the one error and shows up in the failed check.
    const auto report = nlohmann::json::parse(run.out, nullptr, false);
    if (!report.is_object()) return {"no report: " + run.out};
    return report["errors"].get<std::vector<std::string>>();
  }

  std::filesystem::path root;
  std::filesystem::path dataDir;
  std::filesystem::path script;
};

// The first copy lives in this test process and the second is a child process, so the refusal has
// to work across processes. The first must stay alive while the second runs, as it is the copy
// that holds the folder.
TEST_F(ProgramRunTest, ASecondCopyOnTheSameDataFolderRefusesToStart) {
  engine::ProcessState::ResetAll();
  app::Options options;
  options.command = "run";
  options.dataDir = dataDir.string();
  options.logLevel = "none";
  app::Game first(options);
  std::string error;
  ASSERT_TRUE(first.Start(error)) << error;

  const ProgramRun second = Rackshot(RunArguments());
  EXPECT_EQ(second.exitCode, 2);
  EXPECT_THAT(second.err, HasSubstr("another copy of rackshot is running on the data folder " + dataDir.string()));
  EXPECT_TRUE(second.out.empty());

  // Another folder is free.
  dataDir = root / "other";
  EXPECT_EQ(Rackshot(RunArguments()).exitCode, 0);
}

TEST_F(ProgramRunTest, BadCommandLinesAndFilesEndWithAClearErrorAndNoReport) {
  // The brackets are balanced, so the text is valid JSON and only its depth of about 100000 levels
  // is a reason to refuse it.
  const auto deep = Write("deep.json", "{\"net\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
  // Serves twice: as a script path that is a folder, and as a content folder without a
  // settings.json.
  const auto folder = root / "folder";
  std::filesystem::create_directories(folder);
  struct Case {
    const char* name;
    std::string arguments;
    std::string environment;
    std::string error;
  };
  // The row without a home leaves out --data-dir, so the program has to find a place itself, and
  // points TMPDIR at a folder that is never created.
  const Case cases[] = {
      {"frame rate nan", RunArguments() + " --frames-per-second nan", "",
       "--frames-per-second takes a number from 1 to 1000"},
      {"start in year 9999", RunArguments() + " --start-time 9999-12-31T23:59:59Z", "",
       "--start-time takes a UTC time of the years 1900 to 2200"},
      {"script folder", "run --script " + folder.string() + " --data-dir " + dataDir.string(), "",
       "the script " + folder.string() + " is a folder, not a file"},
      {"deep config", RunArguments() + " --config " + deep.string(), "",
       "the config file " + deep.string() + " nests deeper than 64 levels"},
      {"no home, no temporary folder", "run --script " + script.string(),
       "-u HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME TMPDIR=" + (root / "gone").string(),
       "HOME is not set and there is no temporary folder (TMPDIR) to keep the data in; give --data-dir"},
      {"no settings defaults", RunArguments(), "RACKSHOT_CONTENT_DIR=" + folder.string(),
       "the settings defaults " + (folder / "settings.json").string() + " is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = Rackshot(c.arguments, c.environment);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("rackshot: error: " + c.error));
    // Nothing refers to a log that was never written.
    EXPECT_THAT(run.err, Not(HasSubstr("see the log")));
    // A sanitizer's report on stderr carries this word, so a memory fault found in an instrumented
    // build fails the row.
    EXPECT_THAT(run.err, Not(HasSubstr("Sanitizer")));
    EXPECT_TRUE(run.out.empty() || c.arguments.find("help") != std::string::npos) << run.out;
  }
}

TEST_F(ProgramRunTest, ALogFileThatCannotBeWrittenIsSaidOnStderrAndTheRunGoesOn) {
  std::filesystem::create_directories(dataDir / "rackshot.log");  // a folder where the log file should be
  const ProgramRun run = Rackshot(RunArguments() + " --log-level none");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.err, HasSubstr("rackshot: error: the log file " + (dataDir / "rackshot.log").string() +
                                 " cannot be opened for writing"));
  EXPECT_THAT(ReportErrors(run), ::testing::IsEmpty());  // the report is written all the same
}

TEST_F(ProgramRunTest, MistypedSettingsAndAMissingRemoteConfigurationAreNamedInTheReport) {
  const auto config = Write("config.json", R"({"net": "x"})");
  auto content = root / "content";
  // A copy, so that the remote configuration can be removed without touching the real content
  // folder.
  std::filesystem::copy(RACKSHOT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  std::filesystem::remove(content / "remote-config.json");
  // The double underscore parts section from field: RACKSHOT_TIME__TIME_BETWEEN_RETRIES sets
  // time.timeBetweenRetries, and -5 is below its range.
  const ProgramRun run = Rackshot(RunArguments() + " --config " + config.string(),
                           "RACKSHOT_CONTENT_DIR=" + content.string() + " RACKSHOT_TIME__TIME_BETWEEN_RETRIES=-5");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto errors = ReportErrors(run);
  EXPECT_THAT(errors, ::testing::Contains("Settings: net is \"x\", not a section; its defaults are used instead"));
  EXPECT_THAT(errors, ::testing::Contains(HasSubstr("remote config: " + (content / "remote-config.json").string() +
                                                    " is missing")));
  EXPECT_THAT(errors, ::testing::Contains("Settings: time.timeBetweenRetries is -5, not a whole number from 0 to "
                                          "86400; 0 is used instead"));
}

}  // namespace
