#pragma once
// The home scene's versus lobby: the two menus "VSMenu" and "VSMenuTournaments", the opponent's holder (where
// the opponent is made up and its model stands), the lobby's controller, and the hand-over of the opponent to
// the lobby once both the menu is open and the model exists.

#include "platform/engine/objects/Transform.h"

class CourtsController;
class CpuVisualConfig;
class VSController;

namespace scenes {

struct VersusLobby {
  VSController* controller = nullptr;
  CpuVisualConfig* opponent = nullptr;
};

// The menus under the menus' holder (inactive) and the holders at the scene's root.
VersusLobby BuildVersusMenus(engine::Transform* menus);
// The menus' open and close actions: the lobby opens, the opponent is handed over, and a lobby left without a
// match gives back its booster pick, the header's clicks and the court entry.
void WireVersusMenus(engine::Transform* menus, const VersusLobby& lobby, CourtsController* courts);

}  // namespace scenes
