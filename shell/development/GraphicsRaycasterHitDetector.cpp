/*
 * Polls for a press on each update and asks the current event system what lies under the pointer;
 * without a press or an event system nothing is logged.
 */
#include "shell/development/GraphicsRaycasterHitDetector.h"

#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/ui/events/EventSystem.h"

void GraphicsRaycasterHitDetector::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  auto* events = engine::ui::EventSystem::current();
  if (!events) return;
  for (const engine::ui::RaycastResult& hit : events->RaycastAll(engine::Input::mousePosition()))
    if (hit.gameObject) engine::Debug::Log("OBJECT NAME: " + hit.gameObject->name());
}
