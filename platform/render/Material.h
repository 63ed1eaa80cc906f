#pragma once
// The look of a surface: a shader by name, a main texture, and colour, number and texture properties by name.
// Materials are shared between renderers through std::shared_ptr; a copy is a new material.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace engine {

class Material final : public Object {
 public:
  static constexpr std::string_view MainTextureProperty = "_MainTex";
  static constexpr std::string_view ColorProperty = "_Color";

  explicit Material(std::shared_ptr<Shader> shader);
  // A new material with the same name, shader and properties as the source.
  explicit Material(const Material& source);
  Material& operator=(const Material&) = delete;

  static std::shared_ptr<Material> Create(std::string name, std::string_view shaderName = "Standard");
  static std::shared_ptr<Material> Copy(const Material& source);

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
  std::string shaderName() const { return shader_ ? shader_->name() : std::string(); }

  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(MainTextureProperty); }
  void setMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(MainTextureProperty, std::move(texture)); }
  // The "_Color" property; white when never set.
  Color color() const { return GetColor(ColorProperty); }
  void setColor(const Color& color) { SetColor(ColorProperty, color); }

  bool HasProperty(std::string_view name) const;
  Color GetColor(std::string_view name) const;  // white when missing
  void SetColor(std::string_view name, const Color& color);
  float GetFloat(std::string_view name) const;  // 0 when missing
  void SetFloat(std::string_view name, float value);
  std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;  // null when missing or cleared
  void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);

 private:
  std::shared_ptr<Shader> shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
};

}  // namespace engine
