// The fireball bar: hits fill it, a full bar makes every shot perfect until the next hit or for a fixed time.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "foundation/core/GlobalVariables.h"
#include "match/audio/SoundManagerGameplay.h"
#include "match/ball/BallData.h"
#include "match/ball/HotBarController.h"
#include "match/launch/BallLauncher.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayRecorder.h"
#include "platform/engine/Core.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/graphics/Image.h"
#include "scenes/match/MatchAudio.h"
#include "tests/support/EngineTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One run of shots under one setting of the bar. The two strings go in step: each character of
// fireballAfter is the state right after the shot at the same place.
struct Streak {
  const char* name;
  bool timed;
  bool inARow;
  std::string shots;         // H hit, M miss
  std::string fireballAfter; // '1' where the fireball is on after that shot
};

// Three counted hits light the fireball. HMHH counts 1, 1, 2, 3 and lights it on the fourth shot;
// in a row the miss resets the count, giving 1, 0, 1, 2. In the run of seven, hit 3 lights it, hit
// 4 ends it without counting, and hits 5 to 7 light it again.
const Streak kStreaks[] = {
    {"three hits", false, false, "HHH", "001"},
    {"a miss between hits", false, false, "HMHH", "0001"},
    {"a miss between hits, in a row", false, true, "HMHH", "0000"},
    {"in a row", false, true, "HMHHH", "00001"},
    {"the next hit ends it and does not count", false, false, "HHHHHHH", "0010001"},
    {"a miss does not end it", false, true, "HHHMH", "00110"},
    {"timed: hits do not end it", true, false, "HHHHH", "00111"},
};

// Puts a launcher and a ball beside the bar, since the fireball shows in both: in the launcher's
// tempCheatOn and in the ball's fire effect.
class HotBarTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scenes::BuildMatchAudio(nullptr);
    launcher_ = engine::GameObject::Create("BallLauncher")->AddComponent<BallLauncher>();
    ball_ = engine::GameObject::Create("Ball");
    // Takes the place of child 0, so that the fire effect becomes child 1, where the test reads
    // it.
    engine::GameObject::Create("MeshHolder", ball_->transform());
    engine::GameObject::Create("FireEffect", ball_->transform())->SetActive(false);
    ball_->AddComponent<BallData>();
  }

  // The match screen's bar, switched on with its scene values.
  HotBarController* Bar(bool timed, bool inARow) {
    engine::GameObject* screen = engine::GameObject::Create("FireBar");
    // Kept inactive while it is put together, so the bar is switched on with its images, particle
    // and animator already assigned.
    screen->SetActive(false);
    auto* bar = screen->AddComponent<HotBarController>();
    bar->fireEffectOnDuration = timed;
    bar->shotsInRowRequiredToTriggerEffect = inARow;
    bar->durationFireBar = engine::GameObject::Create("Fill", screen->transform())->AddComponent<engine::ui::Image>();
    bar->durationFireBarFrame = engine::GameObject::Create("Frame", screen->transform())->AddComponent<engine::ui::Image>();
    engine::GameObject* particle = engine::GameObject::Create("FireParticle", screen->transform());
    particle->SetActive(false);
    bar->fireParticle = particle;
    auto* animator = engine::GameObject::Create("FireAnimator", screen->transform())->AddComponent<engine::anim::Animator>();
    EXPECT_TRUE(animator->SetController("FireBar"));
    bar->fireAnimator = animator;
    bar->scoreEffect = engine::GameObject::Create("ScoreEffect", screen->transform())->AddComponent<engine::ParticleSystem>();
    screen->SetActive(true);
    subscriptions_.push_back(HotBarController::OnFireballStart.Subscribe([this] { events_.push_back("start"); }));
    subscriptions_.push_back(HotBarController::OnFireballEnd.Subscribe([this] { events_.push_back("end"); }));
    return bar;
  }

  // Raises the balls' static events directly, so no ball has to fly; the arguments of a hit are
  // points, rack and ball.
  static void Shot(char shot) {
    if (shot == 'H') BallData::OnHit.Raise(1, 0, 0);
    else BallData::OnMiss.Raise(0, 0);
  }

  BallLauncher* launcher_ = nullptr;
  engine::GameObject* ball_ = nullptr;
  std::vector<std::string> events_;
  std::vector<engine::Subscription> subscriptions_;
};

TEST_F(HotBarTest, HitsFillTheBarAndAFullBarLightsTheFireball) {
  for (const Streak& streak : kStreaks) {
    SCOPED_TRACE(streak.name);
    HotBarController* bar = Bar(streak.timed, streak.inARow);
    std::string after;
    for (char shot : streak.shots) {
      Shot(shot);
      after += HotBarController::fireEffectActive ? '1' : '0';
      // The launcher's flag and the ball's fire effect must agree with the static flag after each
      // shot, not just at the end of the streak.
      EXPECT_EQ(launcher_->tempCheatOn, HotBarController::fireEffectActive);
      EXPECT_EQ(ball_->transform()->GetChild(1)->gameObject()->activeSelf(), HotBarController::fireEffectActive);
    }
    EXPECT_EQ(after, streak.fireballAfter);
    // Some streaks end with the fireball on. The launcher and the ball serve all the streaks, so
    // it is put out before the next bar is built.
    bar->DisableFireballEffects();
    engine::DestroyImmediate(bar->gameObject());
    // Each call of Bar adds two subscriptions, which would otherwise pile up from streak to
    // streak.
    subscriptions_.clear();
  }
}

TEST_F(HotBarTest, TheBarShowsTheStreakAndTheFireballItsLook) {
  HotBarController* bar = Bar(false, true);
  engine::audio::AudioPlayRecorder::Clear();
  Shot('H');
  // One of the three hits needed fills a third of the bar; as this bar counts hits in a row, the
  // miss then empties it.
  EXPECT_FLOAT_EQ(bar->durationFireBar->fillAmount(), 1.f / 3.f);
  Shot('M');
  EXPECT_FLOAT_EQ(bar->durationFireBar->fillAmount(), 0.f);
  Shot('H');
  Shot('H');
  Shot('H');
  EXPECT_THAT(events_, ElementsAre("start"));
  EXPECT_FLOAT_EQ(bar->durationFireBar->fillAmount(), 1.f);
  EXPECT_TRUE(bar->fireParticle->activeSelf());
  Step();  // the animator takes the state at its next update
  EXPECT_TRUE(bar->fireAnimator->GetCurrentAnimatorStateInfo(0).IsName("Active"));
  EXPECT_EQ(engine::audio::AudioPlayRecorder::PlaysOf("Match_FireBall").size(), 1u);

  Shot('H');  // the hit that ends it plays the score effect
  EXPECT_TRUE(bar->scoreEffect->isPlaying());
  EXPECT_THAT(events_, ElementsAre("start", "end"));
  EXPECT_FALSE(bar->fireParticle->activeSelf());
  Step();
  EXPECT_TRUE(bar->fireAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // The hit that ended the fireball does not count towards the next one, so the bar is at 0 and
  // not at a third.
  EXPECT_FLOAT_EQ(bar->durationFireBar->fillAmount(), 0.f);
  EXPECT_FLOAT_EQ(bar->durationFireBarFrame->fillAmount(), 1.f);
}

TEST_F(HotBarTest, ATimedFireballLastsHalfASecondPlusItsDuration) {
  HotBarController* bar = Bar(true, false);
  Step();
  for (int i = 0; i < 3; ++i) Shot('H');
  ASSERT_TRUE(HotBarController::fireEffectActive);
  // Taken in the frame of the third hit, so the span covers the half second as well as the 10 s
  // duration: 10.5 * 60 = 630 frames.
  const int started = engine::Time::frameCount();
  // Starts at a full frame; from then on each frame's fill may be at most the one before.
  float lastFrame = 1.f;
  ASSERT_TRUE(RunUntil([&] {
    if (HotBarController::fireEffectActive) {
      EXPECT_LE(bar->durationFireBarFrame->fillAmount(), lastFrame);  // drains
      lastFrame = bar->durationFireBarFrame->fillAmount();
      Shot('H');  // hits do not end it
    }
    return !HotBarController::fireEffectActive;
  }, 2000));
  const int frames = engine::Time::frameCount() - started;
  EXPECT_NEAR(frames, 630, 1);  // 10.5 s at 60 frames a second
  // One start and one end, although a hit was raised in each frame in between.
  EXPECT_THAT(events_, ElementsAre("start", "end"));
}

TEST_F(HotBarTest, TheEndOfAFireballClearsTheEveryShotPerfectFlagWhoeverSetIt) {
  // The launcher takes this flag over into tempCheatOn when it is created, so it can be switched
  // off again right after.
  GlobalVariables::globalCheatEnabled = true;
  auto* cheated = engine::GameObject::Create("CheatedLauncher")->AddComponent<BallLauncher>();
  GlobalVariables::globalCheatEnabled = false;
  // Removes the fixture's launcher so that the cheated one is the instance the bar works on;
  // launcher_ must not be used after this.
  engine::DestroyImmediate(launcher_->gameObject());
  ASSERT_EQ(BallLauncher::Instance(), cheated);
  ASSERT_TRUE(cheated->tempCheatOn);
  Bar(false, false);
  // Three hits light the fireball and the fourth ends it. The end clears tempCheatOn outright,
  // although it was already set before the fireball began.
  for (int i = 0; i < 4; ++i) Shot('H');
  EXPECT_FALSE(cheated->tempCheatOn);
}

TEST_F(HotBarTest, ANewBarStartsWithTheFireballOff) {
  // The flag is static, so a fireball left burning by an earlier bar would carry over if a new bar
  // did not clear it when it is switched on.
  HotBarController::fireEffectActive = true;
  Bar(false, false);
  EXPECT_FALSE(HotBarController::fireEffectActive);
}

}  // namespace
