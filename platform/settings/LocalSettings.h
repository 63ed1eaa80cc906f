#pragma once
// The process-wide local settings, called the way game code expects:
//
//   LocalSettings::SetInt("TutorialCheckpoint", 3);
//   LocalSettings::Save();                       // durable by the end of the next frame, even if killed
//   int checkpoint = LocalSettings::GetInt("TutorialCheckpoint", 0);
//
// Writes go to memory at once and reads see them at once; Save writes every change so far in one transaction.
// While an engine runs, Save never waits on the disk: the commit is made on the store's writer thread after the
// frame ends (see LocalSettingsCommitter). Without an engine, Save writes before it returns. Reopen, Close,
// Flush and quitting wait for every save asked for.
// The store lives in the data folder (Application::persistentDataPath() / kFileName) and is opened there on
// first use unless Open or OpenInMemory chose otherwise. ProcessState::ResetAll (between tests) puts a fresh
// in-memory store in place, so tests never touch the player's file unless they open one themselves.
// All calls are thread-safe.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/settings/LocalSettingsStore.h"

namespace engine {

class LocalSettings {
 public:
  static constexpr const char* kFileName = "local-settings.db";

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // False (with an error line) when the changes cannot be written; a commit that fails later on the writer
  // thread is logged at the end of its frame and its changes stay pending for the next save.
  static bool Save();
  // Waits until every save asked for is on the disk (the game going to the background); false when one failed.
  static bool Flush();
  // The end of a frame: the saves asked for during it go to the writer thread (LocalSettingsCommitter).
  static void CommitRequested();

  // Opening: the data folder's file, a given file, or memory. The previous store is closed without saving.
  static void Open();
  static void Open(const std::filesystem::path& file);
  static void OpenInMemory();
  // Drops unsaved changes and reads the saved values again, as after a restart of the program.
  static void Reopen();
  // Saves and closes; the next call opens the data folder's file again.
  static void Close();

  static std::optional<LocalSettingType> TypeOf(const std::string& key);
  static bool hasUnsavedChanges();
  static std::filesystem::path file();  // empty in memory
  // Every local setting with its type and value, for the program's report.
  static nlohmann::json ReportJson();

  static void Reset();  // a fresh, empty in-memory store
};

}  // namespace engine
