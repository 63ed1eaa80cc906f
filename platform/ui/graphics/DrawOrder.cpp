/*
 * Turns the live objects into a list of batches. Rebuild first collects the root canvases, then
 * opens a batch for each and walks its subtree, where nested canvases that override sorting open
 * further batches. An insertion sort by layer and order follows. Entries past used_ are kept for
 * the capacity of their lists, so a reader has to stop at used_.
 */
#include "platform/ui/graphics/DrawOrder.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/Graphic.h"

namespace engine::ui {

namespace {
auto SortKey(const DrawOrder::Batch& batch) {
  return std::make_tuple(batch.canvas->sortingLayerIndex(), batch.canvas->sortingOrder());
}
}  // namespace

DrawOrder::Batch& DrawOrder::Open(Canvas* canvas) {
  // Growing the vector can move the batches, so a Batch reference does not outlive the next Open;
  // Walk carries an index instead.
  if (used_ == batches_.size()) batches_.emplace_back();
  Batch& batch = batches_[used_++];
  batch.canvas = canvas;
  batch.graphics.clear();
  batch.objects.clear();
  // The sort hands a list to another canvas from one build to the next: each list can hold the longest yet.
  batch.graphics.reserve(mostGraphics_);
  batch.objects.reserve(mostObjects_);
  return batch;
}

void DrawOrder::Walk(Transform* t, std::size_t batch, bool isRoot) {
  GameObject* object = t->gameObject();
  if (!object->activeSelf() || object->isBeingDestroyed()) return;
  // Rebuild has already chosen the root's canvas and opened its batch; checking it again would
  // open a second one if it overrides sorting.
  if (!isRoot) {
    for (Canvas* canvas : object->EachComponent<Canvas>()) {
      if (!canvas->enabled()) return;  // a switched-off canvas draws nothing of its subtree
      if (canvas->overrideSorting()) {
        Open(canvas);
        // The new index holds for this object and its descendants only: siblings visited later
        // still go to the outer batch.
        batch = used_ - 1;
      }
      break;
    }
  }
  batches_[batch].objects.push_back(object);
  for (Graphic* graphic : object->EachComponent<Graphic>())
    if (graphic->isActiveAndEnabled()) batches_[batch].graphics.push_back(graphic);
  for (Transform* child : t->children()) Walk(child, batch, false);
}

void DrawOrder::Rebuild() {
  used_ = 0;
  roots_.clear();
  Engine* engine = Engine::TryCurrent();
  // The count is already zero here, so without an engine batches() is empty and does not show the
  // previous build.
  if (!engine) return;
  engine->world().ForEachObject([&](GameObject* object) {
    if (!object->activeInHierarchy() || object->isBeingDestroyed()) return;
    for (Canvas* canvas : object->EachComponent<Canvas>()) {
      if (!canvas->enabled()) continue;
      if (canvas->isRootCanvas()) roots_.push_back(canvas);
      break;
    }
  });
  for (Canvas* root : roots_) {
    Open(root);
    Walk(root->transform(), used_ - 1, true);
  }
  // Stable, and by swapping the batches (their lists move, nothing is copied): equal keys keep hierarchy order.
  const auto first = batches_.begin();
  for (std::size_t i = 1; i < used_; ++i) {
    const auto at = first + static_cast<std::ptrdiff_t>(i);
    // The upper bound lands after equal keys: orders 0, 2, 0 on one layer give place 1 for the
    // last, and the rotation makes them 0, 0, 2.
    const auto place = std::upper_bound(first, at, *at, [](const Batch& a, const Batch& b) { return SortKey(a) < SortKey(b); });
    std::rotate(place, at, at + 1);
  }
  for (std::size_t i = 0; i < used_; ++i) {
    mostGraphics_ = std::max(mostGraphics_, batches_[i].graphics.size());
    mostObjects_ = std::max(mostObjects_, batches_[i].objects.size());
  }
}

std::vector<DrawOrder::Batch> DrawOrder::Build() {
  DrawOrder order;
  order.Rebuild();
  order.batches_.resize(order.used_);
  return std::move(order.batches_);
}

}  // namespace engine::ui
