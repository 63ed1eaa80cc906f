/*
 * Checks how a catalogue is read from JSON, written back and copied. Small JSON catalogues are
 * built from a valid sample record, spoiled in one place, and given to
 * CustomizationItems::FromJson; the tests then compare the ids that were kept and the exact list
 * of logged errors. A bad record or category costs only itself, while a text that is no catalogue
 * gives an empty one with a single error. The last tests send a catalogue through text and back,
 * and change a deep copy to see that the source stays as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "items/model/CustomizationItems.h"
#include "platform/engine/text/JsonText.h"
#include "tests/items/model/TestCatalogue.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;

class CatalogueStoredFormTest : public rackshot::testing::EngineTest {};

// Item ids by category, in catalogue order.
std::vector<std::string> Ids(const CustomizationItems& catalogue) {
  std::vector<std::string> ids;
  for (const CustomizationCategory& category : catalogue.customizationCategories) {
    // The heading keeps a category without items visible: an empty Shorts gives just "Shorts:".
    ids.push_back(std::string(ToString(category.categoryName)) + ":");
    for (const auto& record : category.customizationItems) ids.push_back(record->ItemID());
  }
  return ids;
}

// Compares by position, so a changed order counts as a difference, and through the pointers, so
// records at different addresses can be equal. The size assertions end only this helper and keep
// the loops inside both lists.
void ExpectSameValues(const CustomizationItems& a, const CustomizationItems& b) {
  ASSERT_EQ(a.customizationCategories.size(), b.customizationCategories.size());
  for (std::size_t c = 0; c < a.customizationCategories.size(); ++c) {
    const CustomizationCategory& left = a.customizationCategories[c];
    const CustomizationCategory& right = b.customizationCategories[c];
    EXPECT_EQ(left.categoryName, right.categoryName);
    ASSERT_EQ(left.customizationItems.size(), right.customizationItems.size());
    for (std::size_t i = 0; i < left.customizationItems.size(); ++i)
      EXPECT_EQ(*left.customizationItems[i], *right.customizationItems[i]) << left.customizationItems[i]->ItemID();
  }
}

// This record reads without errors although it leaves out description, version, visible, order,
// itemLevel and amountOfCopies. Its skills are one level holding one skill, key 0 with value 3.
json Record(const std::string& category, int id) {
  return {{"itemName", {"Name " + std::to_string(id)}},
          {"itemCategory", category},
          {"id", id},
          {"assetStrings", {{"mainTexName", "Red"}}},
          {"courtIndex", 0},
          {"itemRarity", "Common"},
          {"itemSkillsByLevel", {{{"list", {{{"skillKey", 0}, {"skillValue", 3}}}}}}}};
}

json Catalogue(json categories) { return {{"customizationCategories", std::move(categories)}}; }

TEST_F(CatalogueStoredFormTest, RecordsThatCannotBeReadAreSkippedWithTheirReason) {
  // The number in the message is the record's position in the list, counted from 0, not its id:
  // the changed record is reported as item 1 even when its id is set to 0.
  const std::string skipped = "CustomizationItems: skipped item 1 of Balls: ";
  struct Case {
    const char* what;
    std::function<void(json&)> change;  // applied to the second record, Balls#1
    std::string error;                  // empty: read
  };
  // Each change but the first spoils the record in one way, so one reason is expected. 4294967297
  // is 2^32 + 1: cut to 32 bits it would be 1 and pass as a good Balls#1, so it must be refused
  // before narrowing. The last two records are well formed in themselves and fail only by their
  // place: id 0 repeats the record before it, and a Shirts record stands in the Balls list.
  const std::vector<Case> cases = {
      {"optional fields left out", [](json&) {}, ""},
      {"not an object", [](json& r) { r = 7; }, "it is not an object"},
      {"no names", [](json& r) { r["itemName"] = json::array(); }, "\"itemName\" holds no name"},
      {"names not a list", [](json& r) { r["itemName"] = "Ball"; }, "\"itemName\" is not a list of texts"},
      {"a name not a text", [](json& r) { r["itemName"] = {"Ball", 2}; }, "\"itemName\" is not a list of texts"},
      {"names missing", [](json& r) { r.erase("itemName"); }, "\"itemName\" is missing"},
      {"category in lower case", [](json& r) { r["itemCategory"] = "balls"; }, "\"itemCategory\" is not a known value name"},
      {"category None", [](json& r) { r["itemCategory"] = "None"; }, "\"itemCategory\" is not a known value name"},
      {"category a number", [](json& r) { r["itemCategory"] = 1; }, "\"itemCategory\" is not a known value name"},
      {"unknown rarity", [](json& r) { r["itemRarity"] = "Mythic"; }, "\"itemRarity\" is not a known value name"},
      {"rarity None", [](json& r) { r["itemRarity"] = "None"; }, "\"itemRarity\" is not a known value name"},
      {"rarity missing", [](json& r) { r.erase("itemRarity"); }, "\"itemRarity\" is missing"},
      {"negative id", [](json& r) { r["id"] = -1; }, "\"id\" is not a whole number of 0 or more"},
      {"id a fraction", [](json& r) { r["id"] = 1.5; }, "\"id\" is not a whole number of 0 or more"},
      {"id a text", [](json& r) { r["id"] = "1"; }, "\"id\" is not a whole number of 0 or more"},
      {"id too large", [](json& r) { r["id"] = 4294967297u; }, "\"id\" is not a whole number of 0 or more"},
      {"negative court", [](json& r) { r["courtIndex"] = -1; }, "\"courtIndex\" is not a whole number of 0 or more"},
      {"level a fraction", [](json& r) { r["itemLevel"] = 1.5; }, "\"itemLevel\" is not a whole number within range"},
      {"negative version", [](json& r) { r["version"] = -1; }, "\"version\" is not a whole number of 0 or more"},
      {"visible a text", [](json& r) { r["visible"] = "yes"; }, "\"visible\" is not a truth value"},
      {"order a text", [](json& r) { r["order"] = "2"; }, "\"order\" is not a whole number within range"},
      {"description a text", [](json& r) { r["description"] = "x"; }, "\"description\" is not a list of texts"},
      {"asset names a text", [](json& r) { r["assetStrings"] = "Red"; }, "\"assetStrings\" is not an object"},
      {"an asset name a number", [](json& r) { r["assetStrings"]["templateName"] = 3; },
       "\"assetStrings\": \"templateName\" is not a text"},
      {"asset names missing", [](json& r) { r.erase("assetStrings"); }, "\"assetStrings\" is missing"},
      {"levels not wrapped", [](json& r) { r["itemSkillsByLevel"] = {{{{"skillKey", 0}, {"skillValue", 1}}}}; },
       "\"itemSkillsByLevel\" is not a list of levels {\"list\": [{\"skillKey\": n, \"skillValue\": n}, ...]}"},
      {"a skill value a text", [](json& r) { r["itemSkillsByLevel"][0]["list"][0]["skillValue"] = "3"; },
       "\"itemSkillsByLevel\" is not a list of levels {\"list\": [{\"skillKey\": n, \"skillValue\": n}, ...]}"},
      {"repeats Balls#0", [](json& r) { r["id"] = 0; }, "Balls#0 is already in the catalogue"},
      {"belongs to another category", [](json& r) { r["itemCategory"] = "Shirts"; }, "Shirts#1 belongs to Shirts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log().Clear();
    json second = Record("Balls", 1);
    c.change(second);
    // The changed record stands between two good ones, so Balls#2 in the result shows that reading
    // goes on after a skip.
    const CustomizationItems catalogue =
        CustomizationItems::FromJson(Catalogue({{{"categoryName", "Balls"},
                                                  {"customizationItems", {Record("Balls", 0), second, Record("Balls", 2)}}}}));
    if (c.error.empty()) {
      EXPECT_EQ(Ids(catalogue), (std::vector<std::string>{"Balls:", "Balls#0", "Balls#1", "Balls#2"}));
      EXPECT_TRUE(log().errors().empty());
    } else {
      EXPECT_EQ(Ids(catalogue), (std::vector<std::string>{"Balls:", "Balls#0", "Balls#2"}));
      EXPECT_EQ(log().errors(), std::vector<std::string>{skipped + c.error});
    }
  }
}

TEST_F(CatalogueStoredFormTest, LeftOutFieldsKeepTheRecordDefaultsAndAuthoredProgressIsReadAsNone) {
  json record = Record("Boosters", 4);
  // Progress in a catalogue is not taken over: 5 copies become 0 and level 0 becomes 1, each with
  // a logged error, yet the record itself is kept.
  record["amountOfCopies"] = 5;
  record["itemLevel"] = 0;
  const CustomizationItems catalogue = CustomizationItems::FromJson(
      Catalogue({{{"categoryName", "Boosters"}, {"customizationItems", {record}}}}));
  ASSERT_EQ(Ids(catalogue), (std::vector<std::string>{"Boosters:", "Boosters#4"}));
  const CustomizationItem& read = *catalogue.customizationCategories[0].customizationItems[0];
  EXPECT_EQ(read.AmountOfCopies(), 0);
  EXPECT_EQ(log().errors(), (std::vector<std::string>{
                                "CustomizationItems: Boosters#4 is authored with 5 copies; it is read with 0",
                                "CustomizationItems: Boosters#4 is authored at level 0; it is read at level 1"}));
  EXPECT_EQ(read.ItemLevel(), 1);
  EXPECT_EQ(read.Version(), 0u);
  EXPECT_FALSE(read.Visible());
  EXPECT_FALSE(read.Upgradeable());
  EXPECT_TRUE(read.description.empty());
  EXPECT_EQ(read.AssetStrings(), (AssetStrings{"Red", "", ""}));
  EXPECT_EQ(read.itemSkillsByLevel, std::vector<ItemSkillList>{{{ItemSkill(SkillKey::Accuracy, 3)}}});
}

TEST_F(CatalogueStoredFormTest, CategoriesThatCannotBeReadAreSkippedAndARepeatedOneJoinsTheFirst) {
  // Entries are counted from 0, as in the messages. Entry 5 names Shirts but has no item list, so
  // it is dropped whole and does not count as the first Shirts; entry 6 is then read with no
  // message about a repeat.
  const CustomizationItems catalogue = CustomizationItems::FromJson(Catalogue({
      {{"categoryName", "Balls"}, {"customizationItems", {Record("Balls", 0)}}},
      5,
      {{"categoryName", "Hats"}, {"customizationItems", json::array()}},
      {{"categoryName", "None"}, {"customizationItems", json::array()}},
      {{"customizationItems", json::array()}},
      {{"categoryName", "Shirts"}},
      {{"categoryName", "Shirts"}, {"customizationItems", {Record("Shirts", 0)}}},
      {{"categoryName", "Balls"}, {"customizationItems", {Record("Balls", 0), Record("Balls", 1)}}},
  }));
  // Entry 7 adds to the Balls category opened by entry 0, so Balls keeps its place before Shirts.
  // Its Balls#0 is refused as a duplicate and its Balls#1 is appended.
  EXPECT_EQ(Ids(catalogue), (std::vector<std::string>{"Balls:", "Balls#0", "Balls#1", "Shirts:", "Shirts#0"}));
  // The last message says item 0 because the position is counted in entry 7's own list; in the
  // joined list the record would have been at 1.
  EXPECT_EQ(log().errors(), (std::vector<std::string>{
                                "CustomizationItems: skipped category entry 1: it is not an object",
                                "CustomizationItems: skipped category entry 2: \"categoryName\" is not a category name",
                                "CustomizationItems: skipped category entry 3: \"categoryName\" is not a category name",
                                "CustomizationItems: skipped category entry 4: \"categoryName\" is not a category name",
                                "CustomizationItems: skipped category entry 5: \"customizationItems\" is not a list",
                                "CustomizationItems: category entry 7 repeats Balls; its items are added to the first",
                                "CustomizationItems: skipped item 0 of Balls: Balls#0 is already in the catalogue",
                            }));
}

TEST_F(CatalogueStoredFormTest, TextsThatAreNoCatalogueGiveAnEmptyOne) {
  for (const std::string text : {"[]", "\"x\"", "{}", "{\"customizationCategories\": {}}", "not json"}) {
    SCOPED_TRACE(text);
    log().Clear();
    // Parse must neither throw nor log an error of its own for "not json": the one expected error
    // comes from the catalogue reader.
    const CustomizationItems catalogue = CustomizationItems::FromJson(engine::JsonText::Parse(text));
    EXPECT_TRUE(catalogue.customizationCategories.empty());
    EXPECT_EQ(log().errors(), std::vector<std::string>{"CustomizationItems: the catalogue is not an object with a "
                                                       "\"customizationCategories\" list; it is empty"});
  }
}

TEST_F(CatalogueStoredFormTest, TheStoredFormGivesBackEveryValue) {
  // The ids 3 and 0 are out of number order and Shorts is empty, so sorting the items or leaving
  // out an empty category would be noticed.
  CustomizationItems catalogue =
      items_test::MakeCatalogue({{CategoryName::Characters, {3, 0}}, {CategoryName::Balls, {7}}, {CategoryName::Shorts, {}}});
  CustomizationItem& character = *catalogue.customizationCategories[0].customizationItems[0];
  character.itemName = {"Zoë \"Ace\" O'Neil", "second!$&#"};
  character.description = {"line one\nline two"};
  // 4000000000 is above 2147483647, the largest signed 32-bit number, so the version has to pass
  // through as unsigned or wider.
  character.version = 4000000000u;
  character.assetStrings = {"", "#A1B2C3", "PlayerA"};
  character.courtIndex = 5;
  character.itemRarity = ItemRarity::Legendary;
  // The first level has a negative value and a key given by number; the second has no skills and
  // must come back as an empty level, not vanish.
  character.itemSkillsByLevel = {{{ItemSkill(SkillKey::Luck, -2), ItemSkill(static_cast<SkillKey>(7), 9)}}, {}};
  character.visible = true;
  character.itemLevel = 2;
  character.starter = true;
  character.order = 3;
  CustomizationItem& ball = *catalogue.customizationCategories[1].customizationItems[0];
  ball.itemSkillsByLevel.clear();
  ball.upgradable = false;

  // Going through text, and not only through the JSON object, also tests the escaping of the
  // quotes and the line break and the non-ASCII name.
  const json stored = engine::JsonText::Parse(catalogue.ToJson().dump());
  EXPECT_EQ(stored["customizationCategories"][1]["customizationItems"][0]["itemCategory"], "Balls");
  EXPECT_EQ(stored["customizationCategories"][0]["customizationItems"][0]["itemRarity"], "Legendary");
  ExpectSameValues(CustomizationItems::FromJson(stored), catalogue);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(CatalogueStoredFormTest, ADeepCopyHasRecordsOfItsOwn) {
  const CustomizationItems catalogue = items_test::MakeCatalogue({{CategoryName::Balls, {0, 1}}, {CategoryName::Shirts, {0}}});
  const CustomizationItems copy = catalogue.DeepCopy();
  ExpectSameValues(copy, catalogue);
  const auto& original = catalogue.customizationCategories[0].customizationItems[1];
  const auto& copied = copy.customizationCategories[0].customizationItems[1];
  EXPECT_NE(copied, original);
  // Both catalogues are const, but that does not reach through the pointer, so the record can be
  // changed. With 4 copies added to the copied record, the original must still have 0.
  copied->ChangeAmount(4);
  EXPECT_EQ(original->AmountOfCopies(), 0);
}

}  // namespace
