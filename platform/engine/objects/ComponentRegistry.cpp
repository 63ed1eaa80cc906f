/*
 * Keeps the table from type names to readers and writers, builds components from JSON through it,
 * and runs the work that readers postpone. Add is used while a tree is being built; RunDeferred
 * belongs after it, since the deferred steps look up other objects by path.
 */
#include "platform/engine/objects/ComponentRegistry.h"

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"

namespace engine {

namespace {
struct Entry {
  ComponentRegistry::Reader reader;
  ComponentRegistry::Writer writer;
};
// Constructed on the first call, so a registration made during static initialisation finds a
// usable map.
std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}
}  // namespace

GameObject* ObjectTreeContext::Find(const std::string& path) const {
  if (!root_) return nullptr;
  if (path.empty()) return root_;
  Transform* found = root_->transform()->Find(path);
  return found ? found->gameObject() : nullptr;
}

void ObjectTreeContext::RunDeferred() {
  // Moved out first, so a step that calls Defer cannot disturb this loop; its work waits for the
  // next RunDeferred.
  auto work = std::move(deferred_);
  deferred_.clear();
  for (auto& step : work) step();
}

void ComponentRegistry::Register(const std::string& type, Reader reader, Writer writer) {
  Registry()[type] = {std::move(reader), std::move(writer)};
}

bool ComponentRegistry::Has(const std::string& type) { return Registry().count(type) > 0; }

Component* ComponentRegistry::Add(const std::string& type, GameObject& object, const nlohmann::json& fields,
                                  ObjectTreeContext& context) {
  auto it = Registry().find(type);
  if (it == Registry().end()) {
    Debug::LogError("Object tree: unknown component type '" + type + "' on '" + object.name() + "'");
    return nullptr;
  }
  // Marks where the reader's additions begin: with 2 components before and 3 at the throw, the
  // last one is destroyed. The loop relies on DestroyImmediate shrinking the list.
  const std::size_t before = object.components().size();
  try {
    return it->second.reader(object, fields, context);
  } catch (const std::exception& error) {
    // Leave out whatever the reader added before it failed.
    while (object.components().size() > before) DestroyImmediate(object.components().back().get());
    Debug::LogError("Object tree: bad fields for '" + type + "' on '" + object.name() + "': " + error.what());
    return nullptr;
  }
}

std::optional<std::pair<std::string, nlohmann::json>> ComponentRegistry::Write(const Component& component) {
  for (const auto& [type, entry] : Registry()) {
    if (!entry.writer) continue;
    nlohmann::json fields = entry.writer(component);
    // A null answer means the component is not of this type; an empty object still counts as a
    // match.
    if (!fields.is_null()) return std::make_pair(type, std::move(fields));
  }
  return std::nullopt;
}

}  // namespace engine
