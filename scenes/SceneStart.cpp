/*
 * Calls the stored actions in list order, skipping empty ones.
 */
#include "scenes/SceneStart.h"

namespace scenes {

void SceneStart::Start() {
  for (const auto& action : actions)
    if (action) action();
}

}  // namespace scenes
