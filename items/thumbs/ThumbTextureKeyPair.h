#pragma once
// One thumbnail of a texture set: the key callers ask for and its texture.

#include <memory>
#include <string>

#include "platform/render/Texture2D.h"

struct ThumbTextureKeyPair {
  std::string key;
  std::shared_ptr<engine::Texture2D> texture;
};
