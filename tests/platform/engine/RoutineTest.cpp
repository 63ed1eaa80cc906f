// Routines, delayed calls and time.

#include <gmock/gmock.h>

#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Routine;
using ::testing::ElementsAre;

// The coroutines note what they do around their waits, so a test can read from the trace in which
// frame a wait ended. Some conditions capture this, which relies on a routine ending with its
// host.
class Host : public engine::Behaviour {
 public:
  std::vector<std::string> trace;
  bool flag = false;

  // Adds the current frame, so "first" noted in frame 1 becomes "first@1".
  void Note(const std::string& what) { trace.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }

  Routine Steps() {
    Note("first");
    co_await engine::NextFrame{};
    Note("second");
    co_await engine::NextFrame{};
    Note("third");
  }
  Routine Seconds(double seconds) {
    co_await engine::WaitForSeconds{seconds};
    Note("seconds");
  }
  Routine Realtime(double seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    Note("realtime");
  }
  Routine Until() {
    co_await engine::WaitUntil{[this] { return flag; }};
    Note("until");
  }
  Routine While() {
    co_await engine::WaitWhile{[this] { return !flag; }};
    Note("while");
  }
  Routine EndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    Note("end");
  }
  Routine Child() {
    Note("child");
    co_await engine::WaitForSeconds{0.05};
    Note("child done");
  }
  Routine Parent() {
    Note("parent");
    // Awaiting a routine starts it at once, so both first notes carry the same frame, and the
    // parent goes on in the frame in which the child ends.
    co_await Child();
    Note("parent done");
  }
  Routine Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      // The next wait begins only when the loop comes round, so a tick that runs late also moves
      // the ones after it.
      co_await engine::WaitForSecondsRealtime{1.0};
      Note("tick");
    }
  }
  Routine Forever() {
    for (;;) {
      Note("tick");
      co_await engine::NextFrame{};
    }
  }
  // The pointer is taken by value, so the coroutine keeps its own share of the operation for as
  // long as it is suspended.
  Routine AwaitLoad(std::shared_ptr<engine::AsyncOperation> operation) {
    co_await operation;
    Note("loaded");
  }
  // A wait whose condition holds a shared value; the lambda is named, as the compiler needs.
  Routine UntilShared(std::shared_ptr<int> value) {
    auto reached = [value] { return *value == 1; };
    co_await engine::WaitUntil{reached};
    auto dropped = [value] { return *value == 1; };
    // Holds while the value is 1, the very state that ended the wait before, so the routine stays
    // here until the value changes again.
    co_await engine::WaitWhile{dropped};
    Note("shared");
  }
};

class RoutineTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenOnceAFrame) {
  Step();
  // StartCoroutine itself runs the body to its first wait, so the first note is there before
  // another frame passes.
  auto handle = host->StartCoroutine(host->Steps());
  EXPECT_THAT(host->trace, ElementsAre("first@1"));
  EXPECT_TRUE(handle.IsRunning());
  Step(3);
  EXPECT_THAT(host->trace, ElementsAre("first@1", "second@2", "third@3"));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, EachWaitKindResumesOnItsFrame) {
  host->StartCoroutine(host->Seconds(0.5));   // 30 frames of 1/60 s
  host->StartCoroutine(host->Seconds(0.0));   // still waits for the next frame
  host->StartCoroutine(host->Realtime(0.1));  // 6 frames
  host->StartCoroutine(host->Until());
  host->StartCoroutine(host->While());
  host->StartCoroutine(host->EndOfFrame());
  host->StartCoroutine(host->Parent());
  EXPECT_THAT(host->trace, ElementsAre("parent@0", "child@0"));
  Step();  // frame 1
  // Set after frame 1 has run, so both conditions are first met in frame 2.
  host->flag = true;
  Step(40);
  // The order inside a frame counts too: in frame 1 the zero-second wait resumes before the
  // end-of-frame one, and in frame 3 the parent follows its child.
  EXPECT_THAT(host->trace, ElementsAre("parent@0", "child@0", "seconds@1", "end@1", "until@2", "while@2",
                                       "child done@3", "parent done@3", "realtime@6", "seconds@30"));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
  engine::Time::setTimeScale(0.f);
  host->StartCoroutine(host->Seconds(0.1));
  host->StartCoroutine(host->Realtime(0.1));
  Step(60);
  EXPECT_THAT(host->trace, ElementsAre("realtime@6"));
  engine::Time::setTimeScale(1.f);
  // None of the scaled wait was used up while time stood still, so it takes its full six frames
  // from here: 60 + 6 = 66.
  Step(6);
  EXPECT_THAT(host->trace, ElementsAre("realtime@6", "seconds@66"));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  auto ticking = host->StartCoroutine(host->Forever());
  host->setEnabled(false);
  Step(2);
  EXPECT_TRUE(ticking.IsRunning());
  EXPECT_EQ(host->trace.size(), 3u);
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(ticking.IsRunning());
  host->gameObject()->SetActive(true);
  // Activating the object again does not restart the stopped routine, so the count stays at one
  // tick from the start and two from the frames.
  Step(2);
  EXPECT_EQ(host->trace.size(), 3u);

  host->gameObject()->SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(host->Forever()).IsRunning());
  EXPECT_TRUE(log().ContainsError("Coroutine couldn't be started because the the game object 'Host' is inactive!"));
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
  auto a = host->StartCoroutine(host->Forever());
  auto b = host->StartCoroutine(host->Seconds(1.0));
  host->StopCoroutine(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  host->StopAllCoroutines();
  EXPECT_FALSE(b.IsRunning());
  // Goes past frame 60, where the one-second wait would have ended had it not been stopped.
  Step(70);
  EXPECT_THAT(host->trace, ElementsAre("tick@0"));
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutinesAndDelayedCalls) {
  auto ticking = host->StartCoroutine(host->Forever());
  int calls = 0;
  host->Invoke("Later", 0.1f, [&] { ++calls; });
  engine::Destroy(host->gameObject());
  // The delayed call would be due in frame 6, so ten frames are enough to show that it was
  // dropped. From here only the handle and the counter are read, not the destroyed host.
  Step(10);
  EXPECT_FALSE(ticking.IsRunning());
  EXPECT_EQ(calls, 0);
}

TEST_F(RoutineTest, AwaitsAnAsyncSceneLoad) {
  // Keeps the host through the scene change; otherwise its waiting routine would end with it.
  engine::DontDestroyOnLoad(host->gameObject());
  engine::SceneManager::RegisterScene("Awaited", [] {});
  host->StartCoroutine(host->AwaitLoad(engine::SceneManager::LoadSceneAsync("Awaited")));
  // Activated at the end of the last loading frame; the routine goes on in the next one.
  const int frames = engine().config().sceneLoadFrames;
  Step(frames);
  EXPECT_TRUE(host->trace.empty());
  Step(2);
  EXPECT_THAT(host->trace, ElementsAre("loaded@" + std::to_string(frames + 1)));
}

TEST_F(RoutineTest, WaitsReleaseWhatTheirConditionsHoldExactlyOnce) {
  auto value = std::make_shared<int>(0);
  auto operation = std::make_shared<engine::AsyncOperation>();
  host->StartCoroutine(host->UntilShared(value));
  host->StartCoroutine(host->AwaitLoad(operation));
  // With the value at 0 the routine stays in its first wait. Set to 1, it passes on to the second
  // wait in frame 3; set to 2, it ends in frame 5.
  Step(2);
  *value = 1;
  Step(2);
  *value = 2;
  Step(2);
  EXPECT_THAT(host->trace, ElementsAre("shared@5"));
  // The finished routine has let go of its argument and both lambdas, so only the test's own
  // pointer is left; a leaked copy would raise the count.
  EXPECT_EQ(value.use_count(), 1);
  EXPECT_EQ(operation.use_count(), 3);  // here, in the routine's argument and in its wait
}

TEST_F(RoutineTest, DelayedCallsRunByDueTimeThenOrderAndSurviveDeactivation) {
  std::vector<std::string> calls;
  auto note = [&](const std::string& name) { return [&calls, name] { calls.push_back(name + "@" + std::to_string(engine::Time::frameCount())); }; };
  host->Invoke("B", 0.05f, note("B"));
  host->Invoke("A", 0.05f, note("A"));
  // Registered after B and A but due earlier, so it runs before them.
  host->Invoke("Zero", 0.f, note("Zero"));
  // A negative delay acts like none: the call runs in frame 1 too, but behind Zero, which was
  // registered first.
  host->Invoke("Negative", -1.f, note("Negative"));
  // Would fall due in frame 2, well inside the frames stepped below, so its absence there shows
  // that the cancel worked.
  host->Invoke("Cancelled", 0.02f, note("Cancelled"));
  host->InvokeRepeating("Repeat", 0.1f, 0.1f, note("Repeat"));
  EXPECT_TRUE(host->IsInvoking("Cancelled"));
  host->CancelInvoke("Cancelled");
  EXPECT_FALSE(host->IsInvoking("Cancelled"));
  host->gameObject()->SetActive(false);
  // Repeat falls due in frames 6 and 12, and next in 18, so thirteen frames hold exactly two runs.
  Step(13);
  EXPECT_THAT(calls, ElementsAre("Zero@1", "Negative@1", "B@3", "A@3", "Repeat@6", "Repeat@12"));
  host->CancelInvoke();
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(RoutineTest, DelayedCallsFollowScaledTime) {
  int calls = 0;
  host->Invoke("Slow", 0.5f, [&] { ++calls; });
  engine::Time::setTimeScale(0.f);
  Step(100);
  EXPECT_EQ(calls, 0);
  engine::Time::setTimeScale(2.f);
  // At double speed a frame adds 1/30 s, so 15 frames make up the full 0.5 s; the hundred frozen
  // frames added nothing.
  Step(15);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, FrameClockAndVirtualWallClockAdvanceTogether) {
  const auto start = engine::Clock::UtcNow();
  Step(60);
  EXPECT_EQ(engine::Time::frameCount(), 60);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-9);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.f / 60.f);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.0, 1e-9);
  EXPECT_NEAR(std::chrono::duration<double>(engine::Clock::UtcNow() - start).count(), 1.0, 1e-6);
  engine::Clock::Advance(3600);  // an hour in the background
  EXPECT_NEAR(std::chrono::duration<double>(engine::Clock::UtcNow() - start).count(), 3601.0, 1e-6);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-9) << "game time does not jump";
}

TEST_F(RoutineTest, APausedRoutineKeepsItsPlaceAndContinuesPastItsPendingWaitAtOnce) {
  Step();
  auto ticking = host->StartCoroutine(host->Ticks(3));
  ticking.Pause();
  EXPECT_TRUE(ticking.IsPaused());
  EXPECT_TRUE(ticking.IsRunning());
  Step(180);  // three seconds: its wait is long over, yet nothing runs
  EXPECT_TRUE(host->trace.empty());
  ticking.Continue();  // the pending wait counts as over
  EXPECT_THAT(host->trace, ElementsAre("tick@181"));
  EXPECT_FALSE(ticking.IsPaused());
  // The second wait began in frame 181, when the first tick ran, and lasts 60 frames. The third
  // tick would be due in frame 301, after the checks below.
  Step(60);
  EXPECT_THAT(host->trace, ElementsAre("tick@181", "tick@241"));

  // A parent paused while its child runs is not woken by the child's end; it goes on when continued.
  host->trace.clear();
  auto parent = host->StartCoroutine(host->Parent());
  parent.Pause();
  // Only the parent is paused: the child's 0.05 s run out after three frames, in 244, while the
  // parent stays at its wait until frame 251.
  Step(10);
  EXPECT_THAT(host->trace, ElementsAre("parent@241", "child@241", "child done@244"));
  parent.Continue();
  EXPECT_EQ(host->trace.back(), "parent done@251");

  // Paused or not, a routine ends with its host's object.
  auto paused = host->StartCoroutine(host->Forever());
  paused.Pause();
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(paused.IsRunning());
  paused.Continue();
  EXPECT_FALSE(paused.IsRunning());
}

TEST_F(RoutineTest, TimeAwayMovesEveryClockWithoutAFrame) {
  Step(60);
  const auto utc = engine::Clock::UtcNow();
  engine::Clock::SetLocalOffsetSeconds(2 * 3600);
  EXPECT_EQ(engine::Clock::LocalNow() - utc, std::chrono::hours(2));
  // Starts at 1 s of real time and is due at 3001 s; the hour away takes that clock to 3601 s.
  host->StartCoroutine(host->Realtime(3000.0));
  engine().PassTimeWithoutFrames(3600);
  EXPECT_EQ(engine::Time::frameCount(), 60);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-9);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 3601.0, 1e-6);
  EXPECT_EQ(engine::Clock::UtcNow() - utc, std::chrono::hours(1));
  // One hour away plus the two hours of local offset.
  EXPECT_EQ(engine::Clock::LocalNow() - utc, std::chrono::hours(3));
  EXPECT_TRUE(host->trace.empty());
  Step();
  EXPECT_THAT(host->trace, ElementsAre("realtime@61")) << "a real-time wait that ran out while away ends on the next frame";
}

}  // namespace
