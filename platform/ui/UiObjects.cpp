/*
 * Builds UI objects so that a RectTransform is ensured before anything else is added; the canvas
 * helper relies on that when it syncs the rect without a null check.
 */
#include "platform/ui/UiObjects.h"

#include "platform/ui/events/GraphicRaycaster.h"

namespace engine::ui {

GameObject* UiObjects::Create(std::string name, Transform* parent) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  RectTransform::Ensure(object);
  return object;
}

Canvas* UiObjects::CreateCanvas(std::string name, int sortingOrder, Transform* parent) {
  GameObject* object = Create(std::move(name), parent);
  auto* canvas = object->AddComponent<Canvas>();
  canvas->setSortingOrder(sortingOrder);
  if (parent) canvas->setOverrideSorting(true);
  object->AddComponent<GraphicRaycaster>();
  object->GetComponent<RectTransform>()->SyncTree();
  return canvas;
}

void UiObjects::Stretch(RectTransform* rect) {
  if (!rect) return;
  rect->setAnchorMin({0.f, 0.f});
  rect->setAnchorMax({1.f, 1.f});
  // With the anchors at opposite corners, zero here makes the rect exactly as large as its parent.
  rect->setSizeDelta({0.f, 0.f});
  rect->setAnchoredPosition({0.f, 0.f});
}

}  // namespace engine::ui
