// Going to the background finishes the saves asked for: a paused game may be ended by the system at any time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/Script.h"
#include "platform/settings/LocalSettings.h"

namespace {

TEST(PauseSavesTest, PauseWaitsForTheSavesAskedFor) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("rackshot-pause-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  {
    app::Options options;
    options.command = "run";
    options.dataDir = dataDir.string();
    options.logLevel = "none";
    app::Game game(options);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    app::Driver driver(game);
    std::ostringstream out;

    engine::LocalSettings::SetInt("PausedWith", 42);
    ASSERT_TRUE(engine::LocalSettings::Save());
    driver.Execute(*app::ParseCommand("pause", 1).command, out);
    auto onDisk = engine::LocalSettingsStore::OpenFile(engine::LocalSettings::file());
    EXPECT_EQ(onDisk->GetInt("PausedWith", -1), 42);
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace
