/*
 * Converts between store paths and request addresses, and derives package names from addresses. Of
 * checks a path and then encodes it; StorePathOf goes the other way and applies the same check
 * after decoding. The functions keep no state between calls.
 */
#include "platform/assets/FileStoreAddress.h"

#include <cctype>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Url.h"

namespace engine::assets {

namespace {

constexpr std::size_t kMaxStorePath = 1024;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The address without its query and fragment.
std::string_view PathPart(std::string_view address) {
  // For a missing mark find gives npos, the largest value, so min picks the earlier mark present,
  // or the whole text when there is none.
  return address.substr(0, std::min(address.find('?'), address.find('#')));
}

}  // namespace

std::optional<std::string> FileStoreAddress::PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both digits must exist: "%4" has size 2 and fails at 0 + 2 >= 2, while "%41" passes.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

bool FileStoreAddress::IsSafeStorePath(std::string_view path) {
  if (path.empty() || path.size() > kMaxStorePath) return false;
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
  std::size_t start = 0;
  // The <= makes a trailing slash count: for "a/" start reaches 2, the size, and the empty last
  // segment is refused.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string FileStoreAddress::Of(const std::string& objectsBase, std::string_view storePath) {
  if (!IsSafeStorePath(storePath)) {
    Debug::LogError("File store path \"" + std::string(storePath) + "\" is not a valid store path");
    return {};
  }
  return objectsBase + Url::PercentEncode(storePath) + "?alt=media";
}

std::optional<std::string> FileStoreAddress::StorePathOf(std::string_view address, std::string_view objectsBase) {
  if (objectsBase.empty() || !address.starts_with(objectsBase)) return std::nullopt;
  // The check must follow decoding, because "%2E%2E%2F" becomes "../" only then.
  auto path = PercentDecode(PathPart(address.substr(objectsBase.size())));
  if (!path || !IsSafeStorePath(*path)) return std::nullopt;
  return path;
}

std::string FileStoreAddress::PackageNameOf(std::string_view address) {
  const std::string_view path = PathPart(address);
  const std::string_view file = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
  // A broken escape falls back to the raw text. The second cut is needed because "%2F" turns into
  // a slash only by decoding.
  std::string name = PercentDecode(file).value_or(std::string(file));
  if (const auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (name.size() > 4 && name.ends_with(".zip")) name.resize(name.size() - 4);
  return name;
}

bool FileStoreAddress::IsPlainSegment(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.find("..") != std::string_view::npos) return false;
  // The unsigned type matters: isalnum is undefined for the negative values a plain char can hold.
  for (const unsigned char c : name)
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

}  // namespace engine::assets
