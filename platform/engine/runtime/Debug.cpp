/*
 * Carries a log line from the caller to its sinks. Write drops lines below the minimum level,
 * takes the current handler and calls it without holding the log mutex; the default handler then
 * takes that mutex to print to stderr and to queue the line for the file. LogCapture installs
 * itself as the handler and puts the previous one back when destroyed, so nested captures must end
 * in the reverse order of their creation.
 */
#include "platform/engine/runtime/Debug.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/engine/objects/Pooled.h"
#include "platform/engine/runtime/ProcessState.h"

namespace engine {

namespace {

// Lines held for the log file beyond this are written at once, whatever the frame.
constexpr std::size_t kFileBufferBytes = 64 * 1024;

// Said on stderr whatever the level: the log file is where every line was meant to be kept.
void ReportLogFileFault(const std::filesystem::path& path, const char* what) {
  // Printed directly rather than through Debug, because this can run with the log mutex held and
  // the default handler would lock it a second time.
  std::fprintf(stderr, "rackshot: error: the log file %s %s; lines go to stderr only\n", path.c_str(), what);
}

struct LogState {
  std::mutex mutex;  // guards the handler and the sinks
  std::shared_ptr<LogHandler> handler;
  LogType stderrLevel = LogType::Warning;
  bool stderrEnabled = true;
  std::ofstream file;
  std::filesystem::path filePath;
  std::string pending;  // lines for the file not yet written

  // Lines still queued when the program ends are written here, before the file member is
  // destroyed.
  ~LogState() { WritePending(); }

  // With the mutex held.
  void WritePending() {
    if (pending.empty()) return;
    if (file.is_open()) {
      file.write(pending.data(), static_cast<std::streamsize>(pending.size()));
      file.flush();
      // After a failed write the file is closed, so the fault is reported once and later lines
      // skip the file. The queued text is dropped below in either case, which keeps it from
      // growing without end.
      if (!file) {
        ReportLogFileFault(filePath, "cannot be written");
        file.close();
      }
    }
    pending.clear();
  }
};

// Built on first use, so code that logs during static initialisation finds the state ready.
LogState& State() {
  static LogState state;
  return state;
}

void WriteToDefaultSinks(LogType type, const std::string& message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // The stderr level does not affect the file: with the default level of Warning, a plain Log line
  // is still queued for the file though it is not printed.
  if (state.stderrEnabled && type >= state.stderrLevel) {
    if (type == LogType::Log) {
      std::fprintf(stderr, "%s\n", message.c_str());
    } else {
      std::fprintf(stderr, "%s: %s\n", LogTypeName(type), message.c_str());
    }
  }
  if (state.file.is_open()) {
    state.pending.append(LogTypeName(type)).append(": ").append(message).append(1, '\n');
    // What comes before a crash is what an error or an exception line tells of: it is not left in memory.
    if (type >= LogType::Error || state.pending.size() >= kFileBufferBytes) state.WritePending();
  }
}

// Restores the minimum level only; the handler, the stderr settings and the log file outlive a
// reset.
const bool registered = ProcessState::RegisterReset("Debug", [] { Debug::SetMinimumLevel(LogType::Log); });

// Returns shared ownership, so a handler replaced while another thread is calling it stays alive
// until that call ends. The default handler is installed the first time one is needed.
std::shared_ptr<LogHandler> CurrentHandler() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.handler) state.handler = std::make_shared<LogHandler>(WriteToDefaultSinks);
  return state.handler;
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log:
      return "log";
    case LogType::Warning:
      return "warning";
    case LogType::Error:
      return "error";
    case LogType::Exception:
      return "exception";
  }
  return "log";
}

void Debug::SetMinimumLevel(LogType minimum) { minimumLevel_.store(minimum, std::memory_order_relaxed); }

void Debug::Write(LogType type, std::string_view message) {
  // Checked here because the plain text overloads come straight to Write without testing the
  // level.
  if (!IsLogged(type)) return;
  auto handler = CurrentHandler();  // called outside the lock, so a handler may log again
  Pooled<std::string> line;          // its own buffer then: lines may nest
  line->assign(message);
  (*handler)(type, *line);
}

void Debug::WriteFormatted(LogType type, fmt::string_view format, fmt::format_args values) {
  if (!IsLogged(type)) return;
  fmt::memory_buffer line;  // on the stack: lines may nest
  fmt::vformat_to(std::back_inserter(line), format, values);
  // Write copies the text once more into a pooled string, since a handler takes a std::string.
  Write(type, std::string_view(line.data(), line.size()));
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(std::string_view message) { Write(LogType::Exception, message); }

LogHandler Debug::SetLogHandler(LogHandler handler) {
  // Fetched before the lock is taken, because CurrentHandler locks the same non-recursive mutex.
  // An empty handler installs the default one, so there is always something to call.
  auto previous = CurrentHandler();
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.handler = std::make_shared<LogHandler>(handler ? std::move(handler) : LogHandler(WriteToDefaultSinks));
  return *previous;
}

LogHandler Debug::DefaultHandler() { return WriteToDefaultSinks; }

void Debug::SetStderrLevel(LogType minimum) {
  std::lock_guard lock(State().mutex);
  State().stderrLevel = minimum;
}

void Debug::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().stderrEnabled = enabled;
}

// Opens for appending, so earlier content of the file stays. A failure to create the folder is
// ignored here because the open that follows then fails and is reported.
bool Debug::OpenLogFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::lock_guard lock(State().mutex);
  // Lines queued for the previous file must be written before it is closed, or they would end up
  // in the new one.
  State().WritePending();
  State().file.close();
  // Closing a stream that has no open file sets its fail bit, which is cleared before the stream
  // is used again.
  State().file.clear();
  State().file.open(path, std::ios::app);
  // The queue is written once it reaches 65536 bytes, so it holds at most 65535 before a line is
  // added. The extra 1024 lets a last line of up to 1025 bytes, prefix and newline included, fit
  // without reallocating.
  State().pending.reserve(kFileBufferBytes + 1024);
  State().filePath = path;
  if (!State().file.is_open()) ReportLogFileFault(path, "cannot be opened for writing");
  return State().file.is_open();
}

// Once the file is closed, the default handler no longer queues lines for it.
void Debug::CloseLogFile() {
  std::lock_guard lock(State().mutex);
  State().WritePending();
  State().file.close();
}

void Debug::FlushLogFile() {
  std::lock_guard lock(State().mutex);
  State().WritePending();
}

// The handler owns the shared record, so a call still running after the capture is destroyed
// writes to live memory. The previous handler is known only once SetLogHandler returns, hence the
// holder that is filled afterwards. The record's lock is released before a line is passed on, so
// the next handler may log again.
LogCapture::LogCapture(bool passOn) : shared_(std::make_shared<Shared>()) {
  auto shared = shared_;
  auto previousHolder = std::make_shared<LogHandler>();
  previous_ = Debug::SetLogHandler([shared, previousHolder, passOn](LogType type, const std::string& text) {
    {
      std::lock_guard lock(shared->mutex);
      shared->lines.push_back({type, text});
    }
    if (passOn && *previousHolder) (*previousHolder)(type, text);
  });
  *previousHolder = previous_;
}

LogCapture::~LogCapture() { Debug::SetLogHandler(previous_); }

// Returns a copy made under the lock; the searches below walk such a copy and hold no lock while
// doing so.
std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->lines;
}

std::vector<std::string> LogCapture::texts(LogType type) const {
  std::vector<std::string> out;
  for (const auto& line : lines())
    if (line.type == type) out.push_back(line.text);
  return out;
}

std::vector<std::string> LogCapture::errors() const {
  std::vector<std::string> out;
  // Relies on the order of LogType: Exception is 3 and Error is 2, so both pass.
  for (const auto& line : lines())
    if (line.type >= LogType::Error) out.push_back(line.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsError(std::string_view text) const {
  for (const auto& line : errors())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
std::size_t LogCapture::Count(std::string_view text) const {
  std::size_t count = 0;
  for (const auto& line : lines())
    if (line.text.find(text) != std::string::npos) ++count;
  return count;
}

void LogCapture::Clear() {
  std::lock_guard lock(shared_->mutex);
  shared_->lines.clear();
}

}  // namespace engine
