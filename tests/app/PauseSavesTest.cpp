// Going to the background finishes the saves asked for: a paused game may be ended by the system at any time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/settings/LocalSettings.h"
#include "tests/e2e/ScriptRun.h"

namespace {

TEST(PauseSavesTest, PauseWaitsForTheSavesAskedFor) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("rackshot-pause-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  rackshot::testing::RunPlayer(dataDir.string(), [](app::Game&, app::Driver& driver) {
    engine::LocalSettings::SetInt("PausedWith", 42);
    ASSERT_TRUE(engine::LocalSettings::Save());
    rackshot::testing::Type(driver, "pause");
    auto onDisk = engine::LocalSettingsStore::OpenFile(engine::LocalSettings::file());
    EXPECT_EQ(onDisk->GetInt("PausedWith", -1), 42);
  });
  std::filesystem::remove_all(dataDir);
}

}  // namespace
