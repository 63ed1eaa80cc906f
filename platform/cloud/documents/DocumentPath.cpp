/*
 * Splits path text at its slashes and hands out a DocumentPath only when each segment, the length,
 * the depth and the parity of the segment count pass. Both factories go through Parse, which
 * reports a refusal as nullopt with an optional reason.
 */
#include "platform/cloud/documents/DocumentPath.h"

namespace engine::cloud {

namespace {

// The lead byte tells how many bytes follow: 0xC3 shifted by 5 is 0x6, so one more must come, and
// it must start with the bits 10. A text that ends in mid-character is refused.
bool IsValidUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    if (lead < 0x80) extra = 0;
    else if ((lead >> 5) == 0x6) extra = 1;
    else if ((lead >> 4) == 0xE) extra = 2;
    else if ((lead >> 3) == 0x1E) extra = 3;
    else return false;
    if (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) >> 6) != 0x2) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

bool DocumentPath::IsValidSegment(const std::string& segment) {
  if (segment.empty() || segment.size() > 1500) return false;
  if (segment == "." || segment == "..") return false;
  // The length test keeps "__" and "___" legal, whose opening and closing underscores would
  // overlap.
  if (segment.size() >= 4 && segment.starts_with("__") && segment.ends_with("__")) return false;
  for (char c : segment) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the control test without
    // the cast.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || byte < 0x20 || byte == 0x7F) return false;
  }
  return IsValidUtf8(segment);
}

std::optional<DocumentPath> DocumentPath::Document(const std::string& path, std::string* error) {
  return Parse(path, true, error);
}

std::optional<DocumentPath> DocumentPath::Collection(const std::string& path, std::string* error) {
  return Parse(path, false, error);
}

std::optional<DocumentPath> DocumentPath::Parse(const std::string& path, bool document, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<DocumentPath> {
    if (error) *error = "Invalid " + std::string(document ? "document" : "collection") + " path \"" + path + "\": " + why;
    return std::nullopt;
  };
  if (path.size() > 6000) return fail("too long");
  DocumentPath result;
  std::size_t start = 0;
  // The <= lets an empty last segment be checked, so "users/" and an empty path are refused;
  // "users/u1" gives two segments and passes as a document.
  while (start <= path.size()) {
    const auto slash = path.find('/', start);
    const auto end = slash == std::string::npos ? path.size() : slash;
    std::string segment = path.substr(start, end - start);
    if (!IsValidSegment(segment)) return fail("bad segment");
    result.segments_.push_back(std::move(segment));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (result.segments_.size() > 100) return fail("too deep");
  const bool even = result.segments_.size() % 2 == 0;
  if (document != even) return fail(document ? "a document path has an even number of segments"
                                             : "a collection path has an odd number of segments");
  result.text_ = path;
  return result;
}

// "a/b/c" gives "a/b"; a single segment gives an empty text.
std::string DocumentPath::parent() const {
  if (segments_.size() <= 1) return {};
  std::string parentPath;
  for (std::size_t i = 0; i + 1 < segments_.size(); ++i) {
    if (i) parentPath += '/';
    parentPath += segments_[i];
  }
  return parentPath;
}

}  // namespace engine::cloud
