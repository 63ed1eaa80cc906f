#include "app/Game.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "scenes/SceneCatalog.h"

namespace app {

namespace {

std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
  if (const char* value = std::getenv(variable); value && *value) return std::filesystem::path(value) / "rackshot";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / fallback / "rackshot";
}

engine::EngineConfig MakeConfig(const Options& options) {
  engine::EngineConfig config;
  config.frameTime = 1.0 / options.framesPerSecond;
  config.realtime = options.realtime;
  config.seed = options.seed;
  return config;
}

}  // namespace

Game::Game(Options options) : options_(std::move(options)), engine_(std::make_unique<engine::Engine>(MakeConfig(options_))) {}

Game::~Game() {
  engine_->Shutdown();
  engine_.reset();
  if (handlerInstalled_) engine::Debug::SetLogHandler(previousHandler_);
  engine::Debug::CloseLogFile();
}

bool Game::Start(std::string& error) {
  if (options_.logLevel == "none") {
    engine::Debug::SetStderrEnabled(false);
  } else {
    engine::Debug::SetStderrEnabled(true);
    engine::Debug::SetStderrLevel(options_.logLevel == "log"       ? engine::LogType::Log
                                  : options_.logLevel == "warning" ? engine::LogType::Warning
                                                                   : engine::LogType::Error);
  }

  std::filesystem::path data = XdgFolder("XDG_DATA_HOME", ".local/share");
  std::filesystem::path cache = XdgFolder("XDG_CACHE_HOME", ".cache");
  if (!options_.dataDir.empty()) {
    data = options_.dataDir;
    cache = data / "cache";
  }
  std::error_code failed;
  std::filesystem::create_directories(data, failed);
  if (failed) {
    error = "cannot create the data folder " + data.string() + ": " + failed.message();
    return false;
  }
  std::filesystem::create_directories(cache, failed);
  engine::Application::SetDataPaths(data, cache);
  engine::Debug::OpenLogFile(data / "rackshot.log");

  if (!options_.configPath.empty()) {
    std::ifstream in(options_.configPath);
    if (!in) {
      error = "cannot read the settings file " + options_.configPath;
      return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    config_ = nlohmann::json::parse(text.str(), nullptr, false);
    if (config_.is_discarded() || !config_.is_object()) {
      error = "the settings file " + options_.configPath + " is not a JSON object";
      return false;
    }
  }

  // Every error line of the run goes to the report; lines still reach the usual sinks.
  auto errors = errors_;
  auto mutex = errorsMutex_;
  auto previous = std::make_shared<engine::LogHandler>();
  previousHandler_ = engine::Debug::SetLogHandler([errors, mutex, previous](engine::LogType type, const std::string& text) {
    if (type >= engine::LogType::Error) {
      std::lock_guard lock(*mutex);
      errors->push_back(text);
    }
    if (*previous) (*previous)(type, text);
  });
  *previous = previousHandler_;
  handlerInstalled_ = true;

  hooks_.link = [](const std::string& url) { engine::Application::ReceiveLink(url); };

  scenes::RegisterAll();
  engine::SceneManager::LoadScene(scenes::kIntroScene);
  engine_->Step();  // the first frame builds the intro scene
  for (const auto& link : options_.links) hooks_.link(link);
  return true;
}

void Game::PaceFrame() {
  if (!options_.realtime) return;
  const int target = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate()
                                                                : static_cast<int>(options_.framesPerSecond);
  std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / std::max(1, target)));
}

void Game::Advance(double seconds) {
  const double end = engine::Time::unscaledTime() + seconds;
  while (!quitRequested() && engine::Time::unscaledTime() + 1e-7 < end) {
    engine_->Step();
    PaceFrame();
  }
}

void Game::AdvanceFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested(); ++i) {
    engine_->Step();
    PaceFrame();
  }
}

std::vector<std::string> Game::errors() const {
  std::lock_guard lock(*errorsMutex_);
  return *errors_;
}

bool Game::quitRequested() const { return engine::Application::quitRequested() || engine_->isShutDown(); }

void Game::AddReportSection(const std::string& key, std::function<nlohmann::json()> section) {
  sections_[key] = std::move(section);
}

nlohmann::json Game::Report() const {
  nlohmann::json report;
  report["frames"] = engine::Time::frameCount();
  report["time"] = engine::Time::time();
  report["scene"] = engine_->isShutDown() ? std::string{} : engine::SceneManager::activeSceneName();
  report["errors"] = errors();
  report["settings"] = nlohmann::json::object();
  report["cloud"] = nlohmann::json::object();
  report["analytics"] = nlohmann::json::array();
  report["screen"] = hooks_.screen ? hooks_.screen() : nlohmann::json::object();
  for (const auto& [key, section] : sections_) report[key] = section();
  return report;
}

}  // namespace app
