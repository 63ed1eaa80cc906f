#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/Screen.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/RectTransform.h"

namespace engine::ui {

namespace {
std::vector<std::string>& SortingLayers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
const bool registered = ProcessState::RegisterReset("engine::ui::Canvas", [] { SortingLayers() = {"Default"}; });

// Every canvas that has been awake and still exists, so that a layout pass need not search the scenes for them.
std::vector<Canvas*>& AwakeCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

Canvas::~Canvas() {
  auto& canvases = AwakeCanvases();
  if (auto it = std::find(canvases.begin(), canvases.end(), this); it != canvases.end()) {
    *it = canvases.back();
    canvases.pop_back();
  }
}

void Canvas::Awake() {
  (void)registered;
  AwakeCanvases().push_back(this);
  RectTransform::Ensure(gameObject())->SyncTree();
  EventSystem::current();
}

float Canvas::scaleFactor() const {
  if (drivesRect())
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) return scaler->ComputeScaleFactor();
  return scaleFactor_;
}

Canvas* Canvas::Of(GameObject* object) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    for (Canvas* canvas : t->gameObject()->EachComponent<Canvas>())
      if (canvas->enabled()) return canvas;
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform()->parent();
  return !parent || Of(parent->gameObject()) == nullptr;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    for (Canvas* canvas : t->gameObject()->EachComponent<Canvas>())
      if (canvas->enabled()) root = canvas;
  return root;
}

engine::Camera* Canvas::projectingCamera() const {
  return renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
}

bool Canvas::drivesRect() const { return isRootCanvas() && renderMode_ != RenderMode::WorldSpace; }

Canvas* Canvas::sortingCanvas() {
  Canvas* canvas = this;
  while (!canvas->overrideSorting_ && !canvas->isRootCanvas()) {
    Canvas* above = Of(canvas->transform()->parent()->gameObject());
    if (!above) break;
    canvas = above;
  }
  return canvas;
}

void Canvas::SetSortingLayers(std::vector<std::string> bottomToTop) {
  if (std::find(bottomToTop.begin(), bottomToTop.end(), "Default") == bottomToTop.end())
    bottomToTop.insert(bottomToTop.begin(), "Default");
  SortingLayers() = std::move(bottomToTop);
}

int Canvas::SortingLayerIndex(std::string_view name) {
  const auto& layers = SortingLayers();
  auto found = std::find(layers.begin(), layers.end(), name);
  if (found == layers.end()) found = std::find(layers.begin(), layers.end(), "Default");
  return static_cast<int>(found - layers.begin());
}

namespace {
// What the last layout pass saw, so that a pass lays out only the trees where something it reads has changed.
// Every transform a root canvas's tree reads (its tree and the transforms above it) is watched in the slot of
// the root's place in `roots`; the marks are set again at every pass over all trees, which a change of
// structure or screen size always brings.
struct LastPass {
  const Engine* engine = nullptr;
  std::uint64_t stamp = 0;
  int width = -1;
  int height = -1;
  std::vector<Canvas*> roots;
  std::vector<float> scales;
  std::vector<char> tuned;  // the tree has a layout group or fitter
};
LastPass& Last() {
  static LastPass last;
  return last;
}

// The enabled root canvases, one per object (the first enabled one decides).
void CollectRoots(std::vector<Canvas*>& roots) {
  roots.clear();
  for (Canvas* canvas : AwakeCanvases()) {
    const GameObject* object = canvas->gameObject();
    if (!object || object->isBeingDestroyed() || !object->activeInHierarchy() || canvas->isBeingDestroyed()) continue;
    Canvas* first = nullptr;
    for (Canvas* own : object->EachComponent<Canvas>())
      if (own->enabled()) {
        first = own;
        break;
      }
    if (first == canvas && canvas->isRootCanvas()) roots.push_back(canvas);
  }
}

// Watches every transform of the tree in the slot; true when the tree has a layout group or fitter. Those are
// tuned through plain fields, so such a tree is laid out again at every pass. Adding one is a change of
// structure, which lays every tree out and looks again.
bool WatchTree(Transform* t, std::uint32_t slot) {
  t->Watch(slot);
  const GameObject* object = t->gameObject();
  bool tuned = object->GetComponent<LayoutGroup>() || object->GetComponent<ContentSizeFitter>();
  for (Transform* child : t->children()) tuned = WatchTree(child, slot) || tuned;
  return tuned;
}

// A tree known to have no layout group or fitter needs only the pass over its rects that a rebuild ends with,
// and of that only the rects written since the last pass (and those below them) when the tree's scale and
// camera are as they were.
void LayOutTree(Canvas* canvas, bool tuned = true, bool whole = true, std::uint64_t since = 0) {
  auto* rt = canvas->GetComponent<RectTransform>();
  if (!rt) return;
  if (tuned)
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  else if (!canvas->gameObject()->activeInHierarchy())
    return;
  else if (whole)
    rt->SyncTree();
  else
    rt->SyncTreeWrittenSince(since);
}

void LayOutAll(const Engine* engine, const std::vector<Canvas*>& roots) {
  // The trees of root canvases do not overlap, so they are laid out one after the other in any order.
  for (Canvas* canvas : roots) LayOutTree(canvas);
  LastPass& last = Last();
  last.engine = engine;
  last.stamp = Transform::latestStamp();
  last.width = Screen::width();
  last.height = Screen::height();
  last.roots = roots;  // same capacity after the first passes: no allocation
  last.scales.clear();
  last.tuned.clear();
  Transform::BeginWatchGeneration(roots.size());
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const auto slot = static_cast<std::uint32_t>(i);
    Canvas* canvas = roots[i];
    for (Transform* t = canvas->transform()->parent(); t; t = t->parent()) t->Watch(slot);
    last.scales.push_back(canvas->scaleFactor());
    last.tuned.push_back(WatchTree(canvas->transform(), slot));
  }
}

// Lays out again the trees where something changed since the last pass; with nothing changed, nothing is done.
void LayOutChanged() {
  LastPass& last = Last();
  const std::uint64_t since = last.stamp;
  bool laidOut = false;
  for (std::size_t i = 0; i < last.roots.size(); ++i) {
    Canvas* canvas = last.roots[i];
    const float scale = canvas->scaleFactor();
    const bool whole = canvas->projectingCamera() || scale != last.scales[i];
    if (!last.tuned[i] && !whole && Transform::watchedStamp(static_cast<std::uint32_t>(i)) <= since) continue;
    LayOutTree(canvas, last.tuned[i], whole, since);
    last.scales[i] = scale;
    laidOut = true;
  }
  if (laidOut) last.stamp = Transform::latestStamp();
}

// Kept between passes: a pass allocates nothing.
std::vector<Canvas*>& Roots() {
  static std::vector<Canvas*> roots;
  return roots;
}
}  // namespace

void Canvas::ForceUpdateCanvases() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  CollectRoots(Roots());
  LayOutAll(engine, Roots());
}

void Canvas::UpdateCanvasesIfChanged() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  // A change of structure (objects, components, parents, activation, canvas settings) or of the screen may move
  // any tree, or change which canvases are roots.
  const LastPass& last = Last();
  if (last.engine != engine || last.width != Screen::width() || last.height != Screen::height() ||
      Transform::structureStamp() > last.stamp) {
    ForceUpdateCanvases();
    return;
  }
  LayOutChanged();
}

}  // namespace engine::ui
