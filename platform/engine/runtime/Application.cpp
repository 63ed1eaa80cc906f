/*
 * Keeps the application's state in process-wide statics and turns changes of it into
 * notifications. Quit raises its event, while pause and focus changes are broadcast through the
 * current engine's world, or only recorded when there is no engine. A repeated request that
 * changes nothing returns early. Reset restores the frame rate, the flags and the last link, but
 * leaves the folders and the event subscribers as they are.
 */
#include "platform/engine/runtime/Application.h"

#include <cstdlib>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace {
// Where files go before the settings name the folders; never throws (TMPDIR may name a folder that is gone).
std::filesystem::path TemporaryFolder() {
  std::error_code ec;
  auto folder = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path("/tmp") : folder;
}
}  // namespace

int Application::targetFrameRate_ = -1;
bool Application::quitRequested_ = false;
bool Application::paused_ = false;
bool Application::focused_ = true;
std::filesystem::path Application::dataPath_ = TemporaryFolder() / "rackshot-data";
std::filesystem::path Application::cachePath_ = TemporaryFolder() / "rackshot-cache";
std::filesystem::path Application::contentPath_;
Event<> Application::quitting;
Event<const std::string&> Application::deepLinkActivated;
std::string Application::absoluteURL_;

void Application::ReceiveLink(const std::string& url) {
  // Stored before the event is raised, so a handler that reads absoluteURL gets the new link.
  absoluteURL_ = url;
  deepLinkActivated.Raise(url);
}

void Application::Quit() {
  if (quitRequested_) return;
  // Set before raising, so a handler that calls Quit again returns at the check above instead of
  // recursing.
  quitRequested_ = true;
  quitting.Raise();
  Debug::FlushLogFile();
}

void Application::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (auto* engine = Engine::TryCurrent()) engine->world().BroadcastPause(paused);
  Debug::FlushLogFile();  // a paused game may be ended without another frame
}

void Application::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  if (auto* engine = Engine::TryCurrent()) engine->world().BroadcastFocus(focused);
}

const std::filesystem::path& Application::contentPath() {
  // The folder is chosen on the first read and then kept, so a later change of the environment
  // variable has no effect. A variable that is set but empty counts as unset, and an empty path
  // given to SetContentPath makes the next read choose again.
  if (contentPath_.empty()) {
    const char* fromEnvironment = std::getenv("RACKSHOT_CONTENT_DIR");
    contentPath_ = (fromEnvironment && *fromEnvironment) ? std::filesystem::path(fromEnvironment)
                                                         : std::filesystem::path(RACKSHOT_CONTENT_DIR);
  }
  return contentPath_;
}

void Application::SetDataPaths(std::filesystem::path data, std::filesystem::path cache) {
  dataPath_ = std::move(data);
  cachePath_ = std::move(cache);
}

void Application::SetContentPath(std::filesystem::path content) { contentPath_ = std::move(content); }

void Application::Reset() {
  targetFrameRate_ = -1;
  quitRequested_ = false;
  paused_ = false;
  focused_ = true;
  absoluteURL_.clear();
}

}  // namespace engine
