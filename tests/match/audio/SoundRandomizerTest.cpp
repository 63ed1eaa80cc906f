/*
 * Checks how SoundRandomizer picks a clip: it draws an index and, when there are several clips,
 * draws again for as long as the index equals the last one picked. The tests read the outcome from
 * the returned clip, from lastPlayedClipIndex and from the log, where each draw and each final
 * choice leaves a line. The commentary switch must be 1 before a pick, or the result is null.
 */
#include <set>
#include <string>
#include <vector>

#include "match/audio/SoundRandomizer.h"
#include "tests/match/audio/MatchAudioTest.h"

namespace {

using engine::audio::AudioClip;
using rackshot::testing::EngineTest;

class SoundRandomizerTest : public EngineTest {
 protected:
  void MakeRandomizer(int clipCount) {
    LoadScene("Commentator" + std::to_string(++scenes_), [&] {
      randomizer_ = engine::GameObject::Create("Commentator")->AddComponent<SoundRandomizer>();
      for (int i = 0; i < clipCount; ++i)
        randomizer_->clips.push_back(AudioClip::Create("Line" + std::to_string(i), 1.5f));
    });
    Step();
    ASSERT_TRUE(randomizer_);
  }

  // Compares pointers and not names, so the result is the very entry that was picked; -1 means
  // null or a clip from elsewhere.
  int IndexOf(const std::shared_ptr<const AudioClip>& clip) const {
    for (std::size_t i = 0; i < randomizer_->clips.size(); ++i)
      if (randomizer_->clips[i] == clip) return static_cast<int>(i);
    return -1;
  }

  engine::Ref<SoundRandomizer> randomizer_;
  int scenes_ = 0;
};

class SeveralClipsTest : public SoundRandomizerTest, public ::testing::WithParamInterface<int> {};

TEST_P(SeveralClipsTest, NeverPicksTheSameClipTwiceInARow) {
  SoundManagerUniversal::commentaryOn = 1;
  MakeRandomizer(GetParam());
  engine::Random::InitState(11);
  // No index equals -1, so the first pick is not restricted.
  int previous = -1;
  std::set<int> picked;
  for (int i = 0; i < 200; ++i) {
    const int index = IndexOf(randomizer_->GetRandomClip());
    ASSERT_GE(index, 0);
    ASSERT_NE(index, previous) << "pick " << i;
    EXPECT_EQ(randomizer_->lastPlayedClipIndex, index);
    picked.insert(index);
    previous = index;
  }
  EXPECT_EQ(picked.size(), static_cast<std::size_t>(GetParam()));
  // Each pick logs one final line, but a pick that had to draw again logs several draws, so that
  // count is only bounded from below.
  EXPECT_EQ(log().Count("NA KRAJU JE: "), 200u);
  EXPECT_GE(log().Count("IZVUKAO SAM: "), 200u);
}

INSTANTIATE_TEST_SUITE_P(Clips, SeveralClipsTest, ::testing::Values(2, 3, 5));

TEST_F(SoundRandomizerTest, DrawsAgainUntilTheIndexDiffers) {
  SoundManagerUniversal::commentaryOn = 1;
  MakeRandomizer(2);
  randomizer_->lastPlayedClipIndex = 1;
  // The last index is 1, so the two scripted 1s are rejected and the 0 is taken: three draw lines,
  // then one final line.
  engine::Random::Script({1, 1, 0});
  EXPECT_EQ(IndexOf(randomizer_->GetRandomClip()), 0);
  const std::vector<std::string> trace = log().texts(engine::LogType::Log);
  EXPECT_EQ(trace, (std::vector<std::string>{"IZVUKAO SAM: 1", "IZVUKAO SAM: 1", "IZVUKAO SAM: 0", "NA KRAJU JE: 0"}));
}

TEST_F(SoundRandomizerTest, SingleClipIsPickedEveryTime) {
  SoundManagerUniversal::commentaryOn = 1;
  MakeRandomizer(1);
  // A single clip can only give index 0, so drawing until the index differs would not end; the
  // three draw lines show one draw for each pick.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(randomizer_->GetRandomClip(), randomizer_->clips[0]);
  EXPECT_EQ(randomizer_->lastPlayedClipIndex, 0);
  EXPECT_EQ(log().Count("IZVUKAO SAM: 0"), 3u);
}

TEST_F(SoundRandomizerTest, NothingWhileCommentaryIsOffOrWithoutClips) {
  for (int commentaryOn : {0, 2}) {
    SoundManagerUniversal::commentaryOn = commentaryOn;
    MakeRandomizer(3);
    EXPECT_EQ(randomizer_->GetRandomClip(), nullptr);
    randomizer_->TestSound();
    // The index keeps its starting value of -1, since a refused pick must not count as played.
    EXPECT_EQ(randomizer_->lastPlayedClipIndex, -1);
  }
  SoundManagerUniversal::commentaryOn = 1;
  MakeRandomizer(0);
  EXPECT_EQ(randomizer_->GetRandomClip(), nullptr);
  // No draw may be logged for the empty list either, as there is no index to draw.
  EXPECT_EQ(log().Count("IZVUKAO SAM: "), 0u);
}

}  // namespace
