/*
 * Numbers types from 1 in the order they are first asked for.
 */
#include "platform/engine/ComponentType.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

std::uint32_t ComponentType::IdOf(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::uint32_t> ids;
  // The new number is ignored when the type already has one.
  auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<std::uint32_t>(ids.size() + 1));
  return it->second;
}

}  // namespace engine
