#pragma once
// Share-sheet stand-in: a plain-text share with subject, text and chooser title, recorded only.

#include <string>
#include <vector>

#include "platform/services/telemetry/Journal.h"

namespace engine::services {

struct ShareRequest {
  std::string subject;
  std::string text;
  std::string chooserTitle;
};

class ShareSheet {
 public:
  explicit ShareSheet(Journal& journal);

  void ShareText(const std::string& subject, const std::string& text, const std::string& chooserTitle);
  const std::vector<ShareRequest>& shared() const { return shared_; }

 private:
  Journal& journal_;
  std::vector<ShareRequest> shared_;
};

}  // namespace engine::services
