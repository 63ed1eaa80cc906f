#pragma once
// The record of every call made to the service stand-ins. Each call becomes one JSON object per line in
// journal.jsonl in the data folder (service, call, arguments, frame, time), which keeps every call, and one entry
// in memory, where tests read and clear it and the program's report reads this run's calls. Memory keeps the
// latest kKeptEntries calls only, so a long session does not grow; clearing hides the calls made before it from
// entries() but not from the report. Registered secrets are masked in everything recorded. Safe from any thread.

#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::services {

struct JournalEntry {
  std::string service;
  std::string call;
  nlohmann::json arguments = nlohmann::json::object();
  std::optional<int> frame;  // none for calls made on another thread
  std::string time;          // UTC, ISO 8601 with milliseconds

  nlohmann::json ToJson() const;
};

class Journal {
 public:
  static constexpr const char* kFileName = "journal.jsonl";
  static constexpr const char* kMask = "***";
  static constexpr std::size_t kKeptEntries = 4096;

  // Writes to the given file; an empty path keeps the journal in memory only.
  explicit Journal(std::filesystem::path file);
  // journal.jsonl in the application's data folder.
  Journal();

  void Record(std::string_view service, std::string_view call,
              nlohmann::json arguments = nlohmann::json::object());

  // The recorder: every entry since the last Clear, or those of one service.
  std::vector<JournalEntry> entries() const;
  std::vector<JournalEntry> entries(std::string_view service) const;
  void Clear();

  // This run's calls of one service as a JSON array, for the program's report.
  nlohmann::json RunCalls(std::string_view service) const;
  nlohmann::json AnalyticsReport() const { return RunCalls("analytics"); }

  // A text that must never be written anywhere (an application key): it is masked in every entry.
  void AddSecret(std::string secret);

  const std::filesystem::path& file() const { return file_; }

  // The calls in a journal file, oldest first. A line that cannot be read (one cut off when the program was
  // killed mid-write) is skipped with an error line.
  static std::vector<nlohmann::json> ReadFile(const std::filesystem::path& file);

 private:
  void Mask(nlohmann::json& value) const;
  void MaskText(std::string& text) const;
  bool EndsInsideALine() const;

  mutable std::mutex mutex_;
  std::filesystem::path file_;
  bool fileFailed_ = false;
  bool tailChecked_ = false;
  std::deque<JournalEntry> kept_;  // this run's latest calls, oldest first
  std::size_t cleared_ = 0;        // how many of kept_ came before the last Clear
  std::vector<std::string> secrets_;
};

}  // namespace engine::services
