#pragma once
// The authored part of an animator: parameters, layers, states, transitions and clip events.
// Loaded from content/animators/<name>.json (the format is in README.md beside this file) and shared,
// read-only, by every animator that uses it. Bad entries give an error line and are skipped.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine::anim {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less, GreaterOrEqual, LessOrEqual };

// One test of a parameter; every condition of a transition must hold.
struct TransitionCondition {
  int parameter = -1;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.f;  // int parameters compare against the rounded threshold
};

struct AnimatorTransition {
  bool fromAny = false;
  std::vector<int> from;  // state indices of the layer, when not from any state
  int to = -1;
  std::vector<TransitionCondition> conditions;  // triggers among them are consumed when it fires
  std::optional<float> exitTime;                // normalized time it waits for (1 = clip end)
  bool toSelf = false;                          // an any-state transition may re-enter its target
  float duration = 0.f;                         // recorded only: transitions are instant
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;      // short-name hash
  int fullPathHash = 0;  // hash of "<layer>.<state>"
  std::string clip;      // clip name; empty for an empty state
  int clipIndex = -1;    // into the controller's clip list
  float length = 0.f;    // seconds of clip at speed 1
  bool loop = false;
  float speed = 1.f;
  int speedParameter = -1;  // float parameter that multiplies the speed, or -1
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 0.f;  // the first layer always weighs 1
  int defaultState = 0;
  bool ikPass = false;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // in authored order

  int FindState(int shortNameHash) const;
};

class AnimatorController {
 public:
  // The controller content/animators/<name>.json describes, loaded once per process. Null, with an error
  // line, when the file is missing or is not a controller.
  static std::shared_ptr<const AnimatorController> Load(const std::string& name);
  // Builds a controller from its JSON description (tests and tools); never null.
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& data, const std::string& name);
  // Forgets the loaded controllers (animators keep the ones they hold).
  static void ClearCache();

  const std::string& name() const { return name_; }
  const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  // Every clip the states use, in first-use order, with its length and events.
  const std::vector<AnimationClip>& animationClips() const { return clips_; }

  int FindParameter(int nameHash) const;
  const AnimationClip* FindClip(const std::string& clipName) const;

 private:
  void Parse(const nlohmann::json& data);
  void ParseParameters(const nlohmann::json& list);
  void ParseLayer(const nlohmann::json& data, int index);
  std::optional<AnimatorState> ParseState(const nlohmann::json& entry, const AnimatorLayer& layer);
  // The index of the state's clip, added on its first use.
  int ClipFor(const AnimatorState& state);
  std::optional<AnimatorTransition> ParseTransition(const nlohmann::json& entry, const AnimatorLayer& layer) const;
  bool ParseTransitionSources(const nlohmann::json& entry, const AnimatorLayer& layer,
                              AnimatorTransition& transition) const;
  // The parameter of that name if it has that type, else -1.
  int FindParameterOfType(const std::string& name, AnimatorControllerParameterType type) const;
  void ParseEvents(const nlohmann::json& events);
  std::optional<TransitionCondition> ParseCondition(const nlohmann::json& data) const;
  void Error(const std::string& what) const;

  std::string name_;
  std::vector<AnimatorControllerParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  std::vector<AnimationClip> clips_;
};

}  // namespace engine::anim
