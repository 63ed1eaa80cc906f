#pragma once
// The item catalogue the game ships: the "CustomizationData" object of the catalogue package the build made, as
// the content loader's start-up downloads it.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/Package.h"

namespace rackshot::testing {

// The catalogue object's data; none, with the reason, when the package or the object cannot be read.
inline std::optional<nlohmann::json> ShippedCatalogueData(std::string& error) {
  const auto path =
      std::filesystem::path(RACKSHOT_PACKAGES_DIR) / "Customization/Android/Release/customizationdata_v2.zip";
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  auto package = engine::assets::Package::Open(bytes.str(), {}, "customizationdata_v2", &error);
  if (!package) return std::nullopt;
  const auto data = package->LoadObject("CustomizationData", engine::assets::PackageObjectType::Data);
  if (!data) {
    error = "the package holds no CustomizationData";
    return std::nullopt;
  }
  return data->json;
}

}  // namespace rackshot::testing
