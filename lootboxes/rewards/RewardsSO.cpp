/*
 * Turns a parsed JSON object into the asset's in-memory reward lists. Load walks the nested
 * arrays, ReadItem builds single items, and Read copies one field at a time, so a bad field costs
 * only that field and not the reward around it.
 */
#include "lootboxes/rewards/RewardsSO.h"

#include "platform/engine/runtime/Debug.h"

namespace Quorvane::RewardsManager {

namespace {

template <class T>
void Read(const nlohmann::json& object, const char* key, T& field) {
  // A missing or null field keeps the value it already had, without a log line.
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return;
  try {
    // On a type mismatch get throws before the assignment, so the field stays unchanged.
    field = found->get<T>();
  } catch (const nlohmann::json::exception&) {
    engine::Debug::LogError(std::string("RewardsSO: the field \"") + key + "\" is not of its type; left out");
  }
}

// A value that is not an object yields a default item, so a broken alternative still takes its
// place in the list.
RewardItem ReadItem(const nlohmann::json& object) {
  RewardItem item;
  if (!object.is_object()) return item;
  Read(object, "uniqueGeneratedID", item.uniqueGeneratedID);
  Read(object, "category", item.category);
  Read(object, "itemID", item.itemID);
  Read(object, "amount", item.amount);
  return item;
}

}  // namespace

void RewardsSO::Load(const nlohmann::json& data) {
  // Cleared before the data is checked: a second load replaces the first, and data without a list
  // leaves the asset empty.
  rewards.clear();
  const auto list = data.find("rewards");
  if (list == data.end() || !list->is_array()) return;
  for (const auto& entry : *list) {
    if (!entry.is_object()) {
      engine::Debug::LogError("RewardsSO: a reward list that is not an object is left out");
      continue;
    }
    Rewards named;
    Read(entry, "rewardID", named.rewardID);
    Read(entry, "rewardName", named.rewardName);
    const auto instances = entry.find("rewardInstances");
    if (instances != entry.end() && instances->is_array()) {
      for (const auto& instance : *instances) {
        if (!instance.is_object()) continue;
        RewardInstance reward;
        if (const auto item = instance.find("rewardItem"); item != instance.end()) reward.rewardItem = ReadItem(*item);
        if (const auto alternatives = instance.find("alternativeItems");
            alternatives != instance.end() && alternatives->is_array())
          for (const auto& alternative : *alternatives) reward.alternativeItems.push_back(ReadItem(alternative));
        if (const auto money = instance.find("money"); money != instance.end() && money->is_object())
          Read(*money, "amount", reward.money.amount);
        named.rewardInstances.push_back(std::move(reward));
      }
    }
    rewards.push_back(std::move(named));
  }
}

}  // namespace Quorvane::RewardsManager
