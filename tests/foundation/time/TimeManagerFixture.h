#pragma once
// The time manager on a kept object, with the cloud stand-ins around it and counters for its two events.
// Every source starts switched off; each test turns on what it needs before the component's first frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/engine/Core.h"
#include "tests/support/ServicesTest.h"

namespace rackshot::testing {

using TimeManager = QuorvaneGames::Packages::QuorvaneGamesTimeManager;
using TimePoint = engine::Clock::TimePoint;

// A calendar date-time in UTC.
inline TimePoint Utc(int year, unsigned month, unsigned day, int hour, int minute, int second, int millisecond = 0) {
  using namespace std::chrono;
  return TimePoint(sys_days(year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}})) +
         hours(hour) + minutes(minute) + seconds(second) + milliseconds(millisecond);
}

inline double SecondsBetween(TimePoint from, TimePoint to) {
  return std::chrono::duration<double>(to - from).count();
}

class TimeManagerTest : public ServicesTest {
 protected:
  // The cloud answers reads only to a signed-in player, as the game has one by the time it asks the time.
  void SetUp() override {
    ServicesTest::SetUp();
    engine::cloud::CloudServices::localAuth()->SetSignedInUser({"time-player", "Player", true});
  }

  // Creates the component, switches every source off (unless told to keep the settings' choice), lets
  // `configure` set its fields (as scene data would), and listens to its events.
  TimeManager* Create(const std::function<void(TimeManager&)>& configure = {}, bool allSourcesOff = true) {
    auto* object = engine::GameObject::Create("Time");
    manager = object->AddComponent<TimeManager>();
    raised.clear();
    if (allSourcesOff) {
      manager->useNtpServer = false;
      manager->useCustomApi = false;
      manager->useCloudFunction = false;
      manager->useCloud = false;
    }
    if (configure) configure(*manager);
    initialized_ = manager->timeManagerInitialized.Subscribe([this] { raised.push_back("timeManagerInitialized"); });
    fetched_ = manager->eventTimeFetched.Subscribe([this] { raised.push_back("eventTimeFetched"); });
    return manager;
  }

  bool RunUntilInitialized(int maxFrames = 2'000'000) {
    return WaitFor([] { return TimeManager::IsInitialized(); }, maxFrames);
  }

  int Raised(const std::string& event) const {
    return static_cast<int>(std::count(raised.begin(), raised.end(), event));
  }

  TimeManager* manager = nullptr;
  std::vector<std::string> raised;

 public:
  // The embedded database's test controls (public for the case tables).
  engine::cloud::LocalDocumentDatabase& database() { return *engine::cloud::CloudServices::localDatabase(); }

 protected:

 private:
  engine::Subscription initialized_;
  engine::Subscription fetched_;
};

}  // namespace rackshot::testing
