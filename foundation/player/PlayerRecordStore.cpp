/*
 * Turns JSON objects into text values of the prefs store and back, so a part of a record is kept
 * as one string key.
 */
#include "foundation/player/PlayerRecordStore.h"

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

nlohmann::json PlayerRecordStore::Read(const std::string& key) {
  const std::string text = QuorvaneGamesCloudPrefs::GetString(key);
  if (text.empty()) return nullptr;
  // With exceptions turned off, malformed text gives a discarded value, which fails is_object and
  // takes the error path below.
  nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_object()) return data;
  engine::Debug::LogError("Player record \"" + key + "\" is not a JSON object; its defaults are kept");
  return nullptr;
}

void PlayerRecordStore::Write(const std::string& key, const nlohmann::json& data, bool upload) {
  QuorvaneGamesCloudPrefs::SetString(kDocument, key, data.dump());
  if (upload) QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);
}
