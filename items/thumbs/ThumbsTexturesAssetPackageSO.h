#pragma once
// A texture thumbnail set; the asset's name is the set's package name. A local set carries its textures; a
// remote one lists the keys that live in the package of its name, whose one set asset of this type and name
// carries the textures.
//
// Authored data (content/assets/<name>.json), a local set:
//   {"remotelyLoaded": false, "textureThumbs": [{"key": "lockedsneakers", "texture": "LockedSneakers"}, ...]}
// "texture" names the picture; the headless build draws it as a blank texture of that name (256 x 256, or
// "width" x "height" of the pair). A remote set: {"remotelyLoaded": true, "textureThumbs": [{"key": "balls#0"}]}.
//
// In a package, the set is a data object named as the package:
//   {"type": "ThumbsTexturesAssetPackageSO", "textureThumbs": [{"key": "balls#0", "texture": "balls#0"}, ...]}
// where each "texture" names a texture object of the package.

#include <memory>
#include <string>
#include <vector>

#include "items/thumbs/ThumbTextureKeyPair.h"
#include "platform/assets/Package.h"
#include "platform/engine/objects/DataAsset.h"

class ThumbsTexturesAssetPackageSO : public engine::DataAsset {
 public:
  static constexpr const char* kTypeName = "ThumbsTexturesAssetPackageSO";
  static constexpr int kLocalThumbSize = 256;

  bool remotelyLoaded = false;
  std::vector<ThumbTextureKeyPair> textureThumbs;

  void Load(const nlohmann::json& data) override;

  // The set asset named `name` of a downloaded package; null (with an error line) when the package holds no
  // texture set of that name.
  static std::shared_ptr<ThumbsTexturesAssetPackageSO> LoadFromPackage(engine::assets::Package& package,
                                                                       const std::string& name);
};
