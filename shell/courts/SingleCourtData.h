#pragma once
// One court of the ladder: its name ("Court " and its number), its number from 1 and its list position from 0,
// the entry fee and the prize (with their display texts), the trophy threshold at which it unlocks, and the
// trophy rules of its own record (added on a win up to the cap, taken on a loss down to 0).
//
// Text form, one object of the court list:
//   {"courtName": "Court 2", "ID": 2, "cityName": "City2", "entryFee": 100, "entryFeeString": "100",
//    "prize": 200, "prizeString": "200", "unlocksAt": 30, "trophiesMax": 90, "trophiesWin": 10,
//    "trophiesLose": 5, "index": 1}

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/Sprite.h"

struct SingleCourtData {
  std::string courtName;
  int ID = 0;  // 1-based: index + 1
  std::string cityName;
  int entryFee = 0;
  std::string entryFeeString;
  int prize = 0;
  std::string prizeString;
  int unlocksAt = 0;
  int trophiesMax = 0;
  int trophiesWin = 0;
  int trophiesLose = 0;
  // The card's picture; only the built-in list (AllCourtsData) has one, never the text form.
  std::shared_ptr<engine::Sprite> thumbnail;
  int index = 0;  // position in the court list, from 0

  // Reads one court object; fields that are missing keep their defaults, a field of the wrong type keeps it too
  // with an error line. Nothing when the value is not an object (error names the problem).
  static std::optional<SingleCourtData> FromJson(const nlohmann::json& data, std::string& error);
};
