#pragma once
// The court data kept in the cloud collection "Courts": one document per variant, named by a remote value, whose
// text field "json" holds the data. Read once per call; every way the read can fail is reported with its error
// line, and the caller then falls back to its built-in data.
//
//   CourtsCollectionDocument::ReadJson("CourtsDataActiveVariant",
//       [self](const std::optional<std::string>& json, const std::string& document) { ... });

#include <functional>
#include <optional>
#include <string>

class CourtsCollectionDocument {
 public:
  static constexpr const char* kCollection = "Courts";
  static constexpr const char* kJsonField = "json";

  // The field's text, or nothing after an error line (the remote value names no document; the read faulted or
  // was cancelled; the document is missing or has no text field "json"). Answered once, on the main thread: at
  // once when the remote value names no document, else when the read answers.
  using Done = std::function<void(const std::optional<std::string>& json, const std::string& document)>;
  static void ReadJson(const std::string& variantRemoteKey, Done done);
};
