#pragma once
// A part of a game object. The engine calls the lifecycle methods in a fixed order.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Message.h"
#include "platform/engine/Object.h"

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

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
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
  bool awake_ = false;
  bool enabledCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool markedForDestroy_ = false;  // Destroy was called; it happens at the end of the frame
  MessageTable messages_;
};

}  // namespace engine
