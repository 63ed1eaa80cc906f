/*
 * Gives the whole process one settings store behind static functions. Most calls go through
 * WithStore, which takes the mutex and opens the default file if no store is present; Flush and
 * CommitRequested use WithOpenStore, which leaves a closed store closed. Save writes directly when
 * no engine runs, and otherwise makes sure a committer system exists and only requests the write.
 * Opening another store swaps it in under the same mutex.
 */
#include "platform/settings/LocalSettings.h"

#include <memory>
#include <mutex>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/runtime/MainThread.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/runtime/ReportSections.h"
#include "platform/settings/LocalSettingsCommitter.h"

namespace engine {

namespace {

struct Current {
  std::mutex mutex;
  std::unique_ptr<LocalSettingsStore> store;
};

Current& current() {
  // Built on first use, so it is ready even when called during the start-up of other static
  // objects.
  static Current instance;
  return instance;
}

// Callers hold the lock.
LocalSettingsStore& StoreLocked(Current& state) {
  // After Close, the next access lands here and opens the default file, whatever path Open was
  // given before.
  if (!state.store) state.store = LocalSettingsStore::OpenFile(Application::persistentDataPath() / LocalSettings::kFileName);
  return *state.store;
}

// The mutex is not recursive and is held while fn runs, so fn must not call back into
// LocalSettings.
template <typename Fn>
auto WithStore(Fn&& fn) {
  auto& state = current();
  std::lock_guard lock(state.mutex);
  return fn(StoreLocked(state));
}

// For the writer's hooks: a store that was closed stays closed.
template <typename Fn>
bool WithOpenStore(Fn&& fn) {
  auto& state = current();
  std::lock_guard lock(state.mutex);
  // With no store there is nothing to write, which counts as success.
  return state.store ? fn(*state.store) : true;
}

void Replace(std::unique_ptr<LocalSettingsStore> next) {
  auto& state = current();
  // Declared outside the locked block so that the old store is destroyed after the mutex is
  // released.
  std::unique_ptr<LocalSettingsStore> previous;
  {
    std::lock_guard lock(state.mutex);
    previous = std::move(state.store);
    state.store = std::move(next);
  }
}

// Runs during static initialization, which hooks the settings into the process-wide reset without
// an explicit call.
const bool registered = ProcessState::RegisterReset("LocalSettings", [] { LocalSettings::Reset(); });

}  // namespace

void LocalSettings::SetInt(const std::string& key, int value) {
  WithStore([&](LocalSettingsStore& store) { store.SetInt(key, value); });
}
void LocalSettings::SetFloat(const std::string& key, float value) {
  WithStore([&](LocalSettingsStore& store) { store.SetFloat(key, value); });
}
void LocalSettings::SetString(const std::string& key, const std::string& value) {
  WithStore([&](LocalSettingsStore& store) { store.SetString(key, value); });
}
int LocalSettings::GetInt(const std::string& key, int defaultValue) {
  return WithStore([&](LocalSettingsStore& store) { return store.GetInt(key, defaultValue); });
}
float LocalSettings::GetFloat(const std::string& key, float defaultValue) {
  return WithStore([&](LocalSettingsStore& store) { return store.GetFloat(key, defaultValue); });
}
std::string LocalSettings::GetString(const std::string& key, const std::string& defaultValue) {
  return WithStore([&](LocalSettingsStore& store) { return store.GetString(key, defaultValue); });
}
bool LocalSettings::HasKey(const std::string& key) {
  return WithStore([&](LocalSettingsStore& store) { return store.HasKey(key); });
}
void LocalSettings::DeleteKey(const std::string& key) {
  WithStore([&](LocalSettingsStore& store) { store.DeleteKey(key); });
}
void LocalSettings::DeleteAll() {
  WithStore([](LocalSettingsStore& store) { store.DeleteAll(); });
}
bool LocalSettings::Save() {
  Engine* running = Engine::TryCurrent();
  // Without a live engine there is no system to carry out a request later, so the save happens
  // here and now.
  if (!running || running->isShutDown()) return WithStore([](LocalSettingsStore& store) { return store.Save(); });
  if (MainThread::IsMainThread()) {
    running->EnsureSystem<LocalSettingsCommitter>();
  } else {
    MainThread::Post([] {
      // The engine is looked up again because it may have gone by the time the posted task runs.
      if (Engine* engine = Engine::TryCurrent()) engine->EnsureSystem<LocalSettingsCommitter>();
    });
  }
  // The result is that of the request, not of a finished write; Flush is the call that waits.
  return WithStore([](LocalSettingsStore& store) { return store.RequestSave(); });
}

bool LocalSettings::Flush() {
  // The mutex is held through the wait, so other settings calls block until the commit ends.
  return WithOpenStore([](LocalSettingsStore& store) {
    store.CommitRequested();
    return store.WaitForCommit();
  });
}

void LocalSettings::CommitRequested() {
  WithOpenStore([](LocalSettingsStore& store) {
    store.CommitRequested();
    // Returned only to satisfy WithOpenStore, as the result is dropped.
    return true;
  });
}

void LocalSettings::Open() { Open(Application::persistentDataPath() / kFileName); }
void LocalSettings::Open(const std::filesystem::path& file) {
  // The file is opened before Replace takes the mutex, so other threads keep using the old store
  // meanwhile.
  Replace(LocalSettingsStore::OpenFile(file));
  // The section reads whichever store is current when the report is made, not necessarily this
  // one.
  ReportSections::Add("settings", [] { return ReportJson(); });
}
void LocalSettings::OpenInMemory() { Replace(LocalSettingsStore::OpenInMemory()); }
void LocalSettings::Reopen() {
  WithStore([](LocalSettingsStore& store) { store.Reopen(); });
}
void LocalSettings::Close() {
  auto& state = current();
  std::lock_guard lock(state.mutex);
  // Saved directly rather than requested, because the store is gone right after.
  if (state.store) state.store->Save();
  state.store.reset();
}

std::optional<LocalSettingType> LocalSettings::TypeOf(const std::string& key) {
  return WithStore([&](LocalSettingsStore& store) { return store.TypeOf(key); });
}
bool LocalSettings::hasUnsavedChanges() {
  return WithStore([](LocalSettingsStore& store) { return store.hasUnsavedChanges(); });
}
std::filesystem::path LocalSettings::file() {
  return WithStore([](LocalSettingsStore& store) { return store.file(); });
}
nlohmann::json LocalSettings::ReportJson() {
  return WithStore([](LocalSettingsStore& store) { return store.ReportJson(); });
}

void LocalSettings::Reset() {
  (void)registered;
  // Leaving a memory store in place, rather than none, keeps later calls from opening the file in
  // the data folder.
  OpenInMemory();
}

}  // namespace engine
