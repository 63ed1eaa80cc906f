#pragma once
// What the screen shows, for the run's report and the driver's `screen` and `play` views:
//   {"scene": the active scene,
//    "menus": the back stack's names, in the order they were opened,
//    "open": the menus and pop-ups open now (not on their way out), in the registry's order,
//    "canvases": the visible widgets (engine::ui::ScreenReport)}

#include <nlohmann/json.hpp>

namespace scenes {

nlohmann::json ScreenView();

// No panel is on its way in or out and no transition screen covers a switch.
bool ScreenSettled();

}  // namespace scenes
