#pragma once
// Colour-tagged log lines. With any colour but `none` the message is wrapped in "<color=NAME>" ... "</color>",
// NAME being the colour's own name; with `none` it is written as it is.
//
//   DebugColor::Log("Document GLOBAL 6", DebugColor::Colors::aqua);  // "<color=aqua>Document GLOBAL 6</color>"
//
// The message is any text or number (numbers in their invariant text form). The engine's log lines carry no
// object, so the context of the forms that take one is accepted and not written.
//
// A line with values in it may be given as a format and its values, the colour first; it is then formatted
// on the stack, without allocating:
//
//   DebugColor::Log(DebugColor::Colors::aqua, "Document GLOBAL {}", 6);

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/text/Culture.h"
#include "platform/engine/runtime/Debug.h"

namespace engine {
class Object;
}

class DebugColor {
 public:
  enum class Colors {
    none = 0,
    aqua = 1,
    black = 2,
    blue = 3,
    brown = 4,
    cyan = 5,
    darkblue = 6,
    fuchsia = 7,
    green = 8,
    grey = 9,
    lightblue = 10,
    lime = 11,
    magenta = 12,
    maroon = 13,
    navy = 14,
    olive = 15,
    orange = 16,
    purple = 17,
    red = 18,
    silver = 19,
    teal = 20,
    white = 21,
    yellow = 22,
  };

  // The colour's name ("olive"); empty for a number outside the list.
  static std::string_view ColorName(Colors color);

  template <class Message>
  static void Log(const Message& message, Colors color) {
    Write(engine::LogType::Log, message, color);
  }
  template <class Message>
  static void Log(const Message& message, const engine::Object* /*context*/, Colors color) {
    Log(message, color);
  }
  template <class... Values>
  static void Log(Colors color, fmt::format_string<Values...> format, Values&&... values) {
    WriteFormatted(engine::LogType::Log, color, format, fmt::make_format_args(values...));
  }
  static void WriteFormatted(engine::LogType type, Colors color, fmt::string_view format, fmt::format_args values);
  template <class Message>
  static void LogWarning(const Message& message, Colors color) {
    Write(engine::LogType::Warning, message, color);
  }
  template <class Message>
  static void LogWarning(const Message& message, const engine::Object* /*context*/, Colors color) {
    LogWarning(message, color);
  }
  template <class Message>
  static void LogError(const Message& message, Colors color) {
    Write(engine::LogType::Error, message, color);
  }
  template <class Message>
  static void LogError(const Message& message, const engine::Object* /*context*/, Colors color) {
    LogError(message, color);
  }

 private:
  // A text is tagged as it stands; a number through its text form.
  template <class Message>
  static void Write(engine::LogType type, const Message& message, Colors color) {
    if constexpr (std::is_arithmetic_v<Message>) {
      const std::string text = Text(message);
      WriteFormatted(type, color, "{}", fmt::make_format_args(text));
    } else {
      const std::string_view text(message);
      WriteFormatted(type, color, "{}", fmt::make_format_args(text));
    }
  }

  // The message's text form.
  template <class Message>
  static std::string Text(const Message& message) {
    if constexpr (std::is_same_v<Message, bool>) {
      return message ? "True" : "False";
    } else if constexpr (std::is_integral_v<Message>) {
      return std::to_string(message);
    } else if constexpr (std::is_floating_point_v<Message>) {
      return engine::Culture::FormatNumber(static_cast<double>(message), "G", engine::Culture::Invariant);
    } else {
      return std::string(std::string_view(message));
    }
  }
};
