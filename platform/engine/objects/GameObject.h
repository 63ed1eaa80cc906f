#pragma once
// A named object in a scene: a transform, ordered components, a tag, a layer and an active flag.

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/text/Message.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an object in the active scene (or in the scene being built), optionally under a parent.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The first object with that name among active objects; a name with '/' is a path from a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  Scene* scene() const { return transform_->scene(); }
  bool isBeingDestroyed() const { return destroying_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* match = ComponentType::Cast<T>(component.get()); match && !component->destroying_) return match;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents<T>(out);
    return out;
  }
  // Into the caller's list (cleared first), so that a kept list is filled without allocating.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (T* match : EachComponent<T>()) out.push_back(match);
  }

  // The components of type T as a range, found while iterating: nothing is allocated. Components added during
  // the loop are visited; one removed during it may be skipped.
  template <class T>
  class ComponentRange {
   public:
    class iterator {
     public:
      iterator(const GameObject* object, std::size_t index) : object_(object), index_(index) { Settle(); }
      T* operator*() const { return ComponentType::Cast<T>(object_->components_[index_].get()); }
      iterator& operator++() {
        ++index_;
        Settle();
        return *this;
      }
      // The end is wherever the list ends when the loop gets there.
      bool operator!=(std::default_sentinel_t) const { return index_ < object_->components_.size(); }

     private:
      void Settle() {
        const auto& list = object_->components_;
        while (index_ < list.size() && (list[index_]->destroying_ || !ComponentType::Cast<T>(list[index_].get())))
          ++index_;
      }
      const GameObject* object_;
      std::size_t index_;
    };
    explicit ComponentRange(const GameObject* object) : object_(object) {}
    iterator begin() const { return {object_, 0}; }
    std::default_sentinel_t end() const { return {}; }

   private:
    const GameObject* object_;
  };
  template <class T>
  ComponentRange<T> EachComponent() const {
    return ComponentRange<T>(this);
  }

  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    return FindInChildren<T>(includeInactive);
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  // Into the caller's list (cleared first).
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    if (!includeInactive && !activeInHierarchy()) return;
    CollectInChildren<T>(out, includeInactive);
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (t->gameObject()->activeInHierarchy())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the method declared under the name on every component; a name nobody declares is a warning.
  void SendMessage(std::string_view name, const MessageArg& arg = {}) const;
  bool HasMessage(std::string_view name) const;

 private:
  friend class World;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);

  // Below an object already known to be active (or when inactive ones count), a child is active by its own flag.
  template <class T>
  T* FindInChildren(bool includeInactive) const {
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
      const GameObject* object = child->gameObject();
      if (!includeInactive && !object->activeSelf_) continue;
      if (T* found = object->FindInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (T* found : EachComponent<T>()) out.push_back(found);
    for (Transform* child : transform_->children()) {
      const GameObject* object = child->gameObject();
      if (includeInactive || object->activeSelf_) object->CollectInChildren<T>(out, includeInactive);
    }
  }

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeCached_ = false;  // what the last lifecycle pass saw
  bool destroying_ = false;
  bool markedForDestroy_ = false;  // Destroy was called; it happens at the end of the frame
  std::size_t registryIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
  gameObject_->GetComponents<T>(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
