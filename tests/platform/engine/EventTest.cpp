// Process-wide events and the main-thread dispatcher.

#include <gmock/gmock.h>

#include <thread>

#include "tests/support/EngineTest.h"

namespace {

using ::testing::ElementsAre;

TEST(EventTest, RaisesInSubscriptionOrderOverASnapshot) {
  engine::Event<int> event;
  std::vector<std::string> calls;
  // Declared before the first handler, which captures second and late by reference and changes
  // them during the raise.
  engine::Subscription second;
  engine::Subscription third;
  engine::Subscription late;
  engine::Subscription first = event.Subscribe([&](int value) {
    calls.push_back("first " + std::to_string(value));
    second.Reset();  // removed during the raise: skipped
    late = event.Subscribe([&](int) { calls.push_back("late"); });  // added during the raise: next time
  });
  second = event.Subscribe([&](int) { calls.push_back("second"); });
  third = event.Subscribe([&](int) { calls.push_back("third"); });
  event.Raise(7);
  EXPECT_THAT(calls, ElementsAre("first 7", "third"));
  calls.clear();
  // Dropped before the second raise, since the handler would otherwise subscribe "late" anew.
  first.Reset();
  event.Raise(8);
  EXPECT_THAT(calls, ElementsAre("third", "late"));
  EXPECT_TRUE(event.HasListeners());
  third.Reset();
  late.Reset();
  EXPECT_FALSE(event.HasListeners());
}

// Listens only while enabled, by tying its subscription to OnEnable and OnDisable. It holds
// references, so the event and the counter have to outlive the component.
class Listener : public engine::Behaviour {
 public:
  explicit Listener(engine::Event<>& event, int& calls) : event_(event), calls_(calls) {}
  void OnEnable() override { subscription_ = event_.Subscribe([this] { ++calls_; }); }
  void OnDisable() override { subscription_.Reset(); }

 private:
  engine::Event<>& event_;
  int& calls_;
  engine::Subscription subscription_;
};

class EventLifetimeTest : public rackshot::testing::EngineTest {};

TEST_F(EventLifetimeTest, ADestroyedListenerIsNeverCalled) {
  engine::Event<> event;
  int calls = 0;
  engine::GameObject* object = engine::GameObject::Create("Listener");
  object->AddComponent<Listener>(event, calls);
  event.Raise();
  object->SetActive(false);
  event.Raise();
  object->SetActive(true);
  event.Raise();
  engine::DestroyImmediate(object);
  event.Raise();
  // The first and third raises count; during the second the object is inactive and at the fourth
  // it is gone.
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(event.HasListeners());
}

TEST_F(EventLifetimeTest, SubscriptionOutlivingItsEventIsHarmless) {
  engine::Subscription subscription;
  {
    // The event dies at the end of this block, so the Reset below runs on a subscription whose
    // event no longer exists.
    engine::Event<> event;
    subscription = event.Subscribe([] {});
  }
  subscription.Reset();
  SUCCEED();
}

TEST_F(EventLifetimeTest, WorkPostedFromManyThreadsRunsOnTheMainThreadNextFrame) {
  constexpr int kThreads = 8;
  constexpr int kEach = 500;
  std::vector<int> received;
  std::vector<bool> onMain;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value, because the loop changes it while the threads run. The vectors need
    // no lock: only the posted work touches them, and that runs on the main thread.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        engine::MainThread::Post([&, value = t * kEach + i] {
          received.push_back(value);
          onMain.push_back(engine::MainThread::IsMainThread());
        });
    });
  }
  // With the threads joined, all 4000 items are posted before the single Step that has to run
  // them.
  for (auto& thread : threads) thread.join();
  EXPECT_TRUE(received.empty()) << "nothing runs inside Post";
  Step();
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kThreads * kEach));
  EXPECT_TRUE(std::all_of(onMain.begin(), onMain.end(), [](bool b) { return b; }));
  std::sort(received.begin(), received.end());
  // Thread t posts t * 500 + i, which covers 0 to 3999 once each. After sorting, a lost or
  // repeated item would shift a value off its index.
  for (int i = 0; i < kThreads * kEach; ++i) ASSERT_EQ(received[static_cast<std::size_t>(i)], i);

  // Per thread, work runs in the order it was posted; work posted while draining waits a frame.
  int order = 0;
  engine::MainThread::Post([&] {
    order = 1;
    engine::MainThread::Post([&] { order = 2; });
  });
  Step();
  EXPECT_EQ(order, 1);
  Step();
  EXPECT_EQ(order, 2);
}

TEST_F(EventLifetimeTest, LogHandlersChainAndCaptureExactLines) {
  std::vector<std::string> seen;
  // The handler captures previous by reference while it is still being initialised. That works
  // because it is read only when a line is logged, after SetLogHandler has returned.
  engine::LogHandler previous = engine::Debug::SetLogHandler([&](engine::LogType type, const std::string& text) {
    seen.push_back(std::string(engine::LogTypeName(type)) + " " + text);
    previous(type, text);
  });
  engine::Debug::Log("<color=yellow>[SKILLS]</color> ready");
  engine::Debug::LogError("Nema interneta");
  // Restored before the test ends, since the handler refers to local variables.
  engine::Debug::SetLogHandler(previous);
  EXPECT_THAT(seen, ElementsAre("log <color=yellow>[SKILLS]</color> ready", "error Nema interneta"));
  EXPECT_TRUE(log().Contains("<color=yellow>[SKILLS]</color> ready"));
  EXPECT_THAT(log().errors(), ElementsAre("Nema interneta"));
}

}  // namespace
