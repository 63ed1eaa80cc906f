/*
 * Puts the development aids on a scene's canvas: a hit detector, a text note and a transparency
 * button on one panel. The notch fix is added before the settings switch is read, so the canvas
 * gets it with development off too.
 */
#include "scenes/DevelopmentTools.h"

#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/settings/Settings.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/UiBuilder.h"
#include "shell/development/GraphicsRaycasterHitDetector.h"
#include "shell/development/InfoScript.h"
#include "shell/development/TEMPButtonHandler.h"
#include "shell/widgets/NotchFixer.h"

namespace scenes {

namespace {

constexpr const char* kPanel = "DevelopmentTools";
constexpr const char* kTransparencyButton = "TEMPButtonTransparency";

}  // namespace

void BuildDevelopmentTools(engine::Transform* canvas, const nlohmann::json& values) {
  canvas->gameObject()->AddComponent<NotchFixer>();
  if (!engine::Settings::GetBool("development.enabled", false)) return;

  engine::GameObject* panel = Place(kPanel, canvas, {0.f, 0.8f}, {0.2f, 0.9f});
  panel->AddComponent<GraphicsRaycasterHitDetector>();
  auto* note = panel->AddComponent<InfoScript>();
  // The note is optional: without the section, or when it is no object, additionalInfo keeps its
  // default; a missing key gives an empty string.
  const auto info = values.find("InfoScript");
  if (info != values.end() && info->is_object()) note->additionalInfo = info->value("additionalInfo", std::string{});

  engine::ui::Button* button = ButtonAt(kTransparencyButton, panel->transform(), "", {0.f, 0.f}, {1.f, 1.f});
  auto* handler = button->gameObject()->AddComponent<TEMPButtonHandler>();
  // The listener holds a Ref and tests it, so a press after the handler is gone does nothing.
  engine::Ref<TEMPButtonHandler> toggled = handler;
  button->onClick.AddPersistentListener(handler, [toggled] {
    if (toggled) toggled->ButtonClicked_TransparencyToggle();
  });
}

}  // namespace scenes
