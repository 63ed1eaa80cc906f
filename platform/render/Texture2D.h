#pragma once
// A picture by name and size. Headless runs keep no pixels; width and height are what game code reads.

#include <memory>
#include <string>

#include "platform/engine/objects/Object.h"

namespace engine {

class Texture2D final : public Object {
 public:
  Texture2D(int width, int height) : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {}

  static std::shared_ptr<Texture2D> Create(std::string name, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
};

}  // namespace engine
