/*
 * Implements the parts of GameObject that need more than its own fields. Creation, look-up by name
 * or tag, attaching and activation changes go through the current engine's world, while messages
 * go straight to the object's own components. Activity is not stored as one answer here: it is
 * worked out from the flags of the object and its ancestors.
 */
#include "platform/engine/objects/GameObject.h"

#include "platform/engine/objects/ComponentSnapshot.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scenes/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) { setName(std::move(name)); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().world().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return Engine::Current().world().Find(nameOrPath); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Engine::Current().world().ForEachObject([&](GameObject* object) {
    if (object->activeInHierarchy() && object->CompareTag(tag)) out.push_back(object);
  });
  return out;
}

bool GameObject::activeInHierarchy() const {
  // One inactive ancestor is enough for false, even when this object's own flag is true.
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Set before the refresh, so activeInHierarchy already answers with the new state while the
  // world works.
  activeSelf_ = active;
  Engine::Current().world().RefreshActivation(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Engine::Current().world().AttachComponent(this, std::move(component));
}

void GameObject::SendMessage(std::string_view name, const MessageArg& arg) const {
  bool received = false;
  // Snapshot: a receiver may add or remove components.
  const ComponentSnapshot receivers(*this);
  for (const auto& receiver : receivers) {
    // The handle is null once an earlier receiver has destroyed the component. The |= does not
    // short-circuit, so later components are still called after one has answered.
    if (Component* c = receiver.get(); c && !c->isBeingDestroyed()) received |= c->messages().Call(name, arg);
  }
  if (!received) Debug::LogWarning("SendMessage " + std::string(name) + " has no receiver! (" + this->name() + ")");
}

bool GameObject::HasMessage(std::string_view name) const {
  for (const auto& component : components_)
    if (component->messages().Has(name)) return true;
  return false;
}

}  // namespace engine
