#pragma once
// A headless engine with its own data folder and a fresh set of service stand-ins.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Services.h"
#include "tests/support/EngineTest.h"

namespace rackshot::testing {

class RecordersFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id keeps two test runs at once (two build trees) out of each other's folders.
    dataFolder_ = std::filesystem::temp_directory_path() / "rackshot-services-tests" /
                  (std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dataFolder_);
    std::filesystem::create_directories(dataFolder_);
    previousData_ = engine::Application::persistentDataPath();
    previousCache_ = engine::Application::temporaryCachePath();
    engine::Application::SetDataPaths(dataFolder_, dataFolder_ / "cache");
    Restart();
  }

  void TearDown() override {
    services_.reset();
    engine::Application::SetDataPaths(previousData_, previousCache_);
    std::filesystem::remove_all(dataFolder_);
    EngineTest::TearDown();
  }

  // A new set of stand-ins over the same data folder, as at the next start of the game.
  void Restart() {
    services_.reset();
    services_ = std::make_unique<engine::services::Services>(settings_, dataFolder_);
  }

  std::vector<nlohmann::json> JournalLines() const {
    return engine::services::Journal::ReadFile(dataFolder_ / "journal.jsonl");
  }
  std::string JournalText() const {
    std::ifstream in(dataFolder_ / "journal.jsonl");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> Calls(const std::string& service) const {
    std::vector<std::string> calls;
    for (const auto& entry : services_->journal().entries(service)) calls.push_back(entry.call);
    return calls;
  }

  engine::services::Services& services() { return *services_; }
  engine::services::ServiceSettings settings_;
  std::filesystem::path dataFolder_;

 private:
  std::unique_ptr<engine::services::Services> services_;
  std::filesystem::path previousData_;
  std::filesystem::path previousCache_;
};

}  // namespace rackshot::testing
