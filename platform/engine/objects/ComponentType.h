#pragma once
// Component look-up by type without a dynamic_cast on every call. Each concrete component class gets a small
// number the first time it is seen; for each type asked for, a table answers per concrete class whether it is
// one (and where its T part sits), filled by one dynamic_cast the first time a pair meets and read after that.
// Main thread only, like every other look-up of game state.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

class ComponentType {
 public:
  // The number of a concrete class (never 0).
  static std::uint32_t IdOf(const std::type_info& type);

  // The component as a T, or null; T may be a component class or an interface a component implements.
  template <class T>
  static T* Cast(const Component* component);

  // The per-frame methods. A class that keeps the engine's empty one records so the first time it is called,
  // and the frame loop calls it no more.
  enum class Phase : std::uint8_t { FixedUpdate, Update, LateUpdate };
  static constexpr std::size_t kPhaseCount = 3;
  static void NoteEmpty(std::uint32_t id, Phase phase);
  static bool MayRun(std::uint32_t id, Phase phase) {
    const auto& empty = EmptyPhases();
    return id >= empty.size() || (empty[id] & Bit(phase)) == 0;
  }

 private:
  static std::uint8_t Bit(Phase phase) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(phase)); }
  static std::vector<std::uint8_t>& EmptyPhases();

  static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
  static constexpr std::ptrdiff_t kNotOne = std::numeric_limits<std::ptrdiff_t>::max();

  template <class T>
  static std::vector<std::ptrdiff_t>& Table() {
    static std::vector<std::ptrdiff_t> table;
    return table;
  }
};

}  // namespace engine
