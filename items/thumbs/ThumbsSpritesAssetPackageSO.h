#pragma once
// A sprite thumbnail set; the asset's name is the set's package name. A local set carries its sprites; a remote
// one lists the keys that live in the package of its name, whose one set asset of this type and name carries
// the sprites.
//
// Authored data (content/assets/<name>.json), a local set:
//   {"remotelyLoaded": false, "spriteThumbs": [{"key": "characters#0_small", "sprite": "Characters0Small"}, ...]}
// "sprite" names the picture; the headless build draws it as a blank sprite of that name (256 x 256, or
// "width" x "height" of the pair, pivot in the middle). A remote set lists keys only.
//
// In a package, the set is a data object named as the package:
//   {"type": "ThumbsSpritesAssetPackageSO",
//    "spriteThumbs": [{"key": "characters#0_big", "spriteSet": "CharacterCards", "sprite": "characters#0_big"}]}
// where "spriteSet" names a sprite-set object of the package and "sprite" one of its sprites.

#include <memory>
#include <string>
#include <vector>

#include "items/thumbs/ThumbSpriteKeyPair.h"
#include "platform/assets/Package.h"
#include "platform/engine/objects/DataAsset.h"

class ThumbsSpritesAssetPackageSO : public engine::DataAsset {
 public:
  static constexpr const char* kTypeName = "ThumbsSpritesAssetPackageSO";
  static constexpr int kLocalThumbSize = 256;

  bool remotelyLoaded = false;
  std::vector<ThumbSpriteKeyPair> spriteThumbs;

  void Load(const nlohmann::json& data) override;

  // The set asset named `name` of a downloaded package; null (with an error line) when the package holds no
  // sprite set of that name.
  static std::shared_ptr<ThumbsSpritesAssetPackageSO> LoadFromPackage(engine::assets::Package& package,
                                                                      const std::string& name);
};
