/*
 * Feeds texts straight to the two table parsers and the languages list, without a service, scene
 * or cloud. A parser turns a text into two maps, one by string id and one by number, or into no
 * table if the text as a whole cannot be read. Single bad entries are left out with an error line
 * while their neighbours stay, and the cases compare both maps and the complete list of errors.
 * The languages list follows the same rule for its entries.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/localisation/JSONLanguageParser.h"
#include "foundation/localisation/Languages.h"
#include "foundation/localisation/XMLLanguageParser.h"
#include "tests/support/EngineTest.h"

namespace {

using StringTable = std::map<std::string, std::string>;
using IdTable = std::map<int, std::string>;

// Adds nothing to the base, which supplies the log the checks read.
class TranslationTableTest : public rackshot::testing::EngineTest {};

// A table text and the tables and error lines it gives.
struct Case {
  // The errors must match in number, wording and order, so a case with an empty list also proves
  // that nothing was reported.
  const char* name;
  const char* text;
  StringTable strings;
  IdTable ids;
  std::vector<std::string> errors;
};

TEST_F(TranslationTableTest, JsonRecords) {
  // Keys and values are paired by position, and the order of the four lists in the record does not
  // matter. With three keys and one value only the first pair is used. A number key must be a
  // whole number that fits an int: 1.5 and 4294967296 are refused while 2 is kept. A repeated key
  // is dropped without an error, unlike in XML. A list that is absent is simply empty, but one of
  // the wrong shape is reported.
  const Case cases[] = {
      {"whole record",
       R"({"stringIDKeys": ["Court", "Win"], "stringIDValues": ["Teren", "Pobeda"], "IDValues": ["Teren"], "IDKeys": [7]})",
       {{"Court", "Teren"}, {"Win", "Pobeda"}},
       {{7, "Teren"}},
       {}},
      {"repeated keys keep the first pair",
       R"({"stringIDKeys": ["a", "a"], "stringIDValues": ["1", "2"], "IDKeys": [3, 3], "IDValues": ["x", "y"]})",
       {{"a", "1"}},
       {{3, "x"}},
       {}},
      {"a shorter value list",
       R"({"stringIDKeys": ["a", "b", "c"], "stringIDValues": ["1"], "IDKeys": [1], "IDValues": ["x", "y"]})",
       {{"a", "1"}},
       {{1, "x"}},
       {"Translation table: stringIDKeys has 3 entries and stringIDValues 1; only the pairs both lists have are used",
        "Translation table: IDKeys has 1 entries and IDValues 2; only the pairs both lists have are used"}},
      {"pairs of the wrong types",
       R"({"stringIDKeys": ["a", null], "stringIDValues": [1, "2"], "IDKeys": [1.5, 4294967296, 2], "IDValues": ["x", "y", "z"]})",
       {},
       {{2, "z"}},
       {"Translation table: pair 0 of stringIDKeys/stringIDValues (\"a\", 1) has the wrong types; left out",
        "Translation table: pair 1 of stringIDKeys/stringIDValues (null, \"2\") has the wrong types; left out",
        "Translation table: pair 0 of IDKeys/IDValues (1.5, \"x\") has the wrong types; left out",
        "Translation table: pair 1 of IDKeys/IDValues (4294967296, \"y\") has the wrong types; left out"}},
      {"missing and misshapen lists",
       R"({"stringIDKeys": ["a"], "stringIDValues": ["1"], "IDKeys": {"1": "x"}})",
       {{"a", "1"}},
       {},
       {"Translation table: IDKeys is not a list; it is read as empty"}},
      {"empty record", "{}", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    const auto data = JSONLanguageParser::Parse(c.text);
    // A record whose entries are all bad still gives a table, only an empty one. The check has to
    // stop the test, as the next lines read the value.
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->dictionaryStringIDTranslations, c.strings);
    EXPECT_EQ(data->dictionaryIDTranslations, c.ids);
    EXPECT_EQ(log().errors(), c.errors);
    // The step after deserializing runs once for every readable record, the empty one included.
    EXPECT_EQ(log().Count("POZVAO AFTER DESERIALIZE"), 1u);
  }
}

TEST_F(TranslationTableTest, XmlDocuments) {
  // One node fills both maps, with the text of nested elements joined and entities decoded. A
  // repeated key drops the whole node: the second "1" also loses its string id "b", and the second
  // "a" loses the number 2. Spaces around an id are accepted, so " 4 " gives 4, but "3a" and a
  // number too large for an int are not. A node at another depth or with another name is passed
  // over without an error.
  const Case cases[] = {
      {"value nodes fill both tables",
       R"(<XML><Item><value ID="7" stringID="Court">Teren</value><value ID="-2" stringID="Max Level:">Maks. &amp; <b>nivo</b></value></Item></XML>)",
       {{"Court", "Teren"}, {"Max Level:", "Maks. & nivo"}},
       {{7, "Teren"}, {-2, "Maks. & nivo"}},
       {}},
      {"only nodes at XML/Item/value",
       R"(<XML><value ID="1" stringID="a">x</value><Item><other ID="2" stringID="b">y</other></Item></XML>)",
       {},
       {},
       {}},
      {"repeated keys keep the first node",
       R"(<XML><Item><value ID="1" stringID="a">x</value><value ID="1" stringID="b">y</value><value ID="2" stringID="a">z</value></Item></XML>)",
       {{"a", "x"}},
       {{1, "x"}},
       {"Translation table: value node (ID=\"1\", stringID=\"b\") repeats a key of an earlier node; the earlier one is "
        "kept",
        "Translation table: value node (ID=\"2\", stringID=\"a\") repeats a key of an earlier node; the earlier one is "
        "kept"}},
      {"missing attributes and ids that are not integers",
       R"(<XML><Item><value stringID="a">x</value><value ID="3">y</value><value ID="3a" stringID="c">z</value><value ID="99999999999" stringID="d">w</value><value ID=" 4 " stringID="e">v</value></Item></XML>)",
       {{"e", "v"}},
       {{4, "v"}},
       {"Translation table: value node (ID=\"\", stringID=\"a\") lacks the ID or the stringID attribute; left out",
        "Translation table: value node (ID=\"3\", stringID=\"\") lacks the ID or the stringID attribute; left out",
        "Translation table: value node (ID=\"3a\", stringID=\"c\") has an ID that is not an integer; left out",
        "Translation table: value node (ID=\"99999999999\", stringID=\"d\") has an ID that is not an integer; left "
        "out"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    const auto data = XMLLanguageParser::Parse(c.text);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->dictionaryStringIDTranslations, c.strings);
    EXPECT_EQ(data->dictionaryIDTranslations, c.ids);
    EXPECT_EQ(log().errors(), c.errors);
  }
  log().Clear();
  // The result is dropped here; only the lines the parser logs for the node matter.
  XMLLanguageParser::Parse(R"(<XML><Item><value ID="7" stringID="Court">Teren</value></Item></XML>)");
  EXPECT_TRUE(log().Contains("7"));
  EXPECT_TRUE(log().Contains("Teren"));
}

TEST_F(TranslationTableTest, UnreadableTextsGiveNoTable) {
  // The last two are valid JSON but not objects, and they are refused in the same way as the empty
  // and the cut-off text.
  for (const char* text : {"", "{\"stringIDKeys\": [", "[1, 2]", "\"text\""}) {
    SCOPED_TRACE(text);
    log().Clear();
    EXPECT_FALSE(JSONLanguageParser::Parse(text).has_value());
    EXPECT_TRUE(log().ContainsError("Translation table: the text is not a JSON object"));
    // No record was read, so the step after deserializing must not run.
    EXPECT_FALSE(log().Contains("POZVAO AFTER DESERIALIZE"));
  }
  for (const char* text : {"", "<XML><Item>", "<XML></Item></XML>", "not xml at all <"}) {
    SCOPED_TRACE(text);
    log().Clear();
    EXPECT_FALSE(XMLLanguageParser::Parse(text).has_value());
    // Only the start of the message is compared, since the parser adds the reason and the offset,
    // which differ for each text.
    EXPECT_TRUE(log().ContainsError("Translation table: the text is not well-formed XML"));
  }
}

TEST_F(TranslationTableTest, LanguagesAssetLeavesOutBadEntries) {
  Languages languages;
  languages.setName("Languages");
  // Two of the six entries are sound. The others lack an ID, have text for the remote flag, have a
  // number for the name, or are no object at all. A missing remote flag is no error and means
  // built-in.
  languages.Load(nlohmann::json::parse(R"({
    "parserType": "XMLParser",
    "supportedLanguages": [
      {"srpskiNaziv": "English", "ID": "_en"},
      {"srpskiNaziv": "Srpski", "ID": "_sr", "IsItLoadedFromRemote": true},
      {"srpskiNaziv": "Nobody"},
      {"ID": "_de", "IsItLoadedFromRemote": "yes"},
      {"ID": "_fr", "srpskiNaziv": 3},
      "_it"
    ]})"));
  EXPECT_EQ(languages.parserType, LanguageParserType::XMLParser);
  // Stops the test if an entry is missing, because the pointers from Find are used unchecked
  // below.
  ASSERT_EQ(languages.supportedLanguages.size(), 2u);
  EXPECT_FALSE(languages.Find("_en")->IsItLoadedFromRemote);
  EXPECT_TRUE(languages.Find("_sr")->IsItLoadedFromRemote);
  EXPECT_EQ(languages.Find("_de"), nullptr);
  // One line for each entry left out: 6 - 2 = 4.
  EXPECT_EQ(log().errors().size(), 4u);

  Languages numbered;
  // The form may be given by number as well as by name; 1 is the XML parser.
  numbered.Load(nlohmann::json::parse(R"({"parserType": 1})"));
  EXPECT_EQ(numbered.parserType, LanguageParserType::XMLParser);
  log().Clear();
  // A new object, so the form it keeps after the unknown name is its default and not one set by an
  // earlier load.
  Languages unknown;
  unknown.Load(nlohmann::json::parse(R"({"parserType": "YAML"})"));
  EXPECT_EQ(unknown.parserType, LanguageParserType::JSONParser);
  EXPECT_TRUE(log().ContainsError("unknown parserType \"YAML\", JSONParser kept"));
}

}  // namespace
