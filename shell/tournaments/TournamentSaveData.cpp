/*
 * Converts a progress record to JSON text and back. ToJson and FromJson have to use the same
 * member names: a rename on one side alone would make stored progress read as defaults. FromJson
 * starts from a default record and overwrites only what it can read; the single values go through
 * AssetFields, while the claimed list is checked here entry by entry.
 */
#include "shell/tournaments/TournamentSaveData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "foundation/values/AssetFields.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"

namespace QuorvaneGames::Tournaments {

std::string TournamentSaveData::ToJson() const {
  // ordered_json writes the members in the order they are assigned; plain json would sort them by
  // name.
  nlohmann::ordered_json record;
  record["paidEntryTicket"] = paidEntryTicket;
  record["enrolledTimes"] = enrolledTimes;
  record["totalWins"] = totalWins;
  record["totalLoses"] = totalLoses;
  record["claimedRewardsIndexes"] = claimedRewardsIndexes;
  return record.dump();
}

std::optional<TournamentSaveData> TournamentSaveData::FromJson(const std::string& text, const std::string& tournamentID,
                                                               std::string& error) {
  const nlohmann::json data = engine::JsonText::Parse(text);
  if (data.is_discarded() || !data.is_object()) {
    error = "the text is not a JSON object";
    return std::nullopt;
  }
  TournamentSaveData record;
  const AssetFields fields(data, "tournament progress " + tournamentID);
  fields.Read("paidEntryTicket", record.paidEntryTicket);
  fields.Read("enrolledTimes", record.enrolledTimes);
  fields.Read("totalWins", record.totalWins);
  fields.Read("totalLoses", record.totalLoses);
  // A missing or null list leaves the default empty one without an error line.
  if (auto claimed = data.find("claimedRewardsIndexes"); claimed != data.end() && !claimed->is_null()) {
    bool whole = claimed->is_array();
    std::vector<int> indexes;
    for (const nlohmann::json& index : whole ? *claimed : nlohmann::json::array()) {
      // Entries are gathered in a separate list first, so the record never gets part of one: for
      // [0, 1, "2"] the 0 and 1 are collected, then "2" clears whole and both are dropped.
      if (!index.is_number_integer() || index.get<std::int64_t>() < std::numeric_limits<int>::min() ||
          index.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        whole = false;
        break;
      }
      indexes.push_back(index.get<int>());
    }
    if (whole)
      record.claimedRewardsIndexes = std::move(indexes);
    else
      engine::Debug::LogError("Tournament progress " + tournamentID +
                              ": claimedRewardsIndexes is not a list of whole numbers; no reward counts as claimed");
  }
  return record;
}

}  // namespace QuorvaneGames::Tournaments
