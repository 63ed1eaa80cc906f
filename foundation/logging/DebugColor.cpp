#include "foundation/logging/DebugColor.h"

#include <array>
#include <iterator>

namespace {

constexpr std::array<std::string_view, 23> kNames = {
    "none",  "aqua",   "black",  "blue",   "brown",  "cyan",   "darkblue", "fuchsia",
    "green", "grey",   "lightblue", "lime", "magenta", "maroon", "navy",   "olive",
    "orange", "purple", "red",   "silver", "teal",   "white",  "yellow",
};

}  // namespace

std::string_view DebugColor::ColorName(Colors color) {
  const auto index = static_cast<std::size_t>(color);
  return index < kNames.size() ? kNames[index] : std::string_view();
}

// The line as it is written: the message, tagged unless the colour is `none` (or not a known colour).
void DebugColor::WriteFormatted(engine::LogType type, Colors color, fmt::string_view format, fmt::format_args values) {
  fmt::memory_buffer line;  // on the stack: lines may nest
  const std::string_view name = ColorName(color);
  const bool tagged = color != Colors::none && !name.empty();
  if (tagged) fmt::format_to(std::back_inserter(line), "<color={}>", name);
  fmt::vformat_to(std::back_inserter(line), format, values);
  if (tagged) fmt::format_to(std::back_inserter(line), "</color>");
  engine::Debug::Write(type, std::string_view(line.data(), line.size()));
}
