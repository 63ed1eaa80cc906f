/*
 * Reports the UI as text-friendly data and feeds presses, releases and typed text back into it. A
 * report updates the layout, takes the batches from DrawOrder and filters each object by screen
 * area, masks and alpha before listing its components. A tap resolves a path to a screen point and
 * presses there; the pointer stays down until ReleasePointer is called. Typing goes to the object
 * currently selected in the EventSystem, so a tap has to be processed before it.
 */
#include "platform/ui/ScreenDriver.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/CanvasGroup.h"
#include "platform/ui/graphics/DrawOrder.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/graphics/Mask.h"
#include "platform/ui/graphics/RectMask2D.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/widgets/Toggle.h"

namespace engine::ui {

namespace {

// A mask that hides its own graphic affects just the graphic on the same object; the children are
// judged by themselves. An alpha of 0.01 still counts as visible.
bool Visible(const Graphic& graphic) {
  if (const auto* mask = graphic.GetComponent<Mask>(); mask && mask->enabled() && !mask->showMaskGraphic) return false;
  return graphic.color().a > 0.f && CanvasGroup::EffectiveAlpha(graphic.gameObject()) > 0.f;
}

// On the screen and not clipped away by a mask above it. World-space canvases have no screen rectangles.
bool Shown(GameObject* object) {
  auto* rect = object->GetComponent<RectTransform>();
  Canvas* canvas = Canvas::Of(object);
  // With no rectangle or canvas to test against, the object is kept rather than dropped.
  if (!rect || !canvas || canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace) return true;
  const engine::Rect area = rect->screenRect();
  const engine::Rect screen{0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // The comparisons include the edges, so a rectangle that merely touches the border, or has no
  // size but lies inside, counts as on screen.
  const bool onScreen = area.xMin() <= screen.xMax() && area.xMax() >= screen.xMin() && area.yMin() <= screen.yMax() &&
                        area.yMax() >= screen.yMin();
  return onScreen && RectMask2D::ShowsRect(object, area);
}

// Stops at the first active text even when that text is empty, so a later label is not tried.
std::string LabelOf(const GameObject* object) {
  for (TextGraphic* label : object->GetComponentsInChildren<TextGraphic>())
    if (label->isActiveAndEnabled()) return label->text();
  return {};
}

}  // namespace

nlohmann::json ScreenReport() {
  // Must come before the loop: Shown reads screen rectangles, which depend on up-to-date canvases.
  Canvas::ForceUpdateCanvases();
  nlohmann::json report = nlohmann::json::array();
  for (const auto& batch : DrawOrder::Build()) {
    nlohmann::json items = nlohmann::json::array();
    for (GameObject* object : batch.objects) {
      const std::string path = object->transform()->path();
      // Skips this object alone. Children have their own entries in the batch, so one that reaches
      // onto the screen from an off-screen parent is still listed.
      if (!Shown(object)) continue;
      // Controls have no colour test, only this group test: a button whose image is fully
      // transparent is still reported.
      const bool groupVisible = CanvasGroup::EffectiveAlpha(object) > 0.f;
      for (TextGraphic* text : object->EachComponent<TextGraphic>())
        if (text->isActiveAndEnabled() && !text->text().empty() && Visible(*text))
          items.push_back({{"kind", "text"}, {"path", path}, {"text", text->text()}});
      for (Image* image : object->EachComponent<Image>())
        if (image->isActiveAndEnabled() && image->type() == ImageType::Filled && Visible(*image))
          items.push_back({{"kind", "image"}, {"path", path}, {"fill", image->fillAmount()}});
      // Texts and images have already checked group alpha through Visible, so only the controls
      // below depend on this exit.
      if (!groupVisible) continue;
      for (Button* button : object->EachComponent<Button>())
        if (button->isActiveAndEnabled())
          items.push_back({{"kind", "button"}, {"path", path}, {"label", LabelOf(object)},
                           {"interactable", button->IsInteractable()}});
      for (Toggle* toggle : object->EachComponent<Toggle>())
        if (toggle->isActiveAndEnabled())
          items.push_back({{"kind", "toggle"}, {"path", path}, {"label", LabelOf(object)}, {"isOn", toggle->isOn()},
                           {"interactable", toggle->IsInteractable()}});
      for (InputField* field : object->EachComponent<InputField>())
        if (field->isActiveAndEnabled())
          items.push_back({{"kind", "input"}, {"path", path}, {"text", field->text()}, {"focused", field->isFocused()}});
    }
    // A batch is reported even when its items are empty, so the list still shows each sorting
    // canvas.
    report.push_back({{"canvas", batch.canvas->transform()->path()},
                      {"sortingLayer", batch.canvas->sortingLayerName()},
                      {"sortingOrder", batch.canvas->sortingOrder()},
                      {"items", std::move(items)}});
  }
  return report;
}

// The lookups come before the layout update, so a path that fails them costs no layout pass. The
// point returned may lie off the screen; TapPath does that check.
std::optional<Vector2> ScreenPointOf(const std::string& path) {
  GameObject* object = GameObject::Find(path);
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  Canvas::ForceUpdateCanvases();
  return rect->screenRect().center();
}

bool TapPath(const std::string& path) {
  const auto point = ScreenPointOf(path);
  // The upper bounds are exclusive: at width 1920 an x of 1919.5 is pressed and 1920 is refused.
  if (!point || point->x < 0.f || point->y < 0.f || point->x >= static_cast<float>(Screen::width()) ||
      point->y >= static_cast<float>(Screen::height()))
    return false;
  Input::PointerDown(*point);
  return true;
}

void ReleasePointer() { Input::PointerUp(); }

bool TypeIntoSelected(const std::string& text) {
  EventSystem* events = EventSystem::current();
  GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
  // Text that the field refuses returns before SubmitKeyboard, so the edit is not ended in that
  // case.
  if (!field || !field->ReceiveKeyboardText(text)) return false;
  field->SubmitKeyboard();
  return true;
}

}  // namespace engine::ui
