#pragma once
// The UI as drawn this frame: one batch per sorting canvas, bottom to top, each with its graphics and objects
// in hierarchy order (see Canvas for the rules).

#include <vector>

namespace engine {
class GameObject;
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

  static std::vector<Batch> Build();
};

}  // namespace engine::ui
