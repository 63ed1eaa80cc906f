#pragma once
// A shader by name. Headless runs draw nothing, so every name is a known shader: Find gives the one
// shader object of that name, the same object on every call.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/objects/Object.h"

namespace engine {

class Shader final : public Object {
 public:
  explicit Shader(std::string name) { setName(std::move(name)); }

  // Null only for an empty name.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // Forgets every shader (registered with the process-state reset).
  static void ClearRegistry();
};

}  // namespace engine
