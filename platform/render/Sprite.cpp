/*
 * Builds sprites and names each after its texture, if it has one.
 */
#include "platform/render/Sprite.h"

namespace engine {

// A pixelsPerUnit of 0, below 0 or NaN becomes 100.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  // The texture is copied, not moved, as its name is read next.
  auto sprite = std::make_shared<Sprite>(texture, rect, pivot, pixelsPerUnit);
  if (texture) sprite->setName(texture->name());
  return sprite;
}

}  // namespace engine
