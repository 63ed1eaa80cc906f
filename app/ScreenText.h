#pragma once
// The screen as lines of text for the terminal: canvases in drawing order, each with its texts, fill bars,
// buttons, toggles and input fields.

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// Takes the report's "screen" object ({"canvases": [...]}); an empty screen gives "(nothing on screen)".
std::string FormatScreen(const nlohmann::json& screen);

}  // namespace app
