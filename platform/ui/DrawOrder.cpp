/*
 * Flattens the active object tree into sorted batches, built afresh on each call. Build collects
 * the enabled root canvases first, then walks each one depth first, opening a new batch where a
 * nested canvas overrides sorting, and sorts at the end. The pointers in the result are borrowed,
 * so a batch list must not outlive the objects it names.
 */
#include "platform/ui/DrawOrder.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

namespace {

struct Builder {
  std::vector<DrawOrder::Batch> batches;

  // The batch is passed as an index because push_back may move the vector's storage during the
  // recursion.
  void Walk(Transform* t, std::size_t batch, bool isRoot) {
    GameObject* object = t->gameObject();
    if (!object->activeSelf() || object->isBeingDestroyed()) return;
    if (!isRoot) {
      for (Canvas* canvas : object->EachComponent<Canvas>()) {
        if (!canvas->enabled()) return;  // a switched-off canvas draws nothing of its subtree
        if (canvas->overrideSorting()) {
          batches.push_back({canvas, {}, {}});
          // The parameter is this call's own copy, so siblings visited after this subtree still
          // land in the parent's batch.
          batch = batches.size() - 1;
        }
        break;
      }
    }
    batches[batch].objects.push_back(object);
    for (Graphic* graphic : object->EachComponent<Graphic>())
      if (graphic->isActiveAndEnabled()) batches[batch].graphics.push_back(graphic);
    for (Transform* child : t->children()) Walk(child, batch, false);
  }
};

}  // namespace

std::vector<DrawOrder::Batch> DrawOrder::Build() {
  Builder builder;
  Engine* engine = Engine::TryCurrent();
  if (!engine) return {};
  std::vector<Canvas*> roots;
  engine->world().ForEachObject([&](GameObject* object) {
    if (!object->activeInHierarchy() || object->isBeingDestroyed()) return;
    for (Canvas* canvas : object->EachComponent<Canvas>()) {
      // A disabled canvas is passed over; the first enabled one decides whether the object is a
      // root.
      if (!canvas->enabled()) continue;
      if (canvas->isRootCanvas()) roots.push_back(canvas);
      break;
    }
  });
  for (Canvas* root : roots) {
    builder.batches.push_back({root, {}, {}});
    builder.Walk(root->transform(), builder.batches.size() - 1, true);
  }
  // Stable: equal keys keep hierarchy order.
  std::stable_sort(builder.batches.begin(), builder.batches.end(), [](const Batch& a, const Batch& b) {
    return std::make_tuple(a.canvas->sortingLayerIndex(), a.canvas->sortingOrder()) <
           std::make_tuple(b.canvas->sortingLayerIndex(), b.canvas->sortingOrder());
  });
  return builder.batches;
}

}  // namespace engine::ui
