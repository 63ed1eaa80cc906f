/*
 * Lets a component host routines and delayed calls by handing them to the current Engine:
 * routines() takes the coroutines, invokes() the timed calls, and world() hears about enabled
 * changes. The behaviour passes itself as the host, which is how later stops and cancels pick out
 * its own work. The calls and routines themselves are held by the engine, not here.
 */
#include "platform/engine/objects/Behaviour.h"

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/text/KeptName.h"

namespace engine {

// The flag is set before the world is told, and an unchanged value does nothing.
void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine::Current().world().RefreshEnabled(this);
}

// Only the object's activity is checked, so a disabled behaviour on an active object can still
// start one. A refusal returns an empty Coroutine.
Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (!gameObject()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + gameObject()->name() +
                    "' is inactive!");
    return {};
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
  // A routine hosted by another behaviour is left alone.
  if (routine.state() && routine.state()->host.get() == this) Engine::Current().routines().Stop(routine.state());
}

void Behaviour::StopAllCoroutines() { Engine::Current().routines().StopAll(this); }

void Behaviour::Invoke(std::string_view name, float delaySeconds, std::function<void()> call) {
  Engine::Current().invokes().Schedule(this, name, delaySeconds, 0.0, false, std::move(call));
}

void Behaviour::Invoke(std::string_view name, float delaySeconds) {
  if (!messages().Has(name)) {
    Debug::LogError("Trying to Invoke method: {}.{} couldn't be called.", typeid(*this).name(), name);
    return;
  }
  // The process's one copy of the name: the call then fits in the function itself, with no allocation.
  const std::string* message = &KeptName(name).str();
  // The handler is looked up again by name when the delay ends.
  Invoke(*message, delaySeconds, [this, message] { messages().Call(*message, {}); });
}

void Behaviour::InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
  if (repeatSeconds <= 0.f) {
    Debug::LogError("InvokeRepeating '{}': the repeat rate must be above zero", name);
    return;
  }
  Engine::Current().invokes().Schedule(this, name, delaySeconds, repeatSeconds, true, std::move(call));
}

void Behaviour::CancelInvoke(std::string_view name) { Engine::Current().invokes().Cancel(this, name); }

void Behaviour::CancelInvoke() { Engine::Current().invokes().CancelAll(this); }

bool Behaviour::IsInvoking(std::string_view name) const { return Engine::Current().invokes().IsInvoking(this, name); }

bool Behaviour::IsInvoking() const { return Engine::Current().invokes().IsInvoking(this); }

}  // namespace engine
