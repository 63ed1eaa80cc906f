#pragma once
// A typed field value of a cloud document: null, bool, 64-bit integer, double, text, timestamp, map or array,
// or the sentinel that the server replaces with its own time when the write is applied.

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::cloud {

class Value;
using Fields = std::map<std::string, Value>;
using Timestamp = std::chrono::system_clock::time_point;

class Value {
 public:
  enum class Kind { Null, Bool, Integer, Double, Text, Timestamp, Map, Array, ServerTimestamp };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool value) : kind_(Kind::Bool), bool_(value) {}
  Value(int value) : kind_(Kind::Integer), integer_(value) {}
  Value(long value) : kind_(Kind::Integer), integer_(value) {}
  Value(long long value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
  Value(double value) : kind_(Kind::Double), double_(value) {}
  Value(const char* value) : kind_(Kind::Text), text_(value) {}
  Value(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}
  Value(Timestamp value) : kind_(Kind::Timestamp), timestamp_(value) {}
  Value(Fields value) : kind_(Kind::Map), map_(std::move(value)) {}
  Value(std::vector<Value> value) : kind_(Kind::Array), array_(std::move(value)) {}

  // Written as a field value, the server stores its own time in its place.
  static Value ServerTimestamp();

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isServerTimestamp() const { return kind_ == Kind::ServerTimestamp; }

  // Typed reads: the value when it has that kind, otherwise nothing.
  std::optional<bool> AsBool() const;
  std::optional<std::int64_t> AsInteger() const;  // also a double with an integral value in range
  std::optional<double> AsDouble() const;         // also an integer
  std::optional<std::string> AsText() const;
  std::optional<Timestamp> AsTimestamp() const;
  const Fields* AsMap() const { return kind_ == Kind::Map ? &map_ : nullptr; }
  const std::vector<Value>* AsArray() const { return kind_ == Kind::Array ? &array_ : nullptr; }

  // The value as text in the invariant culture ("12", "0.5", "true", ISO time for timestamps, JSON otherwise).
  std::string ToText() const;

  // The storage form keeps the kinds: {"integer": 5}, {"timestamp": 1767225600000000} (microseconds) ...
  nlohmann::json ToStorageJson() const;
  static std::optional<Value> FromStorageJson(const nlohmann::json& json);
  // The plain form of seed files and reports: JSON's own types; {"$timestamp": "2026-01-01T00:00:00Z"} for times.
  nlohmann::json ToPlainJson() const;
  static Value FromPlainJson(const nlohmann::json& json);

  static std::string FormatTimestamp(Timestamp time);  // 2026-01-01T00:00:00.000Z
  static std::optional<Timestamp> ParseTimestamp(const std::string& text);

  friend bool operator==(const Value& a, const Value& b);

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  std::int64_t integer_ = 0;
  double double_ = 0;
  std::string text_;
  Timestamp timestamp_{};
  Fields map_;
  std::vector<Value> array_;
};

// Whole-document helpers.
nlohmann::json FieldsToStorageJson(const Fields& fields);
std::optional<Fields> FieldsFromStorageJson(const nlohmann::json& json);
nlohmann::json FieldsToPlainJson(const Fields& fields);

}  // namespace engine::cloud
