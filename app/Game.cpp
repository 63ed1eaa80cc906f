#include "app/Game.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/assets/PackageService.h"
#include "platform/cloud/config/CloudConfig.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/ConfigSection.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/runtime/ReportSections.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/settings/LocalSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScreenDriver.h"
#include "scenes/ComponentTypes.h"
#include "scenes/SceneCatalog.h"
#include "scenes/ScreenView.h"

namespace app {

namespace {

engine::EngineConfig MakeConfig(const Options& options) {
  engine::EngineConfig config;
  config.frameTime = 1.0 / options.framesPerSecond;
  config.realtime = options.realtime;
  config.seed = options.seed;
  // Time passes between two headless runs as it does between two sessions on a phone; a fixed start makes a
  // run replayable.
  config.virtualStart = options.startTime ? *options.startTime
                                          : std::chrono::time_point_cast<std::chrono::seconds>(
                                                std::chrono::system_clock::now());
  return config;
}

}  // namespace

Game::Game(Options options) : options_(std::move(options)), engine_(std::make_unique<engine::Engine>(MakeConfig(options_))) {}

Game::~Game() {
  engine::ReportSections::Clear();  // the sections reach what closes below
  engine_->Shutdown();  // OnApplicationQuit reaches every component first, and their final saves are queued
  engine::cloud::CloudServices::Shutdown();  // finishes those writes; the client stays shut down
  engine::LocalSettings::Close();
  services_.reset();
  engine_.reset();
  if (handlerInstalled_) engine::Debug::SetLogHandler(previousHandler_);
  engine::Debug::CloseLogFile();
}

bool Game::Start(std::string& error) {
  InstallLogHandler();
  if (!LoadSettings(error)) return false;
  InstallDriverHooks();
  StartServices();
  LoadFirstScene();
  return true;
}

void Game::InstallLogHandler() {
  if (options_.logLevel == "none") {
    engine::Debug::SetStderrEnabled(false);
  } else {
    engine::Debug::SetStderrEnabled(true);
    engine::Debug::SetStderrLevel(options_.logLevel == "log"       ? engine::LogType::Log
                                  : options_.logLevel == "warning" ? engine::LogType::Warning
                                                                   : engine::LogType::Error);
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
}

// The settings (defaults, config file, environment), the data folders held by this run, the culture and the
// log file.
bool Game::LoadSettings(std::string& error) {
  nlohmann::json config = nlohmann::json::object();
  if (!options_.configPath.empty()) {
    std::string reason;
    auto read = engine::Settings::ReadConfigFile(options_.configPath, &reason);
    if (!read) {
      error = reason;
      return false;
    }
    config = std::move(*read);
  }
  std::string reason;
  if (!engine::Settings::Load(engine::Settings::DefaultsPath(), config, engine::Settings::ProcessEnvironment(),
                              options_.dataDir, &reason)) {
    // No log file is open yet: the reason goes into the message itself.
    error = reason.empty() ? "the settings could not be read" : reason;
    return false;
  }
  if (!engine::Settings::ApplyDataPaths()) {
    error = "cannot create the data folders " + engine::Settings::dataPath().string() + " and " +
            engine::Settings::cachePath().string();
    return false;
  }
  if (!lock_.Acquire(engine::Settings::dataPath(), error)) return false;
  engine::Culture::SetCurrent(engine::Settings::GetString("culture"));
  const engine::ConfigSection localClock(engine::Settings::Section("localClock"), "localClock");
  engine::Clock::SetLocalOffsetSeconds(60.0 * localClock.Int("utcOffsetMinutes", 0, -14 * 60, 14 * 60));
  engine::Debug::OpenLogFile(engine::Application::persistentDataPath() / "rackshot.log");
  return true;
}

void Game::InstallDriverHooks() {
  hooks_.link = [](const std::string& url) { engine::Application::ReceiveLink(url); };
  // A tap goes through the UI hit test: press on the object's centre, one frame, then release.
  hooks_.tap = [this](const std::string& path) {
    if (!engine::ui::TapPath(path)) return false;
    AdvanceFrames(1);
    engine::ui::ReleasePointer();
    return true;
  };
  hooks_.type = [](const std::string& text) { return engine::ui::TypeIntoSelected(text); };
  hooks_.screen = [] { return scenes::ScreenView(); };
  hooks_.settled = [] { return scenes::ScreenSettled(); };
  hooks_.pointOf = [](const std::string& path) { return engine::ui::ScreenPointOf(path); };
}

// The component types, the player's local settings, the service stand-ins and the cloud.
void Game::StartServices() {
  scenes::RegisterComponentTypes();

  engine::LocalSettings::Open();
  services_ = std::make_unique<engine::services::Services>(
      engine::services::ServiceSettings::FromJson(engine::Settings::Section("services")));

  engine::cloud::CloudConfig cloud = engine::cloud::CloudConfig::FromJson(engine::Settings::Section("cloud"));
  cloud.ReadFailureSwitches(engine::Settings::Section("auth"), engine::Settings::Section("remoteConfig"));
  // Headless runs are replayable: every cloud answer then comes on a frame fixed by the script alone.
  if (!options_.realtime) cloud.waitForWorkers = true;
  engine::cloud::CloudServices::Start(cloud);
  // The same for the packages: a download's answer comes on a frame fixed by the script, not by the machine.
  if (!options_.realtime) {
    engine::assets::PackagesConfig packages =
        engine::assets::PackagesConfig::FromJson(engine::Settings::Section("packages"));
    packages.waitForWorkers = true;
    engine::assets::PackageService::ReplaceDefault(std::make_unique<engine::assets::PackageService>(packages));
  }
}

void Game::LoadFirstScene() {
  scenes::RegisterAll();
  engine::SceneManager::LoadScene(scenes::kIntroScene);
  engine_->Step();  // the first frame builds the intro scene
  for (const auto& link : options_.links) hooks_.link(link);
}

void Game::PaceFrame() {
  if (!options_.realtime) return;
  const int target = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate()
                                                                : static_cast<int>(options_.framesPerSecond);
  std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / std::max(1, target)));
}

bool Game::PassTimeAway(double seconds) {
  if (!engine::Application::isPaused() || quitRequested()) return false;
  if (options_.realtime) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  } else {
    engine_->PassTimeWithoutFrames(seconds);
  }
  return true;
}

void Game::Advance(double seconds) {
  if (PassTimeAway(seconds)) return;
  const double end = engine::Time::unscaledTime() + seconds;
  while (!quitRequested() && !engine::Time::IsDue(engine::Time::unscaledTime(), end)) {
    engine_->Step();
    PaceFrame();
  }
}

void Game::AdvanceUntil(const std::function<bool()>& done, double maxSeconds) {
  if (engine::Application::isPaused()) return;  // nothing moves on a screen in the background
  const double end = engine::Time::unscaledTime() + maxSeconds;
  while (!quitRequested() && !done() && !engine::Time::IsDue(engine::Time::unscaledTime(), end)) {
    engine_->Step();
    PaceFrame();
  }
}

void Game::AdvanceFrames(int frames) {
  if (PassTimeAway(frames * engine_->config().frameTime)) return;
  for (int i = 0; i < frames && !quitRequested(); ++i) {
    engine_->Step();
    PaceFrame();
  }
}

std::vector<std::string> Game::errors() const {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(*errorsMutex_);
    lines = *errors_;
  }
  // Once crash reporting runs, the game's error lines reach the log as crash reports instead.
  if (services_) {
    for (auto& report : services_->crashReports().reports()) lines.push_back(std::move(report));
  }
  return lines;
}

bool Game::quitRequested() const { return engine::Application::quitRequested() || engine_->isShutDown(); }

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
  engine::ReportSections::CollectInto(report);
  return report;
}

}  // namespace app
