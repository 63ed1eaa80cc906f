/*
 * Builds a catalogue record from checked builder fields and keeps the player's level and copies
 * within bounds. The constructor makes its checks before it copies any builder field, so a refused
 * builder never yields a half-filled record. ItemSkills and MaxedOut both measure the level
 * against the length of the skill list. The three level and copy setters clamp their result and
 * raise one counter shared by all records.
 */
#include "items/model/CustomizationItem.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/engine/runtime/Debug.h"

namespace {

[[noreturn]] void MissingArgument(const char* argument) {
  throw std::invalid_argument(std::string("CustomizationItemBuilder missing argument: ") + argument);
}

}  // namespace

CustomizationItem::CustomizationItem(const CustomizationItemBuilder& builder) {
  itemLevel = 1;
  upgradable = true;
  starter = true;
  if (builder.itemName.empty()) MissingArgument("itemName");
  if (builder.itemCategory == CategoryName::None) MissingArgument("itemCategory");
  // The builder starts the id at -1, so 0 stays a valid number and an untouched field is caught.
  if (builder.id < 0) MissingArgument("ID");
  if (builder.version == 0)
    engine::Debug::LogWarning("CustomizationItemBuilder missing argument: version. Is this OK?{} ID: {}",
                              ToString(builder.itemCategory), builder.id);
  if (builder.courtIndex < 0) MissingArgument("courtIndex");
  if (builder.itemRarity == ItemRarity::None) MissingArgument("itemRarity");
  if (!builder.itemSkillsByLevel)
    engine::Debug::LogWarning("CustomizationItemBuilder missing argument: itemSkills. Is this OK? {} ID: {}",
                              ToString(builder.itemCategory), builder.id);
  // The last check: after it the optional can be dereferenced below.
  if (!builder.assetStrings) MissingArgument("assetStrings");

  itemName = builder.itemName;
  itemCategory = builder.itemCategory;
  id = builder.id;
  version = builder.version;
  assetStrings = *builder.assetStrings;
  courtIndex = builder.courtIndex;
  itemRarity = builder.itemRarity;
  if (builder.itemSkillsByLevel) itemSkillsByLevel = *builder.itemSkillsByLevel;
  visible = builder.visible;
  upgradable = builder.upgradeable;
  starter = builder.starter;
  order = builder.order;
}

std::string CustomizationItem::ItemID() const {
  // Built by hand: the reward draw asks for many ids.
  const std::string_view category = ToString(itemCategory);
  // A 32-bit int needs at most 11 characters with its sign, so to_chars cannot run out of room.
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, id).ptr;
  std::string itemID;
  itemID.reserve(category.size() + 1 + static_cast<std::size_t>(end - digits));
  itemID.append(category).append(1, '#').append(digits, static_cast<std::size_t>(end - digits));
  return itemID;
}

std::string CustomizationItem::ItemName() const { return itemName.empty() ? std::string() : itemName.front(); }

void CustomizationItem::SetItemName(const std::string& name) {
  if (itemName.empty())
    itemName.push_back(name);
  else
    itemName.front() = name;
}

const std::vector<ItemSkill>& CustomizationItem::ItemSkills() const {
  static const std::vector<ItemSkill> kNone;
  // With three entries, level 3 reads entry 2 and level 4 gets the empty list, which is static
  // because a reference to it is returned.
  const int index = itemLevel - 1;
  if (index < 0 || index >= static_cast<int>(itemSkillsByLevel.size())) return kNone;
  return itemSkillsByLevel[static_cast<std::size_t>(index)].list;
}

bool CustomizationItem::MaxedOut() const {
  // With five entries, level 4 gives false and level 5 gives true.
  return itemCategory != CategoryName::Boosters && itemLevel >= static_cast<int>(itemSkillsByLevel.size());
}

void CustomizationItem::SetItemLevel(int level) {
  itemLevel = std::max(level, 1);
  ++playerStateChanges_;
}

void CustomizationItem::ChangeLevel(int delta) {
  itemLevel = std::max(itemLevel + delta, 1);
  ++playerStateChanges_;
}

void CustomizationItem::ChangeAmount(int delta) {
  // 3 copies with a delta of -5 become 0, and the call still counts as a change.
  amountOfCopies = std::max(amountOfCopies + delta, 0);
  ++playerStateChanges_;
}
