/*
 * Builds the court's sound manager under a parent object and checks the result, once from the real
 * content and once from a folder whose settings are damaged. Both tests go through BuildUnder,
 * which loads a scene, runs the builder in it and steps before anything is read. The content path
 * and the clip cache are shared by the whole process, so the second test switches them before its
 * build and puts them back ahead of its checks.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/match/audio/MatchAudioTest.h"

namespace {

using engine::audio::AudioSource;
using rackshot::testing::ClipOf;
using rackshot::testing::EngineTest;

class MatchAudioBuilderTest : public EngineTest {
 protected:
  // The lambda writes to a local by reference, so the scene has to be built before this returns.
  // The tests keep the result in a Ref, which tests false once the manager is destroyed.
  SoundManagerGameplay* BuildUnder(const std::string& parentName) {
    SoundManagerGameplay* built = nullptr;
    LoadScene("Court", [&] {
      parent_ = engine::GameObject::Create(parentName);
      built = scenes::BuildMatchAudio(parent_->transform());
    });
    Step();
    return built;
  }

  engine::Ref<engine::GameObject> parent_;
};

TEST_F(MatchAudioBuilderTest, BuildsTheCourtSoundsFromTheContent) {
  engine::Ref<SoundManagerGameplay> sounds = BuildUnder("Court");
  ASSERT_TRUE(sounds);
  ASSERT_EQ(parent_->transform()->childCount(), 2);
  EXPECT_EQ(parent_->transform()->GetChild(0)->gameObject()->name(), "Creator");
  EXPECT_EQ(parent_->transform()->GetChild(1)->gameObject(), sounds->gameObject());

  // The list is indexed by the SoundsGameplay value, so a name out of place in the content would
  // give a sound another's clip.
  ASSERT_EQ(sounds->audioSourceList.size(), static_cast<std::size_t>(kSoundsGameplayCount));
  for (int i = 0; i < kSoundsGameplayCount; ++i) {
    SCOPED_TRACE(i);
    AudioSource* source = sounds->audioSourceList[static_cast<std::size_t>(i)].get();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), ClipOf(static_cast<SoundsGameplay>(i)));
    EXPECT_GT(source->clip()->length(), 0.f);
    EXPECT_NE(source, sounds->regularAudioSource.get());
  }
  // The countdown shares the list's own source, so a change made through either one reaches both.
  EXPECT_EQ(sounds->timerCountdownAudioSource.get(),
            sounds->audioSourceList[static_cast<std::size_t>(SoundsGameplay::StartCountdown)].get());
  ASSERT_TRUE(sounds->regularAudioSource);
  EXPECT_EQ(sounds->regularAudioSource->gameObject(), sounds->gameObject());

  ASSERT_TRUE(sounds->musicRegion);
  EXPECT_EQ(sounds->musicRegion->gameObject()->name(), "Creator");
  ASSERT_NE(sounds->musicRegion->clip(), nullptr);
  EXPECT_EQ(sounds->musicRegion->clip()->name(), "Match_CourtMusic");
  EXPECT_TRUE(sounds->musicRegion->loop());
  EXPECT_TRUE(log().errors().empty());

  // Each court keeps its manager to itself.
  EXPECT_FALSE(sounds->dontDestroy);
  // The manager goes with its scene, and Instance() has to answer null afterwards, not the
  // destroyed object.
  LoadScene("Elsewhere", [] { engine::GameObject::Create("Nothing"); });
  Step();
  EXPECT_FALSE(sounds);
  EXPECT_EQ(SoundManagerGameplay::Instance(), nullptr);
}

TEST_F(MatchAudioBuilderTest, BadContentStillGivesEverySoundASource) {
  const std::filesystem::path real = engine::Application::contentPath();
  const std::filesystem::path content =
      std::filesystem::temp_directory_path() / ("rackshot-match-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(content / "audio");
  std::filesystem::create_directories(content / "match");
  // The clip list is the real one, so the one good name below can still be found.
  std::filesystem::copy_file(real / "audio" / "clips.json", content / "audio" / "clips.json",
                             std::filesystem::copy_options::overwrite_existing);
  // Four faults at once: two entries for 49 sounds, a number as a clip name, and texts where
  // "music" and "dontDestroy" need other types.
  std::ofstream(content / "match" / "MatchAudio.json")
      << R"({"sources": ["Match_BallThroughNet", 7], "music": "loud", "SoundManagerGameplay": {"dontDestroy": "no"}})";
  engine::Application::SetContentPath(content);
  // Clips cached from the real content could otherwise stand in for those of this folder.
  engine::audio::AudioClip::ClearCache();

  engine::Ref<SoundManagerGameplay> sounds = BuildUnder("Court");
  // Put back before the first ASSERT, which leaves the test when it fails and would strand later
  // tests on a deleted folder.
  engine::Application::SetContentPath(real);
  engine::audio::AudioClip::ClearCache();
  std::filesystem::remove_all(content);

  ASSERT_TRUE(sounds);
  EXPECT_TRUE(log().ContainsError("MatchAudio: \"sources\" names 2 clips for 49 sounds"));
  EXPECT_TRUE(log().ContainsError("MatchAudio: the clip of sound 1 is not a text: 7"));
  EXPECT_TRUE(log().ContainsError("MatchAudio: \"music\" has the wrong type"));
  EXPECT_TRUE(log().ContainsError("MatchAudio: \"dontDestroy\" has the wrong type"));
  // The list keeps its full length: entry 0 has its clip, and entry 1, the number 7, has a source
  // with none.
  ASSERT_EQ(sounds->audioSourceList.size(), static_cast<std::size_t>(kSoundsGameplayCount));
  EXPECT_EQ(sounds->audioSourceList[0]->clip()->name(), "Match_BallThroughNet");
  EXPECT_EQ(sounds->audioSourceList[1]->clip(), nullptr);
  EXPECT_FALSE(sounds->dontDestroy);
  ASSERT_TRUE(sounds->musicRegion);
  EXPECT_EQ(sounds->musicRegion->clip(), nullptr);

  // A sound without a clip is silent, not a failure.
  const std::size_t errors = log().errors().size();
  Step();
  sounds->PlayRegularSound(SoundsGameplay::Lucky);
  EXPECT_EQ(log().errors().size(), errors);
}

}  // namespace
