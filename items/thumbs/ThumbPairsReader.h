#pragma once
// Reads the pairs of a thumbnail set from its JSON form, the same for texture and sprite sets:
//
//   {"remotelyLoaded": false, "textureThumbs": [{"key": "lockedsneakers", "texture": "LockedSneakers"}, ...]}
//
// Each pair's image field names an image; the caller's resolver turns that name into the image (a blank one of
// that name for the sets shipped with the game, an object of the package for a downloaded set). A pair without a
// key, or whose image cannot be resolved, is left out with an error line; a remote set's pairs carry only keys.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/Package.h"
#include "platform/engine/runtime/Debug.h"

class ThumbPairsReader {
 public:
  template <class Image>
  using Resolver = std::function<std::shared_ptr<Image>(const nlohmann::json& pair, const std::string& imageName)>;

  // The set's "remotelyLoaded" flag (false when absent or not a flag).
  static bool RemotelyLoaded(const nlohmann::json& data) {
    const auto found = data.is_object() ? data.find("remotelyLoaded") : data.end();
    return data.is_object() && found != data.end() && found->is_boolean() && found->get<bool>();
  }

  // The pairs of list `listField`, their images from field `imageField`. With `keysOnly` the images are not
  // resolved (a remote set's pairs only say which keys its package holds).
  template <class Pair, class Image, auto ImageMember>
  static std::vector<Pair> Read(const nlohmann::json& data, const std::string& setName, const char* listField,
                                const char* imageField, bool keysOnly, const Resolver<Image>& resolve) {
    std::vector<Pair> pairs;
    const auto list = data.is_object() ? data.find(listField) : data.end();
    if (!data.is_object() || list == data.end()) return pairs;
    if (!list->is_array()) {
      engine::Debug::LogError("Thumbnail set '" + setName + "': field '" + listField + "' is not a list; the set is empty");
      return pairs;
    }
    for (const nlohmann::json& entry : *list) {
      const std::optional<std::string> key = Text(entry, "key");
      if (!key || key->empty()) {
        engine::Debug::LogError("Thumbnail set '" + setName + "': the entry " + entry.dump() + " has no key and is left out");
        continue;
      }
      Pair pair;
      pair.key = *key;
      if (!keysOnly) {
        const std::optional<std::string> image = Text(entry, imageField);
        std::shared_ptr<Image> resolved = image && !image->empty() ? resolve(entry, *image) : nullptr;
        if (!resolved) {
          engine::Debug::LogError("Thumbnail set '" + setName + "': the key \"" + *key + "\" has no usable " +
                                  imageField + " and is left out");
          continue;
        }
        pair.*ImageMember = std::move(resolved);
      }
      pairs.push_back(std::move(pair));
    }
    return pairs;
  }

  // The data object `name` of a package when it is a thumbnail set of the given type; none, with an error line,
  // otherwise.
  static std::optional<nlohmann::json> SetData(engine::assets::Package& package, const std::string& name,
                                               const char* typeName) {
    const engine::assets::Package::Entry* entry = package.Find(name);
    if (!entry || entry->type != engine::assets::PackageObjectType::Data) {
      engine::Debug::LogError("Thumb asset bundle " + name + " holds no thumbnail set named " + name);
      return std::nullopt;
    }
    const auto object = package.LoadObject(name, engine::assets::PackageObjectType::Data);
    if (!object) return std::nullopt;  // LoadObject said why
    if (Text(object->json, "type") != typeName) {
      engine::Debug::LogError("Thumb asset bundle " + name + ": the object " + name + " is not a " + typeName);
      return std::nullopt;
    }
    return object->json;
  }

  // A text field of a JSON object; none when absent or not a text.
  static std::optional<std::string> Text(const nlohmann::json& entry, const char* field) {
    const auto found = entry.is_object() ? entry.find(field) : entry.end();
    if (!entry.is_object() || found == entry.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
  }

  // A whole-number field in 1..16384, or the fallback.
  static int Size(const nlohmann::json& entry, const char* field, int fallback) {
    const auto found = entry.is_object() ? entry.find(field) : entry.end();
    if (!entry.is_object() || found == entry.end() || !found->is_number_integer()) return fallback;
    const auto value = found->get<long long>();
    return value >= 1 && value <= 16384 ? static_cast<int>(value) : fallback;
  }
};
