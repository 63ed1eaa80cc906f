#pragma once
// Layer names and which layers collide with which. Read from content/physics/layers.json:
//   { "layers": { "Default": 0, "Ball": 13, ... }, "ignoredPairs": [ ["Ball", "BallCPU"], ... ] }
// Every pair of layers collides unless it is listed; a bad entry is logged and skipped.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::physics {

class CollisionLayers {
 public:
  static constexpr int kCount = 32;
  static constexpr const char* kContentFile = "physics/layers.json";

  // Only "Default" (0), everything colliding.
  CollisionLayers();
  static CollisionLayers FromJson(const nlohmann::json& data);
  // The content file; a missing or unreadable file gives the default table with an error line.
  static CollisionLayers FromContent();

  // -1 for an unknown name.
  int NameToLayer(std::string_view name) const;
  // Empty for an unnamed or out-of-range layer.
  const std::string& LayerToName(int layer) const;

  // Layers outside 0..31 collide with everything.
  bool Collide(int a, int b) const;
  void SetIgnore(int a, int b, bool ignore);
  std::uint32_t CollisionMask(int layer) const;

 private:
  static bool InRange(int layer) { return layer >= 0 && layer < kCount; }

  std::array<std::string, kCount> names_;
  std::array<std::uint32_t, kCount> masks_;
};

}  // namespace engine::physics
