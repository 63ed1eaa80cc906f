#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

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
// What the last layout pass saw, so that a pass with nothing changed since can be left out.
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

bool WrittenSince(const Transform* t, std::uint64_t stamp) {
  if (t->ownStamp() > stamp) return true;
  for (const Transform* child : t->children())
    if (WrittenSince(child, stamp)) return true;
  return false;
}

// Layout groups and fitters are tuned through plain fields, so a tree that has one is always laid out again.
// Adding one is a change of structure, which lays the trees out and looks again.
bool HasLayoutTuning(const Transform* t) {
  const GameObject* object = t->gameObject();
  if (object->GetComponent<LayoutGroup>() || object->GetComponent<ContentSizeFitter>()) return true;
  for (const Transform* child : t->children())
    if (HasLayoutTuning(child)) return true;
  return false;
}

bool ChangedSinceLastPass(const Engine* engine, const std::vector<Canvas*>& roots) {
  const LastPass& last = Last();
  if (last.engine != engine || last.width != Screen::width() || last.height != Screen::height() ||
      Transform::structureStamp() > last.stamp || roots != last.roots)
    return true;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const Canvas* canvas = roots[i];
    if (last.tuned[i] || canvas->projectingCamera() || canvas->scaleFactor() != last.scales[i]) return true;
    for (const Transform* t = canvas->transform()->parent(); t; t = t->parent())
      if (t->ownStamp() > last.stamp) return true;
    if (WrittenSince(canvas->transform(), last.stamp)) return true;
  }
  return false;
}

void LayOut(const Engine* engine, const std::vector<Canvas*>& roots) {
  // The trees of root canvases do not overlap, so they are laid out one after the other in any order.
  for (Canvas* canvas : roots) {
    // The rebuild ends with a pass over the tree.
    if (auto* rt = canvas->GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  }
  LastPass& last = Last();
  last.engine = engine;
  last.stamp = Transform::latestStamp();
  last.width = Screen::width();
  last.height = Screen::height();
  last.roots = roots;  // same capacity after the first passes: no allocation
  last.scales.clear();
  last.tuned.clear();
  for (const Canvas* canvas : roots) {
    last.scales.push_back(canvas->scaleFactor());
    last.tuned.push_back(HasLayoutTuning(canvas->transform()));
  }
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
  LayOut(engine, Roots());
}

void Canvas::UpdateCanvasesIfChanged() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  CollectRoots(Roots());
  if (ChangedSinceLastPass(engine, Roots())) LayOut(engine, Roots());
}

}  // namespace engine::ui
