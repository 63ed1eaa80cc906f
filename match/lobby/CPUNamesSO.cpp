/*
 * Reads two name lists from text resources that the asset's JSON points to, and draws from the
 * male one. Each list is loaded separately, so a failure in one leaves the other usable.
 */
#include "match/lobby/CPUNamesSO.h"

#include "foundation/values/AssetFields.h"
#include "platform/engine/Random.h"
#include "platform/engine/objects/Resources.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"

namespace {

std::vector<std::string> NamesFromResource(const std::string& asset, const char* field, const nlohmann::json& data) {
  std::string resource;
  AssetFields(data, asset).Read(field, resource);
  if (resource.empty()) {
    engine::Debug::LogError("CPUNamesSO " + asset + ": no resource is named for " + field);
    return {};
  }
  const std::optional<std::string> text = engine::Resources::LoadText(resource);
  if (!text) {
    engine::Debug::LogError("CPUNamesSO " + asset + ": the resource " + resource + " of " + field +
                            " cannot be read");
    return {};
  }
  return CPUNamesSO::NamesFromText(*text);
}

}  // namespace

void CPUNamesSO::Load(const nlohmann::json& data) {
  maleNames = NamesFromResource(name(), "maleNames", data);
  femaleNames = NamesFromResource(name(), "femaleNames", data);
}

std::string CPUNamesSO::GetRandomMaleName() const {
  if (maleNames.empty()) {
    engine::Debug::LogError("CPUNamesSO " + name() + ": there are no male names to draw from");
    return {};
  }
  // The upper bound is exclusive, so the draw is a valid index; the empty check above must come
  // first. A name listed twice is twice as likely.
  return maleNames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(maleNames.size())))];
}

std::vector<std::string> CPUNamesSO::NamesFromText(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a line break, end is npos and substr takes the rest, so a last line without a break
    // still counts.
    const std::string_view line = engine::Strings::Trim(text.substr(0, end));
    if (!line.empty()) names.emplace_back(line);
    // A break at the very end leaves an empty view and ends the loop. "A\n\n B" gives "A" and "B".
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return names;
}
