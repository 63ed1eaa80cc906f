#pragma once
// The names by which the item builder finds an item's assets. An empty text: the item has no such asset.

#include <string>

struct AssetStrings {
  std::string mainTexName;   // name part of the texture package and texture
  std::string mainTexColor;  // an HTML colour text; parsed by the builder, not applied
  std::string templateName;  // the object template inside the template package

  bool operator==(const AssetStrings&) const = default;
};
