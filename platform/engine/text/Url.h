#pragma once
// Pieces of web addresses built from outside text.

#include <string>
#include <string_view>

namespace engine {

class Url {
 public:
  // Keeps letters, digits and "-_.~"; every other byte becomes %XX, so the text can never end a path
  // segment or a query value early.
  static std::string PercentEncode(std::string_view text);
};

}  // namespace engine
