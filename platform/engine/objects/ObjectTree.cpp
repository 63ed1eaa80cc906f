/*
 * Turns JSON trees into live objects and writes live objects back as JSON. Building takes two
 * passes: a recursive check that touches no object and stops at the first problem, then a
 * recursive build that reads the checked keys without testing their types again, so a tree has to
 * pass Validate before BuildNode sees it. Templates and scene builders are checked when they are
 * made, keep their own copy of the JSON and call Build on each run. One ObjectTreeContext travels
 * through a whole build, and its deferred work runs after the last node.
 */
#include "platform/engine/objects/ObjectTree.h"

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

namespace {

// The root has depth 0, so 65 levels pass. The cap bounds the recursion of CheckNode and, for a
// tree that passed, of BuildNode.
constexpr int kMaxDepth = 64;

// A missing key is sound, because ReadVector has a fallback for it. The text names only the key;
// CheckNode puts the place in front, as in "/Door: transform scale must be an array of three
// numbers".
std::optional<std::string> CheckVector(const nlohmann::json& node, const char* key) {
  if (!node.contains(key)) return std::nullopt;
  const auto& value = node.at(key);
  if (!value.is_array() || value.size() != 3) return std::string(key) + " must be an array of three numbers";
  for (const auto& item : value)
    if (!item.is_number()) return std::string(key) + " must be an array of three numbers";
  return std::nullopt;
}

// Optional keys are tested with contains first, because operator[] on a const json must not be
// given a missing key. The place grows with each level, so a bad tag on Door inside Room is
// reported at "/Room/Door".
std::optional<std::string> CheckNode(const nlohmann::json& node, const std::string& where, int depth) {
  if (depth > kMaxDepth) return where + ": the tree is nested too deeply";
  if (!node.is_object()) return where + ": an object must be a JSON object";
  if (!node.contains("name") || !node["name"].is_string()) return where + ": \"name\" must be a text";
  const std::string here = where + "/" + node["name"].get<std::string>();
  if (node.contains("tag") && !node["tag"].is_string()) return here + ": \"tag\" must be a text";
  if (node.contains("layer") && !node["layer"].is_number_integer()) return here + ": \"layer\" must be a whole number";
  if (node.contains("active") && !node["active"].is_boolean()) return here + ": \"active\" must be true or false";
  if (node.contains("transform")) {
    const auto& transform = node["transform"];
    if (!transform.is_object()) return here + ": \"transform\" must be an object";
    for (const char* key : {"position", "rotation", "scale"})
      if (auto problem = CheckVector(transform, key)) return here + ": transform " + *problem;
  }
  if (node.contains("components")) {
    if (!node["components"].is_array()) return here + ": \"components\" must be an array";
    for (const auto& component : node["components"])
      if (!component.is_object() || !component.contains("type") || !component["type"].is_string())
        return here + ": every component needs a \"type\" text";
  }
  if (node.contains("children")) {
    if (!node["children"].is_array()) return here + ": \"children\" must be an array";
    for (const auto& child : node["children"])
      if (auto problem = CheckNode(child, here, depth + 1)) return problem;
  }
  return std::nullopt;
}

Vector3 ReadVector(const nlohmann::json& node, const char* key, Vector3 fallback) {
  if (!node.contains(key)) return fallback;
  const auto& v = node.at(key);
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

GameObject* BuildNode(const nlohmann::json& node, Transform* parent, ObjectTreeContext& context) {
  GameObject* object = GameObject::Create(node["name"].get<std::string>(), parent);
  // The context is shared by the recursion, so only the outermost node finds no root and sets
  // itself.
  if (!context.root()) context.setRoot(object);
  if (node.contains("tag")) object->setTag(node["tag"].get<std::string>());
  if (node.contains("layer")) object->setLayer(node["layer"].get<int>());
  if (node.contains("transform")) {
    const auto& transform = node["transform"];
    object->transform()->setLocalPosition(ReadVector(transform, "position", math::zero));
    object->transform()->setLocalEulerAngles(ReadVector(transform, "rotation", math::zero));
    object->transform()->setLocalScale(ReadVector(transform, "scale", math::one));
  }
  // Children are built before this node's own components, so a component being added already has
  // its whole subtree below it, with the components of those children. Its parent's components and
  // its later siblings do not exist yet.
  if (node.contains("children"))
    for (const auto& child : node["children"]) BuildNode(child, object->transform(), context);
  if (node.contains("components")) {
    for (const auto& component : node["components"]) {
      // The fields are a copy because the tree is const and may be built again; the type is still
      // read from the original after being erased here.
      nlohmann::json fields = component;
      fields.erase("type");
      Component* added = ComponentRegistry::Add(component["type"].get<std::string>(), *object, fields, context);
      // Every behaviour takes "enabled", whatever its type.
      if (auto* behaviour = dynamic_cast<Behaviour*>(added); behaviour && fields.contains("enabled"))
        behaviour->setEnabled(fields["enabled"].get<bool>());
    }
  }
  if (node.contains("active")) object->SetActive(node["active"].get<bool>());
  return object;
}

nlohmann::json WriteVector(const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

}  // namespace

std::optional<std::string> ObjectTree::Validate(const nlohmann::json& tree) { return CheckNode(tree, "", 0); }

GameObject* ObjectTree::Build(const nlohmann::json& tree, Transform* parent) {
  // The check comes before BeginBuild, so a refused tree returns without leaving a build open.
  if (auto problem = Validate(tree)) {
    Debug::LogError("Object tree" + *problem);
    return nullptr;
  }
  World& world = Engine::Current().world();
  world.BeginBuild();
  ObjectTreeContext context(nullptr);
  GameObject* root = BuildNode(tree, parent, context);
  // Deferred work has to wait until every node exists, and it runs before EndBuild so that it
  // still belongs to this build.
  context.RunDeferred();
  // Inside an enclosing build (Instantiate, a scene load) the lifecycle calls wait for that build to end.
  world.EndBuild(root ? std::vector<GameObject*>{root} : std::vector<GameObject*>{});
  return root;
}

Template ObjectTree::ToTemplate(const nlohmann::json& tree) {
  if (auto problem = Validate(tree)) {
    Debug::LogError("Object tree" + *problem);
    return {};
  }
  // The lambda owns this copy, so the caller's JSON may go away, and copies of the template share
  // it instead of duplicating the tree.
  auto shared = std::make_shared<const nlohmann::json>(tree);
  return Template(tree["name"].get<std::string>(), [shared](Transform* parent) { return Build(*shared, parent); });
}

SceneManager::Builder ObjectTree::ToSceneBuilder(const nlohmann::json& scene) {
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    Debug::LogError("Object tree: a scene needs an \"objects\" array");
    return [] {};
  }
  // All trees are checked before a builder is returned: with one bad tree among three, the result
  // is a builder that does nothing, not a scene with two objects.
  for (const auto& tree : scene["objects"]) {
    if (auto problem = Validate(tree)) {
      Debug::LogError("Object tree" + *problem);
      return [] {};
    }
  }
  auto shared = std::make_shared<const nlohmann::json>(scene);
  return [shared] {
    for (const auto& tree : (*shared)["objects"]) Build(tree, nullptr);
  };
}

nlohmann::json ObjectTree::Write(const GameObject& object) {
  nlohmann::json node;
  node["name"] = object.name();
  // Values left out here are also left alone by BuildNode, so reading the tree back gives the same
  // object only while a new GameObject starts as "Untagged", on layer 0 and active.
  if (object.tag() != "Untagged") node["tag"] = object.tag();
  if (object.layer() != 0) node["layer"] = object.layer();
  if (!object.activeSelf()) node["active"] = false;
  const Transform* t = object.transform();
  node["transform"] = {{"position", WriteVector(t->localPosition())},
                       {"rotation", WriteVector(t->localEulerAngles())},
                       {"scale", WriteVector(t->localScale())}};
  nlohmann::json components = nlohmann::json::array();
  for (const auto& component : object.components()) {
    // The transform is in the component list too, but has already been written under its own key.
    if (component.get() == t) continue;
    if (auto written = ComponentRegistry::Write(*component)) {
      nlohmann::json entry = written->second;
      // Set after the fields are copied, so the registry's type name wins over a field called
      // "type".
      entry["type"] = written->first;
      components.push_back(std::move(entry));
    }
  }
  if (!components.empty()) node["components"] = std::move(components);
  if (t->childCount() > 0) {
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : t->children()) children.push_back(Write(*child->gameObject()));
    node["children"] = std::move(children);
  }
  return node;
}

}  // namespace engine
