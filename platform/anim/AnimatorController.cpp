/*
 * Turns a JSON description of an animator into one object in which names are resolved to hashes
 * and to indices into its own lists. Load serves controllers from a process-wide cache and, on a
 * miss, reads the file and passes the JSON to FromJson, which runs Parse before sharing the object
 * as const. The parsing order matters, because later steps look up what earlier ones stored:
 * parameters, then each layer's states before its transitions, then events, which attach to clips
 * the states registered. A bad entry is dropped or falls back to a default, and the rest is kept.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/anim/Animator.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/objects/Resources.h"

namespace engine::anim {

namespace {

// The mutex guards the map. Its values are shared pointers to const, so a caller that has its copy
// can go on reading the controller without the lock.
struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
};

Cache& TheCache() {
  static Cache cache;
  // A function-local static is initialized once, on the first call, so the reset is registered a
  // single time however many loads follow.
  static const bool registered =
      ProcessState::RegisterReset("engine::anim::AnimatorController", [] { AnimatorController::ClearCache(); });
  (void)registered;
  return cache;
}

// JSON text cannot express NaN or infinity, but a value built in code and passed to FromJson can;
// here it counts as no number.
bool IsNumber(const nlohmann::json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// A missing key and a value of the wrong type give the same fallback, without an error line: the
// string "2" for a speed yields the fallback, not 2.
float FloatField(const nlohmann::json& data, const char* key, float fallback) {
  auto it = data.find(key);
  if (it == data.end() || !IsNumber(*it)) return fallback;
  return it->get<float>();
}

// Gives an empty string for a missing key as well as for a value that is not text, so callers read
// empty as "not given".
std::string TextField(const nlohmann::json& data, const char* key) {
  auto it = data.find(key);
  if (it == data.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

bool BoolField(const nlohmann::json& data, const char* key, bool fallback) {
  auto it = data.find(key);
  if (it == data.end() || !it->is_boolean()) return fallback;
  return it->get<bool>();
}

// The state a layer without states of its own plays.
AnimatorState EmptyState(const std::string& layerName) {
  AnimatorState empty;
  empty.name = "Empty";
  empty.nameHash = Animator::StringToHash(empty.name);
  empty.fullPathHash = Animator::StringToHash(layerName + "." + empty.name);
  return empty;
}

}  // namespace

// The result is an index because transitions and the default state store it. ParseState refuses a
// second state with the same hash, so the first match is the only one.
int AnimatorLayer::FindState(int shortNameHash) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == shortNameHash) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
  auto& cache = TheCache();
  {
    // The lock is released before the file is read, so a slow load does not hold up other names.
    // Two threads that miss the same name together both build it; the later store replaces the map
    // entry, and the earlier pointer stays valid for its holder.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.controllers.find(name); it != cache.controllers.end()) return it->second;
  }
  const std::string path = "animators/" + name + ".json";
  // The name becomes part of a file path, so it is checked before the read. A refusal, like the
  // failures below, is not cached, and a later call tries again.
  if (!Resources::IsSafeRelativePath(path)) {
    Debug::LogError("Animator controller '" + name + "': refused name");
    return nullptr;
  }
  auto text = Resources::ReadContentFile(path);
  if (!text) {
    Debug::LogError("Animator controller '" + name + "' not found in content/" + path);
    return nullptr;
  }
  // The false argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next test catches together with valid JSON that is a list or a bare number.
  auto data = nlohmann::json::parse(*text, nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    Debug::LogError("Animator controller '" + name + "': content/" + path + " is not a JSON object");
    return nullptr;
  }
  auto controller = FromJson(data, name);
  std::lock_guard lock(cache.mutex);
  cache.controllers[name] = controller;
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& data,
                                                                       const std::string& name) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name_ = name;
  if (data.is_object()) {
    controller->Parse(data);
  } else {
    controller->Error("the description is not a JSON object");
  }
  return controller;
}

void AnimatorController::ClearCache() {
  auto& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.controllers.clear();
}

// Compares hashes alone; ParseParameters keeps them unique, so the match is unambiguous. Callers
// must test for -1 before they index with the result.
int AnimatorController::FindParameter(int nameHash) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

const AnimationClip* AnimatorController::FindClip(const std::string& clipName) const {
  for (const auto& clip : clips_)
    if (clip.name == clipName) return &clip;
  return nullptr;
}

void AnimatorController::Error(const std::string& what) const {
  Debug::LogError("Animator controller '" + name_ + "': " + what);
}

void AnimatorController::Parse(const nlohmann::json& data) {
  if (auto it = data.find("parameters"); it != data.end()) ParseParameters(*it);
  auto layers = data.find("layers");
  if (layers == data.end() || !layers->is_array() || layers->empty()) {
    Error("no layers");
  } else {
    // The index is the number of layers kept so far, not the position in the JSON list: in [5,
    // {...}] the 5 is skipped and the object still becomes layer 0.
    for (const auto& layer : *layers) ParseLayer(layer, static_cast<int>(layers_.size()));
  }
  if (layers_.empty()) {
    // A safe default: one layer with one empty state, so that an animator with bad content still runs.
    AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.defaultWeight = 1.f;
    layer.states.push_back(EmptyState(layer.name));
    layers_.push_back(std::move(layer));
  }
  if (auto it = data.find("events"); it != data.end()) ParseEvents(*it);
}

void AnimatorController::ParseParameters(const nlohmann::json& list) {
  if (!list.is_array()) {
    Error("'parameters' is not a list");
    return;
  }
  for (const auto& entry : list) {
    const std::string name = entry.is_object() ? TextField(entry, "name") : std::string();
    if (name.empty()) {
      Error("a parameter without a name was skipped");
      continue;
    }
    AnimatorControllerParameter parameter;
    parameter.name = name;
    parameter.nameHash = Animator::StringToHash(name);
    // The test is on the hash, so a different name that hashes alike is refused too. The first
    // declaration wins, since FindParameter could never reach a second one.
    if (FindParameter(parameter.nameHash) >= 0) {
      Error("parameter '" + name + "' is declared twice");
      continue;
    }
    const std::string type = TextField(entry, "type");
    // A default of the wrong type is ignored without an error line, and the parameter keeps its
    // initial zero or false.
    const auto value = entry.find("default");
    const bool hasValue = value != entry.end();
    if (type == "float") {
      parameter.type = AnimatorControllerParameterType::Float;
      if (hasValue && IsNumber(*value)) parameter.defaultFloat = value->get<float>();
    } else if (type == "int") {
      parameter.type = AnimatorControllerParameterType::Int;
      // Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3, where a plain cast would
      // give 2 and -2.
      if (hasValue && IsNumber(*value)) parameter.defaultInt = static_cast<int>(std::lround(value->get<double>()));
    } else if (type == "bool") {
      parameter.type = AnimatorControllerParameterType::Bool;
      if (hasValue && value->is_boolean()) parameter.defaultBool = value->get<bool>();
    } else if (type == "trigger") {
      parameter.type = AnimatorControllerParameterType::Trigger;
    } else {
      Error("parameter '" + name + "' has the unknown type '" + type + "'");
      continue;
    }
    parameters_.push_back(parameter);
  }
}

std::optional<TransitionCondition> AnimatorController::ParseCondition(const nlohmann::json& data) const {
  if (!data.is_object()) return std::nullopt;
  const std::string name = TextField(data, "parameter");
  const int index = FindParameter(Animator::StringToHash(name));
  if (index < 0) {
    Error("a condition names the unknown parameter '" + name + "'");
    return std::nullopt;
  }
  TransitionCondition condition;
  condition.parameter = index;
  const auto type = parameters_[static_cast<std::size_t>(index)].type;
  const auto value = data.find("value");
  std::string op = TextField(data, "op");
  switch (type) {
    // A trigger is only tested for being set, so any "value" or "op" in the entry is ignored.
    case AnimatorControllerParameterType::Trigger:
      condition.mode = ConditionMode::If;
      return condition;
    case AnimatorControllerParameterType::Bool: {
      // A missing or non-boolean value means true, and "!=" flips it: "op": "!=" with "value":
      // false wants true and gives If. Any other operator text counts as equality.
      bool wanted = value == data.end() ? true : (value->is_boolean() ? value->get<bool>() : true);
      if (op == "!=") wanted = !wanted;
      condition.mode = wanted ? ConditionMode::If : ConditionMode::IfNot;
      return condition;
    }
    case AnimatorControllerParameterType::Int:
    case AnimatorControllerParameterType::Float:
      break;
  }
  if (value == data.end() || !IsNumber(*value)) {
    Error("the condition on '" + name + "' has no number to compare with");
    return std::nullopt;
  }
  condition.threshold = value->get<float>();
  // There is no default comparison: a missing operator arrives as an empty string, matches no row
  // and ends in the error below.
  static const std::pair<const char*, ConditionMode> kOps[] = {
      {"==", ConditionMode::Equals}, {"!=", ConditionMode::NotEqual},       {">", ConditionMode::Greater},
      {"<", ConditionMode::Less},    {">=", ConditionMode::GreaterOrEqual}, {"<=", ConditionMode::LessOrEqual}};
  for (const auto& [text, mode] : kOps) {
    if (op == text) {
      condition.mode = mode;
      return condition;
    }
  }
  Error("the condition on '" + name + "' has the unknown comparison '" + op + "'");
  return std::nullopt;
}

void AnimatorController::ParseLayer(const nlohmann::json& data, int index) {
  if (!data.is_object()) {
    Error("a layer that is not an object was skipped");
    return;
  }
  AnimatorLayer layer;
  layer.name = TextField(data, "name");
  // The name must be settled before the states are parsed, because it goes into their full path
  // hashes. A nameless second layer becomes "Layer 1", as the index counts from 0.
  if (layer.name.empty()) layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index);
  // The first layer ignores its authored weight. Later ones are limited to 0 through 1, so 1.7
  // becomes 1, and a missing weight gives 0.
  layer.defaultWeight = index == 0 ? 1.f : std::clamp(FloatField(data, "weight", 0.f), 0.f, 1.f);
  layer.ikPass = BoolField(data, "ikPass", false);

  if (auto states = data.find("states"); states != data.end() && states->is_array()) {
    for (const auto& entry : *states)
      if (auto state = ParseState(entry, layer)) layer.states.push_back(std::move(*state));
  }
  if (layer.states.empty()) {
    Error("layer '" + layer.name + "' has no states; it gets an empty one");
    layer.states.push_back(EmptyState(layer.name));
  }

  const std::string defaultState = TextField(data, "defaultState");
  if (!defaultState.empty()) {
    const int found = layer.FindState(Animator::StringToHash(defaultState));
    if (found < 0) {
      Error("layer '" + layer.name + "': default state '" + defaultState + "' does not exist");
    } else {
      layer.defaultState = found;
    }
  }

  // Transitions wait until the layer's states are all in place, so one may lead to a state that is
  // listed after its source.
  if (auto transitions = data.find("transitions"); transitions != data.end() && transitions->is_array()) {
    for (const auto& entry : *transitions)
      if (auto transition = ParseTransition(entry, layer)) layer.transitions.push_back(std::move(*transition));
  }
  layers_.push_back(std::move(layer));
}

std::optional<AnimatorState> AnimatorController::ParseState(const nlohmann::json& entry, const AnimatorLayer& layer) {
  const std::string name = entry.is_object() ? TextField(entry, "name") : std::string();
  if (name.empty()) {
    Error("layer '" + layer.name + "': a state without a name was skipped");
    return std::nullopt;
  }
  AnimatorState state;
  state.name = name;
  state.nameHash = Animator::StringToHash(name);
  state.fullPathHash = Animator::StringToHash(layer.name + "." + name);
  // Names are unique within a layer only: two layers may both have "Idle", with equal short hashes
  // but different full paths. The check comes before ClipFor, so a refused duplicate registers no
  // clip.
  if (layer.FindState(state.nameHash) >= 0) {
    Error("layer '" + layer.name + "': state '" + name + "' is declared twice");
    return std::nullopt;
  }
  state.clip = TextField(entry, "clip");
  state.length = FloatField(entry, "length", 0.f);
  // Corrected before ClipFor copies the length into a new clip, so the clip does not inherit the
  // negative value.
  if (state.length < 0.f) {
    Error("state '" + name + "' has a negative length; 0 is used");
    state.length = 0.f;
  }
  state.loop = BoolField(entry, "loop", false);
  state.speed = FloatField(entry, "speed", 1.f);
  if (const std::string speedParameter = TextField(entry, "speedParameter"); !speedParameter.empty()) {
    const int parameter = FindParameterOfType(speedParameter, AnimatorControllerParameterType::Float);
    // The fault costs the state only this link: speedParameter stays -1 and the state itself is
    // kept.
    if (parameter < 0) {
      Error("state '" + name + "': speed parameter '" + speedParameter + "' is not a float parameter");
    } else {
      state.speedParameter = parameter;
    }
  }
  if (!state.clip.empty()) state.clipIndex = ClipFor(state);
  return state;
}

// Clips are shared by name across layers, and the first state to use one fixes its length. If
// "run" comes first with 1.0 and later with 1.2, the clip stays at 1.0, the later state keeps 1.2,
// and events are checked against 1.0.
int AnimatorController::ClipFor(const AnimatorState& state) {
  auto clip = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == state.clip; });
  if (clip == clips_.end()) {
    clips_.push_back(AnimationClip{state.clip, state.length, {}});
    return static_cast<int>(clips_.size()) - 1;
  }
  if (std::abs(clip->length - state.length) > 1e-6f)
    Error("clip '" + state.clip + "' has two lengths; state '" + state.name + "' keeps its own");
  return static_cast<int>(clip - clips_.begin());
}

// An unknown name and a parameter of another type both give -1, so callers report the two cases
// with one message.
int AnimatorController::FindParameterOfType(const std::string& name, AnimatorControllerParameterType type) const {
  const int parameter = FindParameter(Animator::StringToHash(name));
  if (parameter < 0 || parameters_[static_cast<std::size_t>(parameter)].type != type) return -1;
  return parameter;
}

// Every fault of a transition is reported before it is dropped.
std::optional<AnimatorTransition> AnimatorController::ParseTransition(const nlohmann::json& entry,
                                                                      const AnimatorLayer& layer) const {
  if (!entry.is_object()) return std::nullopt;
  AnimatorTransition transition;
  const std::string to = TextField(entry, "to");
  transition.to = layer.FindState(Animator::StringToHash(to));
  if (transition.to < 0) {
    Error("layer '" + layer.name + "': a transition goes to the unknown state '" + to + "'");
    return std::nullopt;
  }
  bool bad = !ParseTransitionSources(entry, layer, transition);
  // "trigger" is a short form for a condition on a trigger parameter. It adds to the "conditions"
  // list instead of replacing it, so both must hold when both are given.
  if (const std::string trigger = TextField(entry, "trigger"); !trigger.empty()) {
    const int parameter = FindParameterOfType(trigger, AnimatorControllerParameterType::Trigger);
    if (parameter < 0) {
      Error("layer '" + layer.name + "': '" + trigger + "' is not a trigger parameter");
      bad = true;
    } else {
      transition.conditions.push_back({parameter, ConditionMode::If, 0.f});
    }
  }
  if (auto conditions = entry.find("conditions"); conditions != entry.end() && conditions->is_array()) {
    for (const auto& c : *conditions) {
      if (auto condition = ParseCondition(c)) {
        transition.conditions.push_back(*condition);
      } else {
        // One bad condition drops the whole transition; with the remaining ones alone it could
        // fire when the content did not ask for it.
        bad = true;
      }
    }
  }
  // "atEnd" is a short form for an exit time of 1, and a numeric "exitTime" read after it wins:
  // "atEnd" with 0.75 gives 0.75. Negative values become 0.
  if (BoolField(entry, "atEnd", false)) transition.exitTime = 1.f;
  if (auto exit = entry.find("exitTime"); exit != entry.end() && IsNumber(*exit)) {
    transition.exitTime = std::max(0.f, exit->get<float>());
  }
  transition.toSelf = BoolField(entry, "toSelf", false);
  transition.duration = FloatField(entry, "duration", 0.f);
  // Such a transition would have nothing to wait for. An exit time of 0 still counts as one,
  // because the test is whether the optional is set.
  if (!transition.exitTime && transition.conditions.empty()) {
    Error("layer '" + layer.name + "': a transition to '" + to + "' has neither conditions nor an exit time");
    bad = true;
  }
  if (bad) return std::nullopt;
  return transition;
}

// "from": missing or "any" for any state, else one state's name or a list of them; false when one is unknown
// or none is left.
bool AnimatorController::ParseTransitionSources(const nlohmann::json& entry, const AnimatorLayer& layer,
                                                AnimatorTransition& transition) const {
  const auto from = entry.find("from");
  // The word "any" has this meaning only as a plain string; inside a list it is looked up as a
  // state name.
  if (from == entry.end() || (from->is_string() && from->get<std::string>() == "any")) {
    transition.fromAny = true;
    return true;
  }
  std::vector<std::string> names;
  if (from->is_string()) names.push_back(from->get<std::string>());
  if (from->is_array())
    for (const auto& n : *from)
      if (n.is_string()) names.push_back(n.get<std::string>());
  bool good = true;
  // A single unknown name makes the result false even when others were found, so a transition is
  // not kept with fewer sources than were written.
  for (const auto& n : names) {
    const int state = layer.FindState(Animator::StringToHash(n));
    if (state < 0) {
      Error("layer '" + layer.name + "': a transition comes from the unknown state '" + n + "'");
      good = false;
    } else {
      transition.from.push_back(state);
    }
  }
  return good && !transition.from.empty();
}

void AnimatorController::ParseEvents(const nlohmann::json& events) {
  if (!events.is_object()) {
    Error("'events' is not an object of clip names");
    return;
  }
  for (const auto& [clipName, list] : events.items()) {
    auto clip = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == clipName; });
    if (clip == clips_.end()) {
      Error("events for the clip '" + clipName + "', which no state uses");
      continue;
    }
    if (!list.is_array()) continue;
    for (const auto& entry : list) {
      AnimationEvent event;
      event.functionName = entry.is_object() ? TextField(entry, "function") : std::string();
      if (event.functionName.empty()) {
        Error("clip '" + clipName + "': an event without a function was skipped");
        continue;
      }
      // The fallback of -1 makes a missing time fail the range test. The margin allows for
      // rounding: in a clip of 0.5 seconds, 0.5000005 passes and is pulled back to 0.5, while 0.51
      // is refused.
      event.time = FloatField(entry, "time", -1.f);
      if (event.time < 0.f || event.time > clip->length + 1e-6f) {
        Error("clip '" + clipName + "': event '" + event.functionName + "' lies outside the clip");
        continue;
      }
      event.time = std::min(event.time, clip->length);
      // The first key with a value of its own type wins, in the order int, float, string: "int":
      // "x" with "float": 2.5 gives 2.5. Without a match the argument keeps its initial value.
      if (auto v = entry.find("int"); v != entry.end() && IsNumber(*v)) {
        event.argument = static_cast<int>(std::lround(v->get<double>()));
      } else if (auto f = entry.find("float"); f != entry.end() && IsNumber(*f)) {
        event.argument = f->get<float>();
      } else if (auto s = entry.find("string"); s != entry.end() && s->is_string()) {
        event.argument = s->get<std::string>();
      }
      clip->events.push_back(std::move(event));
    }
    // Orders the events by time; the sort is stable, so events at the same time keep their
    // authored order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
}

}  // namespace engine::anim
