#pragma once
// Free functions over engine objects: destruction, look-ups by type and objects kept across scene loads.

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"

namespace engine {

// Deferred to the end of the frame (or after the delay); destroying an object destroys its children.
void Destroy(GameObject* object, float delaySeconds = 0.f);
void Destroy(Component* component, float delaySeconds = 0.f);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
void DontDestroyOnLoad(GameObject* object);

// The first component of that type on an active object that is not being destroyed.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().world().FindObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().world().FindObjectsOfType<T>(includeInactive);
}

// A scene's one T, found on first use and kept in `cache` until it is destroyed: the object the cache holds, or
// else the first active T of the loaded scenes (then held). Null when there is none, or no engine runs.
template <class T>
T* FindCachedObjectOfType(Ref<T>& cache) {
  if (T* held = cache.get()) return held;
  if (!Engine::TryCurrent()) return nullptr;
  cache = FindObjectOfType<T>();
  return cache.get();
}

}  // namespace engine
