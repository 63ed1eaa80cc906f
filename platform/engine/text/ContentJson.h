#pragma once
// Content files that a game part reads whole into one value: the text parsed and its fields taken by the
// caller's reader, which throws (nlohmann's exceptions) on a missing or mistyped field. A missing file, text
// that is not JSON or a reader that throws is one error line, "<owner>: <file> is missing" or "<owner>: <file>
// is not <what> (<reason>)", and the value's defaults.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/Resources.h"

namespace engine {

class ContentJson {
 public:
  // `what` names the kind of value ("a court layout"); `owner` starts the error line.
  struct Names {
    const char* owner;
    const char* file;  // below the content folder
    const char* what;
  };

  template <class T, class Reader>
  static T FromText(const Names& names, const std::string& text, Reader&& read) {
    try {
      return read(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& error) {
      Debug::LogError(std::string(names.owner) + ": " + names.file + " is not " + names.what + " (" + error.what() + ")");
      return T{};
    }
  }

  template <class T, class Reader>
  static T Load(const Names& names, Reader&& read) {
    const auto text = Resources::ReadContentFile(names.file);
    if (!text) {
      Debug::LogError(std::string(names.owner) + ": " + names.file + " is missing");
      return T{};
    }
    return FromText<T>(names, *text, read);
  }
};

}  // namespace engine
