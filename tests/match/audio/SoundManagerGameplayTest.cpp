/*
 * Checks which clips the court's sound manager starts, when and at what pitch, by reading them
 * back from AudioPlayRecorder. Tests that need a menu switch set it on SoundManagerUniversal
 * before LoadCourt, which builds the manager, runs its Start and clears the recorder, so plays are
 * counted from there. Commentary runs through one current source and is dropped while that source
 * plays, whereas effects play regardless of it. The later tests follow the clock's warning, the
 * court music and requests outside the source list.
 */
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/match/audio/MatchAudioTest.h"

namespace {

using engine::Time;
using engine::audio::AudioPlayRecorder;
using rackshot::testing::ClipOf;
using rackshot::testing::MatchAudioTest;
using rackshot::testing::PlaysOf;

class SoundManagerGameplayTest : public MatchAudioTest {};

TEST_F(SoundManagerGameplayTest, CommentaryPlaysOneLineAtATimeAndDropsTheRest) {
  SoundManagerUniversal::commentaryOn = 1;
  LoadCourt();
  // The clip length in seconds is how long the commentator stays busy, so the source should stop
  // length * 60 frames after the start.
  const float length = SourceOf(SoundsGameplay::Yes).clip()->length();
  const int started = Time::frameCount();

  sounds_->PlayCommentarySound(SoundsGameplay::Yes);
  sounds_->PlayCommentarySound(SoundsGameplay::SoSmooth);  // same frame: dropped
  RunFor(length / 2.0);
  sounds_->PlayCommentarySound(static_cast<int>(SoundsGameplay::HeIsRedHot));  // still talking: dropped
  EXPECT_EQ(PlaysOf(SoundsGameplay::Yes), 1u);
  EXPECT_EQ(PlaysOf(SoundsGameplay::SoSmooth), 0u);
  EXPECT_EQ(PlaysOf(SoundsGameplay::HeIsRedHot), 0u);

  // Waits on the source itself, because a new line is accepted as soon as the current one no
  // longer plays.
  ASSERT_TRUE(RunUntil([&] { return !SourceOf(SoundsGameplay::Yes).isPlaying(); }));
  EXPECT_NEAR(Time::frameCount() - started, length * 60.0, 1.0);
  sounds_->PlayCommentarySound(SoundsGameplay::SoSmooth);
  EXPECT_EQ(PlaysOf(SoundsGameplay::SoSmooth), 1u);
  EXPECT_EQ(sounds_->commentaryAudioSource.get(), &SourceOf(SoundsGameplay::SoSmooth));
  // Lines are never queued: the dropped ones did not come later either.
  RunFor(5.0);
  EXPECT_EQ(PlaysOf(SoundsGameplay::HeIsRedHot), 0u);
  // The two plays are Yes and the SoSmooth asked for after it had ended; the two dropped requests
  // left no trace.
  EXPECT_EQ(AudioPlayRecorder::plays().size(), 2u);
}

// Only 1 switches commentary on; effects play whatever the commentary state.
class CommentarySwitchTest : public SoundManagerGameplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(CommentarySwitchTest, GatesLinesButNotEffects) {
  SoundManagerUniversal::commentaryOn = GetParam();
  LoadCourt();
  // The value 2 counts as off too, so the expectation compares with 1 instead of testing for
  // non-zero.
  const bool on = GetParam() == 1;
  sounds_->PlayCommentarySound(SoundsGameplay::FinishStrong);
  sounds_->PlayCommentaryRandomHit();
  sounds_->PlayRegularSound(SoundsGameplay::BallThroughNet);
  sounds_->PlayHoopBounceSound(SoundsGameplay::HoopBounceStronger);
  EXPECT_EQ(PlaysOf(SoundsGameplay::FinishStrong), on ? 1u : 0u);
  EXPECT_EQ(PlaysOf(SoundsGameplay::BallThroughNet), 1u);
  EXPECT_EQ(PlaysOf(SoundsGameplay::HoopBounceStronger), 1u);
  EXPECT_EQ(AudioPlayRecorder::plays().size(), on ? 3u : 2u);  // the pool's line was dropped behind the first
}

INSTANTIATE_TEST_SUITE_P(Switch, CommentarySwitchTest, ::testing::Values(1, 0, 2));

// One commentary pool: the manager method that draws from it and the full set of lines it may
// draw. The member pointer lets a single test body run each pool.
struct Pool {
  const char* name;
  void (SoundManagerGameplay::*play)();
  std::vector<SoundsGameplay> members;
};

class CommentaryPoolTest : public SoundManagerGameplayTest, public ::testing::WithParamInterface<Pool> {};

TEST_P(CommentaryPoolTest, PicksEveryMemberAndNothingElse) {
  SoundManagerUniversal::commentaryOn = 1;
  LoadCourt();
  // The fixed seed makes the draws repeatable. The largest pool has four lines, so 80 draws leave
  // next to no chance that one of them is missed.
  engine::Random::InitState(7);
  std::set<std::string> expected;
  for (SoundsGameplay member : GetParam().members) expected.insert(ClipOf(member));

  std::set<std::string> heard;
  for (int i = 0; i < 80; ++i) {
    (sounds_.get()->*GetParam().play)();
    ASSERT_TRUE(sounds_->commentaryAudioSource);
    sounds_->commentaryAudioSource->Stop();  // the line is over: the next one may play
  }
  // 80 plays for 80 calls show that no call was dropped as still talking, so the set below rests
  // on all the draws.
  ASSERT_EQ(AudioPlayRecorder::plays().size(), 80u);
  for (const auto& play : AudioPlayRecorder::plays()) heard.insert(play.clip);
  // Comparing whole sets catches both a member that is never drawn and a line that belongs to
  // another pool.
  EXPECT_EQ(heard, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, CommentaryPoolTest,
    ::testing::Values(
        Pool{"ThreeInARow", &SoundManagerGameplay::PlayCommentaryThreeInARow,
             {SoundsGameplay::HesGettingInRhythm, SoundsGameplay::KeepInGoing, SoundsGameplay::HesFeelingIt}},
        Pool{"SixInARow", &SoundManagerGameplay::PlayCommentarySixInARow,
             {SoundsGameplay::SixInARow, SoundsGameplay::HeIsRedHot, SoundsGameplay::ItsToughToStopNow}},
        Pool{"RandomHit", &SoundManagerGameplay::PlayCommentaryRandomHit,
             {SoundsGameplay::Yes, SoundsGameplay::SoSmooth, SoundsGameplay::SoEffortless, SoundsGameplay::BigTimeShooter}},
        Pool{"RandomMiss", &SoundManagerGameplay::PlayCommentaryRandomMiss,
             {SoundsGameplay::Ouu, SoundsGameplay::NeedsToSettleDown}}),
    [](const ::testing::TestParamInfo<Pool>& pool) { return std::string(pool.param.name); });

TEST_F(SoundManagerGameplayTest, SoundOffSilencesEveryEffect) {
  SoundManagerUniversal::soundOn = 0;
  LoadCourt();
  sounds_->PlayRegularSound(SoundsGameplay::BallThroughNet);
  sounds_->PlayRegularSoundWithPitch(SoundsGameplay::Perfect, 1.4f);
  sounds_->PlayRegularSoundWithDelay(SoundsGameplay::TransitionBallBounce, 0.25f);
  sounds_->PlayHoopBounceSound(SoundsGameplay::HoopBounceLighterCPU);
  sounds_->PlayFingersSound(SoundsGameplay::Fingers);
  sounds_->PlayButtonClick();
  sounds_->PlayTimerCountdownSound();
  // One second is well past the 0.25 s delay, so a delayed sound that ignored the switch would be
  // recorded by now.
  RunFor(1.0);
  EXPECT_TRUE(AudioPlayRecorder::plays().empty());
  // The countdown request must not mark the last seconds as played while sound is off.
  EXPECT_FALSE(sounds_->lastThreeSecondsOccured);
  // A pitch set on a source stays there for later plays, so a silenced request has to leave it at
  // 1 and not at 1.4.
  EXPECT_FLOAT_EQ(SourceOf(SoundsGameplay::Perfect).pitch(), 1.f);
}

TEST_F(SoundManagerGameplayTest, PitchStaysSetForLaterPlays) {
  LoadCourt();
  sounds_->PlayRegularSoundWithPitch(SoundsGameplay::Perfect, 1.4f);
  // The plain play sets no pitch of its own and so takes over the 1.4 that the call before left on
  // the source.
  sounds_->PlayRegularSound(SoundsGameplay::Perfect);
  sounds_->PlayButtonClick();
  const auto perfect = AudioPlayRecorder::PlaysOf(ClipOf(SoundsGameplay::Perfect));
  ASSERT_EQ(perfect.size(), 2u);
  EXPECT_FLOAT_EQ(perfect[0].pitch, 1.4f);
  EXPECT_FLOAT_EQ(perfect[1].pitch, 1.4f);
  EXPECT_EQ(PlaysOf(SoundsGameplay::Click), 1u);
}

TEST_F(SoundManagerGameplayTest, DelayedSoundWaitsInGameTime) {
  LoadCourt();
  sounds_->PlayRegularSoundWithDelay(SoundsGameplay::TransitionBallBounce, 0.25f);
  // 0.2 s is short of the 0.25 s delay; the next 0.1 s brings the total to 0.3 s and lets the
  // sound out.
  RunFor(0.2);
  EXPECT_EQ(PlaysOf(SoundsGameplay::TransitionBallBounce), 0u);
  RunFor(0.1);
  EXPECT_EQ(PlaysOf(SoundsGameplay::TransitionBallBounce), 1u);

  // A paused game holds it.
  sounds_->PlayRegularSoundWithDelay(SoundsGameplay::TransitionBallBounce, 0.25f);
  Time::setTimeScale(0.f);
  // At time scale 0 game time stands still, so this run brings the delay no nearer to its end and
  // the count stays at the first play.
  RunFor(2.0);
  EXPECT_EQ(PlaysOf(SoundsGameplay::TransitionBallBounce), 1u);
  Time::setTimeScale(1.f);
  // Still too early 0.2 s after the resume, which shows that the paused time was not counted; a
  // further 0.1 s passes the 0.25 s.
  RunFor(0.2);
  EXPECT_EQ(PlaysOf(SoundsGameplay::TransitionBallBounce), 1u);
  RunFor(0.1);
  EXPECT_EQ(PlaysOf(SoundsGameplay::TransitionBallBounce), 2u);
}

// The match starts the clock through the base; the warning starts the last-seconds sound while sound is on.
class ThreeSecondWarningTest : public SoundManagerGameplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(ThreeSecondWarningTest, PlaysLastSecondsOnceWhileSoundIsOn) {
  SoundManagerUniversal::soundOn = GetParam();
  LoadCourt();
  // These locals are declared before the subscriptions whose handlers write to them, so the
  // subscriptions are dropped first when the test returns.
  int warnedFrame = -1;
  float warnedAt = -1.f;
  bool finished = false;
  // The handler notes the frame and the clock's value at the moment of the warning, because both
  // have moved on by the time the match is over.
  auto warning = clock_->OnThreeSecondsTillFinishOccured.Subscribe([&] {
    warnedFrame = Time::frameCount();
    warnedAt = clock_->activeSecondsWithMiliseconds;
  });
  auto done = clock_->OnTimerFinished.Subscribe([&] { finished = true; });

  clock_->StartTicking(false);
  // A 60 s match takes about 3600 frames; the limit of 4000 leaves some room and still ends the
  // test if the clock does not finish.
  ASSERT_TRUE(RunUntil([&] { return finished; }, 4000));
  ASSERT_GE(warnedFrame, 0);
  EXPECT_LE(warnedAt, 3.f);
  // The warning comes in the first frame at or below 3 s, so it is late by less than one frame:
  // the value lies between 2.983 and 3, with 1e-4 for float rounding.
  EXPECT_GT(warnedAt, 3.f - 1.f / 60.f - 1e-4f);

  const auto plays = AudioPlayRecorder::PlaysOf(ClipOf(SoundsGameplay::LastThreeSeconds));
  if (GetParam() == 1) {
    ASSERT_EQ(plays.size(), 1u);
    // The manager answers within the event, so the sound starts in the very frame of the warning.
    EXPECT_EQ(plays[0].frame, warnedFrame);
    EXPECT_TRUE(sounds_->lastThreeSecondsOccured);
  } else {
    EXPECT_TRUE(plays.empty());
    EXPECT_FALSE(sounds_->lastThreeSecondsOccured);
  }
  // The last-seconds clip is all that plays during the match: one play with sound on, none with it
  // off.
  EXPECT_EQ(AudioPlayRecorder::plays().size(), plays.size());
}

INSTANTIATE_TEST_SUITE_P(SoundSwitch, ThreeSecondWarningTest, ::testing::Values(1, 0));

TEST_F(SoundManagerGameplayTest, DisabledManagerDoesNotHearTheWarning) {
  LoadCourt({.withClock = true, .matchSeconds = 4});
  // Disabled after its Start has run, so the silence comes from switching the component off and
  // not from a Start that was skipped. The 4 s match reaches its last three seconds after 1 s,
  // well inside the 5 s run.
  sounds_->setEnabled(false);
  clock_->StartTicking(false);
  RunFor(5.0);
  EXPECT_EQ(PlaysOf(SoundsGameplay::LastThreeSeconds), 0u);
  EXPECT_FALSE(sounds_->lastThreeSecondsOccured);
}

TEST_F(SoundManagerGameplayTest, WorksWithoutAClock) {
  LoadCourt({.withClock = false});
  sounds_->PlayRegularSound(SoundsGameplay::AirBall);
  RunFor(0.5);
  EXPECT_EQ(PlaysOf(SoundsGameplay::AirBall), 1u);
  // The manager's Start looks for a clock that this court does not have, and that must not be
  // logged as an error.
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(SoundManagerGameplayTest, CourtMusicStartsWithTheMenuMusicSwitch) {
  for (int musicOn : {1, 0}) {
    SCOPED_TRACE(musicOn);
    // The switch is set before each load, because the music's state is decided while the court
    // starts up.
    SoundManagerUniversal::musicOn = musicOn;
    LoadCourt();
    ASSERT_TRUE(sounds_->musicRegion);
    EXPECT_EQ(sounds_->musicRegion->gameObject()->name(), "Creator");
    EXPECT_EQ(sounds_->musicRegion->isPlaying(), musicOn == 1);
  }
}

TEST_F(SoundManagerGameplayTest, FadeOutIsLinearOverOneSecondThenStops) {
  LoadCourt();
  engine::audio::AudioSource& music = *sounds_->musicRegion.get();
  ASSERT_TRUE(music.isPlaying());
  const float start = music.volume();
  // With a start volume of 0 the comparisons below would hold for a source that does not fade at
  // all.
  ASSERT_GT(start, 0.f);

  sounds_->FadeOutMusic();
  // The first sample is taken before any step, so entry k holds the volume k frames after the
  // call.
  std::vector<float> volumes{music.volume()};
  // 58 steps give samples for k = 0 to 58. At k = 58 the volume is start * (1 - 58/60), about 3 %
  // of the start, and the music must still be playing; the frame of the stop itself is left open.
  for (int frame = 0; frame < 58; ++frame) {
    Step();
    volumes.push_back(music.volume());
  }
  for (std::size_t k = 0; k < volumes.size(); ++k)
    EXPECT_NEAR(volumes[k], start * (1.f - static_cast<float>(k) / 60.f), 1e-4f) << "frame " << k;
  EXPECT_TRUE(music.isPlaying());

  // Three more steps reach frame 61, just past the 60 frames of the fade.
  Step(3);
  EXPECT_EQ(music.volume(), 0.f);
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundManagerGameplayTest, PauseMusicHoldsAndResumesTheCourtMusic) {
  LoadCourt();
  engine::audio::AudioSource& music = *sounds_->musicRegion.get();
  sounds_->PauseMusic(true);
  EXPECT_TRUE(music.isPaused());
  // A paused source counts as not playing, so the two queries have to be read together to tell a
  // pause from a stop.
  EXPECT_FALSE(music.isPlaying());
  sounds_->PauseMusic(false);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(SoundManagerGameplayTest, SoundOutsideTheListIsAnErrorLine) {
  SoundManagerUniversal::commentaryOn = 1;
  LoadCourt();
  // The list has 49 sources with indices 0 to 48, so 49 is the first one past its end. The -1
  // tests the lower side, and the third call tests the effects' path.
  sounds_->PlayCommentarySound(kSoundsGameplayCount);
  sounds_->PlayCommentarySound(-1);
  sounds_->PlayRegularSound(static_cast<SoundsGameplay>(kSoundsGameplayCount));
  EXPECT_EQ(log().errors().size(), 3u);
  EXPECT_TRUE(log().ContainsError("SoundManagerGameplay: no audio source for commentary 49"));
  EXPECT_TRUE(AudioPlayRecorder::plays().empty());
  // The failed requests did not hold the commentator back.
  sounds_->PlayCommentarySound(SoundsGameplay::Ouu);
  EXPECT_EQ(PlaysOf(SoundsGameplay::Ouu), 1u);
}

}  // namespace
