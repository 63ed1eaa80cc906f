/*
 * Scans the raw text for its nesting depth before nlohmann builds anything from it. Both public
 * parsers share one template and differ in whether object keys keep their order in the text.
 */
#include "platform/engine/text/JsonText.h"

#include <string>

#include "platform/engine/runtime/Debug.h"

namespace engine {

namespace {

template <class Json>
Json ParseBounded(std::string_view text, std::string_view what) {
  if (!JsonText::DepthWithin(text)) {
    Debug::LogError(JsonText::TooDeepMessage(what));
    return Json(Json::value_t::discarded);
  }
  // With exceptions off, malformed text yields a discarded value, the same result as text that is
  // too deep.
  return Json::parse(text, nullptr, false);
}

}  // namespace

// Counts open brackets without matching their kinds: "[[1]]" reaches 2 and passes a limit of 2.
// Surplus closers are ignored here, as validity is the parser's concern.
bool JsonText::DepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    }
  }
  return true;
}

std::string JsonText::TooDeepMessage(std::string_view what) {
  return (what.empty() ? std::string("A JSON text") : "The JSON of " + std::string(what)) + " nests deeper than " +
         std::to_string(kMaxDepth) + " levels; it was refused";
}

nlohmann::json JsonText::Parse(std::string_view text, std::string_view what) {
  return ParseBounded<nlohmann::json>(text, what);
}

nlohmann::ordered_json JsonText::ParseOrdered(std::string_view text, std::string_view what) {
  return ParseBounded<nlohmann::ordered_json>(text, what);
}

}  // namespace engine
