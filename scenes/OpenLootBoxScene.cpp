#include "scenes/OpenLootBoxScene.h"

namespace scenes {

void BuildOpenLootBoxMenu(engine::Transform* /*menus*/, engine::Transform* /*popups*/) {}

}  // namespace scenes
