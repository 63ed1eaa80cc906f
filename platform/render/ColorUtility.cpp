/*
 * Converts colours to and from HTML text. Parsing takes either '#' with hex digits or a name from
 * a fixed table, and writes the output colour only once the whole text is accepted. Channels go
 * between floats from 0 to 1 and bytes from 0 to 255 through two small helpers shared by parsing
 * and formatting.
 */
#include "platform/render/ColorUtility.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>

#include <fmt/format.h>

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  unsigned rgb;
};

constexpr std::array<NamedColor, 23> kNames{{
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},      {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF}, {"white", 0xFFFFFF},    {"silver", 0xC0C0C0}, {"grey", 0x808080},
    {"gray", 0x808080},   {"black", 0x000000},     {"orange", 0xFFA500}, {"brown", 0xA52A2A},
    {"maroon", 0x800000}, {"green", 0x008000},     {"olive", 0x808000},  {"navy", 0x000080},
    {"teal", 0x008080},   {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF},
}};

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

float Channel(int value) { return static_cast<float>(value) / 255.f; }

// Clamps before rounding, so 1.5 gives 255 and the result fits two hex digits; 0.5 gives 127.5,
// which rounds to 128.
int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f)); }

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty()) return false;
  if (text.front() == '#') {
    const std::string_view hex = text.substr(1);
    std::array<int, 8> digits{};
    // Checked before the loop stores anything, since `digits` has room for 8; a lone '#' fails
    // here as well.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (std::size_t i = 0; i < hex.size(); ++i) {
      auto digit = HexDigit(hex[i]);
      if (!digit) return false;
      digits[i] = *digit;
    }
    // Alpha starts at 255, so the forms without an alpha part come out opaque.
    std::array<int, 4> channels{0, 0, 0, 255};
    if (hex.size() <= 4) {
      // Multiplying by 17 repeats the digit, as in CSS: 8 becomes 136, which is 0x88, and F
      // becomes 255.
      for (std::size_t i = 0; i < hex.size(); ++i) channels[i] = digits[i] * 17;
    } else {
      for (std::size_t i = 0; i < hex.size() / 2; ++i) channels[i] = digits[2 * i] * 16 + digits[2 * i + 1];
    }
    color = Color(Channel(channels[0]), Channel(channels[1]), Channel(channels[2]), Channel(channels[3]));
    return true;
  }
  std::string lower(text);
  // The character is taken as unsigned because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& named : kNames) {
    if (named.name != lower) continue;
    color = Color(Channel(static_cast<int>((named.rgb >> 16) & 0xFF)), Channel(static_cast<int>((named.rgb >> 8) & 0xFF)),
                  Channel(static_cast<int>(named.rgb & 0xFF)), 1.f);
    return true;
  }
  return false;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
  return fmt::format("{:02X}{:02X}{:02X}", Byte(color.r), Byte(color.g), Byte(color.b));
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
}

}  // namespace engine
