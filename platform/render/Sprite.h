#pragma once
// A picture cut from a texture: the texture, the rectangle in pixels and the pivot (0..1 over the rectangle).

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture2D.h"

namespace engine {

class Sprite final : public Object {
 public:
  Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

  // A sprite over a rectangle of the texture; the pivot is normalized over that rectangle.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                        float pixelsPerUnit = 100.f);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  // The pivot in pixels from the rectangle's bottom-left corner.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  const Vector2& normalizedPivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
