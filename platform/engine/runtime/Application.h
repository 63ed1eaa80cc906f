#pragma once
// The running application: frame-rate request, quit, pause and focus, and its folders.

#include <filesystem>
#include <string>

#include "platform/engine/Event.h"

namespace engine {

class Application {
 public:
  static int targetFrameRate() { return targetFrameRate_; }
  static void setTargetFrameRate(int rate) { targetFrameRate_ = rate; }  // recorded; headless runs keep their frame time

  static void Quit();
  static bool quitRequested() { return quitRequested_; }

  // Pausing sends OnApplicationPause(true) to every awake component on an object active in the hierarchy;
  // focus works the same way.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);
  static bool isPaused() { return paused_; }
  static bool isFocused() { return focused_; }

  static const std::filesystem::path& persistentDataPath() { return dataPath_; }
  static const std::filesystem::path& temporaryCachePath() { return cachePath_; }
  static const std::filesystem::path& contentPath();
  static void SetDataPaths(std::filesystem::path data, std::filesystem::path cache);
  static void SetContentPath(std::filesystem::path content);

  static std::string version() { return "0.1.0"; }
  static std::string platform() { return "Linux"; }

  // Raised when Quit is asked for, before the loop ends.
  static Event<> quitting;
  // An incoming link that opened or reached the running game; absoluteURL keeps the last one.
  static Event<const std::string&> deepLinkActivated;
  static const std::string& absoluteURL() { return absoluteURL_; }
  static void ReceiveLink(const std::string& url);

  static void Reset();

 private:
  static int targetFrameRate_;
  static bool quitRequested_;
  static bool paused_;
  static bool focused_;
  static std::filesystem::path dataPath_;
  static std::filesystem::path cachePath_;
  static std::filesystem::path contentPath_;
  static std::string absoluteURL_;
};

}  // namespace engine
