#pragma once
// Methods that scene data, animation events and platform callbacks may call by name.

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using MessageArg = std::variant<std::monostate, int, float, std::string>;

int MessageArgAsInt(const MessageArg& arg);
float MessageArgAsFloat(const MessageArg& arg);
std::string MessageArgAsString(const MessageArg& arg);

class MessageTable {
 public:
  using Handler = std::function<void(const MessageArg&)>;

  void Add(std::string name, Handler handler);
  // Calls the handler declared under the name; false when there is none.
  bool Call(std::string_view name, const MessageArg& arg) const;
  bool Has(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace engine
