#pragma once
// The engine log: thread-safe, with a replaceable handler chain and stderr, file and capture sinks.
//
// A line with values in it is best given as a format and its values, fmt's way:
//   Debug::Log("BALL COUNTER: {}, ACTUAL HIT", counter);
// It is then formatted on the stack, and logging it allocates nothing (unless it is longer than 500 bytes).
// The log file keeps its lines in memory and writes them at the end of each frame, at a pause, when it is
// closed or the program ends, and at once with an error or an exception line.

#include <fmt/format.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogTypeName(LogType type);

using LogHandler = std::function<void(LogType, const std::string&)>;

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(std::string_view message);
  static void Write(LogType type, std::string_view message);

  template <class... Values>
  static void Log(fmt::format_string<Values...> format, Values&&... values) {
    if (IsLogged(LogType::Log)) WriteFormatted(LogType::Log, format, fmt::make_format_args(values...));
  }
  template <class... Values>
  static void LogWarning(fmt::format_string<Values...> format, Values&&... values) {
    if (IsLogged(LogType::Warning)) WriteFormatted(LogType::Warning, format, fmt::make_format_args(values...));
  }
  template <class... Values>
  static void LogError(fmt::format_string<Values...> format, Values&&... values) {
    if (IsLogged(LogType::Error)) WriteFormatted(LogType::Error, format, fmt::make_format_args(values...));
  }
  static void WriteFormatted(LogType type, fmt::string_view format, fmt::format_args values);

  // Installs a handler and returns the one it replaces, so that it can pass lines on.
  static LogHandler SetLogHandler(LogHandler handler);
  // The handler that writes to the default sinks.
  static LogHandler DefaultHandler();

  // Lines below the level are dropped before anything is made of them (a format is not even formatted): for a
  // run whose handler keeps nothing of them. Every line is kept by default. IsLogged tells a caller whether a
  // line it would build by hand is wanted.
  static void SetMinimumLevel(LogType minimum);
  static bool IsLogged(LogType type) { return type >= minimumLevel_.load(std::memory_order_relaxed); }

  // Default sinks: stderr from the given level up, and an optional log file that takes every line.
  static void SetStderrLevel(LogType minimum);
  static void SetStderrEnabled(bool enabled);
  static bool OpenLogFile(const std::filesystem::path& path);
  static void CloseLogFile();
  // Writes the lines the log file holds; the engine calls it at the end of each frame and at a pause.
  static void FlushLogFile();

 private:
  // Checked inline by every line before anything is made of it; constant-initialised, so without a guard.
  static inline constinit std::atomic<LogType> minimumLevel_{LogType::Log};
};

// Records every line while it lives (tests assert on exact lines), then puts the previous handler back.
class LogCapture {
 public:
  struct Line {
    LogType type;
    std::string text;
  };

  explicit LogCapture(bool passOn = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> lines() const;
  std::vector<std::string> texts(LogType type) const;
  std::vector<std::string> errors() const;  // errors and exceptions
  bool Contains(std::string_view text) const;
  bool ContainsError(std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  void Clear();

 private:
  struct Shared {
    std::mutex mutex;
    std::vector<Line> lines;
  };
  std::shared_ptr<Shared> shared_;
  LogHandler previous_;
};

}  // namespace engine
