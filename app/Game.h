#pragma once
// One run of the game: the engine, its folders and log, the first scene, and what the driver and the
// report can reach. The report collects the sections the engine's services and the scenes registered.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DataFolderLock.h"
#include "app/Options.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/services/Services.h"

namespace app {

struct DriverHooks {
  // Taps the object at the path; false when there is nothing to tap there.
  std::function<bool(const std::string& path)> tap;
  std::function<bool(const std::string& text)> type;
  std::function<nlohmann::json()> screen;
  std::function<void(const std::string& url)> link;
  // The screen stands still: no panel on its way in or out and no transition covering a switch.
  std::function<bool()> settled;
  // The screen point of the object at the path; nothing when no active object there has a place on the screen.
  std::function<std::optional<engine::Vector2>(const std::string& path)> pointOf;
};

class Game {
 public:
  explicit Game(Options options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Reads the settings, sets up folders, the log and the services, registers the scenes and loads the first one.
  bool Start(std::string& error);

  engine::Engine& engine() { return *engine_; }
  const Options& options() const { return options_; }
  DriverHooks& hooks() { return hooks_; }

  // Runs frames for the given time or count; in real-time runs each frame waits for its turn. While the game
  // is paused (in the background) no frame runs: the time only passes, on every clock.
  void Advance(double seconds);
  void AdvanceFrames(int frames);
  // Runs frames until done answers true (checked before each frame) or maxSeconds of game time went by.
  void AdvanceUntil(const std::function<bool()>& done, double maxSeconds);
  bool quitRequested() const;

  std::vector<std::string> errors() const;
  nlohmann::json Report() const;

 private:
  void InstallLogHandler();
  bool LoadSettings(std::string& error);
  void InstallDriverHooks();
  void StartServices();
  void LoadFirstScene();
  void PaceFrame();
  bool PassTimeAway(double seconds);  // false when the game is not paused

  Options options_;
  DataFolderLock lock_;  // held until every service has closed its files
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::services::Services> services_;
  std::shared_ptr<std::vector<std::string>> errors_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::mutex> errorsMutex_ = std::make_shared<std::mutex>();
  engine::LogHandler previousHandler_;
  bool handlerInstalled_ = false;
  DriverHooks hooks_;
};

}  // namespace app
