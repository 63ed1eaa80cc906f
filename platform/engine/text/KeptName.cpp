#include "platform/engine/text/KeptName.h"

#include <mutex>
#include <set>

namespace engine {

const std::string KeptName::kEmpty;

KeptName::KeptName(std::string_view name) {
  if (name.empty()) return;
  static std::mutex mutex;
  static std::set<std::string, std::less<>> names;
  std::lock_guard lock(mutex);  // clips may be made on a loading thread
  auto known = names.find(name);
  if (known == names.end()) known = names.emplace(name).first;
  text_ = &*known;
}

}  // namespace engine
