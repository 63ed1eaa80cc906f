// On-screen countdowns to a deadline: their text, their step, their end, and the time spent in the background.

#include <gmock/gmock.h>

#include <chrono>
#include <string>

#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "foundation/timers/ComponentWithTimer.h"
#include "foundation/timers/JsonDateTime.h"
#include "platform/engine/Core.h"
#include "platform/ui/graphics/Text.h"
#include "tests/support/ServicesTest.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using TimeManager = QuorvaneGames::Packages::QuorvaneGamesTimeManager;

class Countdown : public ComponentWithTimer {};

class ComponentWithTimerTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LoadScene("Countdowns", [this] {
      auto* object = engine::GameObject::Create("Countdown");
      text_ = object->AddComponent<engine::ui::Text>();
      countdown_ = object->AddComponent<Countdown>();
      countdown_->timeCounter = text_.get();
      // A time manager whose sources are all off: the test raises its server-time event itself.
      time_ = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
      time_->useCloud = false;
    });
    Step(2);
  }
  // The end check reads over_ through this, so a test ends a running countdown by setting the
  // flag.
  void Start(ComponentWithTimer::TimeSpan span) {
    countdown_->StartCounting(span, [this] { return over_; }, [this] { ++finished_; }, "Ends in: ");
  }
  const std::string& Shown() const { return text_->text(); }

  engine::Ref<engine::ui::Text> text_;
  engine::Ref<Countdown> countdown_;
  engine::Ref<TimeManager> time_;
  bool over_ = false;
  int finished_ = 0;
};

// 1441 minutes are one day and one minute. From a day up the seconds are dropped and the text ends
// in a space; below an hour the hours are left out, and a negative span reads as zero.
TEST(ComponentWithTimerTextTest, TheSpanShowsDaysWithoutSecondsAndNothingBelowZero) {
  const struct {
    ComponentWithTimer::TimeSpan span;
    const char* text;
  } cases[] = {{seconds(-1), "0m 0s"},         {seconds(45), "0m 45s"},
               {hours(1) + minutes(5) + seconds(3), "1h 5m 3s"},
               {minutes(1441), "1d 0h 1m "},   {hours(49) + seconds(59), "2d 1h 0m "},
               {seconds(0), "0m 0s"}};
  for (const auto& c : cases) EXPECT_EQ(ComponentWithTimer::GenerateText(c.span), c.text);
}

TEST_F(ComponentWithTimerTest, StepsEverySecondUntilTheCheckSaysItIsOverAndFinishesAFrameLater) {
  Start(seconds(45));
  EXPECT_EQ(Shown(), "Ends in: 0m 45s");
  RunFor(2.0);
  EXPECT_EQ(Shown(), "Ends in: 0m 43s");
  RunFor(50.0);
  EXPECT_EQ(Shown(), "Ends in: 0m 0s") << "the span alone never ends it";
  // The flag takes effect after the next one-second step, and the finish call follows a frame
  // later; 0.02 s is enough for one frame of 1/60 s.
  over_ = true;
  RunFor(1.0);
  EXPECT_EQ(finished_, 0) << "the check is asked after a step";
  RunFor(0.02);
  EXPECT_EQ(finished_, 1);
  RunFor(3.0);
  EXPECT_EQ(finished_, 1);
}

TEST_F(ComponentWithTimerTest, MoreThanADayLeftStepsOnceAMinuteToTheEnd) {
  // The span is 86460 s and one second goes at once; the 86459 left show as 1d 0h 0m. A minute
  // later 86399 s are 23h 59m 59s. The step length is settled at the start, so it stays a minute
  // even below a day.
  Start(minutes(1441));
  EXPECT_EQ(Shown(), "Ends in: 1d 0h 0m ") << "one second is taken off at once";
  RunFor(60.0);
  EXPECT_EQ(Shown(), "Ends in: 23h 59m 59s");
  RunFor(30.0);
  EXPECT_EQ(Shown(), "Ends in: 23h 59m 59s");
  RunFor(30.0);
  EXPECT_EQ(Shown(), "Ends in: 23h 58m 59s") << "still a minute a step below a day";
}

TEST_F(ComponentWithTimerTest, TimeInTheBackgroundIsTakenOffWhenTheNextServerTimeArrives) {
  Start(hours(1));
  RunFor(0.5);
  engine::Application::SetPaused(true);
  engine().PassTimeWithoutFrames(600.0);
  engine::Application::SetPaused(false);
  RunFor(5.0);
  EXPECT_EQ(Shown(), "Ends in: 1h 0m 0s") << "no server time yet: it stands still";
  // The event settles the whole absence in one go: 3600 - 600 - 5 - 1 = 2994 s, which is 49m 54s.
  // The half second run before the pause is not a step of its own; it belongs to the pending one.
  time_->eventTimeFetched.Raise();
  // Ten minutes away and five seconds of frames since, plus the pending step.
  EXPECT_EQ(Shown(), "Ends in: 49m 54s");
  EXPECT_FALSE(countdown_->enteredPause);
  RunFor(1.0);
  EXPECT_EQ(Shown(), "Ends in: 49m 53s");
  time_->eventTimeFetched.Raise();
  EXPECT_EQ(Shown(), "Ends in: 49m 53s") << "a later server time changes nothing";

  // Two pauses before a server time arrives: the time away counts from the first.
  engine::Application::SetPaused(true);
  engine().PassTimeWithoutFrames(60.0);
  engine::Application::SetPaused(false);
  RunFor(1.0);
  engine::Application::SetPaused(true);
  engine().PassTimeWithoutFrames(60.0);
  engine::Application::SetPaused(false);
  // From 49m 53s, or 2993 s, go 60 + 1 + 60 s away and one pending step, leaving 2871 s, or 47m
  // 51s. Counting from the second pause would lose the first 61 s.
  time_->eventTimeFetched.Raise();
  EXPECT_EQ(Shown(), "Ends in: 47m 51s") << "two minutes and a second away, and the pending step";
}

TEST_F(ComponentWithTimerTest, NothingStartsOnAHiddenObjectAndANewStartReplacesTheOld) {
  countdown_->gameObject()->SetActive(false);
  text_->setText("before");
  Start(seconds(30));
  EXPECT_EQ(Shown(), "before");
  EXPECT_FALSE(countdown_->countingRoutine.IsRunning());
  countdown_->gameObject()->SetActive(true);
  Start(seconds(30));
  // Were the first countdown still running, both would step the same text; 8 s left after two
  // seconds shows that the second one runs alone.
  Start(seconds(10));
  RunFor(2.0);
  EXPECT_EQ(Shown(), "Ends in: 0m 8s");

  countdown_->now = engine::Clock::UtcNow();
  // The end moment itself still allows counting; it is refused once now is past endsOn.
  countdown_->endsOn = countdown_->now - seconds(1);
  EXPECT_TRUE(countdown_->CountingNotAllowed());
  countdown_->endsOn = countdown_->now;
  EXPECT_FALSE(countdown_->CountingNotAllowed());
}

TEST(JsonDateTimeTest, ReadsCloudDatesAsEnUsAndRefusesWhatIsNoDate) {
  using engine::Clock;
  // The virtual clock starts at 2026-01-01 00:00:00, so 22 hours later is the moment that both
  // spellings name.
  const auto at = Clock::DefaultVirtualStart() + hours(22);
  EXPECT_EQ(nlohmann::json::parse(R"({"value": "1/1/2026 10:00:00 PM"})").get<JsonDateTime>().ToDateTime(), at);
  EXPECT_EQ(nlohmann::json::parse(R"({"value": "2026-01-01T22:00:00"})").get<JsonDateTime>().ToDateTime(), at);
  // Words, a number, a missing value and a bare string give an empty result instead of an
  // exception.
  for (const char* text : {R"({"value": "soon"})", R"({"value": 5})", R"({})", R"("1/1/2026")"})
    EXPECT_EQ(nlohmann::json::parse(text).get<JsonDateTime>().ToDateTime(), std::nullopt) << text;
  EXPECT_EQ(nlohmann::json(JsonDateTime{"x"}), nlohmann::json::parse(R"({"value": "x"})"));
}

}  // namespace
