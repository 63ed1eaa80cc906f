#pragma once
// One thumbnail of a sprite set: the key callers ask for and its sprite.

#include <memory>
#include <string>

#include "platform/render/Sprite.h"

struct ThumbSpriteKeyPair {
  std::string key;
  std::shared_ptr<engine::Sprite> sprite;
};
