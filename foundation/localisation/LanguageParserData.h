#pragma once
// A translation table: integer id -> text and string id -> text. The JSON record carries the same content as
// four parallel lists (the i-th key goes with the i-th value); OnAfterDeserialize builds the tables from them.

#include <map>
#include <string>
#include <vector>

class LanguageParserData {
 public:
  std::map<int, std::string> dictionaryIDTranslations;
  std::map<std::string, std::string> dictionaryStringIDTranslations;

  std::vector<std::string> stringIDKeys;
  std::vector<std::string> stringIDValues;
  std::vector<std::string> IDValues;
  std::vector<int> IDKeys;

  // Enters the lists into the tables pair by pair; a key already in a table keeps its first text. Lists of
  // unequal length give the pairs both have, with an error line.
  void OnAfterDeserialize();
};
