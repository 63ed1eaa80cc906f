/*
 * Keeps the player's booster balls, boosters and outfit, and moves them to and from one JSON
 * record per player. Both setters and the loading go through SetById, which holds each list to one
 * entry per id as long as entries are added that way; the lists are public, so code that pushes to
 * them directly bypasses this rule.
 */
#include "foundation/player/PlayerItemsData.h"

#include <algorithm>

#include "foundation/player/PlayerRecordStore.h"
#include "foundation/values/AssetFields.h"

namespace {

// Replaces a known entry where it stands, so the order of the list does not change, and appends an
// unknown one. The entry type needs an ID field.
template <class Entry>
void SetById(std::vector<Entry>& list, const Entry& entry) {
  auto found = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.ID == entry.ID; });
  if (found == list.end())
    list.push_back(entry);
  else
    *found = entry;
}

// The objects of a list field; anything else is skipped.
const nlohmann::json& List(const nlohmann::json& data, const char* field) {
  // Static because the function returns a reference: a local array would be gone by the time the
  // caller loops over it.
  static const nlohmann::json empty = nlohmann::json::array();
  if (!data.is_object()) return empty;
  auto found = data.find(field);
  return found != data.end() && found->is_array() ? *found : empty;
}

}  // namespace

void PlayerItemsData::SetBooster(const Booster& booster) { SetById(boosterList, booster); }

void PlayerItemsData::SetBoosterBall(const BoosterBall& ball) { SetById(boosterBallList, ball); }

// Player 7 gives "Guest7_items".
std::string PlayerItemsData::Key(int playerId) { return "Guest" + std::to_string(playerId) + "_items"; }

void PlayerItemsData::Serialize(int playerId) const {
  // Starts as an array so that an empty list is stored as an empty array and not as null.
  nlohmann::json balls = nlohmann::json::array();
  for (const auto& ball : boosterBallList)
    balls.push_back({{"ID", ball.ID}, {"status", ball.status}, {"ballParams", ball.ballParams}});
  nlohmann::json boosters = nlohmann::json::array();
  for (const auto& booster : boosterList)
    boosters.push_back({{"ID", booster.ID},
                        {"amount", booster.amount},
                        {"timerActivated", booster.timerActivated},
                        {"timerInterruptable", booster.timerInterruptable}});
  const nlohmann::json data{{"boosterBallList", balls},
                            {"boosterList", boosters},
                            {"customizationSetUpData",
                             {{"itemsSetUpData", customizationSetUpData.itemsSetUpData},
                              {"playerSkinTexture", customizationSetUpData.playerSkinTexture},
                              {"setID", customizationSetUpData.setID},
                              {"setBoost", customizationSetUpData.setBoost}}}};
  PlayerRecordStore::Write(Key(playerId), data, false);
}

void PlayerItemsData::Deserialize(int playerId) {
  const std::string key = Key(playerId);
  const nlohmann::json data = PlayerRecordStore::Read(key);
  // No record leaves the current items untouched, so the lists are cleared only after this test.
  // From here on a record that lacks a list empties that list.
  if (data.is_null()) return;
  boosterBallList.clear();
  for (const auto& entry : List(data, "boosterBallList")) {
    BoosterBall ball;
    const AssetFields fields(entry, key);
    fields.Read("ID", ball.ID);
    fields.Read("status", ball.status);
    fields.Read("ballParams", ball.ballParams);
    // Added through the setter, so a repeated id in the record does not make two entries: the
    // later values win, in the place of the first.
    SetBoosterBall(ball);
  }
  boosterList.clear();
  for (const auto& entry : List(data, "boosterList")) {
    Booster booster;
    const AssetFields fields(entry, key);
    fields.Read("ID", booster.ID);
    fields.Read("amount", booster.amount);
    fields.Read("timerActivated", booster.timerActivated);
    fields.Read("timerInterruptable", booster.timerInterruptable);
    SetBooster(booster);
  }
  // Unlike the lists, the outfit is not reset first: a record without this field keeps the current
  // one.
  if (auto setUp = data.find("customizationSetUpData"); setUp != data.end()) {
    const AssetFields fields(*setUp, key);
    fields.Read("itemsSetUpData", customizationSetUpData.itemsSetUpData);
    fields.Read("playerSkinTexture", customizationSetUpData.playerSkinTexture);
    fields.Read("setID", customizationSetUpData.setID);
    fields.Read("setBoost", customizationSetUpData.setBoost);
  }
}
