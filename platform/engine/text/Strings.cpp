/*
 * Trims, lowers and searches text byte by byte without regard to locale. Apart from ToLower, which
 * copies, the results are views into the caller's text and are valid only as long as it is.
 */
#include "platform/engine/text/Strings.h"

namespace engine {

std::string Strings::ToLower(std::string_view text) {
  std::string lower(text);
  // The range test leaves the bytes of multi-byte UTF-8 characters alone.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string_view Strings::Trim(std::string_view text, std::string_view spaces) {
  return TrimEnd(TrimStart(text, spaces), spaces);
}

std::string_view Strings::TrimStart(std::string_view text, std::string_view spaces) {
  const std::size_t first = text.find_first_not_of(spaces);
  // Text made up only of the given bytes has no first other byte and becomes empty.
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view Strings::TrimEnd(std::string_view text, std::string_view spaces) {
  const std::size_t last = text.find_last_not_of(spaces);
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view Strings::FirstDigitRun(std::string_view text) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t start = 0;
  while (start < text.size() && !isDigit(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && isDigit(text[end])) ++end;
  // Without a digit, start has reached the end, where substr still gives an empty view.
  return text.substr(start, end - start);
}

}  // namespace engine
