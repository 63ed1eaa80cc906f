/*
 * Connects cameras, renderers and particle systems to the JSON form of an object tree.
 * Registration ties field names to getters and setters, while materials go through a custom reader
 * and writer because they are a list of objects. ReadColorField and WriteColorField serve both the
 * materials here and the Color codec of the component fields. Bad input is reported by throwing
 * std::invalid_argument.
 */
#include "platform/render/RenderComponentTypes.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/objects/ComponentFields.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorUtility.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

using nlohmann::json;

// A plain text such as "Stone" becomes a material named Stone with the default shader; an object
// must have a name.
std::shared_ptr<Material> ReadMaterial(const json& entry) {
  if (entry.is_string()) return Material::Create(entry.get<std::string>());
  if (!entry.is_object() || !entry.contains("name")) throw std::invalid_argument("a material needs a name");
  auto material = Material::Create(entry.at("name").get<std::string>(), entry.value("shader", std::string("Standard")));
  // Set only when given, so HasProperty stays false otherwise and WriteMaterial leaves the colour
  // out again.
  if (entry.contains("color")) material->setColor(ReadColorField(entry, "color", Color::white()));
  return material;
}

json WriteMaterial(const Material& material) {
  json entry = {{"name", material.name()}, {"shader", material.shaderName()}};
  if (material.HasProperty(Material::ColorProperty)) entry["color"] = WriteColorField(material.color());
  return entry;
}

// A renderer's materials: each entry of the list makes a new one; a renderer without the list has none.
void ReadMaterials(Renderer& renderer, const json& fields, ObjectTreeContext&) {
  // The list is filled before the renderer is touched, so a bad entry throws with the old slots
  // still in place.
  std::vector<std::shared_ptr<Material>> materials;
  if (fields.contains("materials")) {
    const json& list = fields.at("materials");
    if (!list.is_array()) throw std::invalid_argument("materials must be an array");
    for (const json& entry : list) materials.push_back(ReadMaterial(entry));
  }
  renderer.setSharedMaterials(std::move(materials));
}

// Empty slots are left out: [A, null, B] is written as two entries. Reading sharedMaterials()
// makes no per-renderer copies, which materials() would.
void WriteMaterials(const Renderer& renderer, json& fields) {
  json materials = json::array();
  for (const auto& material : renderer.sharedMaterials())
    if (material) materials.push_back(WriteMaterial(*material));
  fields["materials"] = std::move(materials);
}

}  // namespace

// The fallback covers only a missing key. A key with a value of the wrong form throws.
Color ReadColorField(const json& fields, const char* key, const Color& fallback) {
  if (!fields.contains(key)) return fallback;
  const json& value = fields.at(key);
  if (value.is_string()) {
    Color color = fallback;
    if (!ColorUtility::TryParseHtmlString(value.get<std::string>(), color))
      throw std::invalid_argument(std::string(key) + " is not a colour: " + value.get<std::string>());
    return color;
  }
  // Three numbers get an alpha of 1, so [1, 0.5, 0] reads as (1, 0.5, 0, 1). The numbers are taken
  // as they are, without clamping, and a list of any other length falls through to the throw.
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value.size() == 4 ? value[3].get<float>() : 1.f};
  }
  throw std::invalid_argument(std::string(key) + " must be a colour text or [r, g, b(, a)]");
}

json WriteColorField(const Color& color) { return "#" + ColorUtility::ToHtmlStringRGBA(color); }

void RegisterRenderComponentTypes() {
  ComponentFields<Camera>()
      .Field("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
      .Field("orthographic", &Camera::orthographic, &Camera::setOrthographic)
      .Field("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane, &Camera::setNearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane, &Camera::setFarClipPlane)
      .Field("depth", &Camera::depth, &Camera::setDepth)
      .Optional("aspect", &Camera::hasAspect, &Camera::aspect, &Camera::setAspect)
      .Register("Camera");

  // Described once on the base class and included by both renderer types, so their material lists
  // have the same format.
  const auto renderer = ComponentFields<Renderer>().Custom("materials", ReadMaterials, WriteMaterials);
  ComponentFields<MeshRenderer>().Include(renderer).Register("MeshRenderer");
  ComponentFields<SkinnedMeshRenderer>().Include(renderer).Register("SkinnedMeshRenderer");

  ComponentFields<ParticleSystem>()
      .Field("playOnAwake", &ParticleSystem::playOnAwake, &ParticleSystem::setPlayOnAwake)
      .Field("loop", &ParticleSystem::loop, &ParticleSystem::setLoop)
      .Field("duration", &ParticleSystem::duration, &ParticleSystem::setDuration)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime, &ParticleSystem::setUseUnscaledTime)
      .Register("ParticleSystem");
}

}  // namespace engine
