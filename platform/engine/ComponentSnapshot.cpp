#include "platform/engine/ComponentSnapshot.h"

#include "platform/engine/GameObject.h"

namespace engine {

namespace {
std::vector<std::vector<Ref<Component>>>& Pool() {
  static std::vector<std::vector<Ref<Component>>> pool;
  return pool;
}
}  // namespace

ComponentSnapshot::ComponentSnapshot(const GameObject& object) {
  auto& pool = Pool();
  if (!pool.empty()) {
    components_ = std::move(pool.back());
    pool.pop_back();
  }
  for (const auto& component : object.components()) components_.emplace_back(component.get());
}

ComponentSnapshot::~ComponentSnapshot() {
  components_.clear();
  Pool().push_back(std::move(components_));
}

}  // namespace engine
