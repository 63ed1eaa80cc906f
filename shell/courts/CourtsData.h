#pragma once
// The ordered court list. Its text form is one object with the member "courtsData", an array of courts (see
// SingleCourtData). The built-in list is the text resource "Courts/CourtsData_Default".
//
// A list is taken only when it holds at least one court and every court sits where its numbers say: index equal
// to its position, ID equal to index + 1, the first run of digits of its name equal to ID, and no '#' in the
// name (the name is stored with a won box as "<box id>#<court name>").

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "shell/courts/SingleCourtData.h"

struct CourtsData {
  std::vector<SingleCourtData> courtsData;

  // The list from its text form; nothing, with the reason in error, when the text is not such a list.
  static std::optional<CourtsData> FromJson(const std::string& text, std::string& error);
  // The same from the parsed object.
  static std::optional<CourtsData> FromParsed(const nlohmann::json& data, std::string& error);
  // The built-in list; nothing, with an error line, when the resource is missing or unreadable.
  static std::optional<CourtsData> LoadFromResources();
};
