/*
 * Moves the home free offer's tiers between JSON and records and picks the tier for an index.
 * Reading goes down the nesting, from Overwrite to ReadTier, ReadOption and ReadItem, with
 * ReadList building the list at each level and ReadInt taking the numbers. The first bad field
 * stops the reading, and its reason travels up through error. Overwrite fills a copy and replaces
 * the object at the end, so a refused text leaves it as it was. ToJson writes the same field names
 * back.
 */
#include "store/ads/HomeFreeOfferRewardTiers.h"

#include <cstdint>
#include <limits>

#include "platform/engine/text/JsonText.h"

namespace Zorvatti::Ads {

namespace {

using nlohmann::json;

// Reads the fields of one kind of record into target; false, with the reason, at the first field that is not
// of its type. Missing fields keep target's values.
bool ReadInt(const json& data, const char* field, int& target, std::string& error) {
  const auto found = data.find(field);
  if (found == data.end()) return true;
  // The number is compared as 64 bits before it is narrowed to int, so 3000000000 is refused and
  // not wrapped. 10.5 is refused too, and so is 10.0, which the library holds as a floating-point
  // number.
  if (!found->is_number_integer() || found->get<std::int64_t>() < std::numeric_limits<int>::min() ||
      found->get<std::int64_t>() > std::numeric_limits<int>::max()) {
    error = std::string("'") + field + "' is not a whole number";
    return false;
  }
  target = found->get<int>();
  return true;
}

bool ReadItem(const json& data, HomeFreeOfferRewardItem& item, std::string& error) {
  if (!data.is_object()) {
    error = "a reward is not an object";
    return false;
  }
  if (!ReadInt(data, "minAmount", item.minAmount, error) || !ReadInt(data, "maxAmount", item.maxAmount, error))
    return false;
  if (const auto name = data.find("rewardName"); name != data.end()) {
    if (!name->is_string()) {
      error = "'rewardName' is not a text";
      return false;
    }
    item.rewardName = name->get<std::string>();
  }
  // Starts from the item's present kind, so a text without the field passes the range check
  // unchanged. The check comes before the cast, so no number outside Gems to Packs becomes an enum
  // value.
  int type = static_cast<int>(item.rewardType);
  if (!ReadInt(data, "rewardType", type, error)) return false;
  if (type < static_cast<int>(InAppRewardType::Gems) || type > static_cast<int>(InAppRewardType::Packs)) {
    error = "'rewardType' " + std::to_string(type) + " is not a reward kind";
    return false;
  }
  item.rewardType = static_cast<InAppRewardType>(type);
  return true;
}

// A list field read element by element into fresh records.
template <typename Record, typename ReadRecord>
bool ReadList(const json& data, const char* field, std::vector<Record>& target, std::string& error,
              ReadRecord readRecord) {
  const auto found = data.find(field);
  if (found == data.end()) return true;
  if (!found->is_array()) {
    error = std::string("'") + field + "' is not a list";
    return false;
  }
  std::vector<Record> records;
  for (const json& element : *found) {
    // Each record starts from its defaults, not from the old list's element at that place: an
    // option without 'probability' gets 20 whatever stood there before.
    Record record;
    if (!readRecord(element, record, error)) return false;
    records.push_back(std::move(record));
  }
  // Reached only when every element was read, so a bad third element leaves target as it was.
  target = std::move(records);
  return true;
}

bool ReadOption(const json& data, HomeFreeOfferRewardOption& option, std::string& error) {
  if (!data.is_object()) {
    error = "a reward option is not an object";
    return false;
  }
  return ReadList(data, "rewards", option.rewards, error, ReadItem) &&
         ReadInt(data, "probability", option.probability, error);
}

bool ReadTier(const json& data, HomeFreeOfferRewardTier& tier, std::string& error) {
  if (!data.is_object()) {
    error = "a tier is not an object";
    return false;
  }
  return ReadList(data, "rewards", tier.rewards, error, ReadOption);
}

}  // namespace

std::optional<HomeFreeOfferRewardTier> HomeFreeOfferRewardTiers::GetTier(int index) const {
  // Checked first because back() needs a tier and a negative index would become a huge one in the
  // cast to size_t. With three tiers, index 2 gives the third; index 7 gives the third again with
  // repeatLast, else nothing.
  if (tiersList.empty() || index < 0) return std::nullopt;
  if (static_cast<std::size_t>(index) >= tiersList.size()) {
    if (!repeatLast) return std::nullopt;
    return tiersList.back();
  }
  return tiersList[static_cast<std::size_t>(index)];
}

bool HomeFreeOfferRewardTiers::Overwrite(const json& data, std::string& error) {
  if (!data.is_object()) {
    error = "HomeFreeOfferRewardTiers is not a JSON object";
    return false;
  }
  HomeFreeOfferRewardTiers read = *this;
  if (!ReadList(data, "tiersList", read.tiersList, error, ReadTier)) {
    error = "HomeFreeOfferRewardTiers: " + error;
    return false;
  }
  if (const auto repeat = data.find("repeatLast"); repeat != data.end()) {
    if (!repeat->is_boolean()) {
      error = "HomeFreeOfferRewardTiers: 'repeatLast' is not true or false";
      return false;
    }
    read.repeatLast = repeat->get<bool>();
  }
  *this = std::move(read);
  return true;
}

bool HomeFreeOfferRewardTiers::Overwrite(const std::string& text, std::string& error) {
  return Overwrite(engine::JsonText::Parse(text, "HomeFreeOfferRewardTiers"), error);
}

std::string HomeFreeOfferRewardTiers::ToJson() const {
  // Made as arrays from the start, so an empty list is written as [] and not as null, which
  // ReadList would refuse.
  nlohmann::ordered_json tiers = nlohmann::ordered_json::array();
  for (const HomeFreeOfferRewardTier& tier : tiersList) {
    nlohmann::ordered_json options = nlohmann::ordered_json::array();
    for (const HomeFreeOfferRewardOption& option : tier.rewards) {
      nlohmann::ordered_json items = nlohmann::ordered_json::array();
      for (const HomeFreeOfferRewardItem& item : option.rewards)
        items.push_back({{"minAmount", item.minAmount},
                         {"maxAmount", item.maxAmount},
                         {"rewardName", item.rewardName},
                         {"rewardType", static_cast<int>(item.rewardType)}});
      options.push_back({{"rewards", std::move(items)}, {"probability", option.probability}});
    }
    tiers.push_back({{"rewards", std::move(options)}});
  }
  nlohmann::ordered_json out;
  out["tiersList"] = std::move(tiers);
  out["repeatLast"] = repeatLast;
  return out.dump();
}

}  // namespace Zorvatti::Ads
