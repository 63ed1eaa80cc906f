#pragma once
// The UI as drawn this frame: one batch per sorting canvas, bottom to top, each with its graphics and objects
// in hierarchy order (see Canvas for the rules).

#include <cstddef>
#include <span>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}

namespace engine::ui {

class Canvas;
class Graphic;

class DrawOrder {
 public:
  struct Batch {
    Canvas* canvas = nullptr;
    std::vector<Graphic*> graphics;   // active and enabled ones, drawing order
    std::vector<GameObject*> objects;  // active objects drawn by this batch, hierarchy order
  };

  // The order as of now, in a list of its own.
  static std::vector<Batch> Build();

  // Builds the order again in place. The lists of the last build are reused, so once they have grown to the
  // UI's size a rebuild allocates nothing.
  void Rebuild();
  std::span<const Batch> batches() const { return {batches_.data(), used_}; }

 private:
  Batch& Open(Canvas* canvas);
  void Walk(Transform* t, std::size_t batch, bool isRoot);

  std::vector<Batch> batches_;  // the first used_ are this build's
  std::size_t used_ = 0;
  std::size_t mostGraphics_ = 0;  // the longest lists of any batch so far
  std::size_t mostObjects_ = 0;
  std::vector<Canvas*> roots_;
};

}  // namespace engine::ui
