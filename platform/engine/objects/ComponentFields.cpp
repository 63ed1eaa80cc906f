/*
 * Converts vectors to and from JSON arrays and supplies the type-independent helpers behind
 * ComponentFields. A vector's Read gives the fallback only for an absent key; a present value of
 * the wrong shape throws, and ComponentRegistry::Add catches that, so one bad field costs the
 * whole component. TreePath produces the paths that ObjectTreeContext::Find later follows.
 */
#include "platform/engine/objects/ComponentFields.h"

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

Vector2 FieldCodec<Vector2>::Read(const nlohmann::json& fields, const char* key, const Vector2& fallback) {
  if (!fields.contains(key)) return fallback;
  const nlohmann::json& v = fields.at(key);
  // The size must be checked before indexing, because reading past the end of a const JSON array
  // is undefined. A text among the elements still throws, from get<float>.
  if (!v.is_array() || v.size() != 2) throw std::invalid_argument(std::string(key) + " must be two numbers");
  return {v[0].get<float>(), v[1].get<float>()};
}

nlohmann::json FieldCodec<Vector2>::Write(const Vector2& value) { return nlohmann::json::array({value.x, value.y}); }

Vector3 FieldCodec<Vector3>::Read(const nlohmann::json& fields, const char* key, const Vector3& fallback) {
  if (!fields.contains(key)) return fallback;
  const nlohmann::json& v = fields.at(key);
  if (!v.is_array() || v.size() != 3) throw std::invalid_argument(std::string(key) + " must be three numbers");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

nlohmann::json FieldCodec<Vector3>::Write(const Vector3& value) {
  return nlohmann::json::array({value.x, value.y, value.z});
}

std::size_t FieldSupport::EnumIndex(const char* key, const std::string& name, const char* const* names,
                                    std::size_t count) {
  // The caller casts this index to the enumeration, so the names must follow values that count up
  // from 0.
  for (std::size_t i = 0; i < count; ++i)
    if (name == names[i]) return i;
  throw std::invalid_argument(std::string(key) + ": unknown value '" + name + "'");
}

std::string FieldSupport::TreePath(const GameObject& target) {
  std::vector<std::string> names;
  // Stops at the object without a parent, so the top's name is left out: for Root > Panel > Button
  // the result is "Panel/Button".
  for (const Transform* t = target.transform(); t->parent(); t = t->parent()) names.push_back(t->gameObject()->name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path;
}

void FieldSupport::LogMissingReference(const Component& owner, const char* key, const std::string& path) {
  Debug::LogError("Object tree: '" + owner.gameObject()->name() + "' " + key + ": nothing to refer to at '" + path +
                  "'");
}

std::string FieldSupport::GroupShape(const char* key, const std::vector<const char*>& keys) {
  std::string shape = std::string(key) + " must be {";
  for (std::size_t i = 0; i < keys.size(); ++i) shape += (i ? ", " : "") + std::string(keys[i]);
  return shape + "}";
}

}  // namespace engine
