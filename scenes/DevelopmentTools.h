#pragma once
// The home screen's development tools, built only when the settings enable development features
// ("development.enabled"): the hit detector that logs the UI objects under each press, the see-through
// opponent switch "TEMPButtonTransparency" and the scene's note. The notch list is on the canvas in every run.

#include <nlohmann/json.hpp>

namespace engine {
class Transform;
}

namespace scenes {

// Under the home scene's canvas; `values` is the scene's content (its "InfoScript" note).
void BuildDevelopmentTools(engine::Transform* canvas, const nlohmann::json& values);

}  // namespace scenes
