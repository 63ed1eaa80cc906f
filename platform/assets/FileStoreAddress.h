#pragma once
// Addresses of the cloud file store: "<endpoint>/v0/b/<bucket>/o/" followed by an object's store path with
// every byte but letters, digits and "-_.~" percent-encoded ('/' as "%2F"), then "?alt=media":
//
//   FileStoreAddress::Of(base, "Customization/Android/Release/customizationdata_v2")
//     == base + "Customization%2FAndroid%2FRelease%2Fcustomizationdata_v2?alt=media"

#include <optional>
#include <string>
#include <string_view>

namespace engine::assets {

class FileStoreAddress {
 public:
  // The request address of a store path below an objects base; "" with an error line for an unsafe path.
  static std::string Of(const std::string& objectsBase, std::string_view storePath);

  // The store path of an address below the objects base (the part after the base up to '?' or '#', decoded).
  // Nothing when the address is not below the base, or when its path holds a broken escape or is unsafe.
  static std::optional<std::string> StorePathOf(std::string_view address, std::string_view objectsBase);

  // A store path is safe when it is relative, has no empty, "." or ".." segment, no backslash, no ':' and no
  // control byte.
  static bool IsSafeStorePath(std::string_view path);

  // Whether a name taken from outside data may stand as one segment of a store path: 1 to 128 letters, digits,
  // '_', '-' and '.', without "..".
  static bool IsPlainSegment(std::string_view name);

  // "%41" to "A"; nothing for a '%' that is not followed by two hexadecimal digits.
  static std::optional<std::string> PercentDecode(std::string_view text);

  // A package's own name: the last segment of its decoded store path, or of the address's file name without
  // ".zip" ("file:///p/Sample.zip" -> "Sample"; ".../o/Textures%2FBalls%2Fballs_red_texture?alt=media" ->
  // "balls_red_texture").
  static std::string PackageNameOf(std::string_view address);
};

}  // namespace engine::assets
