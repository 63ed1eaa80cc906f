/*
 * Checks when an AudioSource starts and falls silent, measured in stepped frames of 1/60 s, and
 * what AudioPlayRecorder remembers of each play. The fixture puts one source on an object named
 * "Commentary"; the tests start it, step frames and count how many pass until isPlaying turns
 * false. The recorder is reached through static calls and shared by all sources, so the exact play
 * counts need it to be empty when a test begins.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayRecorder.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::audio::AudioClip;
using engine::audio::AudioListener;
using engine::audio::AudioPlayRecorder;
using engine::audio::AudioSource;

class AudioSourceTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object_ = GameObject::Create("Commentary");
    source_ = object_->AddComponent<AudioSource>();
  }

  // Frames until isPlaying turns false, counted from the frame the sound started in.
  int FramesUntilSilent(int budget = 1000) {
    // The state is read before each step, so a source that is already silent gives 0. The budget
    // keeps a sound that never ends from hanging the test; it gives -1, which matches no expected
    // count.
    for (int frames = 0; frames < budget; ++frames) {
      if (!source_->isPlaying()) return frames;
      Step();
    }
    return -1;
  }

  GameObject* object_ = nullptr;
  AudioSource* source_ = nullptr;
};

// The expected frames are length / |pitch| * 60, so 0.5 s at pitch 2 takes 15.
struct LengthCase {
  float length;
  float pitch;
  int frames;  // of 1/60 s
};

class AudioSourceLength : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(AudioSourceLength, IsPlayingEndsAfterTheLengthAtItsPitch) {
  source_->setClip(AudioClip::Create("Line", GetParam().length));
  source_->setPitch(GetParam().pitch);
  Step();
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(FramesUntilSilent(), GetParam().frames);
  // Once a sound has run out, its position is back at the start, not left at the clip's length.
  EXPECT_FLOAT_EQ(source_->time(), 0.f);
}

// A negative pitch takes as long as its positive counterpart: 0.5 s at -0.5 lasts 60 frames. A
// clip of length zero still counts as playing for the one frame it started in.
INSTANTIATE_TEST_SUITE_P(LengthsAndPitches, AudioSourceLength,
                         ::testing::Values(LengthCase{0.5f, 1.f, 30}, LengthCase{0.5f, 2.f, 15},
                                           LengthCase{0.5f, -0.5f, 60}, LengthCase{1.5f, 1.f, 90},
                                           LengthCase{0.f, 1.f, 1}));

TEST_F(AudioSourceTest, SoundsRunOnUnscaledTimeAndHoldWhileTheListenerIsPaused) {
  source_->setClip(AudioClip::Create("Line", 0.5f));
  // With a scale of 0 scaled time stands still, so the position can only advance if sounds follow
  // unscaled time.
  Time::setTimeScale(0.f);
  source_->Play();
  Step(10);
  EXPECT_NEAR(source_->time(), 10.0 / 60.0, 1e-5);
  AudioListener::setPause(true);
  Step(100);
  // Pausing the listener freezes the position but leaves isPlaying true, unlike Pause on the
  // source itself.
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 10.0 / 60.0, 1e-5);
  AudioListener::setPause(false);
  // The clip has 30 frames in all and 10 were played before the pause; the 100 paused frames use
  // up none of the rest.
  EXPECT_EQ(FramesUntilSilent(), 20);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
  source_->setClip(AudioClip::Create("Line", 0.5f));
  source_->Play();
  Step(12);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->isPaused());
  Step(60);
  // The 12 frames before the pause make 0.2 s, and the 60 frames after it add nothing. That leaves
  // 18 of the 30 frames once the source goes on.
  EXPECT_NEAR(source_->time(), 0.2, 1e-5);
  source_->UnPause();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(FramesUntilSilent(), 18);
  EXPECT_EQ(AudioPlayRecorder::plays().size(), 1u);  // pausing is not a new play
}

TEST_F(AudioSourceTest, LoopingNeverEndsUntilStopped) {
  source_->setClip(AudioClip::Create("Crowd", 0.25f));
  source_->setLoop(true);
  source_->Play();
  Step(100);
  EXPECT_TRUE(source_->isPlaying());
  // 100 frames are about 1.667 s, which is six full rounds of 0.25 s and 0.167 s into the seventh.
  EXPECT_NEAR(source_->time(), std::fmod(100.0 / 60.0, 0.25), 1e-4);
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, OneShotKeepsTheClipAndPlaysOnTop) {
  auto line = AudioClip::Create("Line", 1.f);
  auto click = AudioClip::Create("Click", 0.25f);
  source_->setClip(line);
  source_->setVolume(0.8f);
  Step();
  // The volume given here is multiplied with that of the source, so 0.8 * 0.5 is recorded as 0.4
  // below.
  source_->PlayOneShot(click, 0.5f);
  EXPECT_EQ(source_->clip(), line);
  EXPECT_TRUE(source_->isPlaying());
  // 15 frames is the length of the click. The 1 s line is set as the clip but was not started,
  // otherwise this would be 60.
  EXPECT_EQ(FramesUntilSilent(), 15);

  source_->Play();
  source_->PlayOneShot(click);
  source_->Stop();  // stops the one-shot too
  EXPECT_FALSE(source_->isPlaying());

  source_->PlayOneShot(nullptr);
  EXPECT_TRUE(log().Contains("PlayOneShot was called with a null AudioClip. (Commentary)"));
  const auto clicks = AudioPlayRecorder::PlaysOf("Click");
  // The call with a null clip is logged but not recorded, which leaves the two real clicks.
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_TRUE(clicks[0].oneShot);
  EXPECT_FLOAT_EQ(clicks[0].volume, 0.4f);
  EXPECT_EQ(clicks[0].frame, 1);
}

TEST_F(AudioSourceTest, PlayDelayedStartsAfterTheDelayAndIsRecordedThen) {
  source_->setClip(AudioClip::Create("Whistle", 0.5f));
  Step();
  // 0.25 s are 15 frames. Called in frame 1, the sound starts in frame 16: after 14 steps nothing
  // is recorded yet, and one more step brings the play. The source reports isPlaying during the
  // wait as well.
  source_->PlayDelayed(0.25f);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_TRUE(AudioPlayRecorder::plays().empty());
  Step(14);
  EXPECT_TRUE(AudioPlayRecorder::plays().empty());
  Step();
  ASSERT_EQ(AudioPlayRecorder::plays().size(), 1u);
  EXPECT_EQ(AudioPlayRecorder::plays()[0].frame, 16);
  EXPECT_TRUE(AudioPlayRecorder::plays()[0].delayed);
  // The delay is not taken from the sound: the full 0.5 s are still to come, counted from the
  // frame it started in.
  EXPECT_EQ(FramesUntilSilent(), 30);
}

TEST_F(AudioSourceTest, RecorderKeepsFrameSourceClipPitchAndVolume) {
  source_->setClip(AudioClip::Create("Swish", 0.4f));
  source_->setPitch(1.25f);
  source_->setVolume(1.7f);  // clamped
  source_->setMute(true);
  Step(3);
  source_->Play();
  source_->Play();  // a restart is a new play
  ASSERT_EQ(AudioPlayRecorder::plays().size(), 2u);
  const auto& play = AudioPlayRecorder::plays()[0];
  EXPECT_EQ(play.frame, 3);
  EXPECT_EQ(play.source, "Commentary");
  EXPECT_EQ(play.sourceId, source_->GetInstanceID());
  EXPECT_EQ(play.clip, "Swish");
  EXPECT_FLOAT_EQ(play.pitch, 1.25f);
  // Muting does not turn the recorded volume to 0; the clamped volume and the muted flag are kept
  // separately.
  EXPECT_FLOAT_EQ(play.volume, 1.f);
  EXPECT_TRUE(play.muted);
  EXPECT_TRUE(source_->isPlaying());  // muted sounds still play
  engine::ProcessState::ResetAll();
  EXPECT_TRUE(AudioPlayRecorder::plays().empty());
}

TEST_F(AudioSourceTest, RecorderKeepsOnlyTheLatestPlays) {
  constexpr std::size_t kKept = AudioPlayRecorder::kKeptPlays;
  source_->setClip(AudioClip::Create("Bounce", 0.1f));
  // Only the first play has pitch 0.5, which marks it. With kKept + 5 plays in total the oldest
  // five have to go, the marked one among them.
  source_->setPitch(0.5f);
  source_->Play();
  source_->setPitch(1.f);
  for (std::size_t i = 1; i < kKept + 5; ++i) source_->Play();
  ASSERT_EQ(AudioPlayRecorder::plays().size(), kKept);
  EXPECT_FLOAT_EQ(AudioPlayRecorder::plays().front().pitch, 1.f);  // the first play went to make room
  EXPECT_EQ(AudioPlayRecorder::PlaysOf("Bounce").size(), kKept);
}

TEST_F(AudioSourceTest, RecorderKeepsTheLatestPlaysInOrderOverManyRounds) {
  constexpr std::size_t kKept = AudioPlayRecorder::kKeptPlays;
  source_->setClip(AudioClip::Create("Bounce", 0.1f));
  const std::size_t played = 3 * kKept + 7;  // the kept window wraps more than once
  for (std::size_t i = 0; i < played; ++i) {
    // Name and volume change with each play, so an entry out of place by one shows. The object is
    // renamed afterwards, so the recorder has to keep the name as it was at the time of the play.
    object_->setName(i % 2 ? "Odd" : "Even");
    source_->setVolume(static_cast<float>(i % 97) / 100.f);
    source_->Play();
  }
  const auto plays = AudioPlayRecorder::plays();
  ASSERT_EQ(plays.size(), kKept);
  for (std::size_t k = 0; k < kKept; ++k) {
    // Maps a kept entry back to the loop round that made it: entry 0 is round 2 * kKept + 7 and
    // the last entry is round played - 1, so the oldest comes first.
    const std::size_t i = played - kKept + k;
    EXPECT_FLOAT_EQ(plays[k].volume, static_cast<float>(i % 97) / 100.f) << k;
    EXPECT_EQ(plays[k].source, i % 2 ? "Odd" : "Even") << k;
    EXPECT_EQ(plays[k].clip, "Bounce");
  }
}

TEST_F(AudioSourceTest, DisablingTheSourceOrItsObjectStopsIt) {
  source_->setClip(AudioClip::Create("Line", 2.f));
  source_->Play();
  source_->setEnabled(false);
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();  // refused while disabled
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(log().Contains("Can not play a disabled audio source (Commentary)"));
  source_->setEnabled(true);
  source_->Play();
  object_->SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  // The two successful calls are counted; the one refused while disabled leaves no record.
  EXPECT_EQ(AudioPlayRecorder::plays().size(), 2u);
}

TEST_F(AudioSourceTest, ClipsComeFromContentAndUnknownNamesAreErrors) {
  auto whistle = AudioClip::Load("Example_Whistle");
  ASSERT_NE(whistle, nullptr);
  EXPECT_FLOAT_EQ(whistle->length(), 1.5f);
  // Loading the same name again gives the same clip, not a new one.
  EXPECT_EQ(AudioClip::Load("Example_Whistle"), whistle);
  ASSERT_NE(AudioClip::Load("Example_Crowd"), nullptr);
  EXPECT_FLOAT_EQ(AudioClip::Load("Example_Crowd")->length(), 12.f);
  EXPECT_TRUE(log().errors().empty());

  EXPECT_EQ(AudioClip::Load("Nothing"), nullptr);
  EXPECT_TRUE(log().ContainsError("Audio: clip 'Nothing' is not in content/audio/clips.json"));
  source_->setClip(nullptr);
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(AudioPlayRecorder::plays().empty());
}

}  // namespace
