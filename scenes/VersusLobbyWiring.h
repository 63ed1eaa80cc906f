#pragma once
// The home scene's versus lobby: the two menus "VSMenu" and "VSMenuTournaments", the opponent's holder (where
// the opponent is made up and its model stands) and the lobby's controller. The home screen hands the lobby its
// opponent once both the menu is open and the model exists.

#include "platform/engine/objects/Transform.h"

class CourtsController;
class CpuVisualConfig;
class HomeController;
class VSController;

namespace scenes {

struct VersusLobby {
  VSController* controller = nullptr;
  CpuVisualConfig* opponent = nullptr;
};

// The two menus under the menus' holder (inactive), the opponent's holders at the scene's root and the
// opponent's panel on the regular menu.
VersusLobby BuildVersusLobby(engine::Transform* menus);
// The menus' open and close actions besides the lobby's own: the home screen's versus handlers (the countdown
// sound, the characters placed, the opponent handed over); at the close the court entry ends, and a lobby left
// without a match turns the header's clicks on again. The opponent's model reports to the home screen.
void WireVersusLobby(engine::Transform* menus, const VersusLobby& lobby, CourtsController* courts, HomeController* home);

}  // namespace scenes
