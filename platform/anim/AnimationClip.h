#pragma once
// A clip of a controller: its name, length and the events it raises at clip times.

#include <string>
#include <vector>

#include "platform/engine/text/Message.h"

namespace engine::anim {

// A method called by name on the components of the animator's object when the clip passes `time`.
struct AnimationEvent {
  float time = 0.f;  // seconds into the clip
  std::string functionName;
  MessageArg argument;  // none, int, float or text
};

struct AnimationClip {
  std::string name;
  float length = 0.f;                  // seconds
  std::vector<AnimationEvent> events;  // sorted by time; equal times keep their authored order
};

}  // namespace engine::anim
