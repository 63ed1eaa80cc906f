/*
 * Builds switches in code inside loaded scenes, clicks them through OnClick and compares what they
 * show and whom they tell with what is expected. BuildSwitch wires one ToggleButton, LoadSwitch
 * puts it in a scene of its own and runs a step, and ExpectShows checks the flag, both label
 * colours and the knob's place together. The tests follow a listener from InitializeButton through
 * clicks to its release with the object. The last one lets a SoundManagerUniversal do the setting
 * up, so a click also reaches the static sound flags, the stored settings and the recorded plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/audio/SoundManagerUniversal.h"
#include "platform/audio/AudioPlayRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Core.h"
#include "platform/settings/LocalSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/UiObjects.h"
#include "shell/widgets/ToggleButton.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::UiObjects;

constexpr Color kActive{1.f, 0.8f, 0.f, 1.f};
constexpr Color kInactive{0.4f, 0.4f, 0.4f, 1.f};

class ToggleButtonTest : public rackshot::testing::ServicesTest {
 protected:
  // A switch as the settings menu draws it: two labels, the knob and its two places inside a track.
  static ToggleButton* BuildSwitch(const std::string& name, engine::Transform* parent) {
    engine::GameObject* track = UiObjects::Create(name, parent);
    track->GetComponent<RectTransform>()->setAnchoredPosition({100, 50});
    auto* toggle = track->AddComponent<ToggleButton>();
    toggle->onText = UiObjects::Create("On", track->transform())->AddComponent<Text>();
    toggle->offText = UiObjects::Create("Off", track->transform())->AddComponent<Text>();
    toggle->onPosition = UiObjects::Create("OnPlace", track->transform())->GetComponent<RectTransform>();
    toggle->onPosition->setAnchoredPosition({40, 0});
    toggle->offPosition = UiObjects::Create("OffPlace", track->transform())->GetComponent<RectTransform>();
    toggle->offPosition->setAnchoredPosition({-40, 0});
    // The knob gets no anchored position here, so it matches a place only once the toggle has
    // moved it there.
    toggle->statePosition = UiObjects::Create("Knob", track->transform())->GetComponent<RectTransform>();
    toggle->activeText = kActive;
    toggle->inactiveText = kInactive;
    return toggle;
  }

  // The counter gives each load within a test its own scene name. The Ref turns false once the
  // switch is destroyed, which ListenersGoWithTheSwitch relies on.
  engine::Ref<ToggleButton> LoadSwitch() {
    engine::Ref<ToggleButton> created;
    LoadScene("Switch" + std::to_string(++scenes_),
              [&] { created = BuildSwitch("MusicSwitch", UiObjects::CreateCanvas("Canvas")->transform()); });
    Step();
    return created;
  }

  static Vector3 Knob(const ToggleButton& toggle) { return toggle.statePosition->transform()->position(); }
  // Syncs the place before reading its world position; Knob has no such call and reads the
  // transform as the toggle left it.
  static Vector3 Place(const engine::Ref<RectTransform>& place) {
    place->SyncChain();
    return place->transform()->position();
  }
  static void ExpectShows(const ToggleButton& toggle, bool on) {
    EXPECT_EQ(toggle.state, on);
    EXPECT_EQ(toggle.onText->color(), on ? kActive : kInactive);
    EXPECT_EQ(toggle.offText->color(), on ? kInactive : kActive);
    const Vector3 knob = Knob(toggle);
    const Vector3 place = Place(on ? toggle.onPosition : toggle.offPosition);
    EXPECT_NEAR(knob.x, place.x, 1e-3);
    EXPECT_NEAR(knob.y, place.y, 1e-3);
  }

  int scenes_ = 0;
};

TEST_F(ToggleButtonTest, SettingUpRaisesNothingAndEveryClickTellsTheNewStateOnce) {
  engine::Ref<ToggleButton> toggle = LoadSwitch();
  ASSERT_EQ(toggle->onClick, nullptr);
  std::vector<bool> heard;
  toggle->InitializeButton(false, [&](bool state) { heard.push_back(state); });
  ASSERT_NE(toggle->onClick, nullptr);
  EXPECT_TRUE(heard.empty());
  ExpectShows(*toggle, false);
  // The two places lie at anchored x 40 and -40, so this shows that matching the off place is not
  // also matching the on place.
  EXPECT_NE(Knob(*toggle).x, Place(toggle->onPosition).x);

  toggle->OnClick();
  EXPECT_EQ(heard, std::vector<bool>({true}));
  ExpectShows(*toggle, true);
  toggle->OnClick();
  EXPECT_EQ(heard, std::vector<bool>({true, false}));
  ExpectShows(*toggle, false);

  // A setting-up on an event the scene already made keeps the scene's listener and tells nobody.
  engine::Ref<ToggleButton> wired = LoadSwitch();
  std::vector<bool> scene;
  // The event has to exist before InitializeButton, which then adds its callback beside the
  // scene's listener: one click later reaches both.
  wired->onClick = std::make_unique<EventBool>();
  wired->onClick->AddPersistentListener([&](bool state) { scene.push_back(state); });
  wired->InitializeButton(true, [&](bool state) { heard.push_back(state); });
  ExpectShows(*wired, true);
  EXPECT_TRUE(scene.empty());
  // The first switch left true and false in this list; emptied, it holds only what the next click
  // tells.
  heard.clear();
  wired->OnClick();
  EXPECT_EQ(scene, std::vector<bool>({false}));
  EXPECT_EQ(heard, std::vector<bool>({false}));

  // Without an event a click still flips and redraws.
  engine::Ref<ToggleButton> bare = LoadSwitch();
  // The flag starts out true, so a single click ends at false.
  bare->OnClick();
  ExpectShows(*bare, false);
}

TEST_F(ToggleButtonTest, ListenersGoWithTheSwitch) {
  for (bool immediate : {true, false}) {
    engine::Ref<ToggleButton> toggle = LoadSwitch();
    // After the reset below only the callback's copies own the token, so the weak pointer expires
    // exactly when the last copy is destroyed.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    toggle->InitializeButton(true, [token](bool) { ++*token; });
    token.reset();
    ASSERT_FALSE(watch.expired());
    if (immediate) {
      engine::DestroyImmediate(toggle->gameObject());
    } else {
      // Destroy takes effect later in the loop, hence the step; DestroyImmediate is checked
      // without one.
      engine::Destroy(toggle->gameObject());
      Step();
    }
    EXPECT_FALSE(toggle);
    EXPECT_TRUE(watch.expired()) << immediate;
  }
}

TEST_F(ToggleButtonTest, TheMenuSoundManagerSetsUpAndHearsTheSettingsSwitches) {
  // Stored before the scene loads, so the manager finds it while setting up. MusicOn is not
  // written here, and its switch is expected to show on.
  engine::LocalSettings::SetInt("SoundOn", 0);
  engine::Ref<ToggleButton> musicSwitch;
  engine::Ref<ToggleButton> soundSwitch;
  LoadScene("Settings", [&] {
    engine::Transform* canvas = UiObjects::CreateCanvas("Canvas")->transform();
    musicSwitch = BuildSwitch("MusicSwitch", canvas);
    soundSwitch = BuildSwitch("SoundSwitch", canvas);
    auto* manager = engine::GameObject::Create("Sounds")->AddComponent<SoundManagerUniversal>();
    for (int i = 0; i < kSoundsUniversalCount; ++i) {
      const std::string name(SoundsUniversalName(SoundsUniversal(i)));
      auto* source = engine::GameObject::Create(name)->AddComponent<engine::audio::AudioSource>();
      // The clip name carries the sound's name, which is how the plays of Menu_ButtonClick are
      // counted at the end.
      source->setClip(engine::audio::AudioClip::Create("Menu_" + name, 0.2f));
      manager->audioSourceList.emplace_back(source);
    }
    manager->musicToggle = musicSwitch.get();
    manager->soundToggle = soundSwitch.get();
  });
  Step();
  ASSERT_TRUE(musicSwitch && soundSwitch);
  ExpectShows(*musicSwitch, true);
  ExpectShows(*soundSwitch, false);

  // Drops anything played during the setup, so the count of 2 below comes from the two clicks
  // alone.
  engine::audio::AudioPlayRecorder::Clear();
  soundSwitch->OnClick();
  EXPECT_EQ(SoundManagerUniversal::soundOn, 1);
  // The fallback of -1 is neither on nor off, so a value that was never stored fails the check.
  EXPECT_EQ(engine::LocalSettings::GetInt("SoundOn", -1), 1);
  musicSwitch->OnClick();
  EXPECT_EQ(SoundManagerUniversal::musicOn, 0);
  EXPECT_EQ(engine::LocalSettings::GetInt("MusicOn", -1), 0);
  EXPECT_EQ(engine::audio::AudioPlayRecorder::PlaysOf("Menu_ButtonClick").size(), 2u);
  EXPECT_TRUE(log().errors().empty());
}

}  // namespace
