// Audio sources written in object trees.

#include <gtest/gtest.h>

#include "platform/audio/AudioComponentTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/ObjectTree.h"
#include "tests/support/EngineTest.h"

namespace {

class AudioTreeTest : public rackshot::testing::EngineTest {};

// Creates an object from JSON and reads back the values its component was given.
TEST_F(AudioTreeTest, ReadsAnAudioSource) {
  // Registration comes before the tree is used, so that the type name "AudioSource" in the JSON is
  // known by then.
  engine::audio::RegisterComponentTypes();
  const auto tree = nlohmann::json::parse(R"({"name": "Music", "components": [
      {"type": "AudioSource", "clip": "ExampleClip", "volume": 0.5, "pitch": 5, "loop": true}]})");
  engine::GameObject* music = engine::Instantiate(engine::ObjectTree::ToTemplate(tree));
  auto* source = music->GetComponent<engine::audio::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  // The 5 in the JSON is above the upper bound of 3, so values from a tree are limited too.
  EXPECT_FLOAT_EQ(source->pitch(), 3.f) << "pitch is clamped";
  EXPECT_TRUE(source->loop());
}

}  // namespace
