/*
 * Reads the item catalogue from JSON, writes it back and copies it. FromJson walks the category
 * entries and hands each item list to ReadRecords, which gets its records from ReadRecord, which
 * in turn pulls the fields through a FieldReader. Trouble stays local: an unreadable field costs
 * its record, an unreadable entry costs that entry, and the rest is still read, with an error
 * logged for what is skipped. One set of item ids is passed through the whole read, so an id
 * occurs once in the result. ToJson writes the same field names that the reader looks up.
 */
#include "items/model/CustomizationItems.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "items/model/ItemRarity.h"
#include "platform/engine/runtime/Debug.h"

namespace {

// All or nothing: one bad level or skill refuses the whole list, since dropping a level would
// shift the later ones to the wrong index. An empty array is accepted and gives no levels.
std::optional<std::vector<ItemSkillList>> ReadSkillLevels(const nlohmann::json& data) {
  if (!data.is_array()) return std::nullopt;
  std::vector<ItemSkillList> levels;
  for (const nlohmann::json& level : data) {
    const auto list = level.is_object() ? level.find("list") : level.end();
    if (!level.is_object() || list == level.end() || !list->is_array()) return std::nullopt;
    ItemSkillList& skills = levels.emplace_back();
    for (const nlohmann::json& entry : *list) {
      const std::optional<ItemSkill> skill = ItemSkill::FromJson(entry);
      if (!skill) return std::nullopt;
      skills.list.push_back(*skill);
    }
  }
  return levels;
}

// The fields of one stored object, read one by one. A field that is present but cannot be read, or a required
// field that is missing, is the object's problem: the first one is kept and the rest of the reads do nothing.
// An optional field that is missing keeps the target's value.
class FieldReader {
 public:
  // Keeps only a reference, so the JSON value must outlive the reader.
  explicit FieldReader(const nlohmann::json& data) : data_(data) {}

  // The empty problem text doubles as the success flag, so a failure must always store a non-empty
  // message.
  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }

  // `nonNegative`: 0 or more.
  void Int(const char* field, int& target, bool required, bool nonNegative = false) {
    const nlohmann::json* value = Find(field, required);
    if (!value) return;
    const std::optional<std::int64_t> number = Whole(*value);
    // Compared in 64 bits before narrowing: 3000000000 is refused here instead of wrapping to a
    // negative int.
    if (number && *number >= (nonNegative ? 0 : std::numeric_limits<int>::min()) &&
        *number <= std::numeric_limits<int>::max())
      target = static_cast<int>(*number);
    else
      Fail(field, nonNegative ? "a whole number of 0 or more" : "a whole number within range");
  }

  void Unsigned(const char* field, unsigned& target) {
    const nlohmann::json* value = Find(field, false);
    if (!value) return;
    // Read as a signed number first, so that -1 is recognised and refused instead of becoming a
    // huge unsigned value.
    const std::optional<std::int64_t> number = Whole(*value);
    if (number && *number >= 0 && *number <= std::numeric_limits<unsigned>::max())
      target = static_cast<unsigned>(*number);
    else
      Fail(field, "a whole number of 0 or more");
  }

  void Bool(const char* field, bool& target) {
    const nlohmann::json* value = Find(field, false);
    if (!value) return;
    if (value->is_boolean())
      target = value->get<bool>();
    else
      Fail(field, "a truth value");
  }

  void Text(const char* field, std::string& target) {
    const nlohmann::json* value = Find(field, false);
    if (!value) return;
    if (value->is_string())
      target = value->get<std::string>();
    else
      Fail(field, "a text");
  }

  void Texts(const char* field, std::vector<std::string>& target, bool required) {
    const nlohmann::json* value = Find(field, required);
    if (!value) return;
    std::vector<std::string> texts;
    if (value->is_array()) {
      for (const nlohmann::json& entry : *value) {
        // Stopping at the first entry that is no text leaves the result shorter than the list:
        // ["a", 5] yields 1 of 2 and fails below. An empty list passes with 0 of 0.
        if (!entry.is_string()) break;
        texts.push_back(entry.get<std::string>());
      }
      if (texts.size() == value->size()) {
        target = std::move(texts);
        return;
      }
    }
    Fail(field, "a list of texts");
  }

  // An enum stored by its value name; None is no value here.
  template <class Enum>
  void Name(const char* field, Enum& target, std::optional<Enum> (*parse)(std::string_view)) {
    const nlohmann::json* value = Find(field, true);
    if (!value) return;
    // The type is tested first because get<std::string> throws on a value that is no string.
    const std::optional<Enum> parsed = value->is_string() ? parse(value->get<std::string>()) : std::nullopt;
    if (parsed && *parsed != Enum::None)
      target = *parsed;
    else
      Fail(field, "a known value name");
  }

  void Assets(const char* field, AssetStrings& target) {
    const nlohmann::json* value = Find(field, true);
    if (!value) return;
    if (!value->is_object()) return Fail(field, "an object");
    // A reader of its own collects the inner problem, which Nested then puts behind the outer
    // field name.
    FieldReader names(*value);
    AssetStrings read;
    names.Text("mainTexName", read.mainTexName);
    names.Text("mainTexColor", read.mainTexColor);
    names.Text("templateName", read.templateName);
    if (names.ok())
      target = std::move(read);
    else
      Nested(field, names);
  }

  void SkillLevels(const char* field, std::vector<ItemSkillList>& target) {
    const nlohmann::json* value = Find(field, false);
    if (!value) return;
    std::optional<std::vector<ItemSkillList>> levels = ReadSkillLevels(*value);
    if (levels)
      target = std::move(*levels);
    else
      Fail(field, "a list of levels {\"list\": [{\"skillKey\": n, \"skillValue\": n}, ...]}");
  }

 private:
  // A whole number within 64 signed bits.
  static std::optional<std::int64_t> Whole(const nlohmann::json& value) {
    // A number written with a fraction or an exponent, such as 1.0, is held as floating point and
    // is refused.
    if (!value.is_number_integer()) return std::nullopt;
    // An unsigned value above 9223372036854775807 does not fit the signed result and would turn
    // negative in the conversion below.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    return value.get<std::int64_t>();
  }

  const nlohmann::json* Find(const char* field, bool required) {
    // This is where reading stops after the first problem: each typed read begins with Find and
    // leaves its target alone on null.
    if (!ok()) return nullptr;
    const auto found = data_.find(field);
    // An explicit null counts as missing, so an optional field set to null keeps its default.
    if (found == data_.end() || found->is_null()) {
      if (required) problem_ = fmt::format("\"{}\" is missing", field);
      return nullptr;
    }
    return &*found;
  }

  void Fail(const char* field, std::string_view expected) {
    problem_ = fmt::format("\"{}\" is not {}", field, expected);
  }

  void Nested(const char* field, const FieldReader& inner) { problem_ = fmt::format("\"{}\": {}", field, inner.problem_); }

  const nlohmann::json& data_;
  std::string problem_;
};

// One stored record, or the reason it cannot be read.
std::optional<CustomizationItem> ReadRecord(const nlohmann::json& data, std::string& problem) {
  if (!data.is_object()) {
    problem = "it is not an object";
    return std::nullopt;
  }
  // Optional fields absent from the JSON keep the defaults of this fresh record, for example level
  // 1 and no copies.
  CustomizationItem item;
  FieldReader fields(data);
  // The order of the reads decides which problem is reported when a record has several.
  fields.Texts("itemName", item.itemName, true);
  fields.Texts("description", item.description, false);
  fields.Name("itemCategory", item.itemCategory, &ParseCategoryName);
  fields.Int("id", item.id, true, true);
  fields.Unsigned("version", item.version);
  fields.Assets("assetStrings", item.assetStrings);
  fields.Int("courtIndex", item.courtIndex, true, true);
  fields.Name("itemRarity", item.itemRarity, &ParseItemRarity);
  fields.SkillLevels("itemSkillsByLevel", item.itemSkillsByLevel);
  fields.Bool("visible", item.visible);
  fields.Int("itemLevel", item.itemLevel, false);
  fields.Int("amountOfCopies", item.amountOfCopies, false);
  fields.Bool("upgradable", item.upgradable);
  fields.Bool("starter", item.starter);
  fields.Int("order", item.order, false);
  if (!fields.ok()) {
    problem = fields.problem();
    return std::nullopt;
  }
  // Texts accepts an empty list, but entry 0 serves as the item's name, so at least one is needed.
  if (item.itemName.empty()) {
    problem = "\"itemName\" holds no name";
    return std::nullopt;
  }
  return item;
}

void SkipCategory(std::size_t index, std::string_view reason) {
  engine::Debug::LogError("CustomizationItems: skipped category entry {}: {}", index, reason);
}

// Reads the records of one category list into `category`, skipping those that cannot be read, that belong to
// another category or that repeat an item id already read.
void ReadRecords(const nlohmann::json& records, CustomizationCategory& category, std::set<std::string>& itemIds) {
  const std::string_view categoryName = ToString(category.categoryName);
  for (std::size_t index = 0; index < records.size(); ++index) {
    std::string problem;
    std::optional<CustomizationItem> item = ReadRecord(records[index], problem);
    if (!item) {
      engine::Debug::LogError("CustomizationItems: skipped item {} of {}: {}", index, categoryName, problem);
      continue;
    }
    const std::string itemId = item->ItemID();
    // Tested before the id enters the set: a Balls#0 listed under Shirts is skipped without using
    // up the id, so a later Balls#0 under Balls is still read.
    if (item->itemCategory != category.categoryName) {
      engine::Debug::LogError("CustomizationItems: skipped item {} of {}: {} belongs to {}", index, categoryName,
                              itemId, ToString(item->itemCategory));
      continue;
    }
    // The second member is false when the id was already present, so the first readable record
    // with an id wins.
    if (!itemIds.insert(itemId).second) {
      engine::Debug::LogError("CustomizationItems: skipped item {} of {}: {} is already in the catalogue", index,
                              categoryName, itemId);
      continue;
    }
    // The restore adds the player's stored copies to these, so the catalogue must not hand out any itself.
    if (item->amountOfCopies != 0) {
      engine::Debug::LogError("CustomizationItems: {} is authored with {} copies; it is read with 0", itemId,
                              item->amountOfCopies);
      item->amountOfCopies = 0;
    }
    if (item->itemLevel < 1) {
      engine::Debug::LogError("CustomizationItems: {} is authored at level {}; it is read at level 1", itemId,
                              item->itemLevel);
      // SetItemLevel also raises the change counter, whereas the copies above are set directly and
      // do not.
      item->SetItemLevel(1);
    }
    category.customizationItems.push_back(std::make_shared<CustomizationItem>(std::move(*item)));
  }
}

// Writes the fields under the names ReadRecord looks up. The copies are written too, but reading
// the result back through FromJson sets them to 0.
nlohmann::json RecordToJson(const CustomizationItem& item) {
  // Made an array from the start, so an item without levels is written as [] and not as null.
  nlohmann::json levels = nlohmann::json::array();
  for (const ItemSkillList& level : item.itemSkillsByLevel) {
    nlohmann::json skills = nlohmann::json::array();
    for (const ItemSkill& skill : level.list) skills.push_back(skill.ToJson());
    // A braced list of name and value pairs becomes a JSON object, which gives the form
    // ReadSkillLevels expects.
    levels.push_back({{"list", std::move(skills)}});
  }
  return {{"itemName", item.itemName},
          {"description", item.description},
          {"itemCategory", ToString(item.itemCategory)},
          {"id", item.id},
          {"version", item.version},
          {"assetStrings",
           {{"mainTexName", item.assetStrings.mainTexName},
            {"mainTexColor", item.assetStrings.mainTexColor},
            {"templateName", item.assetStrings.templateName}}},
          {"courtIndex", item.courtIndex},
          {"itemRarity", ToString(item.itemRarity)},
          {"itemSkillsByLevel", std::move(levels)},
          {"visible", item.visible},
          {"itemLevel", item.itemLevel},
          {"amountOfCopies", item.amountOfCopies},
          {"upgradable", item.upgradable},
          {"starter", item.starter},
          {"order", item.order}};
}

}  // namespace

CustomizationItems CustomizationItems::FromJson(const nlohmann::json& data) {
  CustomizationItems catalogue;
  const auto categories = data.is_object() ? data.find("customizationCategories") : data.end();
  if (!data.is_object() || categories == data.end() || !categories->is_array()) {
    engine::Debug::LogError(
        "CustomizationItems: the catalogue is not an object with a \"customizationCategories\" list; it is empty");
    return catalogue;
  }
  // Lives outside the loop so that a duplicate is also caught when a category is listed twice.
  std::set<std::string> itemIds;
  for (std::size_t index = 0; index < categories->size(); ++index) {
    const nlohmann::json& entry = (*categories)[index];
    if (!entry.is_object()) {
      SkipCategory(index, "it is not an object");
      continue;
    }
    const auto name = entry.find("categoryName");
    // Yields nothing for a missing name, a value that is no text or another spelling such as
    // "balls".
    const std::optional<CategoryName> category =
        name != entry.end() && name->is_string() ? ParseCategoryName(name->get<std::string>()) : std::nullopt;
    if (!category || *category == CategoryName::None) {
      SkipCategory(index, "\"categoryName\" is not a category name");
      continue;
    }
    const auto records = entry.find("customizationItems");
    if (records == entry.end() || !records->is_array()) {
      SkipCategory(index, "\"customizationItems\" is not a list");
      continue;
    }
    // A category listed twice is read as one list, so that the id look-up (which searches the first list of a
    // category) finds every record of it.
    CustomizationCategory* target = nullptr;
    // Searched anew for each entry: emplace_back can move the vector's elements, so a pointer kept
    // from an earlier pass could dangle.
    for (CustomizationCategory& read : catalogue.customizationCategories)
      if (read.categoryName == *category) target = &read;
    if (target) {
      engine::Debug::LogError("CustomizationItems: category entry {} repeats {}; its items are added to the first",
                              index, ToString(*category));
    } else {
      // Created only after the entry's list has passed its check, so a skipped entry adds no
      // category. If none of its records can be read, the category stays with no items.
      target = &catalogue.customizationCategories.emplace_back();
      target->categoryName = *category;
    }
    ReadRecords(*records, *target, itemIds);
  }
  return catalogue;
}

nlohmann::json CustomizationItems::ToJson() const {
  nlohmann::json categories = nlohmann::json::array();
  for (const CustomizationCategory& category : customizationCategories) {
    nlohmann::json records = nlohmann::json::array();
    // Null records are left out, as in DeepCopy.
    for (const auto& record : category.customizationItems)
      if (record) records.push_back(RecordToJson(*record));
    categories.push_back({{"categoryName", ToString(category.categoryName)}, {"customizationItems", std::move(records)}});
  }
  return {{"customizationCategories", std::move(categories)}};
}

// Makes a new record for each item; copying only the shared pointers would let a level change in
// the copy reach the original. Copying does not raise the change counter.
CustomizationItems CustomizationItems::DeepCopy() const {
  CustomizationItems copy;
  for (const CustomizationCategory& category : customizationCategories) {
    CustomizationCategory& copied = copy.customizationCategories.emplace_back();
    copied.categoryName = category.categoryName;
    for (const auto& record : category.customizationItems)
      if (record) copied.customizationItems.push_back(std::make_shared<CustomizationItem>(*record));
  }
  return copy;
}
