#pragma once
// The game's trusted clock. It asks, in order, an NTP server, our HTTP time endpoint, a cloud function (not
// available yet) and the cloud database's server timestamp, and restarts the whole chain a few times per
// process after failures. From the first answer on it advances the time itself once per real second, and it
// asks again whenever the app comes back from the background.
//
// Readers use CurrentTime() (the device's UTC clock until a server answered) and listen to eventTimeFetched
// through Instance() to learn about a fresh server time.
//
// The NTP exchange runs on a worker thread, bounded by the name look-up time-out and the send and receive
// time-outs of the "net" settings; the game loop runs on while it waits, and the answer (or the failure that
// moves the chain on to the HTTP step) arrives on the main thread. The cloud step takes the time only from a server read that follows a
// successful write of the server's own time; a cached copy could be days old.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/net/NetConfig.h"

namespace engine::net {
class HttpClient;
class NtpClient;
struct NtpResult;
template <class Result>
class NetRequest;
}

namespace QuorvaneGames::Packages {

class QuorvaneGamesTimeManager : public engine::Behaviour {
 public:
  using TimePoint = engine::Clock::TimePoint;

  // The shared document whose "timestamp" field the cloud step writes with the server's time and reads back.
  static constexpr const char* kTimeCollection = "timeProvider";
  static constexpr const char* kTimeDocument = "time";
  static constexpr const char* kTimestampField = "timestamp";
  // The HTTP endpoint answers in its own zone, six hours behind UTC.
  static constexpr int kCustomApiHoursBehindUtc = 6;

  QuorvaneGamesTimeManager();
  ~QuorvaneGamesTimeManager() override;

  // Sources, from the "time" settings; the scene may change them.
  bool useNtpServer = false;
  bool useCustomApi = false;      // also allows restarts after the HTTP step failed
  std::string customApiURL;       // the "net" settings' httpTimeAddress
  bool useCloudFunction = false;  // allows restarts after the cloud-function step failed
  bool useCloud = true;           // also allows restarts after the cloud step failed
  int maxNumberOfRetries = 3;     // restarts of the chain for the whole process
  int timeBetweenRetries = 10;    // seconds of game time before a restart
  // NTP server, port and time-outs, and the HTTP time-outs (the "net" settings).
  engine::net::NetConfig net;

  // Raised on every new server time; its first raise starts the clock.
  engine::Event<> timeManagerInitialized;
  // Raised on every new server time, right after timeManagerInitialized.
  engine::Event<> eventTimeFetched;

  engine::Coroutine timeIncrementer;  // the running clock
  engine::Coroutine retrier;          // the pending restart
  int retriesCount = 0;               // restarts made so far; never reset

  // The last server time advanced by the clock, or the device's UTC time before any server answered.
  static TimePoint CurrentTime();
  // A server time has arrived and the clock runs.
  static bool IsInitialized();
  // The kept component, or null.
  static QuorvaneGamesTimeManager* Instance();

  // Starts the chain at the NTP step.
  void GetTime();

  // The HTTP endpoint's answer "day/month/year/hour/minute/second" as UTC (six hours added), or nothing when
  // the first six fields are not whole numbers forming a real date and time.
  static std::optional<TimePoint> ParseCustomApiTime(std::string_view body);

  static void Reset();  // process start state (registered with engine::ProcessState)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine StartRoutine();

  // The chain, in order.
  void GetNTPNetworkTime();
  void GetVelmoraNetworkTime();
  engine::Routine GetVelmoraTimeRoutine();
  void GetVelmoraTimeFailedCallback();
  void GetTimeCloudFunction();
  void GetTimeCloudFunctionFailed();
  void GetTimeCloud();
  void ReadTimeDocument();
  void GetTimeCloudFailed();

  void StartRetry();
  engine::Routine RetryGetTime();
  void ActivateNewTime(TimePoint time);
  void StartClock();
  engine::Routine TimeIncrementerBySecond();

  engine::net::HttpClient& http();
  engine::net::NtpClient& ntp();

  static TimePoint currentTime;
  static bool isInitialized;
  static engine::Ref<QuorvaneGamesTimeManager> instance;

  bool duplicate_ = false;
  engine::Subscription clockStart_;
  std::unique_ptr<engine::net::HttpClient> http_;
  std::unique_ptr<engine::net::NtpClient> ntp_;
  std::shared_ptr<engine::net::NetRequest<engine::net::NtpResult>> ntpRequest_;
};

}  // namespace QuorvaneGames::Packages
