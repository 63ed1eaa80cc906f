/*
 * Forwards destruction and keeping objects across loads to the current engine's world. Unlike
 * FindCachedObjectOfType, these calls do not test for an engine first, so callers need one.
 */
#include "platform/engine/objects/Objects.h"

namespace engine {

void Destroy(GameObject* object, float delaySeconds) { Engine::Current().world().Destroy(object, delaySeconds); }

void Destroy(Component* component, float delaySeconds) {
  Engine::Current().world().Destroy(component, delaySeconds);
}

void DestroyImmediate(GameObject* object) { Engine::Current().world().DestroyImmediate(object); }

void DestroyImmediate(Component* component) { Engine::Current().world().DestroyImmediate(component); }

void DontDestroyOnLoad(GameObject* object) { Engine::Current().world().DontDestroyOnLoad(object); }

}  // namespace engine
