/*
 * Reads translation tables from XML text, whether built in or from the cloud. kForm bundles the
 * resource prefix, the cloud field and the Parse function, and both loading methods pass it to the
 * shared code of the base class. ParseData, which the constructor calls at once, stores the
 * resulting table through setParserData, while LoadDataFromCloud hands the outcome to the caller's
 * callbacks. Parse itself is static and touches no parser object.
 */
#include "foundation/localisation/XMLLanguageParser.h"

#include <pugixml.hpp>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"

namespace {

// The whole text inside the node, as the document writes it (nested elements included).
std::string InnerText(const pugi::xml_node& node) {
  // Children are taken in document order, descending into elements: text A, an element holding B,
  // then text C give "ABC". Other node kinds add nothing.
  std::string text;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
    else if (child.type() == pugi::node_element)
      text += InnerText(child);
  }
  return text;
}

// A whole decimal integer in int range, optionally signed and surrounded by spaces.
std::optional<int> ParseInteger(std::string_view text) {
  text = engine::Strings::TrimEnd(engine::Strings::TrimStart(text, " \t\n\r\v\f"));
  // The plus sign is removed before ParseInt, so "+7" is passed on as "7". Without the check
  // below, "+-7" would be passed on as "-7" and read as a negative number.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;  // one sign only
  }
  return engine::Strings::ParseInt(text);
}

}  // namespace

const LanguageParser::Form XMLLanguageParser::kForm{"XML", kResourcePrefix, kCloudField, &XMLLanguageParser::Parse};

XMLLanguageParser::XMLLanguageParser(const std::string& languageId, bool loadFromRemote) {
  // A virtual call inside a constructor runs this class's version, so a further derived class's
  // override would not be used here.
  ParseData(languageId, loadFromRemote);
}

void XMLLanguageParser::ParseData(const std::string& languageId, bool loadFromRemote) {
  // The callback captures this, so the parser must still exist whenever the callback runs.
  ParseDataAs(kForm, languageId, loadFromRemote, [this](LanguageParserData table) {
    engine::Debug::Log("SETUJEM PARSED DATA");
    setParserData(std::move(table));
  });
}

void XMLLanguageParser::LoadDataFromCloud(const std::string& languageId, SuccessCallback successCallback,
                                          FailedCallback failedCallback) {
  ReadCloudTable(kForm, languageId, std::move(successCallback), std::move(failedCallback),
                 [](const std::string& id, const std::string& message) {
                   // The database reports one message; there is no inner error to add.
                   const std::string innerError;
                   return "Error while trying to read " + id + " XML from Localisation Collection! " + message + "  " +
                          innerError;
                 });
}

std::optional<LanguageParserData> XMLLanguageParser::Parse(const std::string& text) {
  pugi::xml_document document;
  // load_buffer parses its own copy of the text. Empty text counts as a failure, since it has no
  // document element.
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    engine::Debug::LogError(std::string("Translation table: the text is not well-formed XML (") + parsed.description() +
                            " at offset " + std::to_string(parsed.offset) + ")");
    return std::nullopt;
  }
  LanguageParserData data;
  // Only value nodes directly under an Item of the XML root are matched. Well-formed XML without
  // such nodes gives an empty table, not nullopt.
  for (const pugi::xpath_node& found : document.select_nodes("XML/Item/value")) {
    const pugi::xml_node node = found.node();
    const pugi::xml_attribute idAttribute = node.attribute("ID");
    const pugi::xml_attribute stringIdAttribute = node.attribute("stringID");
    const std::string value = InnerText(node);
    // Built before the attribute checks so that all the error lines can use it; a missing
    // attribute simply reads as empty text.
    const std::string where = "Translation table: value node (ID=\"" + std::string(idAttribute.value()) +
                              "\", stringID=\"" + stringIdAttribute.value() + "\") ";
    if (!idAttribute || !stringIdAttribute) {
      engine::Debug::LogError(where + "lacks the ID or the stringID attribute; left out");
      continue;
    }
    const std::optional<int> id = ParseInteger(idAttribute.value());
    if (!id) {
      engine::Debug::LogError(where + "has an ID that is not an integer; left out");
      continue;
    }
    const std::string stringId = stringIdAttribute.value();
    // Both tables are checked before either is written, so a node enters under both keys or
    // neither. After ID 7 with "Court", a node with ID 8 and "Court" is left out, and 8 gets no
    // entry.
    if (data.dictionaryIDTranslations.contains(*id) || data.dictionaryStringIDTranslations.contains(stringId)) {
      engine::Debug::LogError(where + "repeats a key of an earlier node; the earlier one is kept");
      continue;
    }
    data.dictionaryIDTranslations.emplace(*id, value);
    data.dictionaryStringIDTranslations.emplace(stringId, value);
    engine::Debug::Log(idAttribute.value());
    engine::Debug::Log(value);
  }
  return data;
}
