/*
 * Keeps templates by name and instantiates them inside a world build. Both Instantiate overloads
 * share one Build, which differs only in whether a pose is applied.
 */
#include "platform/engine/objects/Template.h"

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

namespace {
std::map<std::string, Template>& Registry() {
  static std::map<std::string, Template> registry;
  return registry;
}

GameObject* Build(const Template& tmpl, Transform* parent, const std::optional<std::pair<Vector3, Quaternion>>& pose) {
  if (!tmpl) {
    Debug::LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  World& world = Engine::Current().world();
  world.BeginBuild();
  GameObject* root = nullptr;
  // A builder that throws a std::exception is logged here so that EndBuild below still closes the
  // build; the caller then gets null.
  try {
    root = tmpl.Build(parent);
  } catch (const std::exception& error) {
    Debug::LogException("Instantiating '" + tmpl.name() + "' failed: " + error.what());
  }
  // The pose is set before EndBuild, so lifecycle calls already see the final place.
  if (root && pose) {
    root->transform()->setPosition(pose->first);
    root->transform()->setRotation(pose->second);
  }
  world.EndBuild(root ? std::vector<GameObject*>{root} : std::vector<GameObject*>{});
  return root;
}
}  // namespace

// A second template with the same name replaces the first in its map node, so pointers from Find
// stay valid but then show the new one.
void Template::Register(Template tmpl) {
  std::string name = tmpl.name();
  Registry()[name] = std::move(tmpl);
}

const Template* Template::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

GameObject* Instantiate(const Template& tmpl, Transform* parent) { return Build(tmpl, parent, std::nullopt); }

GameObject* Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return Build(tmpl, parent, std::make_pair(position, rotation));
}

}  // namespace engine
