#pragma once
// How the match's trace lines write numbers and flags: a float with its own shortest digits in the invariant
// culture ("0.3536"), a flag as "True" or "False".
//
// In a formatted log line, `Trace(value)` writes the float the same way without allocating:
//   engine::Debug::Log("PROGRESS BAR: {}", Trace(to));

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "foundation/values/NumberText.h"
#include "platform/engine/text/Culture.h"

// A float as a trace line writes it.
struct TraceFloat {
  float value;
};

inline TraceFloat Trace(float value) { return {value}; }

inline std::string TraceText(float value) { return engine::Culture::RoundTrip(NumberText::ShortestDouble(value)); }

inline const char* TraceText(bool value) { return value ? "True" : "False"; }

template <>
struct fmt::formatter<TraceFloat> : fmt::formatter<std::string_view> {
  template <class Context>
  auto format(TraceFloat number, Context& context) const {
    char text[engine::Culture::kRoundTripBytes];
    const std::size_t length = engine::Culture::RoundTrip(NumberText::ShortestDouble(number.value), text);
    return fmt::formatter<std::string_view>::format(std::string_view(text, length), context);
  }
};
