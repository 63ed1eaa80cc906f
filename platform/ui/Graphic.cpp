/*
 * Ties a graphic to the RectTransform of its object and to its nearest canvas; waking adds the
 * rect when it is missing.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return RectTransform::Ensure(gameObject()); }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

void Graphic::Awake() {
  RectTransform::Ensure(gameObject());
  EventSystem::current();
}

}  // namespace engine::ui
