/*
 * Carries out the calls on the component's own object or, through ParentObject, on the object one
 * level up. The parent variants do nothing on an object without a parent.
 */
#include "shell/widgets/BaseAnimEvents.h"

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Transform.h"

namespace {

engine::GameObject* ParentObject(const engine::Component& component) {
  engine::Transform* parent = component.transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

}  // namespace

void BaseAnimEvents::DisableObject() { gameObject()->SetActive(false); }

void BaseAnimEvents::DisableParentObject() {
  if (engine::GameObject* parent = ParentObject(*this)) parent->SetActive(false);
}

void BaseAnimEvents::DestroyObject() { engine::Destroy(gameObject()); }

void BaseAnimEvents::DestroyParentObject() {
  if (engine::GameObject* parent = ParentObject(*this)) engine::Destroy(parent);
}

void BaseAnimEvents::Event(int order) {
  // With three actions, orders 0 to 2 pass, while -1 and 3 are logged. The sign is tested before
  // the cast to an unsigned type.
  if (order < 0 || static_cast<std::size_t>(order) >= eventCalled.size()) {
    engine::Debug::LogError("Animation event " + std::to_string(order) + " has no action on " + gameObject()->name());
    return;
  }
  // A copy: the action may destroy this object and its list.
  const std::function<void()> action = eventCalled[static_cast<std::size_t>(order)];
  // Calling an empty std::function throws std::bad_function_call, so an empty entry is skipped.
  if (action) action();
}
