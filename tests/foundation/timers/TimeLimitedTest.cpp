// Persistent countdowns: the stored record, crediting time away, the tick and its texts.

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/timers/SaveLoadTimeLimited.h"
#include "foundation/timers/TimeLimited.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/engine/Core.h"
#include "platform/engine/text/Culture.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::LocalSettings;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using ::testing::ElementsAre;

// Opens the player store and also forms the document path in CloudRecord, so both must use the
// same id.
constexpr const char* kUser = "countdown-player";

class Host : public engine::Behaviour {};

class TimeLimitedTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
    host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
    Step();
  }

  // Records hold whole seconds, so the moment is cut to a whole second to keep the credited time
  // exact. A negative argument gives a moment in the past.
  static engine::Clock::TimePoint SecondsFromNow(int seconds) {
    return std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow()) + std::chrono::seconds(seconds);
  }
  static void StoreRecord(const std::string& id, const std::string& value) {
    Prefs::SetString("global", "TL_" + id, value);
  }
  // The record's field in the cloud copy of "global", once the upload has landed.
  std::optional<std::string> CloudRecord(const std::string& id) {
    // The upload needs a few frames to land. A missing document and a missing field both give an
    // empty result.
    Step(3);
    const auto fields = engine::cloud::CloudServices::localDatabase()->ReadServerDocument(
        std::string("users/") + kUser + "/dataCollection/global");
    if (!fields) return std::nullopt;
    const auto found = fields->find("s#TL_" + id);
    if (found == fields->end()) return std::nullopt;
    return found->second.AsText();
  }
  TimeLimited::ShowTime Recorder() {
    return [this](const std::string& text) { shown_.push_back(text); };
  }

  engine::Ref<Host> host_;
  std::vector<std::string> shown_;
};

TEST_F(TimeLimitedTest, CreationCreditsTheTimeSinceTheStoredMoment) {
  // A record is worth its stored seconds less the time since it was saved: 100 saved 30 s ago
  // leaves 70, while 20 saved 30 s ago leaves -10 and counts as finished. A moment in the future,
  // here 50 s ahead, takes nothing off and logs the clock error.
  const struct {
    const char* name;
    std::optional<int> storedSeconds;  // none: no record
    int savedSecondsAgo;
    int credited;
    bool finished;
    bool clockError;
  } cases[] = {
      {"no record", std::nullopt, 0, 100, false, false},
      {"time left", 100, 30, 70, false, false},
      {"ran out while away", 20, 30, -10, true, false},
      {"saved in the future", 100, -50, 100, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    if (c.storedSeconds) StoreRecord("slot", SaveLoadTimeLimited::FormatRecord(*c.storedSeconds, SecondsFromNow(-c.savedSecondsAgo)));

    // LoadTimer leaves the record in place, even one that ran out, so the countdown built below
    // can read it again.
    SaveLoadTimeLimited record("slot", 100);
    bool finished = false;
    int remaining = 0;
    EXPECT_EQ(record.LoadTimer(finished, remaining), c.storedSeconds.has_value());
    EXPECT_EQ(remaining, c.credited);
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(log().ContainsError(SaveLoadTimeLimited::kClockMovedBack), c.clockError);

    TimeLimited countdown("slot", 100, host_.get());
    const bool ticks = c.storedSeconds && !c.finished;
    EXPECT_EQ(countdown.CheckIfTimerStarted(), ticks);
    // A running countdown's first tick comes at once, so it holds one second less than was credited.
    EXPECT_EQ(countdown.GetCurrentTime(), ticks ? c.credited - 1 : c.credited);
    if (ticks) {
      RunFor(2.0);
      EXPECT_EQ(countdown.GetCurrentTime(), c.credited - 3);
    }

    int heard = 0;
    engine::Subscription finishedSlot;
    // A countdown that ran out before anyone could subscribe reports it during this call, so the
    // handler does not miss the finish.
    countdown.SubscribeAndCheckIfTimerFinished(finishedSlot, [&] { ++heard; });
    EXPECT_EQ(heard, c.finished ? 1 : 0);
    EXPECT_EQ(LocalSettings::HasKey("TL_slot"), c.storedSeconds && !c.finished);
    if (c.finished) {
      EXPECT_EQ(CloudRecord("slot"), std::nullopt) << "the removal reaches the cloud";
    }
    // The cases share one key, so a record still left is removed before the next round.
    Prefs::DeleteKey("global", "TL_slot");
  }
}

TEST_F(TimeLimitedTest, ARecordThatCannotBeReadIsRemovedAndTheCountdownStartsAfresh) {
  // The texts fail in different parts: no separator, no moment, no number, a letter in the number,
  // month 13, a word for the moment, and a twenty-digit number that overflows. Each is dropped
  // with one error, and the countdown keeps its full 600 s, not yet started.
  for (const std::string value : {"abc", "100", "100#", "#01/01/2026 00:00:00", "1x#01/01/2026 00:00:00",
                                  "100#13/45/2026 00:00:00", "100#yesterday", "99999999999999999999#01/01/2026 00:00:00"}) {
    SCOPED_TRACE(value);
    log().Clear();
    StoreRecord("chest", value);
    TimeLimited countdown("chest", 600, host_.get());
    EXPECT_EQ(countdown.GetCurrentTime(), 600);
    EXPECT_FALSE(countdown.CheckIfTimerStarted());
    EXPECT_FALSE(countdown.timerFinished);
    EXPECT_FALSE(LocalSettings::HasKey("TL_chest"));
    EXPECT_EQ(log().errors().size(), 1u);
    EXPECT_TRUE(log().ContainsError("[SAVE LOAD TIME LIMITED] The countdown record TL_chest cannot be read"));
  }
}

TEST_F(TimeLimitedTest, TheRecordIsWrittenTheSameWhateverTheDevicesCulture) {
  engine::Culture::SetCurrent("de-DE");
  // German dates are written day first with dots, so a record that followed the culture would not
  // read back correctly under en-US.
  const auto saved = SecondsFromNow(-30);
  StoreRecord("slot", SaveLoadTimeLimited::FormatRecord(100, saved));
  engine::Culture::SetCurrent("en-US");
  SaveLoadTimeLimited record("slot", 100);
  bool finished = false;
  int remaining = 0;
  ASSERT_TRUE(record.LoadTimer(finished, remaining));
  EXPECT_EQ(remaining, 70);
  EXPECT_EQ(SaveLoadTimeLimited::FormatRecord(5, engine::Clock::DefaultVirtualStart()), "5#01/01/2026 00:00:00");
  engine::Culture::SetCurrent("");
}

TEST_F(TimeLimitedTest, TicksOncePerRealSecondAndFinishesWithTheEventAndTheRecordGone) {
  TimeLimited countdown("ten", 10, host_.get());
  int finished = 0;
  engine::Subscription finishedSlot;
  countdown.SubscribeAndCheckIfTimerFinished(finishedSlot, [&] { ++finished; });
  countdown.StartTimer(Recorder());
  EXPECT_THAT(shown_, ElementsAre("9s"));
  countdown.StopAndSaveTimer();
  EXPECT_TRUE(LocalSettings::HasKey("TL_ten"));
  // Starting and resuming each tick at once, so 9s and 8s are shown before a second has passed.
  // Eight more seconds bring it to 0s, and the finish comes one full second after that.
  countdown.ResumeTimer();
  engine::Time::setTimeScale(0.f);  // real seconds: a frozen game time does not hold it up
  RunFor(8.0);
  engine::Time::setTimeScale(1.f);
  EXPECT_EQ(shown_.back(), "0s");
  EXPECT_EQ(finished, 0);
  RunFor(1.0);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(countdown.timerFinished);
  EXPECT_EQ(shown_.size(), 11u) << "9s at the start, 8s at the resume, 7s .. 0s, and 0s once more at the finish";
  EXPECT_FALSE(LocalSettings::HasKey("TL_ten"));
  RunFor(3.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(TimeLimitedTest, TheFormatFollowsTheHighestUnitLeftAndOnlyMovesDown) {
  const struct {
    int seconds;
    const char* firstTick;
  } cases[] = {{10, "9s"}, {61, "1m 0s"}, {3600, "59m 59s"}, {86400, "23h 59m 59s"}, {90061, "1d 1h 1m"}};
  // The first tick has already taken a second off: 3600 becomes 3599, shown as 59m 59s, and 90061
  // becomes 90060, shown without seconds because a day is left.
  for (const auto& c : cases) {
    shown_.clear();
    TimeLimited countdown("format", c.seconds, host_.get());
    countdown.StartTimer(Recorder());
    EXPECT_THAT(shown_, ElementsAre(c.firstTick)) << c.seconds;
  }

  // A four-hour countdown that ended in seconds shows hours again once restarted.
  TimeLimited countdown("restart", 4 * 3600, host_.get());
  countdown.StartTimer({});
  // Starting took one second, so 14399 - 14338 = 61 s are left. They need 61 ticks and one more
  // second to finish, which is the 62 s run next.
  countdown.ReduceTimeFromTimer(4 * 3600 - 62);  // 1m 1s left
  RunFor(62.0);
  EXPECT_TRUE(countdown.timerFinished);
  EXPECT_EQ(countdown.highestTimeType, TimeLimited::SS);
  shown_.clear();
  countdown.RestartTimer(Recorder());
  EXPECT_THAT(shown_, ElementsAre("3h 59m 59s"));
}

TEST_F(TimeLimitedTest, StopAndSaveWritesTheRecordAndResumeCreditsTheTimeAway) {
  TimeLimited countdown("slot", 100, host_.get());
  countdown.StopAndSaveTimer();
  EXPECT_FALSE(LocalSettings::HasKey("TL_slot")) << "a countdown that never started saves nothing";

  countdown.StartTimer(Recorder());
  RunFor(4.0);
  ASSERT_EQ(countdown.GetCurrentTime(), 95);
  log().Clear();
  countdown.StopAndSaveTimer();
  const std::string expected = SaveLoadTimeLimited::FormatRecord(95, SaveLoadTimeLimited::Now());
  EXPECT_EQ(Prefs::GetString("TL_slot"), expected);
  EXPECT_TRUE(log().Contains("<color=aqua>Document GLOBAL 6</color>"));
  EXPECT_EQ(CloudRecord("slot"), expected) << "uploaded at once";
  EXPECT_TRUE(Prefs::IsInitialized);

  // Frames go on without counting; thirty seconds away are credited when it resumes, which ticks at once.
  RunFor(5.0);
  EXPECT_EQ(countdown.GetCurrentTime(), 95);
  engine().PassTimeWithoutFrames(25.0);
  shown_.clear();
  // 5 s of frames and 25 s without them make 30 s away: 95 - 30 = 65, and the tick at the resume
  // gives 64.
  countdown.ResumeTimer();
  EXPECT_EQ(countdown.GetCurrentTime(), 64);
  EXPECT_THAT(shown_, ElementsAre("1m 4s"));
  RunFor(1.0);
  EXPECT_EQ(countdown.GetCurrentTime(), 63);

  // With the record gone meanwhile it goes on from its full duration.
  countdown.StopAndSaveTimer();
  Prefs::DeleteKey("global", "TL_slot");
  countdown.ResumeTimer();
  EXPECT_EQ(countdown.GetCurrentTime(), 99);

  // One that resumes after its time ran out finishes at once.
  int finished = 0;
  engine::Subscription finishedSlot;
  countdown.SubscribeAndCheckIfTimerFinished(finishedSlot, [&] { ++finished; });
  countdown.StopAndSaveTimer();
  // The 500 s away exceed what the saved record holds, so the resume finds nothing left and raises
  // the event before it returns.
  engine().PassTimeWithoutFrames(500.0);
  countdown.ResumeTimer();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(LocalSettings::HasKey("TL_slot"));
}

TEST_F(TimeLimitedTest, StartedWhilePausedItCountsOnlyOnceThePauseIsLifted) {
  TimeLimited countdown("slot", 100, host_.get());
  countdown.StartTimer({});
  countdown.StopAndSaveTimer();
  countdown.StartTimer(Recorder());
  RunFor(3.0);
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(countdown.GetCurrentTime(), 99);
  // Taking time off also lifts the pause: 99 - 10 = 89, and one tick falls in the 1.5 s that
  // follow.
  countdown.ReduceTimeFromTimer(10);
  RunFor(1.5);
  EXPECT_EQ(countdown.GetCurrentTime(), 88);
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(TimeLimitedTest, StopAndFinishEndsItWithOrWithoutTheEvent) {
  for (const bool raise : {true, false}) {
    TimeLimited countdown("slot", 100, host_.get());
    int finished = 0;
    engine::Subscription finishedSlot;
    countdown.SubscribeAndCheckIfTimerFinished(finishedSlot, [&] { ++finished; });
    countdown.StartTimer({});
    countdown.StopAndSaveTimer();
    // The record is deleted in both rounds; the argument decides just whether handlers are called.
    // The value stays at the 99 left by the first tick.
    countdown.StopAndFinishTimer(raise);
    EXPECT_EQ(finished, raise ? 1 : 0);
    EXPECT_FALSE(LocalSettings::HasKey("TL_slot"));
    RunFor(2.0);
    EXPECT_EQ(countdown.GetCurrentTime(), 99) << "stopped for good";
    // With the handler taken out, a further finish with the event turned on is not heard.
    countdown.UnsubscribeAndStopTimer(finishedSlot);
    countdown.StopAndFinishTimer(true);
    EXPECT_EQ(finished, raise ? 1 : 0);
  }
}

TEST_F(TimeLimitedTest, AFinishHandlerMayDestroyItsCountdown) {
  // Ending by its own routine, then ending found at creation.
  auto ticking = std::make_unique<TimeLimited>("slot", 2, host_.get());
  engine::Subscription finishedSlot;
  // The handler deletes the countdown while its event is being raised, so the countdown's code
  // must not touch its members after raising it.
  ticking->SubscribeAndCheckIfTimerFinished(finishedSlot, [&] { ticking.reset(); });
  ticking->StartTimer({});
  RunFor(3.0);
  EXPECT_EQ(ticking, nullptr);
  EXPECT_TRUE(LocalSettings::HasKey("TL_slot") == false);

  StoreRecord("slot", SaveLoadTimeLimited::FormatRecord(5, SecondsFromNow(-10)));
  auto expired = std::make_unique<TimeLimited>("slot", 2, host_.get());
  // Here the event comes from inside the subscribe call itself, so expired is already null when
  // that call returns.
  expired->SubscribeAndCheckIfTimerFinished(finishedSlot, [&] { expired.reset(); });
  EXPECT_EQ(expired, nullptr);
  // Further frames give a routine left behind on the host the chance to run after its countdown is
  // gone.
  RunFor(1.0);
}

// 90061 is 86400 + 3600 + 60 + 1. The ticking text keeps a zero below its highest unit, as in 1m
// 0s, but this one drops it, so zero or less gives an empty text.
TEST(TimeLimitedFormatTest, TimeFormatDisplayLeavesOutEveryZeroPart) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{90061, "1d 1h 1m 1s"}, {86400, "1d"}, {3600, "1h"}, {3725, "1h 2m 5s"}, {1800, "30m"},
               {59, "59s"},          {0, ""},        {-5, ""}};
  for (const auto& c : cases) EXPECT_EQ(TimeLimited::GetTimeFormatDisplay(c.seconds, true), c.text) << c.seconds;
}

}  // namespace
