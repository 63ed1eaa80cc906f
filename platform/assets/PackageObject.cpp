/*
 * Translates object types to their manifest words and back, with the switch as the one table for
 * both directions.
 */
#include "platform/assets/PackageObject.h"

namespace engine::assets {

const char* PackageObjectTypeName(PackageObjectType type) {
  switch (type) {
    case PackageObjectType::Data: return "data";
    case PackageObjectType::ObjectTree: return "objectTree";
    case PackageObjectType::Texture: return "texture";
    case PackageObjectType::SpriteSet: return "spriteSet";
    case PackageObjectType::Scene: return "scene";
  }
  return "?";
}

std::optional<PackageObjectType> ParsePackageObjectType(std::string_view name) {
  // A new type must be added to this list as well as to the switch, or its word will not parse.
  for (auto type : {PackageObjectType::Data, PackageObjectType::ObjectTree, PackageObjectType::Texture,
                    PackageObjectType::SpriteSet, PackageObjectType::Scene})
    if (name == PackageObjectTypeName(type)) return type;
  return std::nullopt;
}

}  // namespace engine::assets
