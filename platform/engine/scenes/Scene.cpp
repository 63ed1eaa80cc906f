/*
 * Copies the scene's root transforms out as game objects, in order, so a caller can change the
 * roots while walking the copy.
 */
#include "platform/engine/scenes/Scene.h"

#include "platform/engine/objects/Transform.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* root : roots_) out.push_back(root->gameObject());
  return out;
}

}  // namespace engine
