#pragma once
// The home scene's courts menu "LeaguesMenu" (its courts controller and the card of a court) and the Play button
// of the home pane that opens it.

#include "platform/engine/objects/Transform.h"

class CourtsController;
class CpuVisualConfig;

namespace scenes {

inline constexpr const char* kCourtCardTemplate = "CourtCard";

// The menu under the menus' holder, inactive, with the list's content at "Content/Scroll/Courts".
CourtsController* BuildLeaguesMenu(engine::Transform* menus, CpuVisualConfig* opponent);
// The Play button "Play" on the home pane's content.
void BuildPlayButton(engine::Transform* homePane, CourtsController* courts);

}  // namespace scenes
