#pragma once
// Small value types of the animator: update modes, IK goals and hints, state info and the IK record.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/text/KeptName.h"
#include "platform/engine/Math.h"

namespace engine::anim {

enum class AnimatorUpdateMode {
  Normal,        // scaled time: a time scale of 0 freezes the clips
  UnscaledTime,  // unscaled time: runs on while the game is paused
};

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };
enum class AvatarTarget { Root, Body, LeftFoot, RightFoot, LeftHand, RightHand };

// What a layer is playing, as of the last animation update.
struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;       // hash of "<layer name>.<state name>"
  float normalizedTime = 0;   // whole part = completed loops; a clip that does not loop goes on past 1
  float length = 0;           // seconds of clip at speed 1
  float speed = 1;            // the state's own speed
  float speedMultiplier = 1;  // the value of its speed parameter (1 without one)
  bool loop = false;

  // True for the state's short name or its "<layer>.<state>" path.
  bool IsName(std::string_view name) const;
};

// The goals, hints and look-at set during the last IK pass (everything starts at zero weight each pass).
struct AnimatorIKRecord {
  struct Goal {
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    float positionWeight = 0.f;
    float rotationWeight = 0.f;
  };
  struct Hint {
    Vector3 position{0.f};
    float positionWeight = 0.f;
  };
  struct LookAt {
    Vector3 position{0.f};
    float weight = 0.f;
    float bodyWeight = 0.f;
    float headWeight = 1.f;
    float eyesWeight = 0.f;
    float clampWeight = 0.5f;
  };

  std::array<Goal, 4> goals{};  // by AvatarIKGoal
  std::array<Hint, 4> hints{};  // by AvatarIKHint
  LookAt lookAt{};
  std::optional<AvatarTarget> target;
  float targetNormalizedTime = 0.f;
  int frame = -1;  // frame of the pass; -1 before the first one
  int layersCalled = 0;

  const Goal& goal(AvatarIKGoal g) const { return goals[static_cast<std::size_t>(g)]; }
  const Hint& hint(AvatarIKHint h) const { return hints[static_cast<std::size_t>(h)]; }
};

// What was asked of an animator and what it did, for tests and traces (the latest entries only).
enum class AnimatorCallKind { Play, SetTrigger, ResetTrigger, StateEntered, ControllerSet };

struct AnimatorCall {
  int frame = 0;
  AnimatorCallKind kind = AnimatorCallKind::Play;
  int layer = -1;              // Play and StateEntered
  KeptName name;               // state, trigger or controller name
  float normalizedTime = 0.f;  // Play (kDefaultTime when none was given) and StateEntered
};

}  // namespace engine::anim
