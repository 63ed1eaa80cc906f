#pragma once
// The screen as lines of text for the terminal: the scene ("Scene HomeScene"), the back stack in the order it
// was opened ("Menus BaseMenus > ProfileMenu") and the menus open now ("Open ProfileMenu"); then the canvases in
// drawing order, each with its texts and fill bars beside the names of what they show ("Clock 60.00"), the
// opponent's twin of a widget on the player's line ("Score 3 : 1 CPU"), and the buttons (with their labels),
// toggles and input fields.

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// Takes the report's "screen" object ({"scene", "menus", "open", "canvases": [...]}); no canvas gives
// "(nothing on screen)".
std::string FormatScreen(const nlohmann::json& screen);

}  // namespace app
