/*
 * Plays the state machines of a controller, one per layer, and sends the events of their clips.
 * AnimationUpdate passes the frame time to UpdateLayer, which takes a queued Play, then a
 * transition on conditions alone, and then spends the time, leaving states where FindExit finds an
 * exit point and sending what was passed through FireEvents. Handlers may change or destroy the
 * animator, so Rebind raises generation_ and the callers stop once StillRunning fails. RunIKPass
 * fills a record that starts empty on each pass. Calls and entered states go into a bounded
 * history.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/objects/ComponentSnapshot.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/text/KeptName.h"
#include "platform/engine/objects/Pooled.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Time.h"

namespace engine::anim {

namespace {

// Bounds the exits taken in one update, so a ring of very short states cannot hold up the frame;
// time left after the last hop is dropped.
constexpr int kMaxHopsPerUpdate = 16;
constexpr double kMaxCyclesPerUpdate = 64.0;  // a long frame on a short looping clip fires at most this many cycles
// Clip times are sums of frame times; a point within this margin (normalized) of an interval end counts as on it,
// so an event at 0.5 s of a 1 s clip fires after exactly 30 frames of 1/60 s.
constexpr double kTimeEpsilon = 1e-6;

// NaN and infinities become 0, since std::clamp would let a NaN through.
float Clamp01(float value) { return std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f; }

std::size_t Index(AvatarIKGoal goal) { return static_cast<std::size_t>(goal); }
std::size_t Index(AvatarIKHint hint) { return static_cast<std::size_t>(hint); }

// An animation event that falls in this update: where in the state (normalized), and which of the clip's events.
struct DueEvent {
  double at;
  std::size_t index;
};

}  // namespace

// Accepts the short name as well as the full path, both compared by hash.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int hash = Animator::StringToHash(name);
  return hash == shortNameHash || hash == fullPathHash;
}

// This is 32-bit FNV-1a. The cast to uint8_t gives the same hash whether char is signed or not,
// and the multiplication wraps by design. The result is cast to int, so a valid id may be
// negative.
int Animator::StringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::Warn(const std::string& text) const {
  Debug::LogWarning("Animator (" + (gameObject() ? gameObject()->name() : std::string("?")) + "): " + text);
}

void Animator::Awake() {
  // Without a current engine the animator is not registered and no animation phase updates it.
  if (Engine* engine = Engine::TryCurrent()) engine->EnsureSystem<AnimationSystem>().Register(this);
}

// Enabling starts over: parameters return to their defaults and layers to their default states, so
// values set while disabled are lost.
void Animator::OnEnable() { Rebind(); }

void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Passes on the controller, parameter and state names, which are the names Remember records for
  // this controller later.
  KeepNames();
  Remember(AnimatorCallKind::ControllerSet, -1, controller_ ? controller_->name() : std::string_view());
  Rebind();
}

bool Animator::SetController(const std::string& name) {
  auto controller = AnimatorController::Load(name);
  // A failed load leaves the current controller and its state in place.
  if (!controller) return false;
  setRuntimeAnimatorController(std::move(controller));
  return true;
}

// A non-finite speed stops playback; a negative one is kept and plays backwards.
void Animator::setSpeed(float speed) { speed_ = std::isfinite(speed) ? speed : 0.f; }

void Animator::Rebind() {
  // Tells an update or IK pass further up the stack that its references into layers_ and
  // parameters_ are no longer valid.
  ++generation_;
  parameters_.clear();
  layers_.clear();
  ik_ = AnimatorIKRecord{};
  if (!controller_) return;
  // Values are stored in the controller's order, so an index from FindParameter fits both lists.
  // The layers below follow the same rule.
  for (const auto& parameter : controller_->parameters())
    parameters_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
  for (const auto& layer : controller_->layers()) {
    LayerRuntime runtime;
    runtime.state = layer.defaultState;
    // The list is empty just for the first layer, which gets full weight whatever its default
    // says.
    runtime.weight = layers_.empty() ? 1.f : layer.defaultWeight;
    layers_.push_back(runtime);
  }
}

// ---- parameters

int Animator::Parameter(int id, AnimatorControllerParameterType type, std::string_view shown) const {
  // Finds the index of a parameter, or warns and returns -1 when there is no controller, no such
  // id or a different type. Setters then do nothing and getters return zero or false.
  if (!controller_) {
    Warn("Animator is not playing an AnimatorController");
    return -1;
  }
  const int index = controller_->FindParameter(id);
  if (index < 0) {
    // Calls by name pass the name along for this message; calls by id have just the number to
    // show.
    Warn(shown.empty() ? "Parameter '" + std::to_string(id) + "' does not exist."
                       : "Parameter '" + std::string(shown) + "' does not exist.");
    return -1;
  }
  // Types are not converted: SetBool on a trigger, for example, warns and changes nothing.
  if (controller_->parameters()[static_cast<std::size_t>(index)].type != type) {
    Warn("Parameter '" + controller_->parameters()[static_cast<std::size_t>(index)].name + "' is of another type.");
    return -1;
  }
  return index;
}

// The pointer goes into parameters_ and is invalid after the next Rebind.
Animator::ParameterValue* Animator::Value(int id, AnimatorControllerParameterType type, std::string_view shown) {
  const int index = Parameter(id, type, shown);
  return index >= 0 ? &parameters_[static_cast<std::size_t>(index)] : nullptr;
}

const Animator::ParameterValue* Animator::Value(int id, AnimatorControllerParameterType type,
                                                std::string_view shown) const {
  const int index = Parameter(id, type, shown);
  return index >= 0 ? &parameters_[static_cast<std::size_t>(index)] : nullptr;
}

void Animator::SetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), name, true); }
void Animator::SetTrigger(int id) { SetTriggerValue(id, {}, true); }
void Animator::ResetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), name, false); }
void Animator::ResetTrigger(int id) { SetTriggerValue(id, {}, false); }
void Animator::SetTriggerValue(int id, std::string_view shown, bool set) {
  const int index = Parameter(id, AnimatorControllerParameterType::Trigger, shown);
  if (index < 0) return;
  // A trigger stays set until a transition that names it fires, it is reset, or the animator is
  // rebound.
  parameters_[static_cast<std::size_t>(index)].b = set;
  // The name comes from the controller, so a call by id is recorded under its name too.
  Remember(set ? AnimatorCallKind::SetTrigger : AnimatorCallKind::ResetTrigger, -1,
           controller_->parameters()[static_cast<std::size_t>(index)].name);
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const auto* value = Value(StringToHash(name), AnimatorControllerParameterType::Trigger, name);
  return value && value->b;
}

void Animator::SetFloat(std::string_view name, float value) { SetFloatValue(StringToHash(name), name, value); }
void Animator::SetFloat(int id, float value) { SetFloatValue(id, {}, value); }
void Animator::SetFloatValue(int id, std::string_view shown, float value) {
  // The value is not checked: if a NaN drives a state's speed, UpdateLayer finds a non-finite rate
  // and the state stands still.
  if (auto* slot = Value(id, AnimatorControllerParameterType::Float, shown)) slot->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const auto* value = Value(StringToHash(name), AnimatorControllerParameterType::Float, name);
  return value ? value->f : 0.f;
}
float Animator::GetFloat(int id) const {
  const auto* value = Value(id, AnimatorControllerParameterType::Float, {});
  return value ? value->f : 0.f;
}

void Animator::SetBool(std::string_view name, bool value) { SetBoolValue(StringToHash(name), name, value); }
void Animator::SetBool(int id, bool value) { SetBoolValue(id, {}, value); }
void Animator::SetBoolValue(int id, std::string_view shown, bool value) {
  if (auto* slot = Value(id, AnimatorControllerParameterType::Bool, shown)) slot->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const auto* value = Value(StringToHash(name), AnimatorControllerParameterType::Bool, name);
  return value && value->b;
}
bool Animator::GetBool(int id) const {
  const auto* value = Value(id, AnimatorControllerParameterType::Bool, {});
  return value && value->b;
}

void Animator::SetInteger(std::string_view name, int value) { SetIntegerValue(StringToHash(name), name, value); }
void Animator::SetInteger(int id, int value) { SetIntegerValue(id, {}, value); }
void Animator::SetIntegerValue(int id, std::string_view shown, int value) {
  if (auto* slot = Value(id, AnimatorControllerParameterType::Int, shown)) slot->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const auto* value = Value(StringToHash(name), AnimatorControllerParameterType::Int, name);
  return value ? value->i : 0;
}
int Animator::GetInteger(int id) const {
  const auto* value = Value(id, AnimatorControllerParameterType::Int, {});
  return value ? value->i : 0;
}

// ---- layers and states

std::string Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return {};
  return controller_->layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
  if (!controller_) return -1;
  for (int i = 0; i < layerCount(); ++i)
    if (controller_->layers()[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.f;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    Warn("layer index " + std::to_string(layer) + " is out of range");
    return;
  }
  // The first layer keeps its full weight, and the request is ignored without a warning.
  if (layer == 0) return;
  // A weight of 0 silences the events of the layer's clips, while its states and transitions go
  // on.
  layers_[static_cast<std::size_t>(layer)].weight = Clamp01(weight);
}

bool Animator::HasState(int layer, int stateNameHash) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return false;
  return controller_->layers()[static_cast<std::size_t>(layer)].FindState(stateNameHash) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  const int hash = StringToHash(stateName);
  if (controller_) {
    // Picks the first layer that has the state and passes on that layer's index, so the search
    // below meets the same layer. Doing it here allows the warning to show the name instead of a
    // hash.
    for (int i = 0; i < layerCount(); ++i) {
      if ((layer < 0 || layer == i) && HasState(i, hash)) {
        Play(hash, i, normalizedTime);
        return;
      }
    }
  }
  if (!controller_) {
    Warn("Animator is not playing an AnimatorController");
  } else {
    Warn("state '" + std::string(stateName) + "' could not be found");
  }
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  if (!controller_) {
    Warn("Animator is not playing an AnimatorController");
    return;
  }
  for (int i = 0; i < layerCount(); ++i) {
    // A negative layer means the first one that has the state.
    if (layer >= 0 && layer != i) continue;
    const int state = controller_->layers()[static_cast<std::size_t>(i)].FindState(stateNameHash);
    if (state < 0) continue;
    // Only queued: the state is entered at the layer's next update, and a later Play on the same
    // layer before then replaces it. A Play from an event handler therefore does not disturb the
    // update that sent the event.
    layers_[static_cast<std::size_t>(i)].pending = std::make_pair(state, normalizedTime);
    Remember(AnimatorCallKind::Play, i,
             controller_->layers()[static_cast<std::size_t>(i)].states[static_cast<std::size_t>(state)].name,
             normalizedTime);
    return;
  }
  Warn("state " + std::to_string(stateNameHash) + " could not be found");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= layerCount()) return info;
  const auto& runtime = layers_[static_cast<std::size_t>(layer)];
  const auto& state =
      controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(runtime.state)];
  info.shortNameHash = state.nameHash;
  info.fullPathHash = state.fullPathHash;
  // The value is not wrapped: 2.25 in a looping state means a quarter of the way through the third
  // cycle.
  info.normalizedTime = static_cast<float>(runtime.normalizedTime);
  info.length = state.length;
  info.speed = state.speed;
  info.speedMultiplier =
      state.speedParameter >= 0 ? parameters_[static_cast<std::size_t>(state.speedParameter)].f : 1.f;
  info.loop = state.loop;
  return info;
}

const std::vector<AnimationClip>& Animator::animationClips() const {
  // Gives the returned reference something to refer to when there is no controller.
  static const std::vector<AnimationClip> none;
  return controller_ ? controller_->animationClips() : none;
}

// ---- the update

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  // All conditions must hold, so an empty list holds too.
  for (const auto& condition : transition.conditions) {
    const auto& value = parameters_[static_cast<std::size_t>(condition.parameter)];
    const auto type = controller_->parameters()[static_cast<std::size_t>(condition.parameter)].type;
    // If and IfNot read the bool directly; the other modes compare this number, which is the float
    // for types other than Int.
    const double actual = type == AnimatorControllerParameterType::Int ? static_cast<double>(value.i) : value.f;
    // An int parameter is compared with a whole number: a threshold of 2.6 counts as 3.
    const double threshold = type == AnimatorControllerParameterType::Int ? std::round(condition.threshold)
                                                                          : static_cast<double>(condition.threshold);
    bool holds = false;
    switch (condition.mode) {
      case ConditionMode::If:
        holds = value.b;
        break;
      case ConditionMode::IfNot:
        holds = !value.b;
        break;
      case ConditionMode::Equals:
        holds = actual == threshold;
        break;
      case ConditionMode::NotEqual:
        holds = actual != threshold;
        break;
      case ConditionMode::Greater:
        holds = actual > threshold;
        break;
      case ConditionMode::Less:
        holds = actual < threshold;
        break;
      case ConditionMode::GreaterOrEqual:
        holds = actual >= threshold;
        break;
      case ConditionMode::LessOrEqual:
        holds = actual <= threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
  // Clears the triggers named by the transition that is being taken. Parameters are shared by the
  // layers, so a trigger used by layer 0 is no longer set when layer 1 is updated in the same
  // frame.
  for (const auto& condition : transition.conditions)
    if (controller_->parameters()[static_cast<std::size_t>(condition.parameter)].type ==
        AnimatorControllerParameterType::Trigger)
      parameters_[static_cast<std::size_t>(condition.parameter)].b = false;
}

void Animator::EnterState(int layerIndex, int state, double normalizedTime) {
  auto& layer = layers_[static_cast<std::size_t>(layerIndex)];
  layer.state = state;
  layer.normalizedTime = normalizedTime;
  // Lets events and exit points lying exactly at the start time count once, although intervals
  // otherwise leave out their start.
  layer.fresh = true;
  Remember(AnimatorCallKind::StateEntered, layerIndex,
           controller_->layers()[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(state)].name,
           static_cast<float>(normalizedTime));
}

void Animator::Remember(AnimatorCallKind kind, int layer, std::string_view name, float normalizedTime) {
  // The history is a window of the newest kHistoryLength calls sliding through a list of twice
  // that length. With a length of 4, the window covers slots 4 to 7 when the end reaches 8; it
  // then moves to slots 0 to 3, so entries are moved once in 4 calls and not on each one.
  if (historyEnd_ == 2 * kHistoryLength) {
    // The window moves back to the list's start; the list keeps its storage.
    for (std::size_t i = historyBegin_; i < historyEnd_; ++i) std::swap(history_[i - historyBegin_], history_[i]);
    historyEnd_ -= historyBegin_;
    historyBegin_ = 0;
  }
  if (history_.capacity() == 0) history_.reserve(2 * kHistoryLength);  // once: the list never grows past it
  // The list grows during the first fill; after that its slots are overwritten.
  if (historyEnd_ == history_.size()) history_.emplace_back();
  AnimatorCall& call = history_[historyEnd_++];
  call.frame = Time::frameCount();
  call.kind = kind;
  call.layer = layer;
  call.name = KeptName(name);
  call.normalizedTime = normalizedTime;
  // Drops the oldest call once the window is over its length.
  if (historyEnd_ - historyBegin_ > kHistoryLength) ++historyBegin_;
}

void Animator::KeepNames() const {
  if (!controller_) return;
  (void)KeptName(controller_->name());
  for (const auto& parameter : controller_->parameters()) (void)KeptName(parameter.name);
  for (const auto& layer : controller_->layers())
    for (const auto& state : layer.states) (void)KeptName(state.name);
}

bool Animator::Applies(const AnimatorTransition& transition, int layer) const {
  const int current = layers_[static_cast<std::size_t>(layer)].state;
  // Without toSelf a transition from any state skips its own target; otherwise a condition that
  // stays true would restart that state on each update.
  if (transition.fromAny) return transition.toSelf || transition.to != current;
  return std::find(transition.from.begin(), transition.from.end(), current) != transition.from.end();
}

void Animator::AnimationUpdate() {
  if (!controller_) return;
  const double dt =
      updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::state().unscaledDeltaTime : Time::state().deltaTime;
  // A handler that swaps the controller ends the update (UpdateLayer returns false), so the loop reads the
  // controller only while it is the one the update began with.
  for (int layer = 0; layer < static_cast<int>(controller_->layers().size()); ++layer)
    if (!UpdateLayer(layer, dt)) return;
}

// Finds the earliest exit-time transition whose conditions hold between `from` and `to`, both in
// normalized time. Conditions are judged with the parameter values as they are now, not as they
// may be at the exit point.
std::optional<Animator::ExitCandidate> Animator::FindExit(const AnimatorLayer& layer, const LayerRuntime& runtime,
                                                          double from, double to, int layerIndex) const {
  const auto& state = layer.states[static_cast<std::size_t>(runtime.state)];
  // A point counts when it lies after `from`, or at it right after entering the state.
  auto ahead = [&](double at) { return at > from + kTimeEpsilon || (runtime.fresh && at >= from - kTimeEpsilon); };
  std::optional<ExitCandidate> best;
  auto consider = [&](const AnimatorTransition& transition) {
    if (!transition.exitTime || !Applies(transition, layerIndex) || !ConditionsHold(transition)) return;
    const double exit = *transition.exitTime;
    double at = exit;
    // For an exit at 0.75 and an update from 1.9 to 2.8, the first guess is 1 + 0.75 = 1.75, which
    // is already behind, so 2.75 is taken and lies within the update.
    if (state.loop && exit <= 1.0) {
      // The exit point comes round once per cycle.
      at = std::floor(from) + exit;
      if (!ahead(at)) at += 1.0;
    } else if (!ahead(at)) {
      if (state.loop) return;  // a looping state passes an exit time above 1 only once
      at = from;               // a finished clip leaves as soon as the conditions hold
    }
    if (at > to + kTimeEpsilon) return;
    // The margin may let a point lie just past `to`; capping it keeps the remaining time in
    // UpdateLayer from becoming negative.
    at = std::min(at, to);
    // A tie keeps the earlier candidate, so transitions from any state win over the others, and
    // after that the listed order decides.
    if (!best || at < best->at) best = ExitCandidate{&transition, at};
  };
  for (const auto& transition : layer.transitions)
    if (transition.fromAny) consider(transition);
  for (const auto& transition : layer.transitions)
    if (!transition.fromAny) consider(transition);
  return best;
}

// Advances one layer by `dt` seconds. False means a handler rebound, disabled or destroyed the
// animator; `layer` and `runtime` may then be dangling, so the caller must stop at once.
bool Animator::UpdateLayer(int layerIndex, double dt) {
  const auto& layer = controller_->layers()[static_cast<std::size_t>(layerIndex)];
  auto& runtime = layers_[static_cast<std::size_t>(layerIndex)];

  if (runtime.pending) {
    const auto [state, time] = *runtime.pending;
    runtime.pending.reset();
    // A finite time restarts the state even if it is the current one, with negative times raised
    // to 0. A non-finite time means no start point was given: a different state starts at 0, and
    // the current one plays on.
    if (std::isfinite(time)) {
      EnterState(layerIndex, state, std::max(0.f, time));
    } else if (state != runtime.state) {
      EnterState(layerIndex, state, 0.0);
    }
  }

  // Transitions on triggers and conditions alone.
  const AnimatorTransition* fired = nullptr;
  // The first pass looks at transitions from any state, the second at the rest. At most one fires
  // per update. This comes before the time is looked at, so it also happens when `dt` is 0.
  for (int pass = 0; pass < 2 && !fired; ++pass) {
    for (const auto& transition : layer.transitions) {
      if (transition.fromAny != (pass == 0) || transition.exitTime) continue;
      if (Applies(transition, layerIndex) && ConditionsHold(transition)) {
        fired = &transition;
        break;
      }
    }
  }
  if (fired) {
    ConsumeTriggers(*fired);
    EnterState(layerIndex, fired->to, 0.0);
  }

  // Seconds of this update still to be spent; an exit hands what is left to the state it enters.
  double remaining = dt;
  for (int hop = 0; hop < kMaxHopsPerUpdate; ++hop) {
    const auto& state = layer.states[static_cast<std::size_t>(runtime.state)];
    // Three factors multiply: the animator's speed, the state's own and, if it has one, its speed
    // parameter. Two negative ones play forwards again.
    double rate = static_cast<double>(speed_) * state.speed;
    if (state.speedParameter >= 0) rate *= parameters_[static_cast<std::size_t>(state.speedParameter)].f;
    // A state standing still sends no events and takes no exit. `fresh` stays set, so events at
    // its start are sent once time moves.
    if (remaining <= 0.0 || rate == 0.0 || !std::isfinite(rate)) return true;

    double to;
    if (state.length <= 0.f) {
      // An empty or zero-length state runs to its end in one update.
      to = rate > 0.0 ? std::max(runtime.normalizedTime, 1.0) : 0.0;
    } else {
      // Seconds become a share of the state's length: 0.5 s at rate 2 in a 4 s state moves it by
      // 0.25.
      to = runtime.normalizedTime + remaining * rate / state.length;
    }
    // Played backwards, a state that does not loop stops at its start.
    if (rate < 0.0 && !state.loop) to = std::max(to, 0.0);
    if (rate < 0.0 && state.loop && to < 0.0) {
      // Backwards through the start of a loop: count the same point a whole number of cycles later.
      const double shift = std::ceil(-to);
      // From 0.2 to -0.3 the shift is 1, so the step becomes 1.2 to 0.7. The place in the clip is
      // the same, and the events between are found in cycles that are not negative.
      runtime.normalizedTime += shift;
      to += shift;
    }
    const double from = runtime.normalizedTime;

    std::optional<ExitCandidate> exit;
    // Exit times are looked for in forward play only.
    if (rate > 0.0) exit = FindExit(layer, runtime, from, to, layerIndex);
    const double end = exit ? exit->at : to;
    const bool fresh = runtime.fresh;
    const std::uint64_t generation = generation_;
    // Sent before the new time is stored or the next state entered, so a handler that asks for the
    // state info still sees the state being left.
    if (!FireEvents(layerIndex, state, from, end, fresh)) return false;
    if (!StillRunning(generation)) return false;

    if (!exit) {
      runtime.normalizedTime = to;
      runtime.fresh = false;
      return true;
    }
    // The part of the step beyond the exit is turned back into seconds. With 0.2 s to spend, a
    // step from 0.9 to 1.1 and an exit at 1.0, 0.1 s goes to the next state. A zero-length state
    // passes on nothing, which ends the update after the hop.
    remaining = (state.length <= 0.f || to <= from) ? 0.0 : remaining * (to - end) / (to - from);
    ConsumeTriggers(*exit->transition);
    EnterState(layerIndex, exit->transition->to, 0.0);
    if (remaining <= 0.0) {
      // No time left in this update: the new state's events at its very start still belong to it.
      const auto& entered = layer.states[static_cast<std::size_t>(runtime.state)];
      if (!FireEvents(layerIndex, entered, 0.0, 0.0, true) || !StillRunning(generation)) return false;
      // Those start events have been sent, so the next update must not count them again.
      runtime.fresh = false;
      return true;
    }
  }
  return true;
}

// True while the animator has the same binding as when `generation` was read and both it and its
// object are alive and active.
bool Animator::StillRunning(std::uint64_t generation) const {
  return generation == generation_ && isActiveAndEnabled() && !isBeingDestroyed() && gameObject() &&
         !gameObject()->isBeingDestroyed();
}

bool Animator::FireEvents(int layerIndex, const AnimatorState& state, double from, double to, bool fresh) {
  // A step of no length can hold events only right after entering, at the start point itself.
  if (state.clipIndex < 0 || (from == to && !fresh)) return true;
  // The first layer is never silenced this way, as its weight stays 1.
  if (layerIndex > 0 && layers_[static_cast<std::size_t>(layerIndex)].weight <= 0.f) return true;
  const auto& clip = controller_->animationClips()[static_cast<std::size_t>(state.clipIndex)];
  if (clip.events.empty()) return true;

  // An event's receiver may update animators again, so each pass takes a list of its own from the pool.
  Pooled<std::vector<DueEvent>> pooled;
  std::vector<DueEvent>& due = *pooled;
  // One end of the interval is left open so that an event on the border of two updates is sent
  // once: at 0.5 it belongs to the step from 0.4 to 0.5, not to the one from 0.5 to 0.6.
  const bool forward = to >= from;
  const double lo = forward ? from : to;
  const double hi = forward ? to : from;
  // Forward: (from, to], or [from, to] right after entering. Backward: [to, from), or [to, from].
  auto inside = [&](double at) {
    if (forward) return (at > lo + kTimeEpsilon || (fresh && at >= lo - kTimeEpsilon)) && at <= hi + kTimeEpsilon;
    return at >= lo - kTimeEpsilon && (at < hi - kTimeEpsilon || (fresh && at <= hi + kTimeEpsilon));
  };
  for (std::size_t i = 0; i < clip.events.size(); ++i) {
    // Event times are in seconds and become a share of the state's length: 0.5 s in a 2 s state is
    // 0.25. In a zero-length state all events lie at 0.
    const double offset = state.length > 0.f ? clip.events[i].time / static_cast<double>(state.length) : 0.0;
    if (!state.loop || state.length <= 0.f) {
      if (inside(offset)) due.push_back({offset, i});
      continue;
    }
    // Starts one cycle early and ends one late, so points within the margin of a cycle border are
    // not missed; `inside` rejects the surplus. For a step from 2.8 to 3.1, cycles 1 to 4 are
    // tried, and an event at 0.9 is found at 2.9. The second bound limits the work of a very long
    // step to its latest cycles.
    const double first = std::max(std::floor(lo) - 1.0, std::floor(hi) - kMaxCyclesPerUpdate);
    for (double cycle = first; cycle <= std::floor(hi) + 1.0; cycle += 1.0) {
      // Playback starts at 0 or later, so there is no cycle before the first.
      if (cycle + offset < 0.0) continue;
      if (inside(cycle + offset)) due.push_back({cycle + offset, i});
    }
  }
  // Sends events in the order playback meets them. std::sort is not stable, so the index decides
  // between equal times: authored order forwards, the reverse backwards.
  std::sort(due.begin(), due.end(), [forward](const DueEvent& a, const DueEvent& b) {
    if (a.at != b.at) return forward ? a.at < b.at : a.at > b.at;
    return forward ? a.index < b.index : a.index > b.index;
  });

  if (due.empty()) return true;
  // A handler may destroy this animator, so the reference is tested before a member is touched
  // again.
  const Ref<Animator> self(this);
  const std::uint64_t generation = generation_;
  // Keeps the clip (and the event names being sent) alive while handlers run, even if one of them swaps it.
  const auto controller = controller_;
  for (const auto& entry : due) {
    const auto& event = clip.events[entry.index];
    gameObject()->SendMessage(event.functionName, event.argument);
    if (!self || !StillRunning(generation)) return false;
  }
  return true;
}

// ---- IK

void Animator::RunIKPass() {
  if (!controller_) return;
  // Goals, hints and weights last for one pass. Whatever receivers do not set again is back at its
  // default, and values set before the pass are lost.
  ik_ = AnimatorIKRecord{};
  ik_.frame = Time::frameCount();
  const auto& layers = controller_->layers();
  const auto first =
      std::find_if(layers.begin(), layers.end(), [](const AnimatorLayer& layer) { return layer.ikPass; });
  // The record still carries this frame's number, with no layer called.
  if (first == layers.end()) return;
  // A receiver that swaps the controller or switches the animator off ends the pass, so the loop reads the
  // controller only while it is the one the pass began with.
  const Ref<Animator> self(this);
  const std::uint64_t generation = generation_;
  for (int layer = static_cast<int>(first - layers.begin()); layer < static_cast<int>(controller_->layers().size());
       ++layer) {
    if (!controller_->layers()[static_cast<std::size_t>(layer)].ikPass) continue;
    ++ik_.layersCalled;
    // Handlers may change the object's components while the loop runs, so it walks a snapshot and
    // tests each receiver just before its call.
    const ComponentSnapshot receivers(*gameObject());
    for (const auto& receiver : receivers) {
      if (Component* c = receiver.get(); c && c->isActiveAndEnabled() && !c->isBeingDestroyed()) c->OnAnimatorIK(layer);
      if (!self || !StillRunning(generation)) return;
    }
  }
}

// The setters from here on only write to the record, so they belong in OnAnimatorIK. Weights and
// the target time are limited to 0..1, while positions and rotations are stored as given.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) { ik_.goals[Index(goal)].position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
  ik_.goals[Index(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  ik_.goals[Index(goal)].positionWeight = Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  ik_.goals[Index(goal)].rotationWeight = Clamp01(weight);
}
void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& position) {
  ik_.hints[Index(hint)].position = position;
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
  ik_.hints[Index(hint)].positionWeight = Clamp01(weight);
}
void Animator::SetLookAtPosition(const Vector3& position) { ik_.lookAt.position = position; }
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  ik_.lookAt.weight = Clamp01(weight);
  ik_.lookAt.bodyWeight = Clamp01(bodyWeight);
  ik_.lookAt.headWeight = Clamp01(headWeight);
  ik_.lookAt.eyesWeight = Clamp01(eyesWeight);
  ik_.lookAt.clampWeight = Clamp01(clampWeight);
}
void Animator::SetTarget(AvatarTarget target, float targetNormalizedTime) {
  ik_.target = target;
  ik_.targetNormalizedTime = Clamp01(targetNormalizedTime);
}

}  // namespace engine::anim
