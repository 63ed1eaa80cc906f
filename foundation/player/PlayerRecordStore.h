#pragma once
// Where the dormant player records keep their parts: JSON texts under their own keys in the store document
// "player".

#include <string>

#include <nlohmann/json.hpp>

class PlayerRecordStore {
 public:
  static constexpr const char* kDocument = "player";

  // The stored JSON object under the key; null when there is none, or (with an error line) when it is not an
  // object.
  static nlohmann::json Read(const std::string& key);
  // Stores the JSON under the key and, when asked, uploads the document.
  static void Write(const std::string& key, const nlohmann::json& data, bool upload);
};
