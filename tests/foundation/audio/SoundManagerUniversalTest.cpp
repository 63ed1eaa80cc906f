#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/audio/SoundDataUniversal.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/audio/AudioPlayRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/time/Time.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::LocalSettings;
using engine::Time;
using engine::audio::AudioClip;
using engine::audio::AudioPlayRecorder;
using engine::audio::AudioSource;
using engine::cloud::CloudServices;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Sounds = SoundManagerUniversal;

// A settings switch as the manager sees it: what it was set up with, and a way to flip it.
class FakeSwitch : public engine::Behaviour, public IToggleSwitch {
 public:
  int setUps = 0;
  bool shown = false;
  std::vector<std::function<void(bool)>> listeners;

  void InitializeButton(bool state, std::function<void(bool)> listener) override {
    ++setUps;
    shown = state;
    if (listener) listeners.push_back(std::move(listener));
  }
  void Flip() {
    shown = !shown;
    for (const auto& listener : listeners) listener(shown);
  }
};

std::size_t PlaysOf(SoundsUniversal sound) {
  return AudioPlayRecorder::PlaysOf("Menu_" + std::string(SoundsUniversalName(sound))).size();
}

class SoundManagerUniversalTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    CloudServices::localAuth()->SetSignedInUser({"player-one", "Player", true});
    Prefs::Initialize(true);
  }

  struct Options {
    bool withMusic = true;
    bool withSwitches = true;
    int sources = kSoundsUniversalCount;
  };

  // The menu manager as a scene holds it: one source per sound (clips from the content's sound list) under
  // its first child, the planet-change source on its second child, the music and the two switches.
  engine::Ref<Sounds> LoadMenu(Options options) {
    engine::Ref<Sounds> created;
    LoadScene("Menu" + std::to_string(++scenes_), [&] {
      auto* data = engine::Assets::Get<SoundDataUniversal>("SoundDataUniversal");
      engine::GameObject* object = engine::GameObject::Create("Sounds");
      engine::GameObject* sources = engine::GameObject::Create("Sources");
      sources->transform()->SetParent(object->transform());
      engine::GameObject* planet = engine::GameObject::Create("ChangePlanet");
      planet->transform()->SetParent(object->transform());
      planet->AddComponent<AudioSource>()->setClip(AudioClip::Create("PlanetWhoosh", 0.5f));

      Sounds* manager = object->AddComponent<Sounds>();
      for (int i = 0; i < options.sources; ++i) {
        engine::GameObject* child = engine::GameObject::Create(std::string(SoundsUniversalName(SoundsUniversal(i))));
        child->transform()->SetParent(sources->transform());
        auto* source = child->AddComponent<AudioSource>();
        source->setClip(data->sounds.at(static_cast<std::size_t>(i)));
        source->setLoop(i == static_cast<int>(SoundsUniversal::Pack_Fill_Card));
        manager->audioSourceList.emplace_back(source);
      }
      if (options.withMusic) {
        auto* music = engine::GameObject::Create("Music")->AddComponent<AudioSource>();
        music->setClip(AudioClip::Load("Menu_Music"));
        music->setLoop(true);
        music->setVolume(0.9f);
        manager->music = music;
        music_ = music;
      }
      if (options.withSwitches) {
        musicSwitch_ = engine::GameObject::Create("MusicSwitch")->AddComponent<FakeSwitch>();
        soundSwitch_ = engine::GameObject::Create("SoundSwitch")->AddComponent<FakeSwitch>();
        manager->musicToggle = musicSwitch_.get();
        manager->soundToggle = soundSwitch_.get();
      }
      created = manager;
    });
    Step();
    return created;
  }
  engine::Ref<Sounds> LoadMenu() { return LoadMenu(Options{}); }

  std::size_t Uploads() {
    Step(3);
    CloudServices::localDatabase()->WaitForWorker();
    return CloudServices::localDatabase()->CountCalls("set") + CloudServices::localDatabase()->CountCalls("update");
  }

  int scenes_ = 0;
  engine::Ref<AudioSource> music_;
  engine::Ref<FakeSwitch> musicSwitch_;
  engine::Ref<FakeSwitch> soundSwitch_;
};

TEST_F(SoundManagerUniversalTest, SwitchesComeFromTheStoreAndSetUpTheSettingsSwitches) {
  // Before any manager read the store, and after a reset between runs: music and sound on, commentary off.
  Sounds::musicOn = 0;
  Sounds::soundOn = 0;
  Sounds::commentaryOn = 1;
  engine::ProcessState::ResetAll();
  EXPECT_EQ(std::vector<int>({Sounds::musicOn, Sounds::soundOn, Sounds::commentaryOn}), std::vector<int>({1, 1, 0}));

  const struct {
    std::vector<std::pair<const char*, int>> stored;
    std::vector<int> expected;  // music, sound, commentary
  } cases[] = {
      {{}, {1, 1, 0}},
      {{{"MusicOn", 0}, {"SoundOn", 0}, {"CommentaryOn", 1}}, {0, 0, 1}},
      {{{"MusicOn", 1}, {"SoundOn", 2}}, {1, 2, 0}},
  };
  for (const auto& c : cases) {
    LocalSettings::DeleteAll();
    for (const auto& [key, value] : c.stored) LocalSettings::SetInt(key, value);
    engine::Ref<Sounds> manager = LoadMenu();
    ASSERT_TRUE(manager);
    EXPECT_EQ(std::vector<int>({Sounds::musicOn, Sounds::soundOn, Sounds::commentaryOn}), c.expected);
    // Each switch shows its setting (on only at 1) and hears nothing yet.
    EXPECT_EQ(musicSwitch_->setUps, 1);
    EXPECT_EQ(musicSwitch_->shown, c.expected[0] == 1);
    EXPECT_EQ(soundSwitch_->shown, c.expected[1] == 1);
    EXPECT_EQ(manager->fillCardAudioSource.get(),
              manager->audioSourceList[static_cast<int>(SoundsUniversal::Pack_Fill_Card)].get());
    engine::DestroyImmediate(manager->gameObject());
  }
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(SoundManagerUniversalTest, SwitchesRestoredFromTheCloudAreReadWhenTheGateOpens) {
  // Created before the store's gate opened (as in the intro scene of a reinstall): the defaults for now.
  engine::Ref<Sounds> manager = LoadMenu();
  ASSERT_FALSE(QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded());
  manager->PlayMusic();
  EXPECT_TRUE(music_->isPlaying());

  // The cloud copy turns music and sound off; the gate opens.
  LocalSettings::SetInt(Sounds::kMusicOnKey, 0);
  LocalSettings::SetInt(Sounds::kSoundOnKey, 0);
  QuorvaneGamesCloudPrefsInitializer::dataLoaded = true;
  QuorvaneGamesCloudPrefsInitializer::OnInitializedAndDataLoaded.Raise();
  EXPECT_EQ(Sounds::musicOn, 0);
  EXPECT_EQ(Sounds::soundOn, 0);
  EXPECT_FALSE(music_->isPlaying());
  EXPECT_FALSE(musicSwitch_->shown);
  EXPECT_FALSE(soundSwitch_->shown);
  // The switches still have one listener each: a flip is heard once.
  ASSERT_EQ(musicSwitch_->listeners.size(), 1u);
  musicSwitch_->Flip();
  EXPECT_EQ(Sounds::musicOn, 1);
  EXPECT_EQ(LocalSettings::GetInt(Sounds::kMusicOnKey), 1);
}

TEST_F(SoundManagerUniversalTest, InterfaceSoundsPlayOnlyWhileSoundIsOn) {
  engine::Ref<Sounds> manager = LoadMenu();
  AudioPlayRecorder::Clear();

  manager->PlaySound(SoundsUniversal::Equip);
  manager->PlayButtonClick();
  manager->PlayPopupClose();
  manager->PlaySound(static_cast<int>(SoundsUniversal::NoGems));
  manager->PlaySoundChangePlanet();
  ASSERT_EQ(AudioPlayRecorder::plays().size(), 5u);
  EXPECT_EQ(AudioPlayRecorder::plays()[0].clip, "Menu_Equip");
  EXPECT_EQ(AudioPlayRecorder::plays()[0].source, "Equip");
  EXPECT_EQ(AudioPlayRecorder::plays()[1].clip, "Menu_ButtonClick");
  EXPECT_EQ(AudioPlayRecorder::plays()[2].clip, "Menu_ClosePopup");
  EXPECT_EQ(AudioPlayRecorder::plays()[3].clip, "Menu_NoGems");
  EXPECT_EQ(AudioPlayRecorder::plays()[4].clip, "PlanetWhoosh");
  // The trace names the sound for the enum form only.
  EXPECT_TRUE(log().Contains("POZIVAM KOJI ZVUK: Equip"));
  EXPECT_TRUE(log().Contains("POZIVAM KOJI ZVUK: ButtonClick"));
  EXPECT_TRUE(log().Contains("POZIVAM KOJI ZVUK: ClosePopup"));
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: "), 3u);

  // Any value but 1 is off: still traced, nothing heard.
  for (int off : {0, 2}) {
    Sounds::soundOn = off;
    manager->PlaySound(SoundsUniversal::Equip);
    manager->PlaySound(static_cast<int>(SoundsUniversal::NoGems));
    manager->PlayFillCardSound(SoundsUniversal::Pack_Fill_Card);
    manager->PlaySoundChangePlanet();
  }
  EXPECT_EQ(AudioPlayRecorder::plays().size(), 5u);
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: Equip"), 3u);

  // Clip forms are kept for their callers and play nothing.
  Sounds::soundOn = 1;
  manager->PlaySound(AudioClip::Load("Menu_Equip"));
  manager->PlaySoundWithDelay(AudioClip::Load("Menu_Equip"), 0.1f);
  RunFor(0.5);
  EXPECT_EQ(AudioPlayRecorder::plays().size(), 5u);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(SoundManagerUniversalTest, SoundsWithoutASourceSayWhichOne) {
  engine::Ref<Sounds> manager = LoadMenu({.sources = 3});
  EXPECT_FALSE(manager->fillCardAudioSource);
  AudioPlayRecorder::Clear();
  manager->PlaySound(SoundsUniversal::Equip);
  manager->PlayFillCardSound(SoundsUniversal::Pack_Fill_Card);
  manager->StopFillCardSound();
  manager->StopSound(SoundsUniversal::TournamentUnlock);
  manager->PlaySound(static_cast<int>(SoundsUniversal::Pack_Arrival));
  EXPECT_TRUE(log().ContainsError("SoundManagerUniversal: no audio source for sound 25"));
  EXPECT_TRUE(log().ContainsError("SoundManagerUniversal: no audio source for sound 5"));
  EXPECT_EQ(log().errors().size(), 2u);
  EXPECT_EQ(AudioPlayRecorder::plays().size(), 1u);  // the sources that exist still play
}

TEST_F(SoundManagerUniversalTest, TheFillSoundLoopsUntilStoppedAndStopSoundStopsOnlyWhatPlays) {
  engine::Ref<Sounds> manager = LoadMenu();
  manager->PlayFillCardSound(SoundsUniversal::Pack_Fill_Card);
  RunFor(3.0);  // several lengths of the clip
  ASSERT_TRUE(manager->fillCardAudioSource->isPlaying());
  manager->StopFillCardSound();
  EXPECT_FALSE(manager->fillCardAudioSource->isPlaying());
  manager->StopFillCardSound();  // nothing plays: nothing to do

  AudioSource* countdown = manager->audioSourceList[static_cast<int>(SoundsUniversal::Countdown)];
  manager->PlaySound(SoundsUniversal::Countdown);
  Step(10);
  ASSERT_TRUE(countdown->isPlaying());
  manager->StopSound(SoundsUniversal::Countdown);
  EXPECT_FALSE(countdown->isPlaying());
  manager->StopSound();
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(SoundManagerUniversalTest, SoundSwitchClicksOnlyWhenTurnedOnAndStoresWithoutUpload) {
  LoadMenu();
  AudioPlayRecorder::Clear();

  soundSwitch_->Flip();  // off
  EXPECT_EQ(Sounds::soundOn, 0);
  EXPECT_EQ(PlaysOf(SoundsUniversal::ButtonClick), 0u);
  EXPECT_EQ(LocalSettings::GetInt("SoundOn", -1), 0);

  soundSwitch_->Flip();  // on
  EXPECT_EQ(Sounds::soundOn, 1);
  EXPECT_EQ(PlaysOf(SoundsUniversal::ButtonClick), 1u);
  EXPECT_EQ(LocalSettings::GetInt("SoundOn", -1), 1);

  // Filed under "global" for that document's next upload, but nothing was sent.
  EXPECT_EQ(Prefs::intKeys.Keys("global"), std::vector<std::string>({"SoundOn"}));
  EXPECT_EQ(Uploads(), 0u);
}

TEST_F(SoundManagerUniversalTest, MusicSwitchStopsAndRestartsTheMusicWithAClick) {
  engine::Ref<Sounds> manager = LoadMenu();
  manager->PlayMusic();
  Step();
  ASSERT_TRUE(music_->isPlaying());
  AudioPlayRecorder::Clear();

  musicSwitch_->Flip();  // off: stops at once, the click is heard
  EXPECT_EQ(Sounds::musicOn, 0);
  EXPECT_FALSE(music_->isPlaying());
  EXPECT_EQ(PlaysOf(SoundsUniversal::ButtonClick), 1u);
  EXPECT_EQ(LocalSettings::GetInt("MusicOn", -1), 0);
  manager->PlayMusic();  // the home screen's start does not bring it back
  EXPECT_FALSE(music_->isPlaying());

  Sounds::soundOn = 0;
  musicSwitch_->Flip();  // on, with sound off: music without a click
  EXPECT_EQ(Sounds::musicOn, 1);
  EXPECT_TRUE(music_->isPlaying());
  EXPECT_EQ(PlaysOf(SoundsUniversal::ButtonClick), 1u);
  EXPECT_EQ(AudioPlayRecorder::PlaysOf("Menu_Music").size(), 1u);
  EXPECT_EQ(LocalSettings::GetInt("MusicOn", -1), 1);

  EXPECT_EQ(Prefs::intKeys.Keys("global"), std::vector<std::string>({"MusicOn"}));
  EXPECT_EQ(Uploads(), 0u);
}

TEST_F(SoundManagerUniversalTest, DuckingAndRestoringReachTheExactVolumes) {
  engine::Ref<Sounds> manager = LoadMenu();
  manager->PlayMusic();
  manager->QuietMusic();
  EXPECT_FLOAT_EQ(manager->originalMusicVolume, 0.9f);
  RunFor(0.5);
  EXPECT_NEAR(music_->volume(), 0.6f, 0.02f);  // linear: half-way after half a second
  RunFor(0.55);
  EXPECT_EQ(music_->volume(), 0.9f / 3.f);
  manager->RestoreMusic();
  RunFor(1.05);
  EXPECT_EQ(music_->volume(), 0.9f);
  EXPECT_TRUE(music_->isPlaying());

  // A second duck before the restore remembers the volume of that moment; both moves run to their end and
  // the later one has the last word.
  manager->QuietMusic();
  RunFor(0.5);
  const float midway = music_->volume();
  manager->QuietMusic();
  EXPECT_EQ(manager->originalMusicVolume, midway);
  RunFor(1.05);
  EXPECT_EQ(music_->volume(), midway / 3.f);
  manager->RestoreMusic();
  RunFor(1.05);
  EXPECT_EQ(music_->volume(), midway);
}

TEST_F(SoundManagerUniversalTest, FadesRunOnGameTimeThenStopTheMusic) {
  engine::Ref<Sounds> manager = LoadMenu();
  manager->PlayMusic();
  manager->FadeOutMusic();
  RunFor(0.9);
  EXPECT_TRUE(music_->isPlaying());
  EXPECT_NEAR(music_->volume(), 0.09f, 0.03f);
  RunFor(0.15);
  EXPECT_EQ(music_->volume(), 0.f);
  EXPECT_FALSE(music_->isPlaying());

  // With the game paused the fade holds; it goes on when time runs again.
  music_->setVolume(0.9f);
  manager->PlayMusic();
  Time::setTimeScale(0.f);
  Step();
  manager->FadeOutMusicWithDuration(2.f);
  RunFor(3.0);
  EXPECT_EQ(music_->volume(), 0.9f);
  EXPECT_TRUE(music_->isPlaying());
  Time::setTimeScale(1.f);
  RunFor(1.0);
  EXPECT_NEAR(music_->volume(), 0.45f, 0.02f);  // half of the two seconds
  RunFor(1.05);
  EXPECT_FALSE(music_->isPlaying());

  // No time to fade over: silent and stopped at once.
  for (float duration : {0.f, -1.f}) {
    music_->setVolume(0.9f);
    manager->PlayMusic();
    manager->FadeOutMusicWithDuration(duration);
    EXPECT_EQ(music_->volume(), 0.f);
    EXPECT_FALSE(music_->isPlaying());
  }
}

TEST_F(SoundManagerUniversalTest, PauseHoldsTheMusicAndResumeGoesOn) {
  engine::Ref<Sounds> manager = LoadMenu();
  manager->PlayMusic();
  RunFor(1.0);
  manager->PauseMusic(true);
  const float at = music_->time();
  RunFor(1.0);
  EXPECT_TRUE(music_->isPaused());
  EXPECT_FLOAT_EQ(music_->time(), at);
  static_cast<ISoundManager&>(*manager).PauseMusic(false);
  RunFor(1.0);
  EXPECT_TRUE(music_->isPlaying());
  EXPECT_NEAR(music_->time(), at + 1.f, 0.05f);
}

TEST_F(SoundManagerUniversalTest, MusicMovesWithoutAMusicSourceDoNothing) {
  engine::Ref<Sounds> manager = LoadMenu({.withMusic = false});
  manager->PlayMusic();
  manager->QuietMusic();
  manager->RestoreMusic();
  manager->FadeOutMusic();
  manager->FadeOutMusicWithDuration(2.f);
  manager->FadeOutMusicWithDuration(0.f);
  manager->PauseMusic(true);
  RunFor(2.5);
  EXPECT_FLOAT_EQ(manager->originalMusicVolume, 1.f);
  EXPECT_TRUE(AudioPlayRecorder::PlaysOf("Menu_Music").empty());
  EXPECT_TRUE(log().errors().empty());

  // The music switch still switches, clicks and stores.
  AudioPlayRecorder::Clear();
  musicSwitch_->Flip();
  EXPECT_EQ(LocalSettings::GetInt("MusicOn", -1), 0);
  EXPECT_EQ(PlaysOf(SoundsUniversal::ButtonClick), 1u);
}

TEST_F(SoundManagerUniversalTest, DelayedSoundsWaitInRealTimeWhileTheGameIsSlowed) {
  engine::Ref<Sounds> manager = LoadMenu();
  AudioPlayRecorder::Clear();

  // At normal speed: game seconds.
  manager->PlaySoundWithDelay(SoundsUniversal::TransitionBallBounce, 2.f);
  RunFor(1.9);
  EXPECT_EQ(PlaysOf(SoundsUniversal::TransitionBallBounce), 0u);
  RunFor(0.2);
  EXPECT_EQ(PlaysOf(SoundsUniversal::TransitionBallBounce), 1u);
  EXPECT_TRUE(log().Contains("POZIVAM KOJI ZVUK: TransitionBallBounce"));

  // Slowed or paused: real seconds (at half speed, game time would have reached only one second).
  for (float scale : {0.5f, 0.f}) {
    AudioPlayRecorder::Clear();
    Time::setTimeScale(scale);
    manager->PlaySoundWithDelay(SoundsUniversal::Countdown, 2.f);
    RunFor(1.9);
    EXPECT_EQ(PlaysOf(SoundsUniversal::Countdown), 0u) << scale;
    RunFor(0.2);
    EXPECT_EQ(PlaysOf(SoundsUniversal::Countdown), 1u) << scale;
  }
}

TEST_F(SoundManagerUniversalTest, ASecondManagerGoesAndSwitchesReachOnlyALiveManager) {
  engine::Ref<Sounds> first = LoadMenu();
  engine::Ref<FakeSwitch> firstMusicSwitch = musicSwitch_;
  engine::DontDestroyOnLoad(firstMusicSwitch->gameObject());

  // The next menu brings its own manager: it still takes its sources and sets up its switches, then goes.
  LocalSettings::SetInt("SoundOn", 0);
  engine::Ref<Sounds> second = LoadMenu();
  ASSERT_TRUE(second);
  Step();  // its object goes at the end of a frame
  ASSERT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(Sounds::Instance(), first.get());
  EXPECT_EQ(Sounds::soundOn, 0);
  EXPECT_EQ(soundSwitch_->setUps, 1);
  EXPECT_FALSE(soundSwitch_->shown);

  // A switch whose manager is gone reaches nobody.
  soundSwitch_->Flip();
  EXPECT_EQ(Sounds::soundOn, 0);
  EXPECT_EQ(LocalSettings::GetInt("SoundOn", -1), 0);

  // The kept manager still hears the switch it set up.
  firstMusicSwitch->Flip();
  EXPECT_EQ(Sounds::musicOn, 0);
  engine::DestroyImmediate(first->gameObject());
  firstMusicSwitch->Flip();
  EXPECT_EQ(Sounds::musicOn, 0);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(SoundManagerUniversalTest, AWrongComponentAsASwitchIsReported) {
  LoadScene("WrongSwitch", [] {
    auto* manager = engine::GameObject::Create("Sounds")->AddComponent<Sounds>();
    manager->musicToggle = engine::GameObject::Create("NotASwitch")->AddComponent<AudioSource>();
  });
  Step();
  EXPECT_TRUE(log().ContainsError("SoundManagerUniversal: musicToggle (NotASwitch) is not an on/off switch"));
}

TEST_F(SoundManagerUniversalTest, SoundDataListsEveryMenuSoundInOrderAndKeepsPlacesOfBadEntries) {
  auto* content = engine::Assets::Get<SoundDataUniversal>("SoundDataUniversal");
  ASSERT_EQ(content->sounds.size(), static_cast<std::size_t>(kSoundsUniversalCount));
  for (int i = 0; i < kSoundsUniversalCount; ++i) {
    ASSERT_NE(content->sounds[static_cast<std::size_t>(i)], nullptr) << i;
    EXPECT_EQ(content->sounds[static_cast<std::size_t>(i)]->name(),
              "Menu_" + std::string(SoundsUniversalName(SoundsUniversal(i))));
    EXPECT_GT(content->sounds[static_cast<std::size_t>(i)]->length(), 0.f);
  }
  ASSERT_NE(AudioClip::Load("Menu_Music"), nullptr);
  EXPECT_TRUE(log().errors().empty());

  SoundDataUniversal data;
  data.setName("Broken");
  data.Load(nlohmann::json::parse(R"({"sounds": ["Menu_ButtonClick", 7, "NoSuchClip", "Menu_Equip"]})"));
  ASSERT_EQ(data.sounds.size(), 4u);
  EXPECT_EQ(data.sounds[0]->name(), "Menu_ButtonClick");
  EXPECT_EQ(data.sounds[1], nullptr);
  EXPECT_EQ(data.sounds[2], nullptr);
  EXPECT_EQ(data.sounds[3]->name(), "Menu_Equip");
  EXPECT_TRUE(log().ContainsError("Asset 'Broken': sound 1 is not a clip name"));
  EXPECT_EQ(log().errors().size(), 2u);
}

}  // namespace
