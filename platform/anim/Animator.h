#pragma once
// A data-driven animator: it plays the states of its controller, advances clip time, raises clip events by
// name on its object, follows transitions, weighs layers and records the IK values set in OnAnimatorIK.
//
// When it runs: once per frame in the engine's animation phase (after Update, delayed calls and routines),
// then the IK pass, then LateUpdate. Animators update in the order they were created.
//
// One animation update, per layer in index order:
//   1. A Play asked for since the last update takes effect: the layer enters that state at the asked
//      normalized time (no time given: from 0, or no change when the layer already plays that state).
//   2. Transitions without an exit time are checked: any-state ones first, then the current state's own,
//      each group in authored order. The first whose conditions all hold fires: the triggers among its
//      conditions are consumed (a trigger stays set until a transition consumes it or ResetTrigger), and the
//      layer enters the target state at 0. An any-state transition does not fire into the state the layer is
//      already in unless it says "toSelf". At most one of these fires per update. Transitions are instant.
//   3. Clip time advances by dt x animator speed x state speed x speed parameter (dt is Time::deltaTime()
//      or Time::unscaledDeltaTime() by update mode; a time scale of 0 freezes the Normal mode, though
//      steps 1 and 2 still happen). While it advances:
//      - Events fire when clip time passes their time, in time order (equal times: authored order). The
//        interval is (old, new]; right after the layer entered a state it is [start, new], so an event at 0
//        fires on the first update in the state. A looping clip that wraps fires the rest of the old cycle,
//        then the wrapped part (several cycles if dt is long). A clip that does not loop fires each event
//        once; its normalized time goes on past 1. Playing backwards (negative speed) fires events in
//        reverse order over [new, old) and stops at 0 unless the clip loops.
//      - An exit-time transition ("atEnd" is an exit time of 1) fires at the first moment clip time reaches
//        its exit time while its conditions hold; in a looping state an exit time up to 1 comes round each
//        cycle; a state that does not loop and is already past it leaves as soon as the conditions hold.
//        Events of the old state up to that moment fire first, then the layer enters the target state at 0
//        and spends the rest of dt there (up to 16 such hops per update).
//      - Events of a layer other than the first fire only while its weight is above 0.
//      - Clip times are sums of frame times: a point within 1e-6 (normalized) of the new time counts as
//        reached, so an event at 0.5 s of a clip at speed 1 fires in exactly the 30th update of 1/60 s.
//   Layers run one after the other, so within one update the first layer's events all come before the
//   second layer's.
//   Events are sent with GameObject::SendMessage (a name that no component declares is a warning). If an
//   event handler swaps the controller, disables the animator, deactivates or destroys its object, the
//   update stops there; Play and parameter changes made by a handler are seen by later steps.
//
// Enabling the animator (and swapping its controller) rebinds it: parameters go back to their defaults,
// every layer to its default state at 0 and its default weight, and pending Play requests are dropped.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorTypes.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine::anim {

class Animator : public Behaviour {
 public:
  // A stable 32-bit hash of a state or parameter name (FNV-1a over the UTF-8 bytes).
  static int StringToHash(std::string_view name);
  // The normalized time Play uses when none is given.
  static constexpr float kDefaultTime = -std::numeric_limits<float>::infinity();

  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  void setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
  // Loads content/animators/<name>.json and uses it; false (controller unchanged) when it cannot be loaded.
  bool SetController(const std::string& name);

  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void setUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  bool applyRootMotion() const { return applyRootMotion_; }
  void setApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
  float speed() const { return speed_; }
  void setSpeed(float speed);

  // Takes effect at the next animation update. layer -1: the first layer that has the state.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kDefaultTime);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kDefaultTime);
  bool HasState(int layer, int stateNameHash) const;

  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  bool IsTriggerSet(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  // Clamped to [0, 1]; the first layer always weighs 1.
  void SetLayerWeight(int layer, float weight);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int /*layer*/) const { return false; }  // transitions are instant
  // The clips of the controller, with names and lengths (empty without a controller).
  const std::vector<AnimationClip>& animationClips() const;

  // IK: meant for OnAnimatorIK; the values are recorded and start from zero weights each pass.
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return ik_.goal(goal).position; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return ik_.goal(goal).rotation; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return ik_.goal(goal).positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return ik_.goal(goal).rotationWeight; }
  void SetIKHintPosition(AvatarIKHint hint, const Vector3& position);
  void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
  void SetLookAtPosition(const Vector3& position);
  void SetLookAtWeight(float weight, float bodyWeight = 0.f, float headWeight = 1.f, float eyesWeight = 0.f,
                       float clampWeight = 0.5f);
  void SetTarget(AvatarTarget target, float targetNormalizedTime);
  const AnimatorIKRecord& ik() const { return ik_; }

  // The latest calls and state changes, oldest first (at most kHistoryLength).
  static constexpr std::size_t kHistoryLength = 256;
  std::span<const AnimatorCall> history() const {
    return std::span<const AnimatorCall>(history_).subspan(historyBegin_, historyEnd_ - historyBegin_);
  }
  // Parameters to their defaults, layers to their default states at 0, pending Play requests dropped.
  void Rebind();

  void Awake() override;
  void OnEnable() override;

  // Driven by the animation system.
  void AnimationUpdate();
  void RunIKPass();

 private:
  struct ParameterValue {
    float f = 0.f;
    int i = 0;
    bool b = false;
  };
  struct LayerRuntime {
    int state = 0;
    double normalizedTime = 0.0;
    bool fresh = true;  // just entered: the next event interval includes its start
    float weight = 0.f;
    std::optional<std::pair<int, float>> pending;  // state, normalized time
  };
  struct ExitCandidate {
    const AnimatorTransition* transition = nullptr;
    double at = 0.0;
  };

  // Keeps the controller's state and parameter names up front, so that the history's first call of each costs
  // no allocation in a running game.
  void KeepNames() const;
  void Remember(AnimatorCallKind kind, int layer, std::string_view name, float normalizedTime = 0.f);
  int Parameter(int id, AnimatorControllerParameterType type, std::string_view shown) const;
  ParameterValue* Value(int id, AnimatorControllerParameterType type, std::string_view shown);
  const ParameterValue* Value(int id, AnimatorControllerParameterType type, std::string_view shown) const;
  void SetTriggerValue(int id, std::string_view shown, bool set);
  void SetFloatValue(int id, std::string_view shown, float value);
  void SetBoolValue(int id, std::string_view shown, bool value);
  void SetIntegerValue(int id, std::string_view shown, int value);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void ConsumeTriggers(const AnimatorTransition& transition);
  void EnterState(int layer, int state, double normalizedTime);
  bool Applies(const AnimatorTransition& transition, int layer) const;
  // False when the update had to stop (the object or the controller went away under an event).
  bool UpdateLayer(int layer, double dt);
  std::optional<ExitCandidate> FindExit(const AnimatorLayer& layer, const LayerRuntime& runtime, double from, double to,
                                        int layerIndex) const;
  bool FireEvents(int layer, const AnimatorState& state, double from, double to, bool fresh);
  bool StillRunning(std::uint64_t generation) const;
  void Warn(const std::string& text) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParameterValue> parameters_;
  std::vector<LayerRuntime> layers_;
  AnimatorIKRecord ik_;
  // The history is the window [historyBegin_, historyEnd_) of a list twice its length; when the list is full
  // the window moves back to its start. Entries are written over in place; their names are kept names.
  std::vector<AnimatorCall> history_;
  std::size_t historyBegin_ = 0;
  std::size_t historyEnd_ = 0;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool applyRootMotion_ = false;
  float speed_ = 1.f;
  std::uint64_t generation_ = 0;  // counts controller swaps and rebinds
};

}  // namespace engine::anim
