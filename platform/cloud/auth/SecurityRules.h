#pragma once
// The rules of the local document server:
//   reading             only by a signed-in user; any document may be read (the game reads an inviter's
//                       profile), but the collections under users/(id) are listed only by that user;
//   users/(id)/...      written and deleted only by the signed-in user with that id (documents below it);
//   timeProvider/time   written only as its "timestamp" set to the server-time sentinel, never deleted;
//   everything else     content, read-only for clients.

#include <optional>
#include <string>

#include "platform/cloud/documents/DocumentPath.h"
#include "platform/cloud/documents/Value.h"

namespace engine::cloud {

class SecurityRules {
 public:
  enum class Operation { Read, List, Write, Delete };

  static constexpr const char* kDenied = "PERMISSION_DENIED: Missing or insufficient permissions.";
  static constexpr const char* kTimeDocument = "timeProvider/time";
  static constexpr const char* kTimeField = "timestamp";

  // Nothing when allowed, otherwise the denial message. `written` holds the fields of a write.
  static std::optional<std::string> Check(Operation operation, const DocumentPath& path, const Fields* written,
                                          const std::string& userId);
};

}  // namespace engine::cloud
