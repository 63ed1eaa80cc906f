/*
 * Checks that a scheduled call runs once, after a delay in game time, and that it depends on the
 * component named as its host. The wait is a routine on that host, so freezing game time holds it
 * back, and stopping the host's routines or destroying its object cancels it. DelegateScheduler
 * keeps the host in a static reference, which reads as empty once the host is gone.
 */
#include <gtest/gtest.h>

#include "foundation/timers/DelegateScheduler.h"
#include "platform/engine/Core.h"
#include "tests/support/EngineTest.h"

namespace {

class Host : public engine::Behaviour {};

class DelegateSchedulerTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadScene("Screen", [this] {
      host_ = engine::GameObject::Create("SeasonPass")->AddComponent<Host>();
      other_ = engine::GameObject::Create("Other")->AddComponent<Host>();
    });
    Step();
    ASSERT_TRUE(host_ && other_);
  }
  // The time scale is static state that a test sets to 0, so it is put back here even when a check
  // ends the test early.
  void TearDown() override {
    engine::Time::setTimeScale(1.f);
    EngineTest::TearDown();
  }

  void Schedule(float delay) {
    scheduledAt_ = engine::Time::time();
    DelegateScheduler::Schedule(host_.get(), delay, [this] {
      ++calls_;
      ranAt_ = engine::Time::time();
    });
  }

  engine::Ref<Host> host_;
  engine::Ref<Host> other_;
  int calls_ = 0;
  double scheduledAt_ = 0.0;
  double ranAt_ = -1.0;
};

TEST_F(DelegateSchedulerTest, RunsOnceAfterTheDelayInGameTimeOnTheNamedHost) {
  Schedule(4.f);
  EXPECT_EQ(DelegateScheduler::behaviour.get(), host_.get());
  EXPECT_EQ(engine::Engine::Current().routines().runningCount(), 1u);

  RunFor(1.0);
  engine::Time::setTimeScale(0.f);
  RunFor(30.0);
  EXPECT_EQ(calls_, 0) << "a paused game holds the call back";

  engine::Time::setTimeScale(1.f);
  // 1.0 s before the freeze, nothing during it and 2.9 s after it make 3.9 s, just short of 4; the
  // next 0.2 s crosses it.
  RunFor(2.9);
  EXPECT_EQ(calls_, 0);
  RunFor(0.2);
  EXPECT_EQ(calls_, 1);
  EXPECT_NEAR(ranAt_ - scheduledAt_, 4.0, 1.0 / 60.0 + 1e-9);
  RunFor(10.0);
  EXPECT_EQ(calls_, 1);

  // Stopping the other object's routines does not touch it; the host's own do.
  Schedule(1.f);
  other_->StopAllCoroutines();
  RunFor(1.1);
  EXPECT_EQ(calls_, 2);
  Schedule(1.f);
  host_->StopAllCoroutines();
  RunFor(2.0);
  EXPECT_EQ(calls_, 2);
}

TEST_F(DelegateSchedulerTest, DestroyedOrMissingHostNeverRunsTheCall) {
  Schedule(4.f);
  RunFor(2.0);
  engine::Destroy(host_->gameObject());
  RunFor(5.0);
  EXPECT_EQ(calls_, 0);
  EXPECT_FALSE(DelegateScheduler::behaviour) << "the kept host reads as gone";

  DelegateScheduler::Schedule(nullptr, 1.f, [this] { ++calls_; });
  RunFor(2.0);
  EXPECT_EQ(calls_, 0);
  // This is the one error of the whole test, so the destroyed host above was dropped without a log
  // entry.
  EXPECT_EQ(log().errors().size(), 1u);
  EXPECT_TRUE(log().ContainsError("DelegateScheduler: no host component"));
}

}  // namespace
