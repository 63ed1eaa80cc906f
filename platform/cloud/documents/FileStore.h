#pragma once
// The file store packages are downloaded from: a base address (a setting) and addresses of files below it.

#include <string>

#include "platform/cloud/config/CloudConfig.h"

namespace engine::cloud {

class FileStore {
 public:
  explicit FileStore(const CloudConfig& config);

  static FileStore& DefaultInstance();

  // Without a trailing '/'.
  const std::string& baseAddress() const { return baseAddress_; }
  // The address of a file below the base; every segment is percent-encoded. Empty for a path that would leave
  // the store ("..", absolute, empty segments).
  std::string Url(const std::string& relativePath) const;
  // Shut down: every later address is refused (empty, with an error line).
  void Close() { closed_ = true; }

 private:
  std::string baseAddress_;
  bool closed_ = false;
};

}  // namespace engine::cloud
