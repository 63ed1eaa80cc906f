#pragma once
// Layer names of the content's layer table (content/physics/layers.json).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::physics {

class LayerMask {
 public:
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine::physics
