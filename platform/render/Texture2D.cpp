/*
 * Creates a shared texture and then names it, since the constructor takes only the size.
 */
#include "platform/render/Texture2D.h"

namespace engine {

std::shared_ptr<Texture2D> Texture2D::Create(std::string name, int width, int height) {
  auto texture = std::make_shared<Texture2D>(width, height);
  texture->setName(std::move(name));
  return texture;
}

}  // namespace engine
