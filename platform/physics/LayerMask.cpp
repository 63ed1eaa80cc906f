/*
 * Looks layers up in the current PhysicsWorld's table, so answers depend on which world is
 * current.
 */
#include "platform/physics/LayerMask.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine::physics {

int LayerMask::NameToLayer(std::string_view name) { return PhysicsWorld::Current().layers().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return PhysicsWorld::Current().layers().LayerToName(layer); }

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  // Unknown names add no bit; layers 0 and 13 together give 0x2001.
  for (std::string_view name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

}  // namespace engine::physics
