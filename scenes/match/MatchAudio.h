#pragma once
// The sounds of a court scene, from content/match/MatchAudio.json: the match sound manager (its own regular
// source on its object, one child object with a source per match sound, in the sounds' order) and the court
// music on the object "Creator".
//
//   auto* sounds = scenes::BuildMatchAudio(court->transform());

namespace engine {
class Transform;
}
class SoundManagerGameplay;

namespace scenes {

// Builds both objects under the parent (at the root when it is null) and returns the manager. Content that is
// missing or of the wrong shape gives an error line; the sounds it leaves out get sources without a clip, so
// every sound still has its source.
SoundManagerGameplay* BuildMatchAudio(engine::Transform* parent);

}  // namespace scenes
