#pragma once
// Component types by name, so that object trees written as JSON can add them with their fields.
// Each engine module registers its own types; game code registers the game's. A type whose fields map to
// its getters and setters declares them once in a ComponentFields table (ComponentFields.h), which registers
// the reader and the writer together.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class GameObject;

// What a component reader gets besides its fields: look-ups inside the tree being built, and work that must
// wait until every object of the tree exists (references to other objects).
class ObjectTreeContext {
 public:
  explicit ObjectTreeContext(GameObject* root) : root_(root) {}
  GameObject* root() const { return root_; }
  // An object of the tree by its path from the root ("" is the root itself); null when missing.
  GameObject* Find(const std::string& path) const;
  void Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }
  void RunDeferred();
  void setRoot(GameObject* root) { root_ = root; }

 private:
  GameObject* root_;
  std::vector<std::function<void()>> deferred_;
};

class ComponentRegistry {
 public:
  // Adds the component to the object and applies the fields; answers it (null when it could not be made).
  using Reader = std::function<Component*(GameObject& object, const nlohmann::json& fields, ObjectTreeContext& context)>;
  // Writes the fields that the reader takes back (for saving trees); optional.
  using Writer = std::function<nlohmann::json(const Component& component)>;

  static void Register(const std::string& type, Reader reader, Writer writer = nullptr);
  static bool Has(const std::string& type);
  static Component* Add(const std::string& type, GameObject& object, const nlohmann::json& fields,
                        ObjectTreeContext& context);
  // The registered type name and fields of a component, when a writer knows it.
  static std::optional<std::pair<std::string, nlohmann::json>> Write(const Component& component);
};

}  // namespace engine
