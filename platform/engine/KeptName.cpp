/*
 * Interns names: equal strings share one copy in a set that never erases, so its address stays
 * valid.
 */
#include "platform/engine/KeptName.h"

#include <set>

namespace engine {

const std::string KeptName::kEmpty;

KeptName::KeptName(std::string_view name) {
  if (name.empty()) return;
  static std::set<std::string, std::less<>> names;
  auto known = names.find(name);
  if (known == names.end()) known = names.emplace(name).first;
  text_ = &*known;
}

}  // namespace engine
