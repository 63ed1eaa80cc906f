/*
 * Opens a zip archive held in memory, checks its entries and manifest up front, and turns the
 * listed objects into engine objects when asked. Open fills entries_ once; after that a name goes
 * through Find and LoadObject, which reads the file with ReadFile, to the method that builds a
 * texture, sprite set, template or scene. taken_, textures_ and spriteSets_ remember results so
 * that repeated calls share them. The archive reads from bytes_ in place, so bytes_ must not
 * change or go away while archive_ is open.
 */
#include "platform/assets/Package.h"

#include <zip.h>

#include <algorithm>
#include <set>

#include "platform/assets/FileStoreAddress.h"
#include "platform/engine/objects/ObjectTree.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"

namespace engine::assets {

namespace {
constexpr const char* kManifest = "manifest.json";
// Upper bound for a texture's width and for its height as stated in the manifest; each must lie in
// 1 to 16384.
constexpr int kMaxTextureSide = 16384;

// The text under the key, or "" when the value is not an object with a text there.
std::string TextOf(const nlohmann::json& object, const char* key) {
  // The contains test has to come before the lookup: operator[] on a const JSON object has no
  // defined result for a missing key.
  return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>()
                                                                               : std::string();
}

// A missing key gives the fallback and counts as success; a value of another kind gives false and
// leaves out as it was. Callers can so tell an omitted number from a wrong one.
bool ReadNumber(const nlohmann::json& object, const char* key, double fallback, double& out) {
  if (!object.contains(key)) {
    out = fallback;
    return true;
  }
  if (!object[key].is_number()) return false;
  out = object[key].get<double>();
  return true;
}

// A pivot [x, y] with both in 0..1; the fallback when the key is missing.
bool ReadPivot(const nlohmann::json& object, Vector2 fallback, Vector2& out) {
  if (!object.contains("pivot")) {
    out = fallback;
    return true;
  }
  const nlohmann::json& pivot = object["pivot"];
  if (!pivot.is_array() || pivot.size() != 2 || !pivot[0].is_number() || !pivot[1].is_number()) return false;
  const double x = pivot[0].get<double>(), y = pivot[1].get<double>();
  // The range is tested on the doubles, and in this negated form a NaN fails too, since
  // comparisons with it are false.
  if (!(x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0)) return false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

}  // namespace

// Splits the name at slashes and tests each part. In "a//b" the middle part is empty and ends at
// 2, not at the size 4, so the name is refused; in "a/" the empty part ends at the size and
// passes.
bool Package::IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
  std::size_t start = 0;
  // The test is <= so that the empty part after a trailing slash is still looked at; substr
  // accepts a start equal to the size.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    // An empty part is allowed only as the trailing slash of a folder entry.
    if (part == "." || part == ".." || (part.empty() && end != name.size())) return false;
    start = end + 1;
  }
  return true;
}

// A failure after the package is made drops the only pointer to it, and the destructor then closes
// the archive if one was opened. error may be null and is left alone on success.
std::shared_ptr<Package> Package::Open(std::string bytes, const PackagesConfig& limits, std::string address,
                                       std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<Package> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (bytes.empty()) return fail("empty data");
  // The bytes move into the package before the archive is opened, because libzip keeps the pointer
  // it is given. The name is worked out before the address is moved away.
  auto package = std::make_shared<Package>(Key{});
  package->name_ = FileStoreAddress::PackageNameOf(address);
  package->address_ = std::move(address);
  package->bytes_ = std::move(bytes);
  package->maxEntryBytes_ = limits.maxEntryBytes;

  zip_error_t zipError;
  zip_error_init(&zipError);
  // The 0 tells libzip not to free the buffer: it stays owned by bytes_.
  zip_source_t* source = zip_source_buffer_create(package->bytes_.data(), package->bytes_.size(), 0, &zipError);
  if (source == nullptr) {
    zip_error_fini(&zipError);
    return fail("not a zip file");
  }
  package->archive_ = zip_open_from_source(source, ZIP_RDONLY, &zipError);
  if (package->archive_ == nullptr) {
    // A failed open leaves the source with the caller; after a successful one the archive owns it.
    zip_source_free(source);
    // The message is copied before zip_error_fini, which may free the text that zip_error_strerror
    // returned.
    std::string why = std::string("not a zip file (") + zip_error_strerror(&zipError) + ")";
    zip_error_fini(&zipError);
    return fail(why);
  }
  zip_error_fini(&zipError);

  const zip_int64_t count = zip_get_num_entries(package->archive_, 0);
  if (count < 0 || static_cast<std::size_t>(count) > limits.maxEntries)
    return fail("too many entries (" + std::to_string(count) + ")");
  std::set<std::string, std::less<>> files;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(package->archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || stat.name == nullptr)
      return fail("unreadable entry");
    const std::string name = stat.name;
    if (!IsSafeEntryName(name)) return fail("unsafe entry name \"" + name + "\"");
    // An entry that states no size is refused as well. Only the archive's directory is read here;
    // nothing is unpacked yet.
    if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > limits.maxEntryBytes)
      return fail("entry \"" + name + "\" is over the size limit");
    // Folder entries pass the checks but stay out of files, so an object cannot name a folder as
    // its file.
    if (name.back() != '/') files.insert(name);
  }
  if (!files.contains(kManifest)) return fail("no manifest.json");

  std::string manifestText, readError;
  if (!package->ReadFile(kManifest, manifestText, readError)) return fail(readError);
  const nlohmann::json manifest = engine::JsonText::Parse(manifestText);
  if (manifest.is_discarded() || !manifest.is_object() || !manifest.contains("objects") ||
      !manifest["objects"].is_array())
    return fail("manifest.json has no \"objects\" list");

  // A bad object entry is skipped with an error line; the rest of the package stays usable.
  std::set<std::string, std::less<>> names;
  // names receives only objects that passed, so a skipped object does not block a later sound one
  // of the same name; among sound ones the first wins.
  for (const auto& item : manifest["objects"]) {
    auto text = [&](const char* key) { return TextOf(item, key); };
    Entry entry;
    entry.name = text("name");
    entry.file = text("file");
    const auto type = ParsePackageObjectType(text("type"));
    std::string problem;
    if (entry.name.empty()) problem = "an object without a name";
    else if (names.contains(entry.name)) problem = "a second object named \"" + entry.name + "\"";
    else if (!type) problem = "object \"" + entry.name + "\" of unknown type \"" + text("type") + "\"";
    else if (!files.contains(entry.file))
      problem = "object \"" + entry.name + "\" names a missing file \"" + entry.file + "\"";
    // An empty problem implies that type has a value, so it may be dereferenced here.
    if (problem.empty() && *type == PackageObjectType::Texture) {
      auto side = [&](const char* key) {
        // A missing or non-integer value becomes 0 and then fails the lower bound of 1; 512.0 is
        // parsed as floating point and so gives 0 too.
        return item.contains(key) && item[key].is_number_integer() ? item[key].get<long long>() : 0LL;
      };
      const long long width = side("width"), height = side("height");
      if (width < 1 || height < 1 || width > kMaxTextureSide || height > kMaxTextureSide)
        problem = "texture \"" + entry.name + "\" has no valid width and height";
      entry.width = static_cast<int>(width);
      entry.height = static_cast<int>(height);
    }
    if (!problem.empty()) {
      Debug::LogError("Package " + package->address_ + ": skipped " + problem);
      continue;
    }
    entry.type = *type;
    names.insert(entry.name);
    package->entries_.push_back(std::move(entry));
  }
  return package;
}

Package::~Package() { Unload(); }

// A second call has no effect, which the destructor relies on. The archive is discarded before
// bytes_ because it reads from that buffer. entries_ stays, so Contains, Find and the name lists
// still answer afterwards, while LoadObject refuses.
void Package::Unload() {
  if (archive_ != nullptr) zip_discard(archive_);
  archive_ = nullptr;
  taken_.clear();
  textures_.clear();
  spriteSets_.clear();
  // Swapping with an empty string gives the memory back; clear() would normally keep the capacity.
  std::string().swap(bytes_);
}

bool Package::Contains(std::string_view name) const { return Find(name) != nullptr; }

// Searches in manifest order; Open has made the names unique. The pointer leads into entries_,
// which does not change after Open, so it lasts as long as the package.
const Package::Entry* Package::Find(std::string_view name) const {
  for (const auto& entry : entries_)
    if (entry.name == name) return &entry;
  return nullptr;
}

std::vector<std::string> Package::objectNames() const {
  std::vector<std::string> names;
  for (const auto& entry : entries_) names.push_back(entry.name);
  return names;
}

std::vector<std::string> Package::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& entry : entries_)
    if (entry.type == PackageObjectType::Scene) names.push_back(entry.name);
  return names;
}

// Needs an open archive, which both callers make sure of. On failure out may hold part of the
// file, so it is meaningful only when the answer is true.
bool Package::ReadFile(const std::string& file, std::string& out, std::string& error) const {
  zip_file_t* handle = zip_fopen(archive_, file.c_str(), 0);
  if (handle == nullptr) {
    error = "cannot read \"" + file + "\"";
    return false;
  }
  out.clear();
  char buffer[16384];
  for (;;) {
    const zip_int64_t got = zip_fread(handle, buffer, sizeof buffer);
    if (got < 0) {
      zip_fclose(handle);
      error = "cannot read \"" + file + "\"";
      return false;
    }
    if (got == 0) break;
    // The stated size was checked on open; the data itself may still claim less than it holds.
    if (out.size() + static_cast<std::size_t>(got) > maxEntryBytes_) {
      zip_fclose(handle);
      error = "entry \"" + file + "\" is over the size limit";
      return false;
    }
    out.append(buffer, static_cast<std::size_t>(got));
  }
  const bool ok = zip_fclose(handle) == 0;
  // Closing can report an error of its own, so data read to the end still counts only if this
  // succeeds.
  if (!ok) error = "\"" + file + "\" is damaged";
  return ok;
}

// Looks in taken_, then in the manifest, then in the archive. Only an object that was read and,
// for the JSON types, parsed is put in taken_, so after a failure the next call reads the file
// again.
std::shared_ptr<const PackageObject> Package::LoadObject(std::string_view name, PackageObjectType type) {
  const std::string what = "\"" + std::string(name) + "\" (" + PackageObjectTypeName(type) + ")";
  if (!isLoaded()) {
    Debug::LogError("Package " + address_ + " is unloaded: cannot load " + what);
    return nullptr;
  }
  if (auto found = taken_.find(name); found != taken_.end()) {
    // A held object of another type falls through; its manifest entry has that other type too, so
    // the check below reports the mismatch.
    if (found->second->type == type) return found->second;
  }
  const Entry* entry = Find(name);
  if (entry == nullptr || entry->type != type) {
    Debug::LogError("Package " + address_ + " has no object " + what);
    return nullptr;
  }
  std::string data, error;
  if (!ReadFile(entry->file, data, error)) {
    Debug::LogError("Package " + address_ + ": " + error);
    return nullptr;
  }
  auto object = std::make_shared<PackageObject>();
  object->name = entry->name;
  object->type = entry->type;
  if (type == PackageObjectType::Texture) {
    object->width = entry->width;
    object->height = entry->height;
    // A texture's json is built from its manifest entry; the image file is not parsed, and its
    // bytes move over unchanged.
    object->json = {{"name", entry->name}, {"width", entry->width}, {"height", entry->height}, {"file", entry->file}};
    object->bytes = std::move(data);
  } else {
    object->json = engine::JsonText::Parse(data);
    if (object->json.is_discarded()) {
      Debug::LogError("Package " + address_ + ": object " + what + " is not valid JSON");
      return nullptr;
    }
  }
  taken_[entry->name] = object;
  return object;
}

// Unload empties textures_, so on an unloaded package this ends in LoadObject's error. The texture
// is created from name and size; the image bytes stay in the PackageObject.
std::shared_ptr<Texture2D> Package::LoadTexture(std::string_view name) {
  if (auto found = textures_.find(name); found != textures_.end()) return found->second;
  auto object = LoadObject(name, PackageObjectType::Texture);
  if (!object) return nullptr;
  auto texture = Texture2D::Create(object->name, object->width, object->height);
  textures_.emplace(object->name, texture);
  return texture;
}

// The set's pivot is the fallback for each sprite's own, and one pixelsPerUnit serves the whole
// set. A fault in the set itself gives an empty map and is not remembered. A faulty sprite is
// skipped and the rest is kept, so its error line does not repeat while the set stays in
// spriteSets_.
SpriteSet Package::LoadSpriteSet(std::string_view name) {
  if (auto found = spriteSets_.find(name); found != spriteSets_.end()) return found->second;
  auto object = LoadObject(name, PackageObjectType::SpriteSet);
  if (!object) return {};
  const nlohmann::json& set = object->json;
  const std::string what = "Package " + address_ + ": sprite set \"" + object->name + "\"";
  Vector2 pivot;
  double pixelsPerUnit = 100.0;
  if (TextOf(set, "texture").empty() || !set.contains("sprites") || !set["sprites"].is_array()) {
    Debug::LogError(what + " needs a \"texture\" name and a \"sprites\" list");
    return {};
  }
  if (!ReadPivot(set, {0.5f, 0.5f}, pivot) || !ReadNumber(set, "pixelsPerUnit", 100.0, pixelsPerUnit) ||
      !(pixelsPerUnit > 0.0 && pixelsPerUnit <= 1e6)) {
    Debug::LogError(what + " has a bad \"pivot\" or \"pixelsPerUnit\"");
    return {};
  }
  // Going through LoadTexture makes sets that name the same texture share one object, also with
  // direct callers.
  auto texture = LoadTexture(TextOf(set, "texture"));
  if (!texture) {
    Debug::LogError(what + " names no texture of the package");
    return {};
  }
  SpriteSet sprites;
  for (const auto& entry : set["sprites"]) {
    const std::string spriteName = TextOf(entry, "name");
    double x = 0, y = 0, width = 0, height = 0;
    Vector2 spritePivot;
    // A missing x or y reads as 0, the texture's edge; a missing width or height reads as 0 too
    // and then fails the test for more than 0.
    const bool read = entry.is_object() && ReadNumber(entry, "x", 0.0, x) && ReadNumber(entry, "y", 0.0, y) &&
                      ReadNumber(entry, "width", 0.0, width) && ReadNumber(entry, "height", 0.0, height) &&
                      ReadPivot(entry, pivot, spritePivot);
    // On a texture 256 wide, x 200 with width 56 reaches 256 and passes; width 57 reaches 257 and
    // is skipped.
    std::string problem;
    if (spriteName.empty()) problem = "a sprite without a name";
    else if (sprites.contains(spriteName)) problem = "a second sprite named \"" + spriteName + "\"";
    else if (!read || !(x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= texture->width() &&
                        y + height <= texture->height()))
      problem = "sprite \"" + spriteName + "\", whose rectangle does not lie on its texture";
    if (!problem.empty()) {
      Debug::LogError(what + ": skipped " + problem);
      continue;
    }
    const Rect rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                    static_cast<float>(height));
    auto sprite = Sprite::Create(texture, rect, spritePivot, static_cast<float>(pixelsPerUnit));
    sprite->setName(spriteName);
    sprites.emplace(spriteName, std::move(sprite));
  }
  // The map is copied but the copies share the same sprites, which is how ReleaseUnused can see
  // that a caller still holds one.
  spriteSets_.emplace(object->name, sprites);
  return sprites;
}

std::optional<Template> Package::LoadTemplate(std::string_view name) {
  auto object = LoadObject(name, PackageObjectType::ObjectTree);
  if (!object) return std::nullopt;
  Template tree = ObjectTree::ToTemplate(object->json);
  if (!tree) {
    Debug::LogError("Package " + address_ + ": object tree \"" + object->name + "\" builds no template");
    return std::nullopt;
  }
  return tree;
}

std::vector<std::string> Package::RegisterScenes() {
  std::vector<std::string> registered;
  for (const std::string& name : sceneNames()) {
    auto object = LoadObject(name, PackageObjectType::Scene);
    if (!object) continue;
    nlohmann::json scene = object->json;
    // A single tree is wrapped as a scene with one object, so the steps below handle one form
    // only. json::array makes it a one-element list whatever the tree looks like.
    if (!scene.contains("objects")) scene = {{"name", name}, {"objects", nlohmann::json::array({object->json})}};
    const auto& trees = scene["objects"];
    // Validate answers a value when it finds a fault. One faulty tree rejects the whole scene; an
    // empty list passes, since all_of holds for no elements.
    const bool sound = trees.is_array() && std::all_of(trees.begin(), trees.end(), [](const nlohmann::json& tree) {
      return !ObjectTree::Validate(tree).has_value();
    });
    if (!sound) {
      Debug::LogError("Package " + address_ + ": scene \"" + name + "\" does not validate and is not registered");
      continue;
    }
    SceneManager::RegisterScene(name, ObjectTree::ToSceneBuilder(scene));
    registered.push_back(name);
  }
  return registered;
}

// Counts single sprites, not sets: 4 sprites on one texture count 5. Read objects in taken_ are
// left out.
std::size_t Package::heldAssetCount() const {
  std::size_t count = textures_.size();
  for (const auto& [name, sprites] : spriteSets_) count += sprites.size();
  return count;
}

// Sets go before textures, because a kept sprite also keeps its texture in use. For 4 sprites on
// one texture with no outside holder, everything goes and the answer is 5; with one sprite held
// outside, set and texture stay and the answer is 0.
std::size_t Package::ReleaseUnused() {
  const std::size_t before = heldAssetCount();
  std::erase_if(spriteSets_, [](const auto& entry) {
    for (const auto& [name, sprite] : entry.second)
      if (sprite.use_count() > 1) return false;
    return true;
  });
  std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
  // A count of 1 is the map's own pointer. These objects are dropped too but do not add to the
  // answer.
  std::erase_if(taken_, [](const auto& entry) { return entry.second.use_count() == 1; });
  return before - heldAssetCount();
}

}  // namespace engine::assets
