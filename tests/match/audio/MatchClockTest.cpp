/*
 * Drives a TimerTickGameplay through scene load, set-up, run and destruction, and checks the text,
 * counters and events it leaves behind. LoadClock builds a scene with one clock object and
 * subscribes to both finish events, which feed finishes_ and left_. The tests then start the clock
 * themselves and step frames until it ends. The subscriptions are made after the clock's Start has
 * run, so the counters cover only what follows the set-up.
 */
#include <string>
#include <vector>

#include "tests/match/audio/MatchAudioTest.h"

namespace {

using rackshot::testing::EngineTest;

class MatchClockTest : public EngineTest {
 protected:
  // A clock as a court scene holds it; its Start runs in the frame after the load.
  void LoadClock(int seconds, bool tutorial = false) {
    // The counter gives each load its own scene name, so a test can load a second clock after
    // destroying the first.
    LoadScene("Clock" + std::to_string(++scenes_), [&] {
      auto* object = engine::GameObject::Create("Clock");
      text_ = object->AddComponent<engine::ui::Text>();
      clock_ = object->AddComponent<TimerTickGameplay>();
      clock_->timerText = text_.get();
      clock_->timeInSeconds = seconds;
      clock_->milisecondsPresent = true;
      clock_->tutorial = tutorial;
    });
    Step(2);
    ASSERT_TRUE(clock_);
    finished_ = clock_->OnTimerFinished.Subscribe([this] { ++finishes_; });
    finishedWith_ = clock_->OnTimerFinishedWithSeconds.Subscribe([this](float left) { left_.push_back(left); });
  }

  engine::Ref<TimerTickGameplay> clock_;
  engine::Ref<engine::ui::Text> text_;
  // Held as members so that the listeners stay connected for the whole test.
  engine::Subscription finished_;
  engine::Subscription finishedWith_;
  int finishes_ = 0;
  std::vector<float> left_;
  int scenes_ = 0;
};

// The text has at least two digits of whole seconds and two of fraction, so a length of 5 is shown
// as 05.00.
struct SetupCase {
  int seconds;
  const char* shown;
};

class MatchClockSetupTest : public MatchClockTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(MatchClockSetupTest, ShowsTheMatchLengthBeforeTheStart) {
  LoadClock(GetParam().seconds);
  EXPECT_EQ(text_->text(), GetParam().shown);
  EXPECT_EQ(clock_->format, "00.00");
  EXPECT_EQ(clock_->activeTotalTimeToWaitInSeconds, GetParam().seconds);
  EXPECT_EQ(clock_->activeRemainingTimeInSeconds, GetParam().seconds);
  EXPECT_TRUE(clock_->miliseconds);
  EXPECT_EQ(clock_->activeTimerText.get(), text_.get());
}

INSTANTIATE_TEST_SUITE_P(Lengths, MatchClockSetupTest,
                         ::testing::Values(SetupCase{45, "45.00"}, SetupCase{60, "60.00"}, SetupCase{5, "05.00"}));

TEST_F(MatchClockTest, TutorialClockWaitsToBeSetUp) {
  // The tutorial flag keeps the load from setting the clock up: text and total stay empty and 0
  // until SetupTimer is called, which then reads the 45 s.
  LoadClock(45, /*tutorial=*/true);
  EXPECT_EQ(text_->text(), "");
  EXPECT_EQ(clock_->activeTotalTimeToWaitInSeconds, 0);
  clock_->SetupTimer();
  EXPECT_EQ(text_->text(), "45.00");
}

TEST_F(MatchClockTest, StartTickingTakesTheSceneValuesAndFinishesOnce) {
  LoadClock(60);
  clock_->timeInSeconds = 2;  // changed after the set-up: the no-argument start reads it again
  clock_->StartTicking();
  // Start frame for the length check below: 2 s at 60 frames a second make 120 frames, give or
  // take one.
  const int started = engine::Time::frameCount();
  RunFor(1.0);
  EXPECT_NEAR(clock_->GetCurrentTime(), 1.f, 0.02f);
  EXPECT_EQ(finishes_, 0);

  ASSERT_TRUE(RunUntil([&] { return finishes_ > 0; }, 300));
  EXPECT_NEAR(engine::Time::frameCount() - started, 120, 1);
  // A further second past the end shows that the finish is not raised again and that the time
  // stays at 0 instead of going negative.
  RunFor(1.0);
  EXPECT_EQ(finishes_, 1);
  ASSERT_EQ(left_.size(), 1u);
  EXPECT_EQ(left_[0], 0.f);
  EXPECT_EQ(clock_->GetCurrentTime(), 0.f);
  EXPECT_EQ(text_->text(), "00.00");
  EXPECT_EQ(clock_->activeRemainingTimeInSeconds, 0);
}

TEST_F(MatchClockTest, InstanceIsTheSceneClockUntilItIsDestroyed) {
  EXPECT_EQ(TimerTickGameplay::Instance(), nullptr);
  LoadClock(60);
  EXPECT_EQ(TimerTickGameplay::Instance(), clock_.get());
  engine::Destroy(clock_->gameObject());
  // The step lets the destruction take place before Instance() is read.
  Step();
  EXPECT_EQ(TimerTickGameplay::Instance(), nullptr);
  LoadClock(45);
  EXPECT_EQ(TimerTickGameplay::Instance(), clock_.get());
}

}  // namespace
