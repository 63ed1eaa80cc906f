#include "app/Game.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/cloud/QuorvaneGamesCloudInitialization.h"
#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "foundation/values/IntVariable.h"
#include "foundation/values/StoredVariableManager.h"
#include "match/director/VSGameplayManager.h"
#include "match/screen/VSUIManager.h"
#include "match/stats/ShotTally.h"
#include "platform/cloud/CloudConfig.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Culture.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/settings/LocalSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScreenDriver.h"
#include "scenes/ComponentTypes.h"
#include "scenes/SceneCatalog.h"

namespace app {

namespace {

// How far the cloud start-up got: client ready, signed-in user, remote values active, the store open; which
// step waits for a retry, which documents have changes the cloud has not confirmed, and the wallet as the
// stored value lists read it.
nlohmann::json StartupReport() {
  using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
  const auto& user = QuorvaneGamesCloudAuthentication::User;
  auto* gate = engine::FindObjectOfType<QuorvaneGamesCloudPrefsInitializer>();
  auto* remote = QuorvaneGamesCloudRemoteConfig::Instance.get();
  auto* stored = engine::FindObjectOfType<StoredVariableManager>();
  nlohmann::json wallet = nlohmann::json::object();
  if (stored) {
    for (const auto& asset : stored->intVariables)
      if (asset) wallet[asset->name()] = asset->Value();
  }
  return {{"cloudInitialized", QuorvaneGamesCloudInitialization::CloudInitialized},
          {"userId", user ? user->userId : std::string()},
          {"remoteValuesActive", QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer},
          {"remoteFetchRetrying", remote && remote->fetchRetry() && remote->fetchRetry()->waiting()},
          {"storeInitialized", QuorvaneGamesCloudPrefs::IsInitialized},
          {"initializedAndLoaded", QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded()},
          {"cloudLoadRetrying", gate && gate->loadRetry() && gate->loadRetry()->waiting()},
          {"uploadsHeld", QuorvaneGamesCloudPrefs::HoldUploads},
          {"unsyncedDocuments", QuorvaneGamesCloudPrefs::UnsyncedDocuments()},
          {"writeToCloud", QuorvaneGamesCloudPrefs::WriteToCloud},
          {"walletRead", stored && stored->hasRead()},
          {"wallet", wallet}};
}

// The trusted time: whether a server answered, and the time the game goes by.
nlohmann::json TimeReport() {
  using QuorvaneGames::Packages::QuorvaneGamesTimeManager;
  return {{"initialized", QuorvaneGamesTimeManager::IsInitialized()},
          {"currentTime", engine::Culture::FormatDateTime(QuorvaneGamesTimeManager::CurrentTime(), "")}};
}

// The player's audio switches (1: on).
// The match of the court scene, when one is loaded: both running scores, whether the result is out and the
// outcome, and the wallet it paid into.
nlohmann::json MatchReport() {
  VSGameplayManager* director = engine::FindObjectOfType<VSGameplayManager>();
  VSUIManager* screen = engine::FindObjectOfType<VSUIManager>();
  if (!director || !screen) return nlohmann::json::object();
  const bool over = director->matchPhase == VSGameplayManager::MatchPhase::GAME_OVER;
  const int difference = screen->totalScore - screen->totalScoreCPU;
  nlohmann::json report{{"playerScore", screen->totalScore},
                        {"opponentScore", screen->totalScoreCPU},
                        {"phase", static_cast<int>(director->matchPhase)},
                        {"resultShown", over},
                        {"outcome", !over ? "playing" : difference > 0 ? "win" : difference < 0 ? "lose" : "draw"}};
  for (const char* wallet : {"Coins", "Diamonds", "Trophies"}) {
    if (auto* value = engine::Assets::Get<IntVariable>(wallet)) report[wallet] = value->Value();
  }
  if (const ShotTally* tally = engine::FindObjectOfType<ShotTally>()) {
    const auto side = [tally](ShotTally::Side which) {
      const ShotTally::Counts& counts = tally->counts(which);
      return nlohmann::json{{"decidedHits", counts.decidedHits},
                            {"hitsMissed", counts.hitsMissed},
                            {"decidedMisses", counts.decidedMisses},
                            {"missesScored", counts.missesScored}};
    };
    report["shots"] = {{"player", side(ShotTally::Side::Player)}, {"cpu", side(ShotTally::Side::Opponent)}};
  }
  return report;
}

nlohmann::json AudioReport() {
  return {{"musicOn", SoundManagerUniversal::musicOn},
          {"soundOn", SoundManagerUniversal::soundOn},
          {"commentaryOn", SoundManagerUniversal::commentaryOn}};
}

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
  engine_->Shutdown();  // OnApplicationQuit reaches every component first
  engine::cloud::CloudServices::Stop();
  engine::LocalSettings::Close();
  services_.reset();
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
  engine::Debug::OpenLogFile(engine::Application::persistentDataPath() / "rackshot.log");

  hooks_.link = [](const std::string& url) { engine::Application::ReceiveLink(url); };
  // A tap goes through the UI hit test: press on the object's centre, one frame, then release.
  hooks_.tap = [this](const std::string& path) {
    if (!engine::ui::TapPath(path)) return false;
    AdvanceFrames(1);
    engine::ui::ReleasePointer();
    return true;
  };
  hooks_.type = [](const std::string& text) { return engine::ui::TypeIntoSelected(text); };
  hooks_.screen = [] { return nlohmann::json{{"canvases", engine::ui::ScreenReport()}}; };
  scenes::RegisterComponentTypes();

  engine::LocalSettings::Open();
  services_ = std::make_unique<engine::services::Services>(
      engine::services::ServiceSettings::FromJson(engine::Settings::Section("services")));
  AddReportSection("settings", [] { return engine::LocalSettings::ReportJson(); });
  AddReportSection("analytics", [this] { return services_->AnalyticsReport(); });

  engine::cloud::CloudConfig cloud = engine::cloud::CloudConfig::FromJson(engine::Settings::Section("cloud"));
  cloud.ReadFailureSwitches(engine::Settings::Section("auth"), engine::Settings::Section("remoteConfig"));
  // Headless runs are replayable: every cloud answer then comes on a frame fixed by the script alone.
  if (!options_.realtime) cloud.waitForWorkers = true;
  engine::cloud::CloudServices::Start(cloud);
  AddReportSection("cloud", [] { return engine::cloud::CloudServices::UserDocumentsReport(); });
  AddReportSection("startup", [] { return StartupReport(); });
  AddReportSection("serverTime", [] { return TimeReport(); });
  AddReportSection("audio", [] { return AudioReport(); });
  AddReportSection("match", [] { return MatchReport(); });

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
  while (!quitRequested() && !engine::Time::IsDue(engine::Time::unscaledTime(), end)) {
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
