#pragma once
// A see-through look for the opponent's character: its materials get a transparent shader and colour at the
// match start and their own back when the result screen opens. It does nothing unless the game-wide
// GlobalVariables::cpuTransparentOn is set, which this game never does.

#include <memory>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

class TransparentCPU : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultShader = "Transparent/Bumped Diffuse";

  std::vector<engine::Ref<engine::Renderer>> requiredRenderers;
  // The see-through shader; the default one by name when left empty.
  std::shared_ptr<engine::Shader> customShaderToApply;
  // Every material's own shader, in material order.
  std::vector<std::shared_ptr<engine::Shader>> allShaders;
  engine::Color transparentColor{1.f, 1.f, 1.f, 0.45f};

  bool changeOccured() const { return changeOccured_; }

  void BackupShaders();
  // After the delay: the see-through shader and colour on every material.
  void ReplaceShaders(float delay);
  void RevertShaders();

 private:
  template <class Visit>
  void ForEachMaterial(Visit&& visit);
  bool changeOccured_ = false;
};
