/*
 * Collects the back stack, the open menus, the active scene and the visible widgets into one JSON
 * object, and tells whether the screen has come to rest. Both functions only read state. Without a
 * back stack or a menu registry, the matching list stays empty.
 */
#include "scenes/ScreenView.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/ui/ScreenDriver.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/Menu.h"
#include "shell/menus/MenuManager.h"
#include "shell/scenes/SceneController.h"

namespace scenes {

nlohmann::json ScreenView() {
  nlohmann::json menus = nlohmann::json::array();
  nlohmann::json open = nlohmann::json::array();
  // Looked up without the back stack's error line: a scene without menus is not a fault.
  if (auto* back = engine::FindObjectOfType<BackButtonLogic>()) {
    for (const auto& entry : back->st) menus.push_back(entry.name);
  }
  if (MenuManager* registry = MenuManager::Instance()) {
    for (const auto& menu : registry->allMenus) {
      // A departing menu is left out even if it still counts as open.
      if (menu && menu->gameObject()->activeSelf() && menu->IsOpen() && !menu->IsDeparting())
        open.push_back(menu->gameObject()->name());
    }
  }
  return {{"scene", engine::SceneManager::activeSceneName()},
          {"menus", std::move(menus)},
          {"open", std::move(open)},
          {"canvases", engine::ui::ScreenReport()}};
}

bool ScreenSettled() {
  // One running animation or a shown transition screen is enough to make this false.
  return Menu::RunningAnimations() == 0 && !SceneController::TransitionScreenShown();
}

}  // namespace scenes
