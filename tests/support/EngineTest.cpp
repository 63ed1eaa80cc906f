/*
 * Gives each test a new engine over reset global state and queues the scenes it loads.
 */
#include "tests/support/EngineTest.h"

namespace rackshot::testing {

void EngineTest::SetUp() {
  engine::ProcessState::ResetAll();
  engine::Assets::Clear();
  engine::MainThread::Clear();
  engine::Culture::SetCurrent("");
  // The capture comes before the engine and goes after it, so messages logged while the engine
  // starts or shuts down are caught too.
  log_ = std::make_unique<engine::LogCapture>();
  engine_ = std::make_unique<engine::Engine>(Config());
}

void EngineTest::TearDown() {
  engine_.reset();
  log_.reset();
  engine::ProcessState::ResetAll();
}

void EngineTest::LoadScene(const std::string& name, std::function<void()> build) {
  engine::SceneManager::RegisterScene(name, std::move(build));
  engine::SceneManager::LoadScene(name);
}

}  // namespace rackshot::testing
