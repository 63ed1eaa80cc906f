#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/timers/TimerTick.h"
#include "platform/engine/Core.h"
#include "platform/ui/graphics/Text.h"
#include "tests/support/EngineTest.h"

namespace {

// A clock set up the way a deriving clock does it, through the protected set-up.
class TestClock : public TimerTick {
 public:
  void Setup(int seconds, engine::ui::TextGraphic* text, bool hundredths) { Initialize(seconds, text, hundredths); }
};

// 1/64 s frames are exact in a float, so frame counts and shown values can be asserted exactly.
constexpr double kExactFrame = 1.0 / 64.0;

class TimerTickTest : public rackshot::testing::EngineTest {
 protected:
  void TearDown() override {
    engine::Time::setTimeScale(1.f);
    EngineTest::TearDown();
  }

  // A clock object with its text and a record of the events in the order they came.
  void MakeClock(int seconds, bool hundredths, std::string format = "00.00") {
    LoadScene("Clock", [&] {
      auto* object = engine::GameObject::Create("Clock");
      text_ = object->AddComponent<engine::ui::Text>();
      clock_ = object->AddComponent<TestClock>();
    });
    Step();  // loads the scene; later frames have a frame time
    ASSERT_TRUE(clock_);
    clock_->Setup(seconds, text_.get(), hundredths);
    clock_->format = std::move(format);
    subscriptions_.push_back(clock_->OnTimerFinished.Subscribe([this] { heard_.push_back("finished"); }));
    subscriptions_.push_back(clock_->OnThreeSecondsTillFinishOccured.Subscribe([this] {
      heard_.push_back("three seconds");
      warnedAt_ = clock_->activeSecondsWithMiliseconds;
    }));
    subscriptions_.push_back(clock_->OnTimerFinishedWithSeconds.Subscribe(
        [this](float left) { heard_.push_back("finished with " + std::to_string(left)); }));
  }

  int Count(const std::string& event) const {
    return static_cast<int>(std::count(heard_.begin(), heard_.end(), event));
  }
  bool Finished() const { return Count("finished") > 0; }
  const std::string& Shown() const { return text_->text(); }

  engine::Ref<TestClock> clock_;
  engine::Ref<engine::ui::Text> text_;
  std::vector<std::string> heard_;
  std::vector<engine::Subscription> subscriptions_;
  float warnedAt_ = -1.f;
};

class ExactFrameTimerTickTest : public TimerTickTest {
 protected:
  engine::EngineConfig Config() const override {
    engine::EngineConfig config;
    config.frameTime = kExactFrame;
    return config;
  }
};

// The match clock at the usual frame time (where the last frame overshoots below zero) and at an exact one.
class HundredthsClockTest : public TimerTickTest, public ::testing::WithParamInterface<double> {
 protected:
  engine::EngineConfig Config() const override {
    engine::EngineConfig config;
    config.frameTime = GetParam();
    return config;
  }
};

TEST_P(HundredthsClockTest, SixtySecondsWarnOnceAtThreeAndEndShowingZero) {
  const double frame = GetParam();
  MakeClock(60, true);
  clock_->StartTicking(false);
  EXPECT_EQ(clock_->activeRemainingTimeInSeconds, 60) << "hundredths mode keeps the total while ticking";

  // Each step's frame starts with the value the previous step left.
  std::vector<float> afterStep{clock_->GetCurrentTime()};
  int warningStep = -1;
  int steps = 0;
  while (!Finished() && steps < 5000) {
    Step();
    ++steps;
    if (warningStep < 0 && Count("three seconds") == 1) warningStep = steps;
    if (!Finished()) afterStep.push_back(clock_->GetCurrentTime());
  }
  ASSERT_TRUE(Finished());
  ASSERT_GE(warningStep, 2);
  EXPECT_LE(afterStep[warningStep - 1], 3.f) << "the warning frame starts at 3 s or less";
  EXPECT_GT(afterStep[warningStep - 2], 3.f) << "the frame before started above 3 s";
  EXPECT_FLOAT_EQ(warnedAt_, afterStep[warningStep - 1]);

  // One immediate step at the start, then one per frame; the frame that starts at zero or below finishes.
  const int expectedSteps = static_cast<int>(std::ceil(60.0 / frame - 1e-6));
  if (frame == kExactFrame)
    EXPECT_EQ(steps, expectedSteps);
  else
    EXPECT_NEAR(steps, expectedSteps, 2);

  EXPECT_EQ(heard_, (std::vector<std::string>{"three seconds", "finished", "finished with " + std::to_string(0.f)}));
  EXPECT_EQ(Shown(), "00.00");
  EXPECT_EQ(clock_->GetCurrentTime(), 0.f);
  EXPECT_EQ(clock_->activeRemainingTimeInSeconds, 0);

  Step(120);
  EXPECT_EQ(heard_.size(), 3u) << "the routine ended with the clock";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, HundredthsClockTest, ::testing::Values(1.0 / 60.0, kExactFrame));

TEST_F(ExactFrameTimerTickTest, FinishedEarlyKeepsTheTimeLeftAndCanFinishAgain) {
  MakeClock(20, true);
  clock_->StartTicking(false);
  Step(479);  // 480 frame times taken off: 12.5 s left
  ASSERT_EQ(clock_->GetCurrentTime(), 12.5f);
  ASSERT_EQ(Shown(), "12.50");

  clock_->TimerDone();
  const std::vector<std::string> once{"finished", "finished with " + std::to_string(12.5f)};
  EXPECT_EQ(heard_, once);
  EXPECT_EQ(clock_->activeRemainingTimeInSeconds, 0);
  Step(30);
  EXPECT_EQ(clock_->GetCurrentTime(), 12.5f) << "the tick routine was stopped";
  EXPECT_EQ(Shown(), "12.50") << "the display keeps the last value";
  EXPECT_EQ(heard_, once);

  // With no time left, StopTicking leaves alone a routine started afterwards, which finishes one frame later
  // and raises both events again with the value left.
  clock_->StartTicking(true);
  clock_->StopTicking();
  EXPECT_EQ(heard_, once);
  Step();
  EXPECT_EQ(heard_, (std::vector<std::string>{once[0], once[1], once[0], once[1]}));
  EXPECT_EQ(Shown(), "12.50");
}

TEST_F(TimerTickTest, ZeroSecondClockFinishesOneFrameLaterInBothModes) {
  for (bool hundredths : {true, false}) {
    SCOPED_TRACE(hundredths ? "hundredths" : "whole seconds");
    heard_.clear();
    subscriptions_.clear();
    MakeClock(0, hundredths, hundredths ? "00.00" : "mm:ss");
    clock_->StartTicking(false);
    EXPECT_TRUE(heard_.empty());
    Step();
    EXPECT_EQ(heard_, (std::vector<std::string>{"finished", "finished with " + std::to_string(0.f)}));
    Step(5);
    EXPECT_EQ(heard_.size(), 2u);
  }
}

TEST_F(ExactFrameTimerTickTest, PausedGameTimeFreezesTheHundredthsClock) {
  MakeClock(10, true);
  clock_->StartTicking(false);
  Step(63);
  ASSERT_EQ(clock_->GetCurrentTime(), 9.f);

  engine::Time::setTimeScale(0.f);
  Step(2000);
  EXPECT_EQ(clock_->GetCurrentTime(), 9.f);
  EXPECT_EQ(Shown(), "09.00");
  EXPECT_TRUE(heard_.empty());

  engine::Time::setTimeScale(1.f);
  EXPECT_TRUE(RunUntil([this] { return Finished(); }, 700));
  EXPECT_EQ(Count("three seconds"), 1);
}

TEST_F(ExactFrameTimerTickTest, StartingAgainLeavesTheRunningRoutineTicking) {
  MakeClock(10, true);
  clock_->StartTicking(false);
  Step(63);
  ASSERT_EQ(clock_->GetCurrentTime(), 9.f);

  // The new routine starts from the whole seconds left (still the total) and both take a frame time off.
  clock_->StartTicking(true);
  EXPECT_EQ(clock_->GetCurrentTime(), 10.f - 1.f / 64);
  Step();
  EXPECT_EQ(clock_->GetCurrentTime(), 10.f - 3.f / 64);

  // StopTicking reaches only the routine started last; the first one keeps counting.
  clock_->StopTicking();
  Step();
  EXPECT_EQ(clock_->GetCurrentTime(), 10.f - 4.f / 64);
  EXPECT_TRUE(RunUntil([this] { return Finished(); }, 700));
  EXPECT_EQ(Count("three seconds"), 1);
}

TEST_F(ExactFrameTimerTickTest, HundredthsTextFollowsTheDeviceCulture) {
  struct Case {
    const char* culture;
    const char* started;  // 10 s less one frame time
    const char* half;     // 0.5 s left
    const char* zero;     // the last frame lands exactly on 0
  };
  const Case cases[] = {
      {"", "09.98", "00.50", "00.00"},
      {"en-US", "09.98", "00.50", "00.00"},
      {"de-DE", "09,98", "00,50", "00,00"},
      {"fr-FR", "09,98", "00,50", "00,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.culture);
    engine::Culture::SetCurrent(c.culture);
    heard_.clear();
    subscriptions_.clear();
    MakeClock(10, true);
    clock_->StartTicking(false);
    EXPECT_EQ(Shown(), c.started);
    Step(607);  // 608 frame times: 9.5 s off
    EXPECT_EQ(Shown(), c.half);
    EXPECT_TRUE(RunUntil([this] { return Finished(); }, 100));
    EXPECT_EQ(Shown(), c.zero);
  }
  engine::Culture::SetCurrent("");
}

TEST_F(TimerTickTest, WholeSecondClockCountsRealSecondsAsATimeOfDay) {
  MakeClock(3, false, "mm:ss");
  clock_->StartTicking(false);
  EXPECT_EQ(Shown(), "00:02") << "the first display is one second less than the start";
  engine::Time::setTimeScale(0.f);  // real time: a paused game does not hold it back
  RunFor(1.0);
  EXPECT_EQ(Shown(), "00:01");
  RunFor(1.0);
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_FALSE(Finished());
  RunFor(1.0);
  EXPECT_EQ(heard_, (std::vector<std::string>{"finished", "finished with " + std::to_string(0.f)}));
  EXPECT_EQ(clock_->GetCurrentTime(), 0.f);

  // Borrowing across minutes and hours.
  heard_.clear();
  subscriptions_.clear();
  MakeClock(3600, false, "HH:mm:ss");
  clock_->StartTicking(false);
  EXPECT_EQ(Shown(), "00:59:59");
  RunFor(60.0);
  EXPECT_EQ(Shown(), "00:58:59");
  EXPECT_EQ(clock_->GetCurrentTime(), 3539.f);
  clock_->TimerDone();
  RunFor(3.0);
  EXPECT_EQ(Shown(), "00:58:59");
  EXPECT_EQ(Count("finished"), 1);
}

}  // namespace
