#pragma once
// Colours written as HTML text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hexadecimal, either case) or one of
// the colour names red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey
// (or gray), black, orange, brown, maroon, green, olive, navy, teal, aqua and magenta (any case).

#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

class ColorUtility {
 public:
  // On success writes the colour and answers true; on failure leaves `color` as it was.
  static bool TryParseHtmlString(std::string_view text, Color& color);
  static std::string ToHtmlStringRGB(const Color& color);   // "RRGGBB", no '#'
  static std::string ToHtmlStringRGBA(const Color& color);  // "RRGGBBAA", no '#'
};

}  // namespace engine
