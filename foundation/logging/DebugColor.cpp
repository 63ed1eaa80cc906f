#include "foundation/logging/DebugColor.h"

#include <array>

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

std::string DebugColor::Tagged(std::string_view message, Colors color) {
  const std::string_view name = ColorName(color);
  if (color == Colors::none || name.empty()) return std::string(message);
  std::string line;
  line.reserve(message.size() + 2 * name.size() + 16);
  line.append("<color=").append(name).append(">").append(message).append("</color>");
  return line;
}
