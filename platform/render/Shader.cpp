/*
 * Keeps one shared shader object per name, created by the first Find and forgotten on a
 * process-state reset.
 */
#include "platform/render/Shader.h"

#include <map>

#include "platform/engine/runtime/ProcessState.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
  // A local static is built on first use, whatever the order of static initialization.
  static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
  return shaders;
}
const bool registered = ProcessState::RegisterReset("engine::Shader", [] { Shader::ClearRegistry(); });
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  (void)registered;
  if (name.empty()) return nullptr;
  auto& shaders = Registry();
  if (auto found = shaders.find(name); found != shaders.end()) return found->second;
  auto shader = std::make_shared<Shader>(std::string(name));
  shaders.emplace(std::string(name), shader);
  return shader;
}

// Shaders held elsewhere live on, but a later Find makes a new object.
void Shader::ClearRegistry() { Registry().clear(); }

}  // namespace engine
