/*
 * Builds file addresses under one base, whose trailing slashes the constructor strips so that Url
 * can put exactly one '/' before each segment it appends.
 */
#include "platform/cloud/FileStore.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace engine::cloud {

namespace {

std::string Encode(const std::string& segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned char because std::isalnum and the kHex index both need a value that is not
  // negative. A space (0x20) becomes "%20", from kHex[2] and kHex[0].
  for (unsigned char c : segment) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace

FileStore::FileStore(const CloudConfig& config) : baseAddress_(config.fileStoreBaseAddress) {
  if (baseAddress_.empty())
    baseAddress_ = "file://" + (Application::contentPath() / "packages").lexically_normal().generic_string();
  while (!baseAddress_.empty() && baseAddress_.back() == '/') baseAddress_.pop_back();
}

std::string FileStore::Url(const std::string& relativePath) const {
  if (relativePath.empty() || relativePath.front() == '/') return {};
  std::string url = baseAddress_;
  std::size_t start = 0;
  for (;;) {
    const auto slash = relativePath.find('/', start);
    const std::string segment = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Segments are checked before encoding, since '.' passes through Encode unchanged. "a//b" and
    // "a/" are refused too, as each holds an empty segment.
    if (segment.empty() || segment == "." || segment == "..") {
      Debug::LogError("file store: refused path \"" + relativePath + "\"");
      return {};
    }
    url += '/' + Encode(segment);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return url;
}

}  // namespace engine::cloud
