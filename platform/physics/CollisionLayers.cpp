/*
 * Holds a name and a 32-bit mask for each layer, where bit b of row a says whether a and b
 * collide. FromContent reads and parses the file, then FromJson fills a default table, so bad
 * input leaves the defaults standing for whatever it failed to set.
 */
#include "platform/physics/CollisionLayers.h"

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/Resources.h"

namespace engine::physics {

namespace {
// LayerToName returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoName;
constexpr const char* kLogPrefix = "Physics layers: ";
}  // namespace

CollisionLayers::CollisionLayers() {
  masks_.fill(0xFFFFFFFFu);
  names_[0] = "Default";
}

CollisionLayers CollisionLayers::FromJson(const nlohmann::json& data) {
  CollisionLayers table;
  if (!data.is_object()) {
    Debug::LogError(std::string(kLogPrefix) + "the table is not an object");
    return table;
  }
  if (auto layers = data.find("layers"); layers != data.end() && layers->is_object()) {
    for (const auto& [name, index] : layers->items()) {
      if (name.empty() || !index.is_number_integer() || !InRange(index.get<int>())) {
        Debug::LogError(std::string(kLogPrefix) + "skipped the layer '" + name + "'");
        continue;
      }
      const int layer = index.get<int>();
      // Refuses, for example, "Default" at 3 while layer 0 still bears that name.
      if (table.NameToLayer(name) >= 0 && table.NameToLayer(name) != layer) {
        Debug::LogError(std::string(kLogPrefix) + "the name '" + name + "' is given twice");
        continue;
      }
      table.names_[static_cast<std::size_t>(layer)] = name;
    }
  }
  // Read after the layers, because pairs are given by name and an unknown name makes the pair be
  // skipped.
  if (auto pairs = data.find("ignoredPairs"); pairs != data.end() && pairs->is_array()) {
    for (const auto& pair : *pairs) {
      const bool shaped = pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
      const int a = shaped ? table.NameToLayer(pair[0].get<std::string>()) : -1;
      const int b = shaped ? table.NameToLayer(pair[1].get<std::string>()) : -1;
      if (a < 0 || b < 0) {
        Debug::LogError(std::string(kLogPrefix) + "skipped the pair " + pair.dump());
        continue;
      }
      table.SetIgnore(a, b, true);
    }
  }
  return table;
}

CollisionLayers CollisionLayers::FromContent() {
  const auto text = Resources::ReadContentFile(kContentFile);
  if (!text) {
    Debug::LogError(std::string(kLogPrefix) + "cannot read " + kContentFile);
    return {};
  }
  // The last argument turns off exceptions, so malformed text gives a discarded value.
  const auto data = nlohmann::json::parse(*text, nullptr, false);
  if (data.is_discarded()) {
    Debug::LogError(std::string(kLogPrefix) + kContentFile + " is not valid JSON");
    return {};
  }
  return FromJson(data);
}

int CollisionLayers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& CollisionLayers::LayerToName(int layer) const {
  return InRange(layer) ? names_[static_cast<std::size_t>(layer)] : kNoName;
}

bool CollisionLayers::Collide(int a, int b) const {
  if (!InRange(a) || !InRange(b)) return true;
  return (masks_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void CollisionLayers::SetIgnore(int a, int b, bool ignore) {
  if (!InRange(a) || !InRange(b)) {
    Debug::LogError(std::string(kLogPrefix) + "no layer pair " + std::to_string(a) + ", " + std::to_string(b));
    return;
  }
  // Both rows change together, which keeps the table symmetric and lets Collide look at one row
  // only. Ignoring 13 and 14 in a fresh table leaves row 13 at 0xFFFFBFFF and row 14 at
  // 0xFFFFDFFF. With a equal to b, both references name the same row.
  auto& rowA = masks_[static_cast<std::size_t>(a)];
  auto& rowB = masks_[static_cast<std::size_t>(b)];
  if (ignore) {
    rowA &= ~(1u << b);
    rowB &= ~(1u << a);
  } else {
    rowA |= 1u << b;
    rowB |= 1u << a;
  }
}

std::uint32_t CollisionLayers::CollisionMask(int layer) const {
  return InRange(layer) ? masks_[static_cast<std::size_t>(layer)] : 0xFFFFFFFFu;
}

}  // namespace engine::physics
