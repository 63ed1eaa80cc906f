/*
 * Allows or denies one operation by testing the path against the rules in turn; whatever matches
 * none is denied.
 */
#include "platform/cloud/SecurityRules.h"

namespace engine::cloud {

std::optional<std::string> SecurityRules::Check(Operation operation, const DocumentPath& path, const Fields* written,
                                                const std::string& userId) {
  if (operation == Operation::Read) return std::nullopt;
  const auto& segments = path.segments();
  // Four segments are the least for a document below a user, such as users/u1/items/a. The shorter
  // users/u1 falls through to the final denial.
  if (segments.size() >= 4 && segments[0] == "users") {
    if (!userId.empty() && segments[1] == userId) return std::nullopt;
    return std::string(kDenied);
  }
  if (path.text() == kTimeDocument) {
    if (operation != Operation::Write || !written || written->empty()) return std::string(kDenied);
    for (const auto& [name, value] : *written)
      if (!value.isServerTimestamp()) return std::string(kDenied);
    return std::nullopt;
  }
  return std::string(kDenied);
}

}  // namespace engine::cloud
