/*
 * Turns relative package paths into full addresses below one base address, which the constructor
 * fixes and strips of trailing slashes so that Url can join each segment with a single '/'.
 */
#include "platform/cloud/documents/FileStore.h"

#include "platform/cloud/CloudResults.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Url.h"

namespace engine::cloud {

FileStore::FileStore(const CloudConfig& config) : baseAddress_(config.fileStoreBaseAddress) {
  if (baseAddress_.empty())
    baseAddress_ = "file://" + (Application::contentPath() / "packages").lexically_normal().generic_string();
  while (!baseAddress_.empty() && baseAddress_.back() == '/') baseAddress_.pop_back();
}

std::string FileStore::Url(const std::string& relativePath) const {
  if (closed_) {
    Debug::LogError("file store: refused path \"" + relativePath + "\": " + kClientShutDown);
    return {};
  }
  if (relativePath.empty() || relativePath.front() == '/') return {};
  std::string url = baseAddress_;
  std::size_t start = 0;
  for (;;) {
    const auto slash = relativePath.find('/', start);
    const std::string segment = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // A doubled or trailing '/' shows up here as an empty segment: "a/" passes "a" first, then
    // finds "" and is refused.
    if (segment.empty() || segment == "." || segment == "..") {
      Debug::LogError("file store: refused path \"" + relativePath + "\"");
      return {};
    }
    // Encoding goes segment by segment so that the slashes between segments stay separators.
    url += '/' + Url::PercentEncode(segment);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return url;
}

}  // namespace engine::cloud
