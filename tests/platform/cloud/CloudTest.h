#pragma once
// Cloud tests run the real engine loop with a fresh data folder and a fresh content folder per test.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cloud/config/CloudConfig.h"
#include "tests/support/EngineTest.h"

namespace rackshot::testing {

class CloudTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    root_ = std::filesystem::temp_directory_path() / ("rackshot-cloud-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "data");
    std::filesystem::create_directories(root_ / "content" / "cloud");
    config_.dataFolder = root_ / "data";
    config_.waitForWorkers = true;  // answers on exact frames
    config_.seedFolder = (root_ / "content" / "cloud").string();
    config_.remoteConfigFile = (root_ / "content" / "remote-config.json").string();
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    std::filesystem::remove(root_.parent_path(), ignored);  // only when no other test left files there
  }

  void WriteContent(const std::string& relative, const std::string& text) {
    const auto file = root_ / "content" / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

  std::filesystem::path root_;
  engine::cloud::CloudConfig config_;
};

}  // namespace rackshot::testing
