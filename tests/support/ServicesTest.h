#pragma once
// The fixture for game code: the engine fixture plus every service stand-in on its embedded default, in a
// data folder of its own for each test. Local settings are in memory, the recorders journal to the test's
// folder, and the cloud answers on fixed frames (each call waits for its worker job; the answer still
// arrives on a later frame). The services' test controls are reached through their own classes
// (CloudServices::localDatabase(), Services::Current().ads().script(), ...).

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/Services.h"
#include "tests/support/EngineTest.h"

namespace rackshot::testing {

class ServicesTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stops and starts the services over the same data folder, as the next run of the game would.
  void RestartServices();
  // The player's progress store as the start-up opens it: the local settings in this test's folder, the user
  // signed in, the cloud mirror on.
  void OpenPlayerStore(const std::string& userId);
  // The remote values become active: the shipped file's, or these server values over it.
  void ActivateRemoteValues();
  void ActivateRemoteValues(const nlohmann::json& serverValues);

  engine::services::Services& services() { return *services_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  void StartServices();
  void StopServices();

  std::filesystem::path dataDir_;
  std::unique_ptr<engine::services::Services> services_;
};

}  // namespace rackshot::testing
