// The program's command line, scripts and report.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <sstream>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/Script.h"
#include "platform/engine/Input.h"
#include "app/ScreenText.h"
#include "platform/engine/Core.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/cloud/auth/Auth.h"
#include "platform/services/Services.h"
#include "platform/settings/LocalSettings.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/UiObjects.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Takes one full command line first, then a table of refused ones, then --help. A refused line
// must leave options empty and give its reason in error.
TEST(OptionsTest, ParsesEveryOptionAndRefusesBadOnes) {
  auto parsed = app::ParseOptions({"run", "--script", "s.txt", "--seed", "7", "--data-dir", "/tmp/x", "--config",
                                   "c.json", "--log-level", "error", "--frames-per-second", "30", "--realtime",
                                   "--link", "https://example.invalid/?refuid=abc", "--start-time",
                                   "2026-03-04T05:06:07Z"});
  ASSERT_TRUE(parsed.options);
  ASSERT_TRUE(parsed.options->startTime);
  // 2026-03-04T05:06:07Z in seconds since 1970: 20516 days of 86400 seconds, plus 18367 seconds
  // for 05:06:07.
  EXPECT_EQ(engine::Clock::ToUnixSeconds(*parsed.options->startTime), 1772600767.0);
  EXPECT_EQ(parsed.options->scriptPath, "s.txt");
  EXPECT_EQ(parsed.options->seed, 7u);
  EXPECT_EQ(parsed.options->dataDir, "/tmp/x");
  EXPECT_EQ(parsed.options->configPath, "c.json");
  EXPECT_EQ(parsed.options->logLevel, "error");
  EXPECT_EQ(parsed.options->framesPerSecond, 30.0);
  EXPECT_TRUE(parsed.options->realtime);
  EXPECT_THAT(parsed.options->links, ElementsAre("https://example.invalid/?refuid=abc"));

  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The nan row matters because nan compares false with both limits, so a check that only asks for
  // values below 1 or above 1000 would let it through. The years 0001 and 9999 are well-formed
  // times outside the allowed range.
  const Case bad[] = {
      {{}, "missing command"},
      {{"jump"}, "unknown command 'jump'"},
      {{"run"}, "run needs --script FILE"},
      {{"play", "--seed", "x"}, "--seed takes a whole number"},
      {{"play", "--seed"}, "--seed needs a value"},
      {{"play", "--frames-per-second", "0"}, "--frames-per-second takes a number from 1 to 1000"},
      {{"play", "--log-level", "loud"}, "--log-level takes log, warning, error or none"},
      {{"play", "--fast"}, "unknown option '--fast'"},
      {{"play", "--start-time", "soon"}, "--start-time takes a UTC time of the years 1900 to 2200 like 2026-01-01T00:00:00Z"},
      {{"play", "--start-time", "9999-12-31T23:59:59Z"},
       "--start-time takes a UTC time of the years 1900 to 2200 like 2026-01-01T00:00:00Z"},
      {{"play", "--start-time", "0001-01-01T00:00:00Z"},
       "--start-time takes a UTC time of the years 1900 to 2200 like 2026-01-01T00:00:00Z"},
      {{"play", "--frames-per-second", "nan"}, "--frames-per-second takes a number from 1 to 1000"},
      {{"play", "--frames-per-second", "inf"}, "--frames-per-second takes a number from 1 to 1000"},
      {{"play", "--frames-per-second", "-30"}, "--frames-per-second takes a number from 1 to 1000"},
  };
  for (const Case& c : bad) {
    auto result = app::ParseOptions(c.args);
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.error, c.error);
  }
  // The option wins over the command given: play turns into help.
  EXPECT_EQ(app::ParseOptions({"play", "--help"}).options->command, "help");
}

// A bad line adds an error and parsing goes on, so one script gives both the nine good commands
// and the seven errors, each in script order.
TEST(ScriptTest, ParsesCommandsAndNamesTheLineOfEachError) {
  const auto script = app::ParseScript(
      "# warm up\n"
      "wait 1.5\n"
      "\n"
      "frames 10\n"
      "tap Canvas/Play Button\n"
      "hold 0.3\n"
      "type Marko\n"
      "link https://x.invalid/a?b=c\n"
      "press\n"
      "jump\n"
      "wait soon\n"
      "frames -1\n"
      "tap\n"
      "quit now\n"
      "scene City1New\n"
      "scene\n"
      "key o\n"
      "key F5\n");
  // The nine are wait, frames, tap, hold, type, link, press, scene and key. The comment and the
  // blank line give neither a command nor an error.
  ASSERT_EQ(script.commands.size(), 9u);
  EXPECT_EQ(script.commands[0].kind, app::Command::Kind::Wait);
  EXPECT_EQ(script.commands[0].seconds, 1.5);
  EXPECT_EQ(script.commands[0].line, 2);
  EXPECT_EQ(script.commands[1].frames, 10);
  // The path keeps its blank: tap takes the rest of the line as one argument.
  EXPECT_EQ(script.commands[2].text, "Canvas/Play Button");
  EXPECT_EQ(script.commands[3].seconds, 0.3);
  EXPECT_EQ(script.commands[4].text, "Marko");
  EXPECT_EQ(script.commands[5].text, "https://x.invalid/a?b=c");
  EXPECT_EQ(script.commands[7].kind, app::Command::Kind::Scene);
  EXPECT_EQ(script.commands[7].text, "City1New");
  EXPECT_EQ(script.commands[8].kind, app::Command::Kind::Key);
  // The lower-case o of the script has to name the key O.
  EXPECT_EQ(engine::KeyCodeFromName(script.commands[8].text), engine::KeyCode::O);
  EXPECT_THAT(script.errors, ElementsAre("line 10: unknown command 'jump'",
                                         "line 11: wait takes a number of seconds from 0 to 86400",
                                         "line 12: frames takes a whole number from 0 to 10000000",
                                         "line 13: tap needs an object path", "line 14: quit takes no argument",
                                         "line 16: scene needs a scene name",
                                         "line 18: key takes a letter or one of Escape, Return, Space, Backspace, "
                                         "Tab, UpArrow, DownArrow, LeftArrow, RightArrow"));
}

// Runs app::Game inside the test process on a data folder that is removed before and after each
// test.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is the same for all of this fixture's tests in one process, so removing the folder
    // first keeps one test's data out of the next.
    dataDir = std::filesystem::temp_directory_path() / ("rackshot-app-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  // The options are filled in directly and not through ParseOptions, so run needs no script path
  // here.
  app::Options MakeOptions() {
    app::Options options;
    options.command = "run";
    options.dataDir = dataDir.string();
    options.logLevel = "none";
    return options;
  }
  std::filesystem::path dataDir;
};

TEST_F(GameTest, RunsForAGivenTimeAndReports) {
  app::Game game(MakeOptions());
  std::string error;
  ASSERT_TRUE(game.Start(error)) << error;
  app::Driver driver(game);
  std::ostringstream out;
  for (const auto& command : app::ParseScript("wait 3\nframes 5\n").commands) driver.Execute(command, out);
  engine::Debug::LogError("something went wrong");

  const auto report = game.Report();
  // From the intro a new player's start goes on by itself to the tutorial court.
  EXPECT_EQ(report["scene"], "City1Tutorial");
  // At 60 frames a second wait 3 makes 180 frames and frames 5 adds five; one more frame is
  // counted beyond the script's. The game time follows the count: 186 / 60 = 3.1 seconds.
  EXPECT_EQ(report["frames"], 1 + 180 + 5);
  EXPECT_NEAR(report["time"].get<double>(), 186.0 / 60.0, 1e-9);
  // Error lines written after crash reporting started are in the list too.
  EXPECT_THAT(report["errors"].get<std::vector<std::string>>(), ::testing::Contains("something went wrong"));
  for (const char* key : {"settings", "cloud", "analytics", "screen", "serverTime", "audio"})
    EXPECT_TRUE(report.contains(key)) << key;
  EXPECT_TRUE(std::filesystem::exists(dataDir / "rackshot.log"));
}

// Making the Game is enough to set the clock; Start is not called here.
TEST_F(GameTest, AHeadlessClockStartsAtTheRealTimeUnlessAStartIsGiven) {
  const double before = engine::Clock::ToUnixSeconds(std::chrono::system_clock::now());
  {
    // The inner block destroys this game before the next one sets the clock, which both share.
    app::Game game(MakeOptions());
    EXPECT_TRUE(engine::Clock::IsVirtual());
    // The real time was read a moment before the game was made, hence the tolerance of five
    // seconds.
    EXPECT_NEAR(engine::Clock::ToUnixSeconds(engine::Clock::UtcNow()), before, 5.0);
  }
  app::Options pinned = MakeOptions();
  pinned.startTime = engine::Clock::FromUnixSeconds(1772600767.0);
  app::Game game(pinned);
  // Compared exactly, since no frame has been advanced that could move the virtual clock.
  EXPECT_EQ(engine::Clock::ToUnixSeconds(engine::Clock::UtcNow()), 1772600767.0);
}

TEST_F(GameTest, ReportShowsStoredSettingsAndTheAnalyticsOfTheRun) {
  app::Game game(MakeOptions());
  std::string error;
  ASSERT_TRUE(game.Start(error)) << error;
  engine::LocalSettings::SetInt("TrophiesTotal", 120);
  engine::LocalSettings::SetString("PlayerName", "Marko");
  engine::services::Services::Current().analytics().LogEvent("qv_match_end", "court", std::string("Court1"));
  // The signed-in player's cloud documents show in the report.
  std::string userId;
  // The answer comes through a callback that writes to a local variable. The frames advanced next
  // give it time to arrive, and the document path below needs the id.
  engine::cloud::CloudServices::auth().SignInAnonymously(
      [&](const engine::cloud::SignInResult& result) { userId = result.user.userId; });
  game.AdvanceFrames(2);
  ASSERT_FALSE(userId.empty());
  bool written = false;
  engine::cloud::CloudServices::database().Set("users/" + userId + "/dataCollection/global",
                                              {{"i#TrophiesTotal", 120}}, {},
                                              [&](const engine::cloud::WriteResult& result) { written = result.ok(); });
  // The write answers through a callback as well, and the report is taken only after it has
  // succeeded.
  game.AdvanceFrames(2);
  ASSERT_TRUE(written);
  const auto report = game.Report();
  EXPECT_EQ(report["cloud"]["users/" + userId + "/dataCollection/global"]["i#TrophiesTotal"], 120);
  // A stored setting is reported with its type as well as its value.
  EXPECT_EQ(report["settings"]["TrophiesTotal"], (nlohmann::json{{"type", "int"}, {"value", 120}}));
  EXPECT_EQ(report["settings"]["PlayerName"]["value"], "Marko");
  // Among the start-up's own calls (the first-open time, the instance id).
  EXPECT_THAT(report["analytics"].dump(), HasSubstr("qv_match_end"));
}

// Sends commands through the driver to a started game and checks their effect: clicks, input
// state, links, pausing, scenes and quitting. The order counts, since the cover stays in place
// once added and out keeps the text of all earlier commands.
TEST_F(GameTest, DriverCommandsReachTheGame) {
  app::Game game(MakeOptions());
  std::string error;
  ASSERT_TRUE(game.Start(error)) << error;
  // A canvas with a Play button whose label is a text below it, and a panel that later covers it.
  engine::ui::Canvas* canvas = engine::ui::UiObjects::CreateCanvas("Canvas");
  engine::GameObject* play = engine::ui::UiObjects::Create("Play", canvas->transform());
  play->GetComponent<engine::ui::RectTransform>()->setSizeDelta({300, 120});
  play->AddComponent<engine::ui::Image>();
  auto* button = play->AddComponent<engine::ui::Button>();
  engine::ui::UiObjects::Create("Label", play->transform())->AddComponent<engine::ui::Text>()->setText("Play");
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  std::string received;
  engine::Subscription link =
      engine::Application::deepLinkActivated.Subscribe([&](const std::string& url) { received = url; });

  app::Driver driver(game);
  std::ostringstream out;
  // Takes only lines that parse, as the command is dereferenced without a look at the error. The
  // answer is Execute's, which is false for quit.
  auto run = [&](const std::string& line) { return driver.Execute(*app::ParseCommand(line, 1).command, out); };
  run("tap Canvas/Play");
  EXPECT_EQ(clicks, 1);
  run("screen");
  EXPECT_THAT(out.str(), HasSubstr("<Play>  tap Canvas/Play"));
  EXPECT_EQ(game.Report()["screen"]["canvases"][0]["items"][0]["label"], "Play");
  // Created after Play in the same canvas and stretched, so the cover lies over the button and the
  // same tap no longer reaches it.
  engine::GameObject* cover = engine::ui::UiObjects::Create("Cover", canvas->transform());
  engine::ui::UiObjects::Stretch(cover->GetComponent<engine::ui::RectTransform>());
  cover->AddComponent<engine::ui::Image>();
  run("tap Canvas/Play");
  EXPECT_EQ(clicks, 1) << "a covered button does not fire";
  // The mouse button stays down from this command until release, which is a command of its own.
  run("press");
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  run("release");
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  run("link https://x.invalid/?refuid=u1");
  EXPECT_EQ(received, "https://x.invalid/?refuid=u1");
  run("pause");
  EXPECT_TRUE(engine::Application::isPaused());
  run("resume");
  EXPECT_FALSE(engine::Application::isPaused());
  run("state");
  // The commands so far have not carried the game past the intro; the 185 script frames of
  // RunsForAGivenTimeAndReports do.
  EXPECT_THAT(out.str(), HasSubstr("\"scene\": \"IntroScene\""));
  // A scene by name loads at the end of the command's frame; an unknown name is an error line.
  run("scene City1New");
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "City1New");
  run("scene Nowhere");
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "City1New");
  // The failed load leaves the scene as it was, and its message is the latest of the game's
  // errors.
  EXPECT_EQ(game.errors().back(), "scene: there is no scene named 'Nowhere'");
  EXPECT_FALSE(run("quit"));
  EXPECT_TRUE(game.quitRequested());
}

TEST_F(GameTest, ABadSettingsFileIsAClearError) {
  // The file lies beside the data folder and not in it, so TearDown does not remove it and the
  // test has to.
  const auto config = std::filesystem::temp_directory_path() / ("rackshot-bad-config-" + std::to_string(::getpid()));
  {
    // These five bytes stop before the closing bracket, so the fault is found at byte 6, just past
    // the end.
    std::ofstream(config) << "[1, 2";
  }
  app::Options options = MakeOptions();
  options.configPath = config.string();
  app::Game game(options);
  std::string error;
  EXPECT_FALSE(game.Start(error));
  // The message names the file and the fault; there is no log yet to look in.
  EXPECT_EQ(error, "the config file " + config.string() + " is not valid JSON (at byte 6)");
  std::filesystem::remove(config);
}

}  // namespace
