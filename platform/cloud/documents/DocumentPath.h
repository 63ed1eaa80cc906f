#pragma once
// Checked document and collection paths: collection/doc/collection/doc. Paths come from game code that builds
// them from outside text (user ids, ids from links and documents), so every segment is checked where it enters.

#include <optional>
#include <string>
#include <vector>

namespace engine::cloud {

class DocumentPath {
 public:
  // A document path has an even number of segments, a collection path an odd one.
  static std::optional<DocumentPath> Document(const std::string& path, std::string* error = nullptr);
  static std::optional<DocumentPath> Collection(const std::string& path, std::string* error = nullptr);

  const std::string& text() const { return text_; }
  const std::vector<std::string>& segments() const { return segments_; }
  std::string id() const { return segments_.empty() ? std::string() : segments_.back(); }
  // The collection holding a document ("" for a top-level collection's parent).
  std::string parent() const;
  bool isDocument() const { return segments_.size() % 2 == 0; }

  // A segment is 1 to 1500 bytes of valid text without '/', control characters, "." / ".." or "__x__" forms.
  static bool IsValidSegment(const std::string& segment);

 private:
  static std::optional<DocumentPath> Parse(const std::string& path, bool document, std::string* error);
  std::string text_;
  std::vector<std::string> segments_;
};

}  // namespace engine::cloud
