/*
 * Holds the data assets in one process-wide map that owns them, and reads their JSON from the
 * content files.
 */
#include "platform/engine/objects/Assets.h"

#include "platform/engine/text/JsonText.h"

namespace engine {

namespace {
// Made on first use, so it is ready even for calls during static initialisation.
std::map<std::string, std::unique_ptr<DataAsset>>& Registry() {
  static std::map<std::string, std::unique_ptr<DataAsset>> registry;
  return registry;
}
}  // namespace

DataAsset* Assets::Lookup(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.get();
}

// Replacing an entry destroys the old asset, so pointers to it dangle.
void Assets::Store(const std::string& name, std::unique_ptr<DataAsset> asset) { Registry()[name] = std::move(asset); }

std::optional<nlohmann::json> Assets::ReadData(const std::string& name) {
  auto text = Resources::ReadContentFile("assets/" + name + ".json");
  if (!text) return std::nullopt;
  auto parsed = engine::JsonText::Parse(*text);
  if (parsed.is_discarded()) {
    Debug::LogError("Asset '" + name + "' is not valid JSON");
    return std::nullopt;
  }
  return parsed;
}

void Assets::Clear() { Registry().clear(); }

std::size_t Assets::count() { return Registry().size(); }

}  // namespace engine
