#pragma once
// A court's sounds as the court scene builds them (manager, 49 sources and the "Creator" music from the
// content), optionally with the match clock beside them, and helpers to read what played.

#include <gtest/gtest.h>

#include <string>

#include "foundation/audio/SoundManagerUniversal.h"
#include "match/audio/SoundManagerGameplay.h"
#include "match/audio/SoundsGameplay.h"
#include "match/clock/TimerTickGameplay.h"
#include "platform/audio/AudioPlayRecorder.h"
#include "platform/engine/Core.h"
#include "platform/ui/graphics/Text.h"
#include "scenes/match/MatchAudio.h"
#include "tests/support/EngineTest.h"

namespace rackshot::testing {

// The content's clip of a sound.
inline std::string ClipOf(SoundsGameplay sound) { return "Match_" + std::string(SoundsGameplayName(sound)); }

inline std::size_t PlaysOf(SoundsGameplay sound) { return engine::audio::AudioPlayRecorder::PlaysOf(ClipOf(sound)).size(); }

// What a test court holds besides its sounds.
struct Court {
  bool withClock = true;
  int matchSeconds = 60;
};

class MatchAudioTest : public EngineTest {
 protected:
  void TearDown() override {
    engine::Time::setTimeScale(1.f);
    EngineTest::TearDown();
  }

  // Sets the menu switches, loads a court and runs its first frame (the manager's and the clock's Start).
  void LoadCourt(Court court = {}) {
    LoadScene("Court" + std::to_string(++courts_), [&] {
      sounds_ = scenes::BuildMatchAudio(nullptr);
      if (court.withClock) {
        auto* object = engine::GameObject::Create("Clock");
        clockText_ = object->AddComponent<engine::ui::Text>();
        clock_ = object->AddComponent<TimerTickGameplay>();
        clock_->timerText = clockText_.get();
        clock_->timeInSeconds = court.matchSeconds;
        clock_->milisecondsPresent = true;
      }
    });
    Step();  // the load
    Step();  // Start
    ASSERT_TRUE(sounds_);
    engine::audio::AudioPlayRecorder::Clear();  // the court music's start: tests count what plays from here
  }

  engine::audio::AudioSource& SourceOf(SoundsGameplay sound) {
    return *sounds_->audioSourceList.at(static_cast<std::size_t>(sound)).get();
  }

  engine::Ref<SoundManagerGameplay> sounds_;
  engine::Ref<TimerTickGameplay> clock_;
  engine::Ref<engine::ui::Text> clockText_;
  int courts_ = 0;
};

}  // namespace rackshot::testing
