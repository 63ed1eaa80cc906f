/*
 * Stores a shader and three separate maps of named colours, floats and textures. Setters add or
 * replace an entry; getters answer a default for a name that is not there and do not add it.
 * Create and Copy wrap the constructors in shared pointers.
 */
#include "platform/render/Material.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

// The maps are copied, so a later SetColor on one material leaves the other alone, while the
// shader stays shared. The base starts as a fresh Object, which is why the name is carried over
// separately.
Material::Material(const Material& source)
    : Object(), shader_(source.shader_), colors_(source.colors_), floats_(source.floats_), textures_(source.textures_) {
  setName(source.name());
}

std::shared_ptr<Material> Material::Create(std::string name, std::string_view shaderName) {
  auto material = std::make_shared<Material>(Shader::Find(shaderName));
  material->setName(std::move(name));
  return material;
}

std::shared_ptr<Material> Material::Copy(const Material& source) { return std::make_shared<Material>(source); }

bool Material::HasProperty(std::string_view name) const {
  return colors_.count(name) || floats_.count(name) || textures_.count(name);
}

Color Material::GetColor(std::string_view name) const {
  auto found = colors_.find(name);
  return found != colors_.end() ? found->second : Color::white();
}

void Material::SetColor(std::string_view name, const Color& color) { colors_.insert_or_assign(std::string(name), color); }

float Material::GetFloat(std::string_view name) const {
  auto found = floats_.find(name);
  return found != floats_.end() ? found->second : 0.f;
}

void Material::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
  auto found = textures_.find(name);
  return found != textures_.end() ? found->second : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
  textures_.insert_or_assign(std::string(name), std::move(texture));
}

}  // namespace engine
