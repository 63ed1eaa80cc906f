/*
 * Turns each service call into an entry that is masked, made valid UTF-8, appended to a file as
 * one JSON line and kept in a bounded queue. Record does all of this under one mutex, so file
 * order and memory order agree. The private helpers take no lock themselves and rely on Record
 * holding it. Readers get copies: entries() starts after the cleared_ mark, while RunCalls reads
 * the whole queue.
 */
#include "platform/services/telemetry/Journal.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/MainThread.h"
#include "platform/engine/time/Time.h"

namespace engine::services {

namespace {

std::string IsoTime(Clock::TimePoint point) {
  const double seconds = Clock::ToUnixSeconds(point);
  // Rounding down keeps the fraction positive even before 1970: -0.25 splits into -1 and 750 ms.
  const double whole = std::floor(seconds);
  auto millis = static_cast<int>(std::lround((seconds - whole) * 1000.0));
  auto unix = static_cast<std::time_t>(whole);
  // Rounding can reach a full second: 12.9996 gives 1000 ms, which is carried over to become
  // 13.000.
  if (millis >= 1000) {
    millis -= 1000;
    ++unix;
  }
  std::tm utc{};
  // Record calls this before taking its lock, so the conversion must not use the shared buffer of
  // plain gmtime.
  gmtime_r(&unix, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                     utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

}  // namespace

nlohmann::json JournalEntry::ToJson() const {
  nlohmann::json line = nlohmann::json::object();
  line["service"] = service;
  line["call"] = call;
  line["arguments"] = arguments;
  // A call from another thread gets an explicit null, so the key is present in every line.
  line["frame"] = frame ? nlohmann::json(*frame) : nlohmann::json(nullptr);
  line["time"] = time;
  return line;
}

Journal::Journal(std::filesystem::path file) : file_(std::move(file)) {}

Journal::Journal() : Journal(Application::persistentDataPath() / kFileName) {}

void Journal::AddSecret(std::string secret) {
  // An empty secret would match at every position, and the loop in MaskText would keep inserting
  // masks without end.
  if (secret.empty()) return;
  // Masking happens as an entry is recorded, so a secret must be registered before the first call
  // that could carry it.
  std::lock_guard lock(mutex_);
  secrets_.push_back(std::move(secret));
}

void Journal::MaskText(std::string& text) const {
  for (const auto& secret : secrets_) {
    // The search resumes after the inserted mask, so a secret that itself occurs in the mask is
    // not found again. With "abc" as the secret, "k=abc;abc" becomes "k=***;abc" and then
    // "k=***;***".
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + std::strlen(kMask)))
      text.replace(at, secret.size(), kMask);
  }
}

void Journal::Mask(nlohmann::json& value) const {
  if (value.is_string()) {
    MaskText(value.get_ref<std::string&>());
  } else if (value.is_array()) {
    for (auto& item : value) Mask(item);
  } else if (value.is_object()) {
    // Keys of a JSON object cannot be edited in place, so the object is rebuilt under masked
    // names.
    nlohmann::json masked = nlohmann::json::object();
    for (auto& [key, item] : value.items()) {
      std::string name = key;
      MaskText(name);
      Mask(item);
      masked[name] = std::move(item);
    }
    value = std::move(masked);
  }
}

void Journal::Record(std::string_view service, std::string_view call, nlohmann::json arguments) {
  JournalEntry entry;
  entry.service = std::string(service);
  entry.call = std::string(call);
  entry.arguments = arguments.is_null() ? nlohmann::json::object() : std::move(arguments);
  if (MainThread::IsMainThread()) entry.frame = Time::frameCount();
  entry.time = IsoTime(Clock::UtcNow());

  std::string failure;
  {
    std::lock_guard lock(mutex_);
    // Masking comes before both the file write and the queue, so the two hold the same masked
    // arguments.
    Mask(entry.arguments);
    MaskText(entry.call);
    // Texts from outside may hold broken UTF-8; keep the recorder and the report valid JSON.
    entry.arguments = nlohmann::json::parse(
        entry.arguments.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), nullptr, false);
    // After one failed write the file is not tried again in this run.
    if (!file_.empty() && !fileFailed_) {
      std::error_code error;
      if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
      // A line cut off by a kill of an earlier run stays as it is; this entry starts on a line of its own.
      const bool newLineFirst = !tailChecked_ && EndsInsideALine();
      tailChecked_ = true;
      std::ofstream out(file_, std::ios::binary | std::ios::app);
      if (newLineFirst) out << '\n';
      out << entry.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
      // Flushing brings a write error to light before the check below, and hands the line to the
      // system before a possible kill.
      out.flush();
      if (!out) {
        fileFailed_ = true;  // reported once, the recorder goes on in memory
        failure = file_.string();
      }
    }
    kept_.push_back(std::move(entry));
    if (kept_.size() > kKeptEntries) {
      kept_.pop_front();
      // Dropping the front shifts every index by one, so the mark moves too. With 4096 entries all
      // cleared, the next call makes 4097, one is dropped, cleared_ becomes 4095, and entries()
      // returns just the new call.
      if (cleared_ > 0) --cleared_;
    }
  }
  // Logged outside the lock: a log handler may itself report to a service.
  if (!failure.empty()) Debug::LogError("The service journal cannot be written to " + failure);
}

bool Journal::EndsInsideALine() const {
  std::ifstream in(file_, std::ios::binary | std::ios::ate);
  // Opened at the end, the position equals the file size; a missing or empty file has no line to
  // finish.
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  char last = '\n';
  return in.get(last) && last != '\n';
}

std::vector<nlohmann::json> Journal::ReadFile(const std::filesystem::path& file) {
  std::vector<nlohmann::json> calls;
  std::ifstream in(file, std::ios::binary);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank lines are counted before being skipped, so the number in the error matches the file.
    ++number;
    if (line.empty()) continue;
    auto call = nlohmann::json::parse(line, nullptr, false);
    if (call.is_discarded() || !call.is_object()) {
      Debug::LogError("The service journal " + file.string() + " has an unreadable line " + std::to_string(number) +
                      "; skipped it");
      continue;
    }
    calls.push_back(std::move(call));
  }
  return calls;
}

std::vector<JournalEntry> Journal::entries() const {
  std::lock_guard lock(mutex_);
  return {kept_.begin() + static_cast<std::ptrdiff_t>(cleared_), kept_.end()};
}

std::vector<JournalEntry> Journal::entries(std::string_view service) const {
  std::lock_guard lock(mutex_);
  std::vector<JournalEntry> matching;
  for (auto it = kept_.begin() + static_cast<std::ptrdiff_t>(cleared_); it != kept_.end(); ++it)
    if (it->service == service) matching.push_back(*it);
  return matching;
}

void Journal::Clear() {
  std::lock_guard lock(mutex_);
  // Only the mark moves; the entries stay for RunCalls until newer calls push them out.
  cleared_ = kept_.size();
}

nlohmann::json Journal::RunCalls(std::string_view service) const {
  std::lock_guard lock(mutex_);
  nlohmann::json calls = nlohmann::json::array();
  for (const auto& entry : kept_)
    if (entry.service == service) calls.push_back(entry.ToJson());
  return calls;
}

}  // namespace engine::services
