/*
 * Builds a list of key and texture pairs from JSON, either with blank textures made on the spot
 * (Load) or with textures fetched from a package (LoadFromPackage). Both routes go through
 * ReadPairs and differ in the callback that turns an image name into a texture.
 */
#include "items/thumbs/ThumbsTexturesAssetPackageSO.h"

#include "items/thumbs/ThumbPairsReader.h"

namespace {

std::vector<ThumbTextureKeyPair> ReadPairs(const nlohmann::json& data, const std::string& name, bool keysOnly,
                                           const ThumbPairsReader::Resolver<engine::Texture2D>& resolve) {
  return ThumbPairsReader::Read<ThumbTextureKeyPair, engine::Texture2D, &ThumbTextureKeyPair::texture>(
      data, name, "textureThumbs", "texture", keysOnly, resolve);
}

}  // namespace

void ThumbsTexturesAssetPackageSO::Load(const nlohmann::json& data) {
  remotelyLoaded = ThumbPairsReader::RemotelyLoaded(data);
  textureThumbs = ReadPairs(data, name(), remotelyLoaded, [](const nlohmann::json& pair, const std::string& image) {
    // Each side falls back separately, so a pair with only a height of 64 gives a 256 x 64
    // texture.
    return engine::Texture2D::Create(image, ThumbPairsReader::Size(pair, "width", kLocalThumbSize),
                                     ThumbPairsReader::Size(pair, "height", kLocalThumbSize));
  });
}

std::shared_ptr<ThumbsTexturesAssetPackageSO> ThumbsTexturesAssetPackageSO::LoadFromPackage(
    engine::assets::Package& package, const std::string& name) {
  const std::optional<nlohmann::json> data = ThumbPairsReader::SetData(package, name, kTypeName);
  if (!data) return nullptr;
  auto set = std::make_shared<ThumbsTexturesAssetPackageSO>();
  set->setName(name);
  // The pair itself is ignored, since the image name alone finds the texture, and the loader's
  // result is passed on as it is.
  set->textureThumbs = ReadPairs(*data, name, false, [&package](const nlohmann::json&, const std::string& image) {
    return package.LoadTexture(image);
  });
  return set;
}
