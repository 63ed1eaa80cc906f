#include "platform/render/RenderComponentTypes.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorUtility.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

using nlohmann::json;

// The component when it is exactly of type T (not of a type derived from it).
template <class T>
const T* Exact(const Component& component) {
  return typeid(component) == typeid(T) ? static_cast<const T*>(&component) : nullptr;
}

std::shared_ptr<Material> ReadMaterial(const json& entry) {
  if (entry.is_string()) return Material::Create(entry.get<std::string>());
  if (!entry.is_object() || !entry.contains("name")) throw std::invalid_argument("a material needs a name");
  auto material = Material::Create(entry.at("name").get<std::string>(), entry.value("shader", std::string("Standard")));
  if (entry.contains("color")) material->setColor(ReadColorField(entry, "color", Color::white()));
  return material;
}

json WriteMaterial(const Material& material) {
  json entry = {{"name", material.name()}, {"shader", material.shaderName()}};
  if (material.HasProperty(Material::ColorProperty)) entry["color"] = WriteColorField(material.color());
  return entry;
}

template <class T>
void RegisterRenderer(const char* type) {
  ComponentRegistry::Register(
      type,
      [](GameObject& object, const json& fields, ObjectTreeContext&) -> Component* {
        std::vector<std::shared_ptr<Material>> materials;
        if (fields.contains("materials")) {
          const json& list = fields.at("materials");
          if (!list.is_array()) throw std::invalid_argument("materials must be an array");
          for (const json& entry : list) materials.push_back(ReadMaterial(entry));
        }
        auto* renderer = object.AddComponent<T>();
        renderer->setSharedMaterials(std::move(materials));
        return renderer;
      },
      [](const Component& component) -> json {
        const T* renderer = Exact<T>(component);
        if (!renderer) return nullptr;
        json materials = json::array();
        for (const auto& material : renderer->sharedMaterials())
          if (material) materials.push_back(WriteMaterial(*material));
        json fields = {{"materials", std::move(materials)}};
        if (!renderer->enabled()) fields["enabled"] = false;
        return fields;
      });
}

}  // namespace

Color ReadColorField(const json& fields, const char* key, const Color& fallback) {
  if (!fields.contains(key)) return fallback;
  const json& value = fields.at(key);
  if (value.is_string()) {
    Color color = fallback;
    if (!ColorUtility::TryParseHtmlString(value.get<std::string>(), color))
      throw std::invalid_argument(std::string(key) + " is not a colour: " + value.get<std::string>());
    return color;
  }
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value.size() == 4 ? value[3].get<float>() : 1.f};
  }
  throw std::invalid_argument(std::string(key) + " must be a colour text or [r, g, b(, a)]");
}

json WriteColorField(const Color& color) { return "#" + ColorUtility::ToHtmlStringRGBA(color); }

void RegisterRenderComponentTypes() {
  ComponentRegistry::Register(
      "Camera",
      [](GameObject& object, const json& fields, ObjectTreeContext&) -> Component* {
        auto* camera = object.AddComponent<Camera>();
        camera->setFieldOfView(fields.value("fieldOfView", camera->fieldOfView()));
        camera->setOrthographic(fields.value("orthographic", camera->orthographic()));
        camera->setOrthographicSize(fields.value("orthographicSize", camera->orthographicSize()));
        camera->setNearClipPlane(fields.value("nearClipPlane", camera->nearClipPlane()));
        camera->setFarClipPlane(fields.value("farClipPlane", camera->farClipPlane()));
        camera->setDepth(fields.value("depth", camera->depth()));
        if (fields.contains("aspect")) camera->setAspect(fields.at("aspect").get<float>());
        return camera;
      },
      [](const Component& component) -> json {
        const auto* camera = Exact<Camera>(component);
        if (!camera) return nullptr;
        json fields = {{"fieldOfView", camera->fieldOfView()},
                       {"orthographic", camera->orthographic()},
                       {"orthographicSize", camera->orthographicSize()},
                       {"nearClipPlane", camera->nearClipPlane()},
                       {"farClipPlane", camera->farClipPlane()},
                       {"depth", camera->depth()}};
        if (camera->hasAspect()) fields["aspect"] = camera->aspect();
        if (!camera->enabled()) fields["enabled"] = false;
        return fields;
      });

  RegisterRenderer<MeshRenderer>("MeshRenderer");
  RegisterRenderer<SkinnedMeshRenderer>("SkinnedMeshRenderer");

  ComponentRegistry::Register(
      "ParticleSystem",
      [](GameObject& object, const json& fields, ObjectTreeContext&) -> Component* {
        auto* particles = object.AddComponent<ParticleSystem>();
        particles->setPlayOnAwake(fields.value("playOnAwake", particles->playOnAwake()));
        particles->setLoop(fields.value("loop", particles->loop()));
        particles->setDuration(fields.value("duration", particles->duration()));
        particles->setUseUnscaledTime(fields.value("useUnscaledTime", particles->useUnscaledTime()));
        return particles;
      },
      [](const Component& component) -> json {
        const auto* particles = Exact<ParticleSystem>(component);
        if (!particles) return nullptr;
        return {{"playOnAwake", particles->playOnAwake()},
                {"loop", particles->loop()},
                {"duration", particles->duration()},
                {"useUnscaledTime", particles->useUnscaledTime()}};
      });
}

}  // namespace engine
