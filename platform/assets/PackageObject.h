#pragma once
// One object taken from a package. It is a plain value owned by whoever holds it, so it stays valid after its
// package is unloaded. Nothing in it is ever run: JSON descriptions and raw bytes only.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::assets {

enum class PackageObjectType {
  Data,        // "data": a JSON data object
  ObjectTree,  // "objectTree": a JSON object tree (a template)
  Texture,     // "texture": name, width, height and the image file's bytes
  SpriteSet,   // "spriteSet": a JSON description of sprites on a texture
  Scene,       // "scene": a JSON object tree
};

const char* PackageObjectTypeName(PackageObjectType type);
std::optional<PackageObjectType> ParsePackageObjectType(std::string_view name);

struct PackageObject {
  std::string name;
  PackageObjectType type = PackageObjectType::Data;
  // JSON types: the parsed file. Textures: {"name", "width", "height", "file"}.
  nlohmann::json json;
  // Textures: the image file as stored. Empty for the JSON types.
  std::string bytes;
  int width = 0;
  int height = 0;
};

}  // namespace engine::assets
