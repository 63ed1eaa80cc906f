#pragma once
// The JSON form of a translation table: the built-in resource "Localisation/JSONs/InGameTextJSON<id>" or the
// field "json" of the cloud document Localisation/<id>, holding
//   {"stringIDKeys": ["Court", ...], "stringIDValues": ["Teren", ...], "IDValues": ["Teren", ...], "IDKeys": [7, ...]}
// A pair whose key or value has the wrong type is left out with an error line; a missing list counts as empty.

#include <optional>
#include <string>

#include "foundation/localisation/LanguageParser.h"

class JSONLanguageParser : public LanguageParser {
 public:
  static constexpr const char* kResourcePrefix = "Localisation/JSONs/InGameTextJSON";
  static constexpr const char* kCloudField = "json";

  JSONLanguageParser(const std::string& languageId, bool loadFromRemote);

  void ParseData(const std::string& languageId, bool loadFromRemote) override;
  void LoadDataFromCloud(const std::string& languageId, SuccessCallback successCallback,
                         FailedCallback failedCallback = {}) override;

  // The table of a JSON record; nullopt, with an error line, when the text is not a JSON object.
  static std::optional<LanguageParserData> Parse(const std::string& text);

 private:
  static const Form kForm;
};
