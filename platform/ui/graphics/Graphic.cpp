/*
 * Ties a graphic to its object: the rect transform is added when missing, while the canvas is
 * asked for anew at each call.
 */
#include "platform/ui/graphics/Graphic.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/layout/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return RectTransform::Ensure(gameObject()); }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

void Graphic::Awake() {
  RectTransform::Ensure(gameObject());
  EventSystem::current();
}

}  // namespace engine::ui
