/*
 * Keeps every share request in call order and journals it under "share"; the texts are stored as
 * given, even when empty.
 */
#include "platform/services/ShareSheet.h"

namespace engine::services {

ShareSheet::ShareSheet(Journal& journal) : journal_(journal) {}

void ShareSheet::ShareText(const std::string& subject, const std::string& text, const std::string& chooserTitle) {
  shared_.push_back({subject, text, chooserTitle});
  journal_.Record("share", "ShareText",
                  {{"type", "text/plain"}, {"subject", subject}, {"text", text}, {"chooserTitle", chooserTitle}});
}

}  // namespace engine::services
