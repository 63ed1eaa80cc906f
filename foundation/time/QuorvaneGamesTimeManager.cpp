/*
 * Finds the current time by walking a chain of sources in which each step's failure handler either
 * schedules a restart of the whole chain or calls the next step. The restarts draw on one shared
 * counter, so a step that may restart holds back the later steps until that budget is spent. Any
 * success ends in ActivateNewTime, which stores the time and raises two events; the first of them
 * starts the one-second clock. Time and readiness are static, so readers need no component, while
 * requests, clients and routines belong to the one kept instance.
 */
#include "foundation/time/QuorvaneGamesTimeManager.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/cloud/CloudResults.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/cloud/documents/Value.h"
#include "platform/engine/runtime/ConfigSection.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NtpClient.h"
#include "platform/settings/Settings.h"

namespace QuorvaneGames::Packages {

// Holds a usable time only once isInitialized is true; until then CurrentTime ignores it.
QuorvaneGamesTimeManager::TimePoint QuorvaneGamesTimeManager::currentTime{};
bool QuorvaneGamesTimeManager::isInitialized = false;
engine::Ref<QuorvaneGamesTimeManager> QuorvaneGamesTimeManager::instance;

namespace {

// Exists for the side effect of its initialiser, which registers the reset of the static state.
const bool registered = engine::ProcessState::RegisterReset("QuorvaneGamesTimeManager", [] {
  QuorvaneGamesTimeManager::Reset();
});

std::string TimeDocumentPath() {
  return std::string(QuorvaneGamesTimeManager::kTimeCollection) + "/" + QuorvaneGamesTimeManager::kTimeDocument;
}

// Gives nothing for a field ParseInt refuses. One leading plus is dropped first, so "+7" is parsed
// as "7".
std::optional<int> ParseWholeNumber(std::string_view field) {
  field = engine::Strings::Trim(field);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  return engine::Strings::ParseInt(field);
}

// The answer as it goes into an error line: short and printable.
std::string Shown(std::string_view body) {
  // The cut counts bytes: a body of 70 shows its first 64 and then "...". Line breaks and bytes
  // outside printable ASCII become '?', which keeps the log entry on one line.
  constexpr std::size_t kMaxShown = 64;
  std::string shown;
  for (char c : body.substr(0, kMaxShown)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (body.size() > kMaxShown) shown += "...";
  return "\"" + shown + "\"";
}

}  // namespace

QuorvaneGamesTimeManager::QuorvaneGamesTimeManager() {
  // Each member is passed as its own fallback, so the defaults live in one place, the class
  // declaration.
  useNtpServer = engine::Settings::GetBool("time.useNtpServer", useNtpServer);
  useCustomApi = engine::Settings::GetBool("time.useCustomApi", useCustomApi);
  useCloudFunction = engine::Settings::GetBool("time.useCloudFunction", useCloudFunction);
  useCloud = engine::Settings::GetBool("time.useCloud", useCloud);
  const engine::ConfigSection time(engine::Settings::Section("time"), "time");
  maxNumberOfRetries = time.Int("maxNumberOfRetries", maxNumberOfRetries, 0, 1000);
  timeBetweenRetries = time.Int("timeBetweenRetries", timeBetweenRetries, 0, 86400);
  net = engine::net::NetConfig::FromJson(engine::Settings::Section("net"));
  // This is a separate copy: changing net.httpTimeAddress later does not move the HTTP step to
  // another address.
  customApiURL = net.httpTimeAddress;
}

QuorvaneGamesTimeManager::~QuorvaneGamesTimeManager() = default;

void QuorvaneGamesTimeManager::Reset() {
  currentTime = {};
  isInitialized = false;
  instance = nullptr;
}

QuorvaneGamesTimeManager::TimePoint QuorvaneGamesTimeManager::CurrentTime() {
  return isInitialized ? currentTime : engine::Clock::UtcNow();
}

bool QuorvaneGamesTimeManager::IsInitialized() { return isInitialized; }

QuorvaneGamesTimeManager* QuorvaneGamesTimeManager::Instance() { return instance.get(); }

void QuorvaneGamesTimeManager::Awake() {
  // A second component marks itself before asking for its destruction, because Start and
  // OnApplicationPause test the mark and must not run a second chain beside the kept one.
  if (instance && instance.get() != this) {
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void QuorvaneGamesTimeManager::Start() {
  if (duplicate_) return;
  StartCoroutine(StartRoutine());
}

void QuorvaneGamesTimeManager::OnDestroy() {
  // A duplicate gets here too, and it must not clear the reference to the kept component.
  if (instance.get() == this) instance = nullptr;
  clockStart_.Reset();
  http_.reset();  // drops answers still on their way
  ntpRequest_.reset();
  ntp_.reset();
}

void QuorvaneGamesTimeManager::OnApplicationPause(bool paused) {
  // Before the first server time, coming back to the foreground starts nothing here; the chain
  // begun by StartRoutine and its restarts are responsible for that time.
  if (duplicate_ || paused || !isInitialized) return;
  GetTime();
}

engine::Routine QuorvaneGamesTimeManager::StartRoutine() {
  co_await engine::WaitForSeconds{1.0};
  if (isInitialized) co_return;
  // Subscribe before asking: the first answer has to find this listener. Without it isInitialized
  // would stay false and CurrentTime would go on returning the device's time although a server had
  // answered.
  clockStart_ = timeManagerInitialized.Subscribe([this] { StartClock(); });
  GetTime();
}

void QuorvaneGamesTimeManager::GetTime() {
  // The chain is already on its way when an NTP answer is awaited: that answer carries it on.
  if (ntpRequest_ && !ntpRequest_->isDone()) return;
  if (!useNtpServer) {
    GetVelmoraNetworkTime();
    return;
  }
  GetNTPNetworkTime();
}

// --- step 1: NTP -------------------------------------------------------------------------------------------

void QuorvaneGamesTimeManager::GetNTPNetworkTime() {
  // The exchange runs on the client's worker thread; its answer comes back on the main thread.
  engine::Ref<QuorvaneGamesTimeManager> self(this);
  // The callback can outlive the component, so it holds a Ref and tests it before touching any
  // member. The request is kept in ntpRequest_ because GetTime uses it to recognise an exchange
  // still under way.
  ntpRequest_ = ntp().Query(net.ntpServer, net.ntpPort, [self](const engine::net::NtpResult& result) {
    if (!self) return;
    if (!result.ok()) {
      engine::Debug::LogError("Failed to get ntp server time exception: " + result.message);
      // An NTP failure never restarts the chain by itself.
      self->GetVelmoraNetworkTime();
      return;
    }
    self->ActivateNewTime(result.time);
  });
}

// --- step 2: our HTTP time endpoint ------------------------------------------------------------------------

void QuorvaneGamesTimeManager::GetVelmoraNetworkTime() {
  // A switched-off step uses its own failure handler as the way forward: with useCustomApi false,
  // that handler schedules no restart and goes straight on.
  if (!useCustomApi) {
    GetVelmoraTimeFailedCallback();
    return;
  }
  StartCoroutine(GetVelmoraTimeRoutine());
}

engine::Routine QuorvaneGamesTimeManager::GetVelmoraTimeRoutine() {
  // An empty address counts as a failed attempt, so it uses up restarts like a network error does.
  if (customApiURL.empty()) {
    GetVelmoraTimeFailedCallback();
    co_return;
  }
  const auto request = http().Get(customApiURL, nullptr);
  auto answered = [request] { return request->isDone(); };
  co_await engine::WaitUntil{answered};
  const engine::net::HttpResponse& response = request->result();
  if (!response.ok()) {
    engine::Debug::LogError("ERROR - Network error: " + response.error);
    GetVelmoraTimeFailedCallback();
    co_return;
  }
  const auto time = ParseCustomApiTime(response.text());
  if (!time) {
    engine::Debug::LogError("ERROR - Time answer is not day/month/year/hour/minute/second of a year from " +
                            std::to_string(engine::Clock::kEarliestYear) + " to " +
                            std::to_string(engine::Clock::kLatestYear) + ": " + Shown(response.text()));
    GetVelmoraTimeFailedCallback();
    co_return;
  }
  currentTime = *time;
  ActivateNewTime(*time);
}

// Example: "5/3/2026/20/15/30" is 5 March 2026, 20:15:30 in the endpoint's zone. Adding six hours
// gives 6 March 2026, 02:15:30 UTC.
std::optional<QuorvaneGamesTimeManager::TimePoint> QuorvaneGamesTimeManager::ParseCustomApiTime(
    std::string_view body) {
  std::vector<int> numbers;
  std::size_t start = 0;
  // Stops after six numbers, so anything behind a sixth slash is ignored. An empty field or one
  // that is not a number rejects the whole answer.
  while (numbers.size() < 6) {
    const std::size_t end = body.find('/', start);
    const auto number = ParseWholeNumber(body.substr(start, end == std::string_view::npos ? body.npos : end - start));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    // Must leave before start is moved: npos + 1 wraps to 0, and the loop would read the body
    // again from its beginning, taking a short answer for a complete one.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (numbers.size() < 6) return std::nullopt;

  using namespace std::chrono;
  const int dayNumber = numbers[0], monthNumber = numbers[1], yearNumber = numbers[2];
  const int hourNumber = numbers[3], minuteNumber = numbers[4], secondNumber = numbers[5];
  // Years the clock cannot hold would overflow it.
  if (!engine::Clock::YearInRange(yearNumber) || monthNumber < 1 || monthNumber > 12 || dayNumber < 1 || dayNumber > 31)
    return std::nullopt;
  const year_month_day date{year{yearNumber}, month{static_cast<unsigned>(monthNumber)},
                            day{static_cast<unsigned>(dayNumber)}};
  // Catches days that pass the 1 to 31 test but are missing from their month, such as 31 April or
  // 29 February 2025.
  if (!date.ok()) return std::nullopt;
  if (hourNumber < 0 || hourNumber > 23 || minuteNumber < 0 || minuteNumber > 59 || secondNumber < 0 ||
      secondNumber > 59)
    return std::nullopt;
  // The offset is added to a time point and not to the hour field, so hour 20 becomes 26 hours
  // after midnight and carries into the next day, month or year by itself.
  return TimePoint(sys_days(date)) + hours(hourNumber + kCustomApiHoursBehindUtc) + minutes(minuteNumber) +
         seconds(secondNumber);
}

void QuorvaneGamesTimeManager::GetVelmoraTimeFailedCallback() {
  // With three restarts allowed and none used, an HTTP step that keeps failing is tried four times
  // before the chain moves past it.
  if (useCustomApi && retriesCount < maxNumberOfRetries) {
    StartRetry();
    return;
  }
  GetTimeCloudFunction();
}

// --- step 3: cloud function --------------------------------------------------------------------------------

void QuorvaneGamesTimeManager::GetTimeCloudFunction() {
  engine::Debug::LogError("GetTime by cloud function not supported yet");
  GetTimeCloudFunctionFailed();
}

void QuorvaneGamesTimeManager::GetTimeCloudFunctionFailed() {
  // Checks the same counter as the HTTP step; restarts already used there are no longer available
  // here.
  if (useCloudFunction && retriesCount < maxNumberOfRetries) {
    StartRetry();
    return;
  }
  GetTimeCloud();
}

// --- step 4: the cloud database's server time --------------------------------------------------------------

void QuorvaneGamesTimeManager::GetTimeCloud() {
  if (!useCloud) {
    GetTimeCloudFailed();
    return;
  }
  engine::cloud::Fields fields;
  // A marker and not a time: the server puts in its own clock when it carries out the write, so
  // the value has to be fetched by a second request.
  fields.emplace(kTimestampField, engine::cloud::Value::ServerTimestamp());
  engine::Ref<QuorvaneGamesTimeManager> self(this);
  engine::cloud::DocumentDatabase::DefaultInstance().Update(
      TimeDocumentPath(), std::move(fields), [self](const engine::cloud::WriteResult& result) {
        if (!self) return;
        if (!result.ok()) {
          // Without our write the document holds whatever time was last written: not to be trusted.
          engine::Debug::LogError("Failed to write the server time to " + TimeDocumentPath() + ": " + result.error);
          self->GetTimeCloudFailed();
          return;
        }
        // The read is started only from the successful write's callback. Sent side by side, the
        // read could return the previous timestamp.
        self->ReadTimeDocument();
      });
}

void QuorvaneGamesTimeManager::ReadTimeDocument() {
  engine::Ref<QuorvaneGamesTimeManager> self(this);
  engine::cloud::DocumentDatabase::DefaultInstance().Get(
      TimeDocumentPath(), engine::cloud::Source::Server, [self](const engine::cloud::DocumentResult& result) {
        if (!self) return;
        if (result.status != engine::cloud::TaskStatus::Completed) {
          engine::Debug::LogError("Failed to read the server time from " + TimeDocumentPath() + ": " +
                                  (result.error.empty() ? engine::cloud::TaskStatusName(result.status) : result.error));
          self->GetTimeCloudFailed();
          return;
        }
        // Checked although the request names the server as its source, so a cached document is
        // refused whatever status comes with it.
        if (result.document.fromCache) {
          engine::Debug::LogError("The server time from " + TimeDocumentPath() +
                                  " came from the device cache; it is not taken");
          self->GetTimeCloudFailed();
          return;
        }
        // A missing document, a missing field and a field that is not a timestamp all end as an
        // empty time and share one failure path.
        const engine::cloud::Value* field = result.document.exists ? result.document.Get(kTimestampField) : nullptr;
        const auto time = field ? field->AsTimestamp() : std::nullopt;
        if (!time) {
          engine::Debug::LogError(std::string("The server time document ") + TimeDocumentPath() +
                                  " has no readable \"" + kTimestampField + "\"");
          self->GetTimeCloudFailed();
          return;
        }
        self->ActivateNewTime(*time);
      });
}

void QuorvaneGamesTimeManager::GetTimeCloudFailed() {
  if (useCloud && retriesCount < maxNumberOfRetries) StartRetry();
  // Otherwise the chain ends here; CurrentTime keeps its basis.
}

// --- restarts, new time, clock -----------------------------------------------------------------------------

void QuorvaneGamesTimeManager::StartRetry() {
  // Stopping the earlier wait leaves at most one restart pending.
  retrier.Stop();
  retrier = StartCoroutine(RetryGetTime());
}

engine::Routine QuorvaneGamesTimeManager::RetryGetTime() {
  if (retriesCount >= maxNumberOfRetries) co_return;
  // A wait of zero or less still lasts until the next frame, so restarts never run within one frame.
  co_await engine::WaitForSeconds{static_cast<double>(timeBetweenRetries)};
  // Counted after the wait, so a restart that is stopped while waiting does not use up the budget.
  ++retriesCount;
  GetTime();
}

void QuorvaneGamesTimeManager::ActivateNewTime(TimePoint time) {
  // The order matters. The time is stored before either event because listeners read it through
  // CurrentTime. The timeManagerInitialized event comes first because StartClock sets
  // isInitialized; eventTimeFetched listeners would otherwise read the device's clock on the first
  // answer.
  currentTime = time;
  engine::Debug::Log("GOT TIME FROM SERVER " + engine::Culture::FormatDateTime(time));
  timeManagerInitialized.Raise();
  eventTimeFetched.Raise();
}

void QuorvaneGamesTimeManager::StartClock() {
  // Later server times also raise the event that leads here. They need no new routine: the running
  // one goes on counting from the replaced currentTime, and a second would advance it twice per
  // second.
  if (isInitialized) return;
  timeIncrementer.Stop();
  timeIncrementer = StartCoroutine(TimeIncrementerBySecond());
  isInitialized = true;
}

engine::Routine QuorvaneGamesTimeManager::TimeIncrementerBySecond() {
  for (;;) {
    // Waits in real time, so a paused or slowed time scale does not hold the clock back.
    co_await engine::WaitForSecondsRealtime{1.0};
    currentTime += std::chrono::seconds(1);
  }
}

engine::net::NtpClient& QuorvaneGamesTimeManager::ntp() {
  // Built on first use, so settings the scene changes in net before the first query still count.
  if (!ntp_) ntp_ = std::make_unique<engine::net::NtpClient>(net);
  return *ntp_;
}

engine::net::HttpClient& QuorvaneGamesTimeManager::http() {
  if (!http_) {
    engine::net::NetConfig config = net;
    // The thread count is changed on a copy, leaving net as configured for the NTP client.
    config.workerThreads = 1;
    http_ = std::make_unique<engine::net::HttpClient>(config);
  }
  return *http_;
}

}  // namespace QuorvaneGames::Packages
