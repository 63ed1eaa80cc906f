#pragma once
// A part of a game object. The engine calls the lifecycle methods in a fixed order.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/objects/ComponentType.h"
#include "platform/engine/text/Message.h"
#include "platform/engine/objects/Object.h"

namespace engine {

class GameObject;
class Transform;
namespace physics {
class Collider;
struct Collision;
}  // namespace physics

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Calls the method declared under the name on every component of this object.
  void SendMessage(std::string_view name, const MessageArg& arg = {}) const;
  const MessageTable& messages() const { return messages_; }

  // Whether the engine calls Update on it: awake, enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return enabledCalled_; }
  bool isAwake() const { return awake_; }
  bool isStarted() const { return started_; }
  bool isBeingDestroyed() const { return destroying_; }
  // The number of its concrete class, set when it is attached (0 before).
  std::uint32_t typeId() const { return typeId_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { ComponentType::NoteEmpty(typeId_, ComponentType::Phase::FixedUpdate); }
  virtual void Update() { ComponentType::NoteEmpty(typeId_, ComponentType::Phase::Update); }
  virtual void LateUpdate() { ComponentType::NoteEmpty(typeId_, ComponentType::Phase::LateUpdate); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(physics::Collider* /*other*/) {}
  virtual void OnTriggerStay(physics::Collider* /*other*/) {}
  virtual void OnTriggerExit(physics::Collider* /*other*/) {}
  virtual void OnCollisionEnter(const physics::Collision& /*collision*/) {}
  virtual void OnCollisionExit(const physics::Collision& /*collision*/) {}
  virtual void OnAnimatorIK(int /*layerIndex*/) {}

 protected:
  Component() = default;

  // Whether the component itself is switched on (behaviours have a flag; plain components always are).
  virtual bool enabledSelf() const { return true; }

  void DeclareMessage(std::string name, std::function<void()> method);
  void DeclareMessage(std::string name, MessageTable::Handler method);
  template <class C>
  void DeclareMessage(std::string name, void (C::*method)()) {
    DeclareMessage(std::move(name), std::function<void()>([this, method] { (static_cast<C*>(this)->*method)(); }));
  }
  template <class C>
  void DeclareMessage(std::string name, void (C::*method)(int)) {
    DeclareMessage(std::move(name), MessageTable::Handler([this, method](const MessageArg& arg) {
                     (static_cast<C*>(this)->*method)(MessageArgAsInt(arg));
                   }));
  }
  template <class C>
  void DeclareMessage(std::string name, void (C::*method)(float)) {
    DeclareMessage(std::move(name), MessageTable::Handler([this, method](const MessageArg& arg) {
                     (static_cast<C*>(this)->*method)(MessageArgAsFloat(arg));
                   }));
  }
  template <class C>
  void DeclareMessage(std::string name, void (C::*method)(const std::string&)) {
    DeclareMessage(std::move(name), MessageTable::Handler([this, method](const MessageArg& arg) {
                     (static_cast<C*>(this)->*method)(MessageArgAsString(arg));
                   }));
  }

 private:
  friend class World;
  friend class GameObject;
  friend class Behaviour;

  GameObject* gameObject_ = nullptr;
  std::uint64_t creationIndex_ = 0;
  std::size_t registryIndex_ = 0;
  std::size_t phaseIndex_[ComponentType::kPhaseCount] = {};  // its place in the world's list for each phase
  std::uint32_t typeId_ = 0;
  bool awake_ = false;
  bool enabledCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool markedForDestroy_ = false;  // Destroy was called; it happens at the end of the frame
  MessageTable messages_;
};

template <class T>
T* ComponentType::Cast(const Component* component) {
  using U = std::remove_cv_t<T>;
  if (!component) return nullptr;
  auto* self = const_cast<Component*>(component);
  if constexpr (std::is_same_v<U, Component>) {
    return self;
  } else {
    const std::uint32_t id = component->typeId();
    // Before it is attached, or while it is torn down, its dynamic type is not its class's: ask without keeping.
    if (id == 0 || component->isBeingDestroyed()) return dynamic_cast<U*>(self);
    auto& table = Table<U>();
    if (id >= table.size()) table.resize(id + 1, kUnknown);
    std::ptrdiff_t& offset = table[id];
    if (offset == kUnknown) {
      U* cast = dynamic_cast<U*>(self);
      offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(self) : kNotOne;
    }
    if (offset == kNotOne) return nullptr;
    if constexpr (std::is_base_of_v<Component, U>) {
      return static_cast<U*>(self);
    } else {
      return reinterpret_cast<U*>(reinterpret_cast<char*>(self) + offset);
    }
  }
}

}  // namespace engine
