/*
 * Hands out class numbers and keeps, per number, a bit mask of the per-frame methods noted as
 * empty.
 */
#include "platform/engine/objects/ComponentType.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

std::uint32_t ComponentType::IdOf(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::uint32_t> ids;
  // The first class gets 1, the next 2; 0 is never given out, and NoteEmpty ignores it.
  auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<std::uint32_t>(ids.size() + 1));
  return it->second;
}

void ComponentType::NoteEmpty(std::uint32_t id, Phase phase) {
  if (id == 0) return;
  auto& empty = EmptyPhases();
  if (id >= empty.size()) empty.resize(id + 1, 0);
  empty[id] |= Bit(phase);
}

std::vector<std::uint8_t>& ComponentType::EmptyPhases() {
  static std::vector<std::uint8_t> empty;
  return empty;
}

}  // namespace engine
