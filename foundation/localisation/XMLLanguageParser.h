#pragma once
// The XML form of a translation table: the built-in resource "Localisation/XMLs/InGameTextXML<id>" or the
// field "xml" of the cloud document Localisation/<id>, holding
//   <XML><Item><value ID="7" stringID="Court">Teren</value>...</Item></XML>
// Each value node enters its text under both of its keys. A node without an integer ID or without a stringID,
// or with a key an earlier node already has, is left out with an error line (the first node of a key wins).

#include <optional>
#include <string>

#include "foundation/localisation/LanguageParser.h"

class XMLLanguageParser : public LanguageParser {
 public:
  static constexpr const char* kResourcePrefix = "Localisation/XMLs/InGameTextXML";
  static constexpr const char* kCloudField = "xml";

  XMLLanguageParser(const std::string& languageId, bool loadFromRemote);

  void ParseData(const std::string& languageId, bool loadFromRemote) override;
  void LoadDataFromCloud(const std::string& languageId, SuccessCallback successCallback,
                         FailedCallback failedCallback = {}) override;

  // The table of an XML document; nullopt, with an error line, when the text is not well-formed XML.
  static std::optional<LanguageParserData> Parse(const std::string& text);

 private:
  static const Form kForm;
};
