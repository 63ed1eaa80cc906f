#include "platform/cloud/auth/SecurityRules.h"

namespace engine::cloud {

std::optional<std::string> SecurityRules::Check(Operation operation, const DocumentPath& path, const Fields* written,
                                                const std::string& userId) {
  const auto& segments = path.segments();
  const bool underUsers = !segments.empty() && segments[0] == "users";
  const bool ownUser = underUsers && segments.size() >= 2 && !userId.empty() && segments[1] == userId;
  if (operation == Operation::Read || operation == Operation::List) {
    if (userId.empty()) return std::string(kDenied);
    // The list of every user, or of another user's documents, is nobody's business.
    if (operation == Operation::List && underUsers && !ownUser) return std::string(kDenied);
    return std::nullopt;
  }
  if (underUsers && segments.size() >= 4) {
    if (ownUser) return std::nullopt;
    return std::string(kDenied);
  }
  if (path.text() == kTimeDocument) {
    // Only the server's own time, in the one field readers take it from.
    if (operation != Operation::Write || !written || written->size() != 1) return std::string(kDenied);
    const auto field = written->find(kTimeField);
    if (field == written->end() || !field->second.isServerTimestamp()) return std::string(kDenied);
    return std::nullopt;
  }
  return std::string(kDenied);
}

}  // namespace engine::cloud
