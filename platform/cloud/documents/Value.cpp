/*
 * Converts a typed value to and from text and two JSON forms. The storage form wraps each value in
 * an object whose single key names its kind, and its reader is strict: one bad element rejects the
 * whole tree. The plain form uses JSON's own types, and its reader refuses nothing but falls back
 * to a map or null. Maps and arrays recurse, and a time read from either form passes the range
 * check in FromMicros.
 */
#include "platform/cloud/documents/Value.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

#include "platform/engine/time/Clock.h"
#include "platform/engine/runtime/Debug.h"

namespace engine::cloud {

namespace {

constexpr const char* kTimestampKey = "$timestamp";

// Casting drops anything finer than a microsecond, rounding toward zero.
std::int64_t ToMicros(Timestamp time) {
  return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
}

// Nothing, with an error line, for a time the clock cannot hold.
std::optional<Timestamp> FromMicros(std::int64_t micros) {
  auto time = Clock::FromUnixMicrosInRange(micros);
  if (!time)
    Debug::LogError("Cloud: the time " + std::to_string(micros) + " us is outside the years " +
                    std::to_string(Clock::kEarliestYear) + " to " + std::to_string(Clock::kLatestYear) +
                    "; it was refused");
  return time;
}

}  // namespace

Value Value::ServerTimestamp() {
  Value value;
  value.kind_ = Kind::ServerTimestamp;
  return value;
}

std::optional<bool> Value::AsBool() const {
  if (kind_ == Kind::Bool) return bool_;
  return std::nullopt;
}

std::optional<std::int64_t> Value::AsInteger() const {
  if (kind_ == Kind::Integer) return integer_;
  // The limits lie just inside the 64-bit range (about 9.22e18), so the cast below is always
  // defined. 5.0 reads as 5, while 5.5, NaN and the infinities give nothing.
  if (kind_ == Kind::Double && std::isfinite(double_) && std::trunc(double_) == double_ &&
      double_ >= -9.2e18 && double_ <= 9.2e18)
    return static_cast<std::int64_t>(double_);
  return std::nullopt;
}

std::optional<double> Value::AsDouble() const {
  if (kind_ == Kind::Double) return double_;
  // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
  if (kind_ == Kind::Integer) return static_cast<double>(integer_);
  return std::nullopt;
}

std::optional<std::string> Value::AsText() const {
  if (kind_ == Kind::Text) return text_;
  return std::nullopt;
}

std::optional<Timestamp> Value::AsTimestamp() const {
  if (kind_ == Kind::Timestamp) return timestamp_;
  return std::nullopt;
}

std::string Value::ToText() const {
  switch (kind_) {
    case Kind::Null: return "null";
    case Kind::Bool: return bool_ ? "true" : "false";
    case Kind::Integer: return std::to_string(integer_);
    case Kind::Double: return nlohmann::json(double_).dump();  // shortest round-trip form, '.' decimal point
    case Kind::Text: return text_;
    case Kind::Timestamp: return FormatTimestamp(timestamp_);
    case Kind::ServerTimestamp: return "(server time)";
    case Kind::Map:
    // With the replace handler, invalid UTF-8 inside a text becomes a replacement character; the
    // default handler would throw from dump.
    case Kind::Array: return ToPlainJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return {};
}

nlohmann::json Value::ToStorageJson() const {
  switch (kind_) {
    // The double braces matter: the JSON library reads a list of pairs that start with a text as
    // an object, whereas a single pair would become an array of two.
    case Kind::Null: return {{"null", nullptr}};
    case Kind::Bool: return {{"bool", bool_}};
    case Kind::Integer: return {{"integer", integer_}};
    case Kind::Double:
      // JSON has no NaN or infinity and the library would write them as null, so they travel as
      // text under a key of their own.
      if (!std::isfinite(double_)) return {{"doubleText", std::isnan(double_) ? "nan" : (double_ > 0 ? "inf" : "-inf")}};
      return {{"double", double_}};
    case Kind::Text: return {{"text", text_}};
    case Kind::Timestamp: return {{"timestamp", ToMicros(timestamp_)}};
    case Kind::ServerTimestamp: return {{"serverTimestamp", true}};
    case Kind::Map: return {{"map", FieldsToStorageJson(map_)}};
    case Kind::Array: {
      nlohmann::json items = nlohmann::json::array();
      for (const auto& item : array_) items.push_back(item.ToStorageJson());
      return {{"array", items}};
    }
  }
  return {{"null", nullptr}};
}

std::optional<Value> Value::FromStorageJson(const nlohmann::json& json) {
  // Exactly one key is required, because that key alone decides the kind.
  if (!json.is_object() || json.size() != 1) return std::nullopt;
  const auto first = json.begin();
  const std::string key = first.key();
  const nlohmann::json& item = first.value();
  if (key == "null") return Value();
  if (key == "bool" && item.is_boolean()) return Value(item.get<bool>());
  if (key == "integer" && item.is_number_integer()) return Value(item.get<std::int64_t>());
  // Accepts a whole number too, so {"double": 5} still comes back as a Double and not as an
  // Integer.
  if (key == "double" && item.is_number()) return Value(item.get<double>());
  if (key == "doubleText" && item.is_string()) {
    const auto text = item.get<std::string>();
    if (text == "nan") return Value(std::nan(""));
    if (text == "inf") return Value(HUGE_VAL);
    if (text == "-inf") return Value(-HUGE_VAL);
    return std::nullopt;
  }
  if (key == "text" && item.is_string()) return Value(item.get<std::string>());
  if (key == "timestamp" && item.is_number_integer()) {
    // A time out of range fails the read instead of being clamped, and so fails any map or array
    // around it.
    auto time = FromMicros(item.get<std::int64_t>());
    if (!time) return std::nullopt;
    return Value(*time);
  }
  if (key == "serverTimestamp") return ServerTimestamp();
  if (key == "map") {
    // The helper checks that the item is an object and calls back into this method for each field,
    // so nesting can go to any depth.
    auto fields = FieldsFromStorageJson(item);
    if (!fields) return std::nullopt;
    return Value(std::move(*fields));
  }
  if (key == "array" && item.is_array()) {
    std::vector<Value> values;
    for (const auto& element : item) {
      auto value = FromStorageJson(element);
      if (!value) return std::nullopt;
      values.push_back(std::move(*value));
    }
    return Value(std::move(values));
  }
  return std::nullopt;
}

nlohmann::json Value::ToPlainJson() const {
  switch (kind_) {
    case Kind::Null: return nullptr;
    case Kind::Bool: return bool_;
    case Kind::Integer: return integer_;
    case Kind::Double: return std::isfinite(double_) ? nlohmann::json(double_) : nlohmann::json(ToText());
    case Kind::Text: return text_;
    // Only milliseconds survive here, unlike the storage form: 1234567 microseconds after the
    // epoch is written with .234 as its fraction.
    case Kind::Timestamp: return {{kTimestampKey, FormatTimestamp(timestamp_)}};
    case Kind::ServerTimestamp: return {{"$serverTimestamp", true}};
    case Kind::Map: return FieldsToPlainJson(map_);
    case Kind::Array: {
      nlohmann::json items = nlohmann::json::array();
      for (const auto& item : array_) items.push_back(item.ToPlainJson());
      return items;
    }
  }
  return nullptr;
}

Value Value::FromPlainJson(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::boolean: return Value(json.get<bool>());
    case nlohmann::json::value_t::number_integer: return Value(json.get<std::int64_t>());
    // The parser gives non-negative whole numbers this type, so an ordinary 5 arrives here and
    // becomes an Integer. Anything above INT64_MAX, such as 9223372036854775808, becomes a Double
    // and may lose precision.
    case nlohmann::json::value_t::number_unsigned: {
      const auto number = json.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(INT64_MAX)) return Value(static_cast<std::int64_t>(number));
      return Value(static_cast<double>(number));
    }
    case nlohmann::json::value_t::number_float: return Value(json.get<double>());
    case nlohmann::json::value_t::string: return Value(json.get<std::string>());
    case nlohmann::json::value_t::array: {
      std::vector<Value> values;
      for (const auto& element : json) values.push_back(FromPlainJson(element));
      return Value(std::move(values));
    }
    case nlohmann::json::value_t::object: {
      // Only an object with this single key and a readable time becomes a Timestamp. With a second
      // key, or a text that does not parse, it stays an ordinary map.
      if (json.size() == 1 && json.contains(kTimestampKey) && json[kTimestampKey].is_string()) {
        if (auto time = ParseTimestamp(json[kTimestampKey].get<std::string>())) return Value(*time);
      }
      Fields fields;
      for (const auto& [key, element] : json.items()) fields[key] = FromPlainJson(element);
      return Value(std::move(fields));
    }
    // JSON null ends here.
    default: return Value();
  }
}

std::string Value::FormatTimestamp(Timestamp time) {
  const std::int64_t micros = ToMicros(time);
  std::int64_t seconds = micros / 1000000;
  std::int64_t rest = micros % 1000000;
  // Division rounds toward zero, so times before 1970 leave a negative remainder, which is moved
  // into the second before. For -1 microsecond, seconds 0 and rest -1 become -1 and 999999,
  // printed as 1969-12-31T23:59:59.999Z.
  if (rest < 0) {
    rest += 1000000;
    --seconds;
  }
  const std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&whole, &parts);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", parts.tm_year + 1900, parts.tm_mon + 1,
                     parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(rest / 1000));
}

std::optional<Timestamp> Value::ParseTimestamp(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int consumed = 0;
  // The widths are upper limits, so 2026-1-1T0:0:0Z is read as well. %n does not count toward the
  // 6 and stores where the seconds ended, which is where the fraction or the Z must follow.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &consumed) != 6)
    return std::nullopt;
  // Second 60 is let through for leap seconds; timegm carries it over, so 23:59:60 becomes
  // 00:00:00 of the next day.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  std::int64_t micros = 0;
  std::size_t position = static_cast<std::size_t>(consumed);
  if (position < text.size() && text[position] == '.') {
    ++position;
    int digits = 0;
    while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
      // Digits past the sixth are skipped but not rounded: .1234567 gives 123456.
      if (digits < 6) micros = micros * 10 + (text[position] - '0');
      ++digits;
      ++position;
    }
    if (digits == 0) return std::nullopt;
    // Scales a short fraction up to microseconds: .5 is read as 5 and padded to 500000.
    for (int pad = digits; pad < 6; ++pad) micros *= 10;
  }
  // The Z must be the very last character, so UTC offsets and trailing blanks are refused.
  if (position != text.size() - 1 || text[position] != 'Z') return std::nullopt;
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // Reads the parts as UTC; mktime would apply the machine's own time zone.
  const std::time_t seconds = timegm(&parts);
  return FromMicros(static_cast<std::int64_t>(seconds) * 1000000 + micros);
}

bool operator==(const Value& a, const Value& b) {
  // Kinds are compared strictly: Integer 5 and Double 5.0 differ, although AsInteger gives 5 for
  // both.
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Value::Kind::Null:
    case Value::Kind::ServerTimestamp: return true;
    case Value::Kind::Bool: return a.bool_ == b.bool_;
    case Value::Kind::Integer: return a.integer_ == b.integer_;
    // NaN counts as equal to NaN here, so a value still equals its copy after a trip through
    // storage.
    case Value::Kind::Double: return a.double_ == b.double_ || (std::isnan(a.double_) && std::isnan(b.double_));
    case Value::Kind::Text: return a.text_ == b.text_;
    case Value::Kind::Timestamp: return a.timestamp_ == b.timestamp_;
    case Value::Kind::Map: return a.map_ == b.map_;
    case Value::Kind::Array: return a.array_ == b.array_;
  }
  return false;
}

nlohmann::json FieldsToStorageJson(const Fields& fields) {
  // Starting from an explicit object makes an empty document {} and not null, which
  // FieldsFromStorageJson would refuse.
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [name, value] : fields) json[name] = value.ToStorageJson();
  return json;
}

std::optional<Fields> FieldsFromStorageJson(const nlohmann::json& json) {
  if (!json.is_object()) return std::nullopt;
  Fields fields;
  for (const auto& [name, item] : json.items()) {
    auto value = Value::FromStorageJson(item);
    // Gives up on the first unreadable field, so a caller never receives part of a document.
    if (!value) return std::nullopt;
    fields.emplace(name, std::move(*value));
  }
  return fields;
}

// Reading this form back goes through Value::FromPlainJson, which builds the Fields in its object
// case.
nlohmann::json FieldsToPlainJson(const Fields& fields) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [name, value] : fields) json[name] = value.ToPlainJson();
  return json;
}

}  // namespace engine::cloud
