/*
 * Checks how Settings builds one tree from three layers, a defaults file, a config file and
 * environment variables, with later layers winning. ReadConfigFile parses and vets a file, Load
 * merges the layers and works out the data and cache folders, and ApplyDataPaths then hands those
 * folders to Application. Typed getters answer a fallback and log an error when a value has the
 * wrong type. Values that count as secret stay readable through the getters but are masked in
 * error lines and dumps.
 */
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/runtime/Application.h"
#include "platform/settings/Settings.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Settings;
using engine::SettingsEnvironment;
using nlohmann::json;

class SettingsTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    static std::atomic<int> counter{0};
    // Process id and counter together give every test its own folder, also when several test
    // programs run at once.
    folder_ = std::filesystem::temp_directory_path() /
              ("rackshot-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // The paths belong to the whole process and ApplyDataPaths changes them, so they are kept here
    // for TearDown to restore.
    savedData_ = engine::Application::persistentDataPath();
    savedCache_ = engine::Application::temporaryCachePath();
  }
  void TearDown() override {
    // Restored before the base class tears down, so that it no longer sees paths into the folder
    // removed below.
    engine::Application::SetDataPaths(savedData_, savedCache_);
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    auto file = folder_ / name;
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete when the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  // A small set of defaults that differs from the shipped one, such as "word" for cheatWord, so a
  // test can tell which file was read. Each call writes the file anew.
  std::filesystem::path Defaults() {
    return Write("settings.json", R"({
      "data": {"dataDir": "", "cacheDir": ""},
      "culture": "",
      "net": {"ntpServer": "pool.default", "port": 123, "timeoutSeconds": 2.5, "probes": ["a", "b"]},
      "ads": {"enabled": false, "appKey": ""},
      "development": {"enabled": false, "cheatWord": "word"}
    })");
  }

  std::filesystem::path folder_;
  std::filesystem::path savedData_;
  std::filesystem::path savedCache_;
};

TEST_F(SettingsTest, BeforeLoadReadsTheShippedDefaults) {
  EXPECT_EQ(Settings::GetString("development.cheatWord"), "tovek");
  // The fallback is the opposite of the expected value, so a missing setting would fail here.
  EXPECT_FALSE(Settings::GetBool("development.enabled", true));
  EXPECT_EQ(Settings::dataPath(), engine::Application::persistentDataPath());
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(SettingsTest, ConfigFileOverridesDefaultsAndEnvironmentOverridesBoth) {
  auto config = Settings::ReadConfigFile(Write("config.json", R"({
    "net": {"port": 1000, "ntpServer": "time.config", "extra": {"retries": 4}},
    "ads": {"enabled": true},
    "development": {"cheatWord": "fromConfig"}
  })"));
  ASSERT_TRUE(config.has_value());
  // A name maps to a path by dropping the prefix, splitting at double underscores and joining the
  // remaining words in camel case: RACKSHOT_NET__NTP_SERVER becomes net.ntpServer. The value is
  // tried as JSON first, so "true" becomes a boolean and "1.5" a number, while sr-Latn-RS stays a
  // text.
  SettingsEnvironment environment{
      {"RACKSHOT_NET__NTP_SERVER", "time.environment"},
      {"RACKSHOT_DEVELOPMENT__ENABLED", "true"},
      {"RACKSHOT_CULTURE", "sr-Latn-RS"},
      {"RACKSHOT_NET__PROBES", R"(["c"])"},
      {"RACKSHOT_NEW_SECTION__SOME_VALUE", "1.5"},
      {"RACKSHOT_ADS__PLACEMENT", "/not json/"},
      {"HOME", folder_.string()},
      {"NET__PORT", "7"},  // not ours
  };
  ASSERT_TRUE(Settings::Load(Defaults(), *config, environment));

  const engine::SettingsTree current = Settings::Current();
  struct Case {
    const char* path;
    json expected;
  };
  for (const Case& c : {
           Case{"net.ntpServer", "time.environment"},  // default < config < environment
           Case{"net.port", 1000},                     // default < config
           Case{"net.timeoutSeconds", 2.5},            // default kept: sections merge key by key
           Case{"net.extra.retries", 4},
           Case{"net.probes", json::array({"c"})},      // arrays are replaced whole
           Case{"ads.enabled", true},
           Case{"ads.appKey", ""},
           Case{"ads.placement", "/not json/"},         // not JSON: a text
           Case{"development.enabled", true},
           Case{"development.cheatWord", "fromConfig"},
           Case{"culture", "sr-Latn-RS"},
           Case{"newSection.someValue", 1.5},
       }) {
    const json* value = current.Find(c.path);
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(value, nullptr) << c.path;
    EXPECT_EQ(*value, c.expected) << c.path;
  }

  EXPECT_EQ(Settings::GetInt("net.port"), 1000);
  EXPECT_EQ(Settings::GetDouble("net.port"), 1000.0);
  // An integer can also be read as a double or as text without an error. The reverse does not
  // hold, as the reads of net.ntpServer below show.
  EXPECT_EQ(Settings::GetString("net.port"), "1000");
  EXPECT_TRUE(Settings::GetBool("development.enabled"));
  EXPECT_EQ(Settings::Section("net")["extra"], (json{{"retries", 4}}));
  // culture is a plain text, so asking for it as a section gives an empty object.
  EXPECT_EQ(Settings::Section("culture"), json::object());
  EXPECT_EQ(Settings::GetString("net.missing", "fallback"), "fallback");
  // Has to stand before the mistyped reads below, which add error lines.
  EXPECT_TRUE(log().lines().empty());

  // A value of another type answers the fallback, with an error line that names the setting, its value and
  // the fallback (a secret's value stays unshown).
  EXPECT_EQ(Settings::GetInt("net.ntpServer", -1), -1);
  EXPECT_TRUE(log().ContainsError("Settings: \"net.ntpServer\" is \"time.environment\", not an integer; -1 is used instead"));
  EXPECT_FALSE(Settings::GetBool("ads.placement", false));
  EXPECT_TRUE(log().ContainsError("Settings: \"ads.placement\" is \"/not json/\", not true or false; false is used instead"));
  Settings::MarkSecret("ads.placement");
  EXPECT_EQ(Settings::GetInt("ads.placement", 3), 3);
  // Once the setting is marked, the line hides the fallback as well: it says "the default" where
  // the earlier ones named -1 and false.
  EXPECT_TRUE(log().ContainsError("Settings: \"ads.placement\" is ********, not an integer; the default is used instead"));
}

TEST_F(SettingsTest, BrokenConfigFilesAreRefusedWithoutLoggingTheirContent) {
  EXPECT_FALSE(Settings::ReadConfigFile(folder_ / "missing.json").has_value());
  EXPECT_FALSE(Settings::ReadConfigFile(Write("list.json", "[1, 2]")).has_value());
  // The key stands just before the syntax error, where a parser message that quotes its input
  // would repeat it.
  EXPECT_FALSE(Settings::ReadConfigFile(Write("broken.json", R"({"ads": {"appKey": "s3cr3t-value" oops}})")).has_value());
  EXPECT_EQ(log().errors().size(), 3u);
  for (const auto& line : log().errors()) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;

  // The config layer must be an object. The refused Load still leaves the defaults from its first
  // argument in force, hence port 123.
  EXPECT_FALSE(Settings::Load(Defaults(), json::array(), {}));
  EXPECT_EQ(Settings::GetInt("net.port"), 123);  // the defaults still hold
}

TEST_F(SettingsTest, DataAndCacheFoldersFollowTheXdgRules) {
  const std::string home = "/home/player";
  struct Case {
    const char* name;
    SettingsEnvironment environment;
    std::string dataDirOption;
    std::string data;
    std::string cache;
  };
  // For the data folder the --data-dir option beats the dataDir setting, which beats
  // XDG_DATA_HOME, which beats HOME. A data folder chosen by option or setting takes the cache
  // with it: dataDir "/e" gives "/e/cache" even though XDG_CACHE_HOME is "/x/cache". A cacheDir
  // setting overrides that, except under --data-dir.
  const Case cases[] = {
      {"home only", {{"HOME", home}}, "", home + "/.local/share/rackshot", home + "/.cache/rackshot"},
      {"xdg", {{"HOME", home}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CACHE_HOME", "/x/cache"}}, "",
       "/x/data/rackshot", "/x/cache/rackshot"},
      {"relative xdg is ignored", {{"HOME", home}, {"XDG_DATA_HOME", "rel"}, {"XDG_CACHE_HOME", ""}}, "",
       home + "/.local/share/rackshot", home + "/.cache/rackshot"},
      {"--data-dir overrides both", {{"HOME", home}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CACHE_HOME", "/x/cache"},
       {"RACKSHOT_DATA__CACHE_DIR", "/y/cache"}}, "/d", "/d", "/d/cache"},
      {"data folder setting", {{"HOME", home}, {"XDG_CACHE_HOME", "/x/cache"}, {"RACKSHOT_DATA__DATA_DIR", "/e"}}, "",
       "/e", "/e/cache"},
      {"both folder settings", {{"HOME", home}, {"RACKSHOT_DATA__DATA_DIR", "/e"}, {"RACKSHOT_DATA__CACHE_DIR", "/f"}},
       "", "/e", "/f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one process, so each Load must replace the folders found by the one before.
    ASSERT_TRUE(Settings::Load(Defaults(), json::object(), c.environment, c.dataDirOption));
    EXPECT_EQ(Settings::dataPath(), c.data);
    EXPECT_EQ(Settings::cachePath(), c.cache);
    // The resolved folders are written back into the tree, replacing the empty texts of the
    // defaults.
    EXPECT_EQ(Settings::GetString("data.dataDir"), c.data);
    EXPECT_EQ(Settings::GetString("data.cacheDir"), c.cache);
  }

  ASSERT_TRUE(Settings::Load(Defaults(), json::object(), {{"HOME", home}}, folder_ / "run"));
  // Load only works the folders out; this call sets them in Application and creates them on the
  // disk.
  ASSERT_TRUE(Settings::ApplyDataPaths());
  EXPECT_EQ(engine::Application::persistentDataPath(), folder_ / "run");
  EXPECT_EQ(engine::Application::temporaryCachePath(), folder_ / "run" / "cache");
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "run" / "cache"));
}

TEST_F(SettingsTest, HostileAndMistypedSettingsAreRefusedByName) {
  // Nesting deep enough to exhaust the stack of the merge is refused before it is parsed.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string reason;
  EXPECT_FALSE(Settings::ReadConfigFile(Write("deep.json", R"({"net": )" + deep + "}"), &reason));
  EXPECT_EQ(reason, "the config file " + (folder_ / "deep.json").string() + " nests deeper than 64 levels");
  // 63 arrays inside the outer object make exactly 64 levels, the deepest nesting still accepted.
  const std::string sixtyFour = std::string(63, '[') + std::string(63, ']');
  EXPECT_TRUE(Settings::ReadConfigFile(Write("fine.json", R"({"net": )" + sixtyFour + "}")).has_value());
  EXPECT_FALSE(Settings::ReadConfigFile(folder_ / "none.json", &reason));
  EXPECT_EQ(reason, "the config file " + (folder_ / "none.json").string() + " is missing");
  // A path that exists but is a folder gets its own reason, distinct from a missing file.
  EXPECT_FALSE(Settings::ReadConfigFile(folder_, &reason));
  EXPECT_EQ(reason, "the config file " + folder_.string() + " is a folder, not a file");

  // A section given as a plain value keeps its defaults; a variable too deep for JSON is a plain text.
  ASSERT_TRUE(Settings::Load(Defaults(), json{{"net", "x"}},
                             {{"HOME", "/home/p"}, {"RACKSHOT_DEVELOPMENT__CHEAT_WORD", deep}}));
  EXPECT_EQ(Settings::GetString("net.ntpServer"), "pool.default");
  EXPECT_TRUE(log().ContainsError("Settings: net is \"x\", not a section; its defaults are used instead"));
  // The refusal concerns only the reading as JSON: the variable still applies, with its whole text
  // as the value.
  EXPECT_EQ(Settings::GetString("development.cheatWord"), deep);
  EXPECT_TRUE(log().ContainsError(
      "The JSON of RACKSHOT_DEVELOPMENT__CHEAT_WORD nests deeper than 64 levels; it was refused"));

  // Without HOME and with TMPDIR naming no folder there is nowhere to keep the data: a clear refusal.
  EXPECT_FALSE(Settings::Load(Defaults(), json::object(), {{"TMPDIR", (folder_ / "gone").string()}}, {}, &reason));
  EXPECT_EQ(reason, "HOME is not set and there is no temporary folder (TMPDIR) to keep the data in; give --data-dir");
  // With an existing TMPDIR the same call succeeds, and the data goes into a subfolder of it.
  EXPECT_TRUE(Settings::Load(Defaults(), json::object(), {{"TMPDIR", folder_.string()}}));
  EXPECT_EQ(Settings::dataPath(), folder_ / "rackshot-data");
}

TEST_F(SettingsTest, DumpMasksSecrets) {
  auto config = Settings::ReadConfigFile(Write("config.json", R"({
    "ads": {"appKey": "ads-key-123"},
    "cloud": {"apiSecret": "cloud-secret-456", "projectId": "project-789", "adminPassword": 42},
    "services": {"auth": {"refresh_token": "token-abc"}}
  })"));
  ASSERT_TRUE(config.has_value());
  ASSERT_TRUE(Settings::Load(Defaults(), *config,
                             {{"HOME", "/home/p"}, {"RACKSHOT_NET__AUTH_TOKEN", "env-token-def"}, {"RACKSHOT_NET__", "x"}}));
  // The name projectId does not give it away as a secret, so it has to be marked by hand; the
  // other masked settings are recognised without that.
  Settings::MarkSecret("cloud.projectId");

  json masked = Settings::MaskedJson();
  EXPECT_EQ(masked["ads"]["appKey"], "********");
  EXPECT_EQ(masked["cloud"]["apiSecret"], "********");
  EXPECT_EQ(masked["cloud"]["projectId"], "********");
  // A number is masked by the same text as a string, so its type does not show either.
  EXPECT_EQ(masked["cloud"]["adminPassword"], "********");
  EXPECT_EQ(masked["services"]["auth"]["refresh_token"], "********");
  // Values from the environment are masked too, under the converted name: AUTH_TOKEN became
  // authToken.
  EXPECT_EQ(masked["net"]["authToken"], "********");
  EXPECT_EQ(masked["net"]["ntpServer"], "pool.default");
  EXPECT_EQ(masked["development"]["cheatWord"], "word");

  // The values themselves are still there for the code that needs them.
  EXPECT_EQ(Settings::GetString("ads.appKey"), "ads-key-123");

  std::string dump = Settings::Dump();
  for (const char* secret : {"ads-key-123", "cloud-secret-456", "project-789", "42", "token-abc", "env-token-def"}) {
    EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
    // The log is searched as well, since loading and marking could have written a value there.
    for (const auto& line : log().lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
  // Nothing follows the double underscore, so the variable names a section but no setting in it.
  EXPECT_TRUE(log().Contains("Settings: ignored RACKSHOT_NET__, it does not name a setting"));
}

}  // namespace
