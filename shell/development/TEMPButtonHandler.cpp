/*
 * Keeps one static flag and paints it onto the button, at start and again after each click, so
 * image colour and text come from the same value.
 */
#include "shell/development/TEMPButtonHandler.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"

bool TEMPButtonHandler::cpuTransparentOn = true;

namespace {

// The flag is static and outlives any one button, so a reset turns it on again; this constant
// exists to run the registration during static initialization.
const bool registered =
    engine::ProcessState::RegisterReset("TEMPButtonHandler", [] { TEMPButtonHandler::cpuTransparentOn = true; });

}  // namespace

void TEMPButtonHandler::Start() { ShowState(); }

void TEMPButtonHandler::ButtonClicked_TransparencyToggle() {
  cpuTransparentOn = !cpuTransparentOn;
  ShowState();
}

void TEMPButtonHandler::ShowState() {
  if (auto* image = gameObject()->GetComponent<engine::ui::Image>())
    image->setColor(cpuTransparentOn ? engine::Color::green() : engine::Color::red());
  if (transform()->childCount() == 0) return;
  if (auto* text = transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::TextGraphic>())
    text->setText(cpuTransparentOn ? "TRANSPARENT CPU ON" : "TRANSPARENT CPU OFF");
}
