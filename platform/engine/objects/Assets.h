#pragma once
// The registry of data assets by name.

#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/objects/DataAsset.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/Resources.h"

namespace engine {

class Assets {
 public:
  // The asset of that name, loaded from content/assets/<name>.json on first use (default fields when there is
  // no such file). Null, with an error line, when the name is taken by another type.
  template <class T>
  static T* Get(const std::string& name) {
    static_assert(std::is_base_of_v<DataAsset, T>, "assets derive from engine::DataAsset");
    if (DataAsset* existing = Lookup(name)) {
      if (auto* typed = dynamic_cast<T*>(existing)) return typed;
      Debug::LogError("Asset '" + name + "' is not of the requested type");
      return nullptr;
    }
    auto asset = std::make_unique<T>();
    asset->setName(name);
    T* raw = asset.get();
    Store(name, std::move(asset));
    if (auto data = ReadData(name)) raw->Load(*data);
    return raw;
  }

  // Registers an asset made in code (tests, scene wiring); replaces one of the same name.
  template <class T>
  static T* Add(const std::string& name, std::unique_ptr<T> asset) {
    asset->setName(name);
    T* raw = asset.get();
    Store(name, std::move(asset));
    return raw;
  }

  static bool Has(const std::string& name) { return Lookup(name) != nullptr; }
  static void Clear();
  static std::size_t count();

 private:
  static DataAsset* Lookup(const std::string& name);
  static void Store(const std::string& name, std::unique_ptr<DataAsset> asset);
  static std::optional<nlohmann::json> ReadData(const std::string& name);
};

}  // namespace engine
