/*
 * Null-tolerant lookups and visibility switches on the tutorial's guidance objects, which the step
 * actions in the header call while a step runs. A missing button, overlay or frame means nothing
 * changes.
 */
#include "scenes/TutorialChain.h"

#include "platform/ui/widgets/Button.h"

namespace scenes {

namespace {
constexpr const char* kHandFrame = "AnimationHolder/HandHolder";
}  // namespace

engine::Transform* TutorialChain::At(const std::string& path) {
  engine::GameObject* object = engine::GameObject::Find(path);
  return object ? object->transform() : nullptr;
}

void TutorialChain::ShowTapToContinue(TutorialController* controller, bool shown) {
  if (controller->buttonTapToContinue) controller->buttonTapToContinue->gameObject()->SetActive(shown);
}

// The controller itself must not be null; just its overlay and the frame inside it may be absent.
void TutorialChain::ShowHandFrame(TutorialController* controller, bool shown) {
  engine::GameObject* overlay = controller->tutorialUIObjectsHolder.get();
  engine::Transform* frame = overlay ? overlay->transform()->Find(kHandFrame) : nullptr;
  if (frame) frame->gameObject()->SetActive(shown);
}

}  // namespace scenes
