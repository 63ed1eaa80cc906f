/*
 * Builds one court from a JSON object by reading its members one by one into a default court;
 * whether the values fit together is left to CourtsData::FromParsed.
 */
#include "shell/courts/SingleCourtData.h"

#include <nlohmann/json.hpp>

#include "foundation/values/AssetFields.h"

std::optional<SingleCourtData> SingleCourtData::FromJson(const nlohmann::json& data, std::string& error) {
  if (!data.is_object()) {
    error = "a court is not an object";
    return std::nullopt;
  }
  SingleCourtData court;
  std::string label = "court";
  // The name is added so that the label tells courts apart. The type is checked first because
  // get<std::string> throws on a value that is not a string.
  if (auto name = data.find("courtName"); name != data.end() && name->is_string()) label += " " + name->get<std::string>();
  const AssetFields fields(data, label);
  fields.Read("courtName", court.courtName);
  fields.Read("ID", court.ID);
  fields.Read("cityName", court.cityName);
  fields.Read("entryFee", court.entryFee);
  fields.Read("entryFeeString", court.entryFeeString);
  fields.Read("prize", court.prize);
  fields.Read("prizeString", court.prizeString);
  fields.Read("unlocksAt", court.unlocksAt);
  fields.Read("trophiesMax", court.trophiesMax);
  fields.Read("trophiesWin", court.trophiesWin);
  fields.Read("trophiesLose", court.trophiesLose);
  fields.Read("index", court.index);
  return court;
}
