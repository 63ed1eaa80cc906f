#pragma once
// A remote-configuration value: its text and where it came from. Reads never fail: text that is not a number
// or a truth value reads as 0 or false, and a key that no source holds reads as false, 0, 0.0 or "".

#include <cstdint>
#include <string>

namespace engine::cloud {

enum class ValueSource { Remote, Default, None };

const char* ValueSourceName(ValueSource source);

class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

  // "1", "true", "t", "yes", "y", "on" (any case) are true.
  bool BooleanValue() const;
  // Digits with an optional sign; a decimal number is cut toward zero; anything else (or out of range) is 0.
  std::int64_t LongValue() const;
  double DoubleValue() const;
  const std::string& StringValue() const { return text_; }
  ValueSource source() const { return source_; }

 private:
  std::string text_;
  ValueSource source_ = ValueSource::None;
};

}  // namespace engine::cloud
