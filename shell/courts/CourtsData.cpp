/*
 * Turns the text form of the court list into a CourtsData and refuses lists whose numbering does
 * not match their order. FromJson parses the text and hands the object to FromParsed, which reads
 * the entries in order and checks each one against its position before adding it. The first bad
 * entry rejects the whole list, so a caller gets a complete list or nothing, with the reason in
 * error. LoadFromResources runs the built-in text through the same checks.
 */
#include "shell/courts/CourtsData.h"

#include <nlohmann/json.hpp>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"
#include "platform/engine/objects/Resources.h"
#include "platform/engine/text/Strings.h"
#include "shell/courts/CourtsController.h"

namespace {

// The first run of decimal digits of the name, when it fits a whole number.
std::optional<long long> NumberInName(const std::string& name) {
  // Only the first run counts: "Court 12 B7" gives 12, and a name without digits gives nothing.
  const std::string_view digits = engine::Strings::FirstDigitRun(name);
  if (digits.empty()) return std::nullopt;
  const std::optional<long long> number = engine::Strings::ParseInt<long long>(digits);
  if (!number || *number > 1'000'000'000LL) return std::nullopt;
  return number;
}

}  // namespace

std::optional<CourtsData> CourtsData::FromJson(const std::string& text, std::string& error) {
  const nlohmann::json data = engine::JsonText::Parse(text);
  if (data.is_discarded()) {
    error = "the text is not JSON";
    return std::nullopt;
  }
  return FromParsed(data, error);
}

std::optional<CourtsData> CourtsData::FromParsed(const nlohmann::json& data, std::string& error) {
  const auto list = data.is_object() ? data.find("courtsData") : data.end();
  if (!data.is_object() || list == data.end() || !list->is_array() || list->empty()) {
    error = "there is no non-empty array \"courtsData\"";
    return std::nullopt;
  }
  CourtsData courts;
  for (const nlohmann::json& entry : *list) {
    std::optional<SingleCourtData> court = SingleCourtData::FromJson(entry, error);
    if (!court) return std::nullopt;
    // The size before the push is this entry's position, so the third entry must have index 2, ID
    // 3 and a name whose first number is 3. A missing ID stays 0 and fails at every position.
    const int position = static_cast<int>(courts.courtsData.size());
    const std::string where = "court at position " + std::to_string(position);
    if (court->index != position) {
      error = where + " has index " + std::to_string(court->index);
      return std::nullopt;
    }
    if (court->ID != position + 1) {
      error = where + " has ID " + std::to_string(court->ID);
      return std::nullopt;
    }
    // An empty NumberInName result also compares unequal to the ID, so a name without a number is
    // rejected here.
    if (court->courtName.find('#') != std::string::npos || NumberInName(court->courtName) != court->ID) {
      error = where + " has the name \"" + court->courtName + "\", which does not carry its ID";
      return std::nullopt;
    }
    courts.courtsData.push_back(std::move(*court));
  }
  return courts;
}

std::optional<CourtsData> CourtsData::LoadFromResources() {
  const std::optional<std::string> text = engine::Resources::LoadText(CourtsController::kCourtsDataPath);
  if (!text) {
    engine::Debug::LogError(
        "[COURTS] Error - Could not initialize all courts data locally, file doesn't exist on path "
        "Courts/CourtsData_Default");
    return std::nullopt;
  }
  std::string error;
  std::optional<CourtsData> courts = FromJson(*text, error);
  if (!courts)
    engine::Debug::LogError(std::string("[COURTS] Error - Could not read the court list of resource ") +
                            CourtsController::kCourtsDataPath + ": " + error);
  return courts;
}
