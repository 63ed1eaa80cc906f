/*
 * Swaps the shaders of the listed renderers' materials and later puts them back. BackupShaders has
 * to run before the delayed swap, because it records the shaders in use at that moment. The
 * records carry no material names: RevertShaders pairs them by position, which holds while the
 * renderers and their materials stay the same.
 */
#include "match/shooter/TransparentCPU.h"

#include "foundation/core/GlobalVariables.h"

template <class Visit>
void TransparentCPU::ForEachMaterial(Visit&& visit) {
  for (const engine::Ref<engine::Renderer>& renderer : requiredRenderers) {
    if (!renderer) continue;
    for (const std::shared_ptr<engine::Material>& material : renderer->materials()) {
      if (material) visit(*material);
    }
  }
}

void TransparentCPU::BackupShaders() {
  if (!GlobalVariables::cpuTransparentOn) return;
  allShaders.clear();
  ForEachMaterial([this](engine::Material& material) { allShaders.push_back(material.shader()); });
}

void TransparentCPU::ReplaceShaders(float delay) {
  if (!GlobalVariables::cpuTransparentOn) return;
  Invoke("ReplaceShaders", delay, [this] {
    std::shared_ptr<engine::Shader> shader = customShaderToApply ? customShaderToApply : engine::Shader::Find(kDefaultShader);
    ForEachMaterial([&](engine::Material& material) {
      material.setShader(shader);
      material.setColor(transparentColor);
    });
    changeOccured_ = true;
  });
}

void TransparentCPU::RevertShaders() {
  if (!GlobalVariables::cpuTransparentOn || !changeOccured_) return;
  std::size_t index = 0;
  ForEachMaterial([&](engine::Material& material) {
    material.setColor(engine::Color{1.f, 1.f, 1.f, 1.f});
    if (index < allShaders.size()) material.setShader(allShaders[index]);
    // Counted for each visited material, even one without a record, so that the third material
    // still meets the third record.
    ++index;
  });
}
