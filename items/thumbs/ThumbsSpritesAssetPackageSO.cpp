/*
 * Turns JSON into a list of key and sprite pairs by two routes that differ in how a pair's image
 * name becomes a sprite. Load makes a blank sprite from authored data, while LoadFromPackage looks
 * the name up in the sprite sets of a package. Both pass that step as a callback to ReadPairs,
 * which fixes the list and field names they share.
 */
#include "items/thumbs/ThumbsSpritesAssetPackageSO.h"

#include <map>

#include "items/thumbs/ThumbPairsReader.h"

namespace {

std::vector<ThumbSpriteKeyPair> ReadPairs(const nlohmann::json& data, const std::string& name, bool keysOnly,
                                          const ThumbPairsReader::Resolver<engine::Sprite>& resolve) {
  return ThumbPairsReader::Read<ThumbSpriteKeyPair, engine::Sprite, &ThumbSpriteKeyPair::sprite>(
      data, name, "spriteThumbs", "sprite", keysOnly, resolve);
}

}  // namespace

void ThumbsSpritesAssetPackageSO::Load(const nlohmann::json& data) {
  // Has to be set before the next statement, which passes it on as keysOnly.
  remotelyLoaded = ThumbPairsReader::RemotelyLoaded(data);
  spriteThumbs = ReadPairs(data, name(), remotelyLoaded, [](const nlohmann::json& pair, const std::string& image) {
    const int width = ThumbPairsReader::Size(pair, "width", kLocalThumbSize);
    const int height = ThumbPairsReader::Size(pair, "height", kLocalThumbSize);
    // The rectangle covers the whole texture, so width 128 with no height gives a 128 x 256
    // sprite.
    return engine::Sprite::Create(engine::Texture2D::Create(image, width, height),
                                  {0.f, 0.f, float(width), float(height)}, {0.5f, 0.5f});
  });
}

std::shared_ptr<ThumbsSpritesAssetPackageSO> ThumbsSpritesAssetPackageSO::LoadFromPackage(
    engine::assets::Package& package, const std::string& name) {
  const std::optional<nlohmann::json> data = ThumbPairsReader::SetData(package, name, kTypeName);
  if (!data) return nullptr;
  auto set = std::make_shared<ThumbsSpritesAssetPackageSO>();
  set->setName(name);
  // Each sprite-set object is read once for all the pairs that name it.
  std::map<std::string, engine::assets::SpriteSet> sheets;
  // keysOnly is false here whatever the data says, because a set inside a package carries its own
  // pictures.
  set->spriteThumbs = ReadPairs(*data, name, false, [&](const nlohmann::json& pair, const std::string& image) {
    const std::optional<std::string> sheet = ThumbPairsReader::Text(pair, "spriteSet");
    // A pair without a sheet name, like one whose sheet lacks the sprite, resolves to a null
    // sprite.
    if (!sheet) return std::shared_ptr<engine::Sprite>();
    auto found = sheets.find(*sheet);
    if (found == sheets.end()) found = sheets.emplace(*sheet, package.LoadSpriteSet(*sheet)).first;
    const auto sprite = found->second.find(image);
    return sprite == found->second.end() ? std::shared_ptr<engine::Sprite>() : sprite->second;
  });
  return set;
}
