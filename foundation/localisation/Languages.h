#pragma once
// The languages the game can switch to, and the form their translation tables are written in.
//
// Authored data (content/assets/<name>.json):
//   {"parserType": "JSONParser",
//    "supportedLanguages": [{"srpskiNaziv": "English", "ID": "_en", "IsItLoadedFromRemote": false}, ...]}
// "parserType" is "JSONParser" or "XMLParser" (or 0 / 1); scenes hand it to the localisation service. An entry
// without an ID, or with a field of the wrong type, is left out with an error line.

#include <vector>

#include "foundation/localisation/Language.h"
#include "foundation/localisation/LanguageParserType.h"
#include "platform/engine/objects/DataAsset.h"

class Languages : public engine::DataAsset {
 public:
  std::vector<Language> supportedLanguages;
  LanguageParserType parserType = LanguageParserType::JSONParser;

  // The first language with that id; null when there is none.
  const Language* Find(const std::string& id) const;

  void Load(const nlohmann::json& data) override;
};
