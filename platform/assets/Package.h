#pragma once
// A loaded package: a zip file held in memory with a manifest ("manifest.json") naming its objects.
// Objects are read on demand by name and type, and made into engine objects (textures, sprites, templates) on
// demand too. Unloading frees the package; objects already taken stay valid because their holders own them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/PackageObject.h"
#include "platform/assets/PackagesConfig.h"
#include "platform/engine/objects/Template.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

struct zip;

namespace engine::assets {

// The sprites of a sprite-set object, by name.
using SpriteSet = std::map<std::string, std::shared_ptr<Sprite>, std::less<>>;

class Package {
 public:
  struct Entry {
    std::string name;
    PackageObjectType type = PackageObjectType::Data;
    std::string file;  // path of the object's file inside the zip
    int width = 0;     // textures
    int height = 0;
  };

  // Reads a package from the bytes of a zip file. Answers null, with the reason in `error`, when the bytes are
  // not a zip file, have no readable manifest, or break a limit (entry count, entry size, unsafe entry names).
  static std::shared_ptr<Package> Open(std::string bytes, const PackagesConfig& limits, std::string address,
                                       std::string* error);
  // Only Open makes packages.
  class Key {
    friend class Package;
    Key() = default;
  };
  explicit Package(Key) {}
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  const std::string& address() const { return address_; }
  // The package's own name: the last segment of its store path, or its file name without ".zip"
  // (FileStoreAddress::PackageNameOf).
  const std::string& name() const { return name_; }
  bool isLoaded() const { return archive_ != nullptr; }
  bool Contains(std::string_view name) const;
  std::vector<std::string> objectNames() const;
  // Scene objects in manifest order (the first is the package's main scene).
  std::vector<std::string> sceneNames() const;
  const Entry* Find(std::string_view name) const;

  // The object of that name and type, or null with an error line (unknown name, other type, unloaded, bad file).
  // The same object is handed out again while the package stays loaded.
  std::shared_ptr<const PackageObject> LoadObject(std::string_view name, PackageObjectType type);
  // Frees the package. Objects already taken are kept by their holders.
  void Unload();

  // Engine objects. The package keeps each one it made, so a second call hands out the same object, until
  // ReleaseUnused drops it or the package is unloaded. Unknown names, other types and bad files give nothing
  // and an error line.
  //
  // A "texture" object as an engine texture named as the object, of the manifest's size.
  std::shared_ptr<Texture2D> LoadTexture(std::string_view name);
  // The sprites of a "spriteSet" object: {"texture": <texture object>, "pivot": [x, y] (0..1, default the
  // centre), "pixelsPerUnit": n (default 100), "sprites": [{"name", "x", "y", "width", "height", "pivot"?}]},
  // rectangles in pixels from the texture's bottom-left corner. Every sprite lies on the set's texture (an
  // object of this package); a sprite with a bad rectangle or a second sprite of one name is skipped with an
  // error line.
  SpriteSet LoadSpriteSet(std::string_view name);
  // A template that builds an "objectTree" object (engine::ObjectTree); nothing when the tree does not
  // validate. A template carries its own copy of the tree and is not kept by the package.
  std::optional<Template> LoadTemplate(std::string_view name);
  // Registers every scene object with the scene manager under its own name, so that it loads by name like a
  // built-in scene; answers the names registered, in manifest order. A scene is {"name", "objects": [tree, ...]}
  // or a single object tree. The builder keeps its own copy of the description, so the scene still loads after
  // the package is unloaded. A scene that does not read or validate is skipped with an error line.
  std::vector<std::string> RegisterScenes();

  // The engine objects (textures and sprites) the package keeps.
  std::size_t heldAssetCount() const;
  // Drops the engine objects that nothing outside the package holds (a sprite set goes only as a whole, and a
  // texture stays while a sprite kept over it stays), and the read objects nothing holds; answers how many
  // engine objects went.
  std::size_t ReleaseUnused();

  // An entry name is safe when it is relative, has no "." or ".." part, no backslash and no control byte.
  static bool IsSafeEntryName(std::string_view name);

 private:
  bool ReadFile(const std::string& file, std::string& out, std::string& error) const;

  std::string address_;
  std::string name_;
  std::string bytes_;  // the zip file; the archive reads from it in place
  zip* archive_ = nullptr;
  std::size_t maxEntryBytes_ = 0;
  std::vector<Entry> entries_;
  std::map<std::string, std::shared_ptr<const PackageObject>, std::less<>> taken_;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
  std::map<std::string, SpriteSet, std::less<>> spriteSets_;
};

}  // namespace engine::assets
