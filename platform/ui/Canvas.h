#pragma once
// The root of a UI tree, or a nested canvas with its own sorting.
//
// Drawing order: every root canvas, and every nested canvas that overrides sorting, is one batch; batches are
// drawn by sorting layer (in the order set by SetSortingLayers, "Default" first), then by sorting order, then
// in hierarchy order. Inside a batch the graphics are drawn in hierarchy order, depth first; a nested canvas
// that does not override sorting draws inline with its parent. Later means on top. A nested canvas whose
// component is switched off hides its subtree (nothing drawn, nothing hit).
// A screen-space root canvas covers the screen: its rectangle is the screen size divided by its scale factor.
// An overlay canvas (or a camera canvas without a camera) sits at the screen centre scaled by that factor, so
// its UI world positions are screen pixels. A camera canvas with a camera sits `planeDistance` in front of
// that camera, turned like it and scaled to fill its view, so its UI world positions are scene units; its
// screen rectangles come through the camera's projection. World-space canvases take no pointer hits.
// Only graphics whose nearest canvas has an enabled GraphicRaycaster receive pointer hits.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/Camera.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Behaviour {
 public:
  ~Canvas() override;

  RenderMode renderMode() const { return renderMode_; }
  void setRenderMode(RenderMode mode) {
    renderMode_ = mode;
    Transform::NoteStructureChange();
  }
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool value) { overrideSorting_ = value; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  // Position of the sorting layer among the registered ones; an unknown name counts as "Default".
  int sortingLayerIndex() const { return SortingLayerIndex(sortingLayerName_); }

  // From the CanvasScaler on the same object when there is one, else the value set here (1 by default).
  float scaleFactor() const;
  // For camera canvases.
  engine::Camera* worldCamera() const { return worldCamera_.get(); }
  void setWorldCamera(engine::Camera* camera) {
    worldCamera_ = camera;
    Transform::NoteStructureChange();
  }
  float planeDistance() const { return planeDistance_; }
  void setPlaneDistance(float distance) {
    planeDistance_ = distance;
    Transform::NoteStructureChange();
  }
  // The camera that projects it on the screen: set for a camera canvas with a camera, null otherwise.
  engine::Camera* projectingCamera() const;
  void setScaleFactor(float factor) {
    scaleFactor_ = factor > 0.f ? factor : 1.f;
    Transform::NoteStructureChange();
  }

  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // A screen-space root canvas: its rectangle follows the screen.
  bool drivesRect() const;
  // The canvas that decides this canvas's place in the drawing order (itself, or the one it draws inline with).
  Canvas* sortingCanvas();

  // Sorting layers from the bottom up. "Default" is always there (first unless listed elsewhere).
  static void SetSortingLayers(std::vector<std::string> bottomToTop);
  static int SortingLayerIndex(std::string_view name);
  // Lays out every canvas and brings every UI Transform up to date.
  static void ForceUpdateCanvases();
  // The same, unless nothing a layout pass reads has changed since the last one (no transform write in a UI
  // tree, no change of structure, screen size or root scale factor): then the rects are already right.
  static void UpdateCanvasesIfChanged();

  // The nearest enabled canvas at or above the object.
  static Canvas* Of(GameObject* object);

  void Awake() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  float scaleFactor_ = 1.f;
  Ref<engine::Camera> worldCamera_;
  float planeDistance_ = 100.f;
};

}  // namespace engine::ui
