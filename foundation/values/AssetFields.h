#pragma once
// Reading the authored fields of data assets: a missing field keeps its default, a field of the wrong type keeps
// it too and says so with an error line.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/objects/Ref.h"

class GameEvent;

class AssetFields {
 public:
  AssetFields(const nlohmann::json& data, std::string assetName) : data_(data), assetName_(std::move(assetName)) {}

  void Read(const char* field, bool& target) const;
  void Read(const char* field, int& target) const;
  void Read(const char* field, std::int64_t& target) const;
  void Read(const char* field, float& target) const;
  void Read(const char* field, std::string& target) const;
  // An event asset named by the field; an empty name leaves it unset.
  void Read(const char* field, engine::Ref<GameEvent>& target) const;

 private:
  const nlohmann::json* Field(const char* field) const;
  void WrongType(const char* field, const char* expected) const;

  const nlohmann::json& data_;
  std::string assetName_;
};
