/*
 * Turns the primary pointer's state into handler calls. Each frame SampleInput settles the layout
 * if there is pointer work, then runs Press, Move and Release in that order, all sharing pointer_,
 * which Press resets and Release partly clears. Targets come from Raycast, which walks the drawing
 * order backwards, and from ExecuteEvents, which climbs to the nearest handler. Handlers may
 * destroy objects, so targets are kept as Refs between steps.
 */
#include "platform/ui/events/EventSystem.h"

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/CanvasGroup.h"
#include "platform/ui/graphics/DrawOrder.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/RectMask2D.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"

namespace engine::ui {

namespace {
// The render mode is read from the root canvas, but the raycaster from the graphic's own canvas,
// so a nested canvas without an enabled raycaster takes no hits even if its root has one.
bool ReceivesHits(Graphic* graphic) {
  if (!graphic->raycastTarget()) return false;
  Canvas* canvas = graphic->canvas();
  if (!canvas || canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace) return false;
  auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
  if (!raycaster || !raycaster->enabled()) return false;
  return CanvasGroup::BlocksRaycasts(graphic->gameObject());
}
}  // namespace

EventSystem* EventSystem::current() {
  Engine* engine = Engine::TryCurrent();
  // An engine that has shut down only hands out a system it already has, possibly null; none is
  // created that late.
  if (!engine || engine->isShutDown()) return engine ? engine->GetSystem<EventSystem>() : nullptr;
  return &engine->EnsureSystem<EventSystem>();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // While handlers run, selecting_ turns nested calls into no-ops, so a handler cannot change the
  // selection from inside OnSelect or OnDeselect. Selecting the current object again fires
  // nothing.
  if (selecting_ || selected_.get() == object) return;
  selecting_ = true;
  if (GameObject* previous = selected_.get())
    ExecuteEvents::Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
  // Changed between the two calls: OnDeselect still sees the old object as selected, OnSelect
  // already sees the new one.
  selected_ = object;
  if (object) ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
}

std::optional<RaycastResult> EventSystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>* all) const {
  // The kept order serves one hit test at a time; one asked from inside another builds its own.
  DrawOrder nested;
  DrawOrder& order = raycasting_ ? nested : drawOrder_;
  ++raycasting_;
  // Lowers the depth on every way out, including the early return at the first hit; otherwise
  // later hit tests would count as nested and stop using the kept order.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{raycasting_};
  order.Rebuild();
  const auto batches = order.batches();
  // One pass over each tree, then every test reads settled Transforms.
  for (const auto& batch : batches)
    if (batch.canvas->isRootCanvas())
      if (auto* rt = batch.canvas->GetComponent<RectTransform>()) rt->SyncTree();
  std::optional<RaycastResult> top;
  // Batches and their graphics are both walked in reverse, since what is drawn last lies on top.
  for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
    for (auto it = batch->graphics.rbegin(); it != batch->graphics.rend(); ++it) {
      Graphic* graphic = *it;
      if (!ReceivesHits(graphic)) continue;
      RectTransform* rt = graphic->rectTransform();
      if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, false)) continue;
      if (!RectMask2D::ShowsPoint(graphic->gameObject(), screenPoint)) continue;
      const RaycastResult hit{graphic->gameObject(), graphic};
      // Without a list the first hit is enough; with one the walk goes on to the end and top keeps
      // the first.
      if (!all) return hit;
      if (!top) top = hit;
      all->push_back(hit);
    }
  }
  return top;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> hits;
  Raycast(screenPoint, &hits);
  return hits;
}

std::optional<RaycastResult> EventSystem::RaycastTop(Vector2 screenPoint) const { return Raycast(screenPoint, nullptr); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId < 0) return RaycastTop(Input::mousePosition()).has_value();
  // A touch is matched by finger id, not by index, as the two can differ.
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.fingerId == pointerId) return RaycastTop(touch.position).has_value();
  }
  return false;
}

void EventSystem::SampleInput() {
  // The hit test needs this frame's layout; without pointer work the end-of-frame pass is enough. Either pass
  // is left out when nothing was written since the last one.
  if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || pressed_) Canvas::UpdateCanvasesIfChanged();
  const Vector2 position = Input::mousePosition();
  // Separate ifs rather than else branches, so a press and release within one frame still run all
  // three steps and can click.
  if (Input::GetMouseButtonDown(0)) Press(position);
  if (pressed_) Move(position);
  if (Input::GetMouseButtonUp(0) && pressed_) Release(position);
}

void EventSystem::EndOfFrame() { Canvas::UpdateCanvasesIfChanged(); }

void EventSystem::Press(Vector2 position) {
  pointer_ = PointerEventData{};
  pointer_.pointerId = Input::touchCount() > 0 ? Input::GetTouch(0).fingerId : -1;
  pointer_.position = position;
  pointer_.pressPosition = position;
  pointer_.eligibleForClick = true;
  pressed_ = true;

  const auto hit = RaycastTop(position);
  GameObject* over = hit ? hit->gameObject : nullptr;
  pointer_.pointerEnter = over;
  pointer_.rawPointerPress = over;

  // Runs before pointer-down, so a handler that selects its own object there is not undone. With
  // nothing selected and no select handler under the pointer both sides are null and nothing
  // happens.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);

  GameObject* pressedObject = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      over, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
  // An object that handles only clicks gets no pointer-down, but must still be recorded as pressed
  // for Release to click it.
  if (!pressedObject) pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  pointer_.pointerPress = pressedObject;
  lastPressed_ = pressedObject ? pressedObject : over;

  GameObject* dragObject = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  pointer_.pointerDrag = dragObject;
  if (dragObject)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        dragObject, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::Move(Vector2 position) {
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  GameObject* dragObject = pointer_.pointerDrag.get();
  if (!dragObject) return;
  if (!pointer_.dragging) {
    const Vector2 travel = position - pointer_.pressPosition;
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squared lengths to avoid a root. With a threshold of 10, a travel of (6, 8) gives
    // 100 against 100 and starts the drag; (6, 7) gives 85 and does not.
    if (pointer_.useDragThreshold && glm::dot(travel, travel) < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(dragObject, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    // Set after the call, so OnBeginDrag still sees dragging as false. When the same object takes
    // both press and drag, it stays eligible for a click on release.
    pointer_.dragging = true;
    // A drag ends the press of another object: it gets its pointer-up now and no click later.
    if (GameObject* pressedObject = pointer_.pointerPress.get(); pressedObject && pressedObject != dragObject) {
      ExecuteEvents::Execute<IPointerUpHandler>(pressedObject, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
      pointer_.eligibleForClick = false;
      pointer_.pointerPress = nullptr;
    }
  }
  // pointerDrag is read again because the begin-drag handler may have destroyed the object. The
  // first drag event follows begin-drag in the same frame, and a pointer at rest sends none.
  if (pointer_.dragging && pointer_.pointerDrag && pointer_.delta != Vector2(0.f, 0.f))
    ExecuteEvents::Execute<IDragHandler>(pointer_.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(Vector2 position) {
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  const auto hit = RaycastTop(position);
  GameObject* over = hit ? hit->gameObject : nullptr;
  pointer_.pointerEnter = over;

  GameObject* pressedObject = pointer_.pointerPress.get();
  if (pressedObject)
    ExecuteEvents::Execute<IPointerUpHandler>(pressedObject, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  // Compares handlers, not the graphics hit: pressing a button's label and releasing on its
  // background both resolve to the button, so it clicks.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (pressedObject && pressedObject == clickHandler && pointer_.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(pressedObject, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  // End-drag comes last, after pointer-up and any click, and only if begin-drag was sent; dragging
  // is still true during all of them.
  if (GameObject* dragObject = pointer_.pointerDrag.get(); dragObject && pointer_.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(dragObject, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });

  // Only the press and drag state is cleared; position, pointerEnter and rawPointerPress stay
  // readable through pointer().
  pointer_.dragging = false;
  pointer_.pointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
  pointer_.eligibleForClick = false;
  pressed_ = false;
}

}  // namespace engine::ui
