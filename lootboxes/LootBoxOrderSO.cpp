/*
 * Decides which box the next award hands out, by walking a list of ids in a cycle. Load fills the
 * built-in order, CheckAndOverrideNewDataIfNeeded can replace it with the remote one, and
 * GetNextLootBox picks the entry from the stored count. Picking and storing are separate steps:
 * until SaveIndex runs, GetNextLootBox gives the same box again.
 */
#include "lootboxes/LootBoxOrderSO.h"

#include <limits>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "lootboxes/LootBoxIDsSO.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// A part of the remote order as an index; a part that is no whole number counts as 0.
int IndexOf(const std::string& part) { return engine::Strings::ParseInt(engine::Strings::Trim(part)).value_or(0); }

}  // namespace

void LootBoxOrderSO::CheckAndOverrideNewDataIfNeeded() {
  if (dataDownloadedFromRemote || !QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer) return;
  // Set before the text is examined, so an order that turns out empty or unusable is not tried
  // again in this run.
  dataDownloadedFromRemote = true;
  const std::string text = QuorvaneGamesCloudRemoteConfig::GetValue(kRemoteOrderKey).StringValue();
  // Without a remote order every part would count as index 0 and every award would be that one kind.
  if (engine::Strings::Trim(text).empty()) return;
  if (!lootBoxIDs) {
    engine::Debug::LogError("[LOOTBOX] - The award order has no id list; the built-in order stays");
    return;
  }
  // The new order is gathered apart from lootBoxArray and moved in after the last part, so one bad
  // index leaves the built-in order whole.
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(',', start);
    const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string id = lootBoxIDs->GetLootBoxID(IndexOf(part));
    // GetLootBoxID has already logged the unknown index.
    if (id.empty()) return;
    if (!LootBoxIDsSO::IsUsableID(id)) {
      engine::Debug::LogError("[LOOTBOX] - The box id \"" + id + "\" cannot be stored with a won box; the built-in order stays");
      return;
    }
    ids.push_back(id);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  lootBoxArray = std::move(ids);
}

std::string LootBoxOrderSO::GetNextLootBox() {
  if (lootBoxArray.empty()) {
    engine::Debug::LogError("[LOOTBOX] - The loot box order is empty; no box is awarded");
    return {};
  }
  int stored = Prefs::GetInt(kCurrentIndexKey, 0);
  // The remainder of a negative count would be negative as well and could not be used as a
  // position.
  if (stored < 0) {
    engine::Debug::LogError("[LOOTBOX] - The stored " + std::string(kCurrentIndexKey) + " " + std::to_string(stored) +
                            " is below 0; the order starts again from its first box");
    stored = 0;
  }
  const int length = static_cast<int>(lootBoxArray.size());
  // With 2 boxes and a stored count of 5 the position is 1 and the count to store is 6. At
  // 2147483647 the position is also 1, and the count goes on from 2, which leads to position 0 as
  // the cycle requires.
  const int position = stored % length;
  // At the very top of the range the count goes on from the same place in the cycle.
  currentIndex = stored == std::numeric_limits<int>::max() ? position + 1 : stored + 1;
  return lootBoxArray[static_cast<std::size_t>(position)];
}

void LootBoxOrderSO::SaveIndex() {
  // Call GetNextLootBox first: it sets currentIndex, and the untouched value 0 would start the
  // cycle again.
  Prefs::SetInt(kDocument, kCurrentIndexKey, currentIndex);
  Prefs::UpdateDataToCloudDocument(kDocument);
}

void LootBoxOrderSO::Load(const nlohmann::json& data) {
  if (!data.is_object()) return;
  if (auto order = data.find("lootBoxArray"); order != data.end()) {
    if (!order->is_array()) {
      engine::Debug::LogError("Asset '" + name() + "': field 'lootBoxArray' is not a list; the order stays empty");
    } else {
      // The order of the entries is the order of the awards, and an id may stand more than once to
      // come up more often.
      for (const nlohmann::json& id : *order) {
        if (id.is_string() && LootBoxIDsSO::IsUsableID(id.get<std::string>()))
          lootBoxArray.push_back(id.get<std::string>());
        else
          engine::Debug::LogError("Asset '" + name() + "': the entry " + id.dump() +
                                  " is not a usable box id and is left out of the order");
      }
    }
  }
  if (auto ids = data.find("lootBoxIDs"); ids != data.end()) {
    if (ids->is_string() && !ids->get<std::string>().empty())
      lootBoxIDs = engine::Assets::Get<LootBoxIDsSO>(ids->get<std::string>());
    else
      engine::Debug::LogError("Asset '" + name() + "': field 'lootBoxIDs' does not name an asset");
  }
}
