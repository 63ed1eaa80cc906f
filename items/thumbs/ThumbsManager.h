#pragma once
// The game's one thumbnail service (one instance, kept across scene loads): a key and two callbacks in, a
// texture or a sprite out, taken from the thumbnail sets that ship with the game or from versioned thumbnail
// packages downloaded from the cloud file store, kept in memory and shared between callers.
//
// Every accepted request ends in exactly one call of its success or of its failure callback (a missing failure
// callback makes a failure silent): before the call returns when a local set holds the key, or when its package
// is in memory and the version document is cached; otherwise on a later frame.
//
//   ThumbsManager::Instance()->GetTextureByKey("balls#0", [](std::shared_ptr<engine::Texture2D> texture) {...},
//                                              [] { /* no thumbnail */ });
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "items/thumbs/ThumbType.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

class ThumbsManager : public engine::Behaviour {
 public:
  using TextureCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
  using FailedCallback = std::function<void()>;

  // The live service; null when none exists.
  static ThumbsManager* Instance();

  void GetTextureByKey(const std::string& key, TextureCallback successCallback, FailedCallback failedCallback);
  void GetSpriteByKey(const std::string& key, SpriteCallback successCallback, FailedCallback failedCallback);
  ThumbType GetThumbType(const std::string& thumbKey) const;
};
