#pragma once
// The rules of the local document server:
//   users/(id)/...      written and deleted only by the signed-in user with that id (documents below it);
//   timeProvider/time   written only with the server-time sentinel in every field, never deleted;
//   everything else     content, read-only for clients.
// Reads are open.

#include <optional>
#include <string>

#include "platform/cloud/DocumentPath.h"
#include "platform/cloud/Value.h"

namespace engine::cloud {

class SecurityRules {
 public:
  enum class Operation { Read, Write, Delete };

  static constexpr const char* kDenied = "PERMISSION_DENIED: Missing or insufficient permissions.";
  static constexpr const char* kTimeDocument = "timeProvider/time";

  // Nothing when allowed, otherwise the denial message. `written` holds the fields of a write.
  static std::optional<std::string> Check(Operation operation, const DocumentPath& path, const Fields* written,
                                          const std::string& userId);
};

}  // namespace engine::cloud
