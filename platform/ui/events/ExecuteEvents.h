#pragma once
// Finding and calling event handlers on objects.

#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/events/EventHandlers.h"

namespace engine::ui {

class ExecuteEvents {
 public:
  // Whether an enabled component of the object implements the handler.
  template <class H>
  static bool CanHandle(const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    for (const auto& component : object->components())
      if (ComponentType::Cast<H>(component.get()) && component->isActiveAndEnabled() && !component->isBeingDestroyed()) return true;
    return false;
  }

  // The object itself or its nearest ancestor that handles the event; null when none does.
  template <class H>
  static GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
      if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
  }

  // Calls the handler on every enabled component of the object that implements it; answers whether any did.
  template <class H, class F>
  static bool Execute(GameObject* object, F&& call) {
    if (!object) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& component : object->components())
      if (ComponentType::Cast<H>(component.get())) targets.emplace_back(component.get());
    bool handled = false;
    for (const auto& target : targets) {
      Component* component = target.get();
      if (!component || !component->isActiveAndEnabled() || component->isBeingDestroyed()) continue;
      call(*ComponentType::Cast<H>(component));
      handled = true;
    }
    return handled;
  }

  // Execute on GetEventHandler's object; answers that object, or null.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
    GameObject* handler = GetEventHandler<H>(object);
    if (handler) Execute<H>(handler, call);
    return handler;
  }
};

}  // namespace engine::ui
