#pragma once
// JSON texts that come from outside the program (settings, caches, documents, packages, answers): parsed
// with a bound on how deeply they nest, so that no hostile text can exhaust the stack of the code that walks
// the parsed value.

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonText {
 public:
  static constexpr int kMaxDepth = 64;

  // The parsed value; a discarded value (is_discarded()) when the text is not JSON or nests deeper than
  // kMaxDepth, the latter with an error line naming `what` (the file or the kind of text).
  static nlohmann::json Parse(std::string_view text, std::string_view what = {});
  static nlohmann::ordered_json ParseOrdered(std::string_view text, std::string_view what = {});
  // True when no array or object of the text lies deeper than maxDepth (strings are skipped).
  static bool DepthWithin(std::string_view text, int maxDepth = kMaxDepth);
  // The error line of a text that nests too deeply.
  static std::string TooDeepMessage(std::string_view what);
};

}  // namespace engine
