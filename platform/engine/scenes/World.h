#pragma once
// Owns every game object and runs the lifecycle calls in the order game code relies on.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/objects/ComponentType.h"
#include "platform/engine/time/InvokeScheduler.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/RoutineScheduler.h"
#include "platform/engine/scenes/Scene.h"

namespace engine {

class Component;
class GameObject;
class Transform;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject* CreateGameObject(std::string name, Transform* parent);
  void AttachComponent(GameObject* object, std::unique_ptr<Component> component);
  void Reparent(Transform* child, Transform* parent, bool worldPositionStays);

  // Brings Awake/OnEnable/OnDisable up to date for an object and its descendants.
  void RefreshActivation(GameObject* object);
  void RefreshEnabled(Component* component);

  // While a scene or template is being built, lifecycle calls wait; EndBuild runs them root by root.
  void BeginBuild();
  void EndBuild(const std::vector<GameObject*>& roots);
  bool building() const { return buildDepth_ > 0; }

  void Destroy(GameObject* object, double delaySeconds = 0.0);
  void Destroy(Component* component, double delaySeconds = 0.0);
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  // Replaces the active scene: destroys what is not kept, then builds the new one.
  void SwitchScene(const std::string& name, const std::function<void()>& build);

  GameObject* Find(std::string_view nameOrPath) const;
  // Every live object, scene by scene, roots in order, depth first.
  void ForEachObject(const std::function<void(GameObject*)>& visit) const;
  // Components in creation order (entries of destroyed components are null until the frame ends).
  const std::vector<Component*>& components() const { return components_; }
  std::size_t objectCount() const { return objects_.size(); }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* component : components_) {
      if (auto* match = ComponentType::Cast<T>(component)) {
        if (Usable(component, includeInactive)) return match;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* component : components_)
      if (auto* match = ComponentType::Cast<T>(component); match && Usable(component, includeInactive)) out.push_back(match);
    return out;
  }

  // The routines and delayed calls of the world's behaviours: they stop with their objects.
  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }

  // Frame phases.
  void RunStarts();
  // FixedUpdate, Update or LateUpdate of every started, enabled component that has one, in creation order.
  void RunPhase(ComponentType::Phase phase);
  void RunDueDestroys();
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();
  void DestroyEverything();
  void Compact();

 private:
  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due = 0.0;
  };

  static bool Usable(const Component* component, bool includeInactive);
  void Activate(GameObject* object);
  void QueueStart(Component* component);
  void DestroyObjects(const std::vector<GameObject*>& roots);
  void DetachFromHierarchy(Transform* transform);
  void ForgetComponent(Component* component);
  void ForgetObject(GameObject* object);
  void Broadcast(const std::function<void(Component*)>& call);

  // First: they outlive the objects, whose destruction may still reach them.
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  // For each per-frame method, the components that may have one of their own, in creation order like
  // components_ (entries of destroyed components and of classes found to keep the empty one are null until the
  // frame ends).
  std::array<std::vector<Component*>, ComponentType::kPhaseCount> phases_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<PendingDestroy> pendingDestroys_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::uint64_t nextCreationIndex_ = 1;
  int buildDepth_ = 0;
  bool componentsDirty_ = false;
};

}  // namespace engine
