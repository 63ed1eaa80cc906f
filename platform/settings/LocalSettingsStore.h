#pragma once
// One local settings store: int, float and text values, one value per key, kept in memory and made durable
// in a SQLite file (one transaction per commit). Reads see writes at once; a value that was not saved is lost
// when the process dies, exactly as on a device.
//
// Saving comes in steps so that a frame never waits on the disk: RequestSave takes what changed since the last
// save, CommitRequested hands everything requested to the store's writer thread (after waiting for the commit
// before it, so one commit is in flight at a time), and WaitForCommit waits until that commit is on the disk.
// Save does all three. A commit that failed is logged and its changes stay pending for the next save.
//
// Not thread-safe by itself: LocalSettings guards the process-wide instance.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace engine {

enum class LocalSettingType { Int, Float, String };

const char* LocalSettingTypeName(LocalSettingType type);  // "int", "float", "string"

class LocalSettingsStore {
  struct Private {};  // only the two factories make stores

 public:
  // Opens (creating if needed) the file at `file`. A file that is not a readable settings database is moved
  // aside to "<file>.corrupt" with an error line and a new one is started. If even that fails the store
  // works in memory only and every Save answers false with an error line.
  static std::unique_ptr<LocalSettingsStore> OpenFile(const std::filesystem::path& file);
  // A store whose saves go to a private in-memory database: for tests, and for simulating a restart with
  // Reopen without touching the disk.
  static std::unique_ptr<LocalSettingsStore> OpenInMemory();

  explicit LocalSettingsStore(Private);
  // Finishes every requested save first.
  ~LocalSettingsStore();
  LocalSettingsStore(const LocalSettingsStore&) = delete;
  LocalSettingsStore& operator=(const LocalSettingsStore&) = delete;

  void SetInt(const std::string& key, std::int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, std::string value);

  // A key that holds no value of the asked type answers the default.
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

  bool HasKey(const std::string& key) const;
  std::optional<LocalSettingType> TypeOf(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every change since the last save in one transaction and waits for it. Answers false (with an error
  // line) when the changes could not be written; they stay pending and the next save tries again.
  bool Save();

  // Marks every change since the last save for the next commit; later changes are not part of it. Answers
  // false (with an error line, once) when the settings file could not be opened.
  bool RequestSave();
  // Waits for the commit in flight, then hands everything requested since to the writer thread. Returns at once.
  void CommitRequested();
  // Waits until the commit in flight (if any) is on the disk; false (with an error line) when it failed.
  bool WaitForCommit();

  // Drops unsaved changes and reads the saved values again, as the next run of the program would see them.
  // Requested saves are finished first.
  void Reopen();

  bool hasUnsavedChanges() const { return wipeAll_ || !dirty_.empty(); }
  bool isInMemory() const { return file_.empty(); }
  bool isOpen() const { return db_ != nullptr; }  // false: saves cannot be written
  const std::filesystem::path& file() const { return file_; }
  std::size_t keyCount() const { return values_.size(); }

  // Every value with its type: {"key": {"type": "int"|"float"|"string", "value": ...}}. Texts are made valid
  // UTF-8 (bad bytes become U+FFFD) so the report can always be written.
  nlohmann::json ReportJson() const;

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  struct WriteStatements;  // prepared once per connection, used by the writer thread
  // What one commit writes: an optional wipe first, then each key's value (none: the key is deleted).
  struct Batch {
    bool wipeAll = false;
    std::unordered_map<std::string, std::optional<Value>> changes;
    void Append(Batch later);  // `later` happened after this batch
  };

  bool Connect();             // opens the file or the in-memory database and prepares the schema
  bool ConnectOnce(std::string& error, bool& unreadable);
  bool ReadAll(std::string& error, bool& unreadable);  // every saved value into memory
  void Set(const std::string& key, Value value);
  std::optional<std::string> Write(const Batch& batch);  // one transaction; an error text on failure
  void WriterLoop();

  std::filesystem::path file_;
  std::unique_ptr<sqlite3, Closer> db_;
  std::unique_ptr<WriteStatements> statements_;  // before db_ goes
  std::unordered_map<std::string, Value> values_;
  std::unordered_set<std::string> dirty_;  // keys set or deleted since the last save
  bool wipeAll_ = false;                   // DeleteAll since the last save
  bool saveFailureReported_ = false;
  std::optional<Batch> requested_;         // asked for, not yet handed to the writer

  // The writer thread, started with the first commit. Between CommitRequested and WaitForCommit only the
  // writer touches db_.
  std::thread writer_;
  std::mutex writerMutex_;
  std::condition_variable writerWake_;
  std::optional<Batch> inFlight_;          // handed over; stays here until WaitForCommit collects it
  bool committing_ = false;                // inFlight_ is not collected yet
  bool written_ = false;                   // the writer finished inFlight_
  std::optional<std::string> writeError_;  // ... and this went wrong
  bool stopping_ = false;
};

}  // namespace engine
