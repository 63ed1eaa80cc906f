/*
 * Keeps a list of named reset functions and runs them in order of first registration. The list is
 * built on first use, so static initialisers in other source files can register whatever order
 * they run in.
 */
#include "platform/engine/runtime/ProcessState.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
struct Resets {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::function<void()>>> list;
};
Resets& AllResets() {
  static Resets resets;
  return resets;
}
}  // namespace

bool ProcessState::RegisterReset(std::string owner, std::function<void()> reset) {
  auto& resets = AllResets();
  std::lock_guard lock(resets.mutex);
  for (auto& [name, fn] : resets.list) {
    // Registering an owner again replaces its function but keeps its place in the order.
    if (name == owner) {
      fn = std::move(reset);
      return true;
    }
  }
  resets.list.emplace_back(std::move(owner), std::move(reset));
  return true;
}

void ProcessState::ResetAll() {
  std::vector<std::function<void()>> calls;
  {
    auto& resets = AllResets();
    std::lock_guard lock(resets.mutex);
    // Copied under the lock and called after it is released, so a reset may itself use this
    // registry without deadlock.
    for (auto& entry : resets.list) calls.push_back(entry.second);
  }
  for (auto& call : calls) call();
}

std::size_t ProcessState::registeredCount() {
  auto& resets = AllResets();
  std::lock_guard lock(resets.mutex);
  return resets.list.size();
}

}  // namespace engine
