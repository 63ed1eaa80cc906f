/*
 * Converts a loosely typed argument to the type a handler wants and finds handlers by name. The
 * conversions do not fail: an empty argument or unreadable text becomes zero, or an empty string.
 * The table is searched in order, with exact, case-sensitive names.
 */
#include "platform/engine/text/Message.h"

#include "platform/engine/text/Strings.h"

namespace engine {

int MessageArgAsInt(const MessageArg& arg) {
  if (const int* i = std::get_if<int>(&arg)) return *i;
  // The fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (const float* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
  if (const std::string* s = std::get_if<std::string>(&arg)) {
    std::string_view text = *s;  // a trailing part is ignored: "12px" reads as 12
    return Strings::ParseLeading<int>(text).value_or(0);
  }
  return 0;
}

float MessageArgAsFloat(const MessageArg& arg) {
  if (const float* f = std::get_if<float>(&arg)) return *f;
  if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  if (const std::string* s = std::get_if<std::string>(&arg)) {
    std::string_view text = *s;
    return Strings::ParseLeading<float>(text).value_or(0.f);
  }
  return 0.f;
}

std::string MessageArgAsString(const MessageArg& arg) {
  if (const std::string* s = std::get_if<std::string>(&arg)) return *s;
  if (const int* i = std::get_if<int>(&arg)) return std::to_string(*i);
  // Floats get six decimals, so 1.5 reads "1.500000".
  if (const float* f = std::get_if<float>(&arg)) return std::to_string(*f);
  return {};
}

// A name has one handler at most; adding it again replaces the earlier one.
void MessageTable::Add(std::string name, Handler handler) {
  for (auto& [existing, fn] : handlers_) {
    if (existing == name) {
      fn = std::move(handler);
      return;
    }
  }
  handlers_.emplace_back(std::move(name), std::move(handler));
}

// The handler runs while a reference into the list is held, so it must not add to this same table.
bool MessageTable::Call(std::string_view name, const MessageArg& arg) const {
  for (const auto& [existing, fn] : handlers_) {
    if (existing == name) {
      fn(arg);
      return true;
    }
  }
  return false;
}

bool MessageTable::Has(std::string_view name) const {
  for (const auto& entry : handlers_)
    if (entry.first == name) return true;
  return false;
}

}  // namespace engine
