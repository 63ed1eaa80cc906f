/*
 * Turns the JSON text of a translation table into LanguageParserData and plugs that step into the
 * loading shared by LanguageParser. The constructor runs ParseData, which hands over kForm, and
 * the shared code calls Parse back with the text of the built-in resource or cloud document. Parse
 * reads two pairs of lists through ReadPairs, so one mistyped entry does not cost the whole table.
 */
#include "foundation/localisation/JSONLanguageParser.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"

namespace {

// A list of the record: absent is empty; anything but a list is an error and empty.
const nlohmann::json* List(const nlohmann::json& record, const char* name) {
  // Static, so that the returned pointer stays valid after the call. A list that was found lies
  // inside record, which must outlive the use of the pointer.
  static const nlohmann::json empty = nlohmann::json::array();
  auto found = record.find(name);
  if (found == record.end() || found->is_null()) return &empty;
  if (!found->is_array()) {
    engine::Debug::LogError(std::string("Translation table: ") + name + " is not a list; it is read as empty");
    return &empty;
  }
  return &*found;
}

std::optional<std::string> TextKey(const nlohmann::json& key) {
  if (!key.is_string()) return std::nullopt;
  return key.get<std::string>();
}

std::optional<int> IntegerKey(const nlohmann::json& key) {
  if (!key.is_number_integer()) return std::nullopt;
  // Unsigned values are compared before any cast to a signed type: 18446744073709551615 read as
  // std::int64_t would become -1 and pass the range check below. With a 32-bit int, 2147483647 is
  // kept and 2147483648 refused.
  if (key.is_number_unsigned()) {
    const auto value = key.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
  }
  const auto value = key.get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// Copies one key list and its value list, leaving out pairs of the wrong types. Entries past the shorter list
// are kept as they are, so that the table's own check reports the unequal lengths.
template <class Key, class ReadKey>
void ReadPairs(const nlohmann::json& record, const char* keysName, const char* valuesName, ReadKey readKey,
               std::vector<Key>& keys, std::vector<std::string>& values) {
  const nlohmann::json& keyList = *List(record, keysName);
  const nlohmann::json& valueList = *List(record, valuesName);
  // For keys ["a", 5, "c"] and values ["x", "y"] pairs is 2: "a" and "x" are copied, 5 and "y" are
  // both dropped so that later pairs stay aligned, and the leftover "c" is added afterwards,
  // giving two keys and one value.
  const std::size_t pairs = std::min(keyList.size(), valueList.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    std::optional<Key> key = readKey(keyList[i]);
    if (!key || !valueList[i].is_string()) {
      engine::Debug::LogError(std::string("Translation table: pair ") + std::to_string(i) + " of " + keysName + "/" +
                              valuesName + " (" + keyList[i].dump() + ", " + valueList[i].dump() +
                              ") has the wrong types; left out");
      continue;
    }
    keys.push_back(std::move(*key));
    values.push_back(valueList[i].get<std::string>());
  }
  for (std::size_t i = pairs; i < keyList.size(); ++i)
    if (std::optional<Key> key = readKey(keyList[i])) keys.push_back(std::move(*key));
  for (std::size_t i = pairs; i < valueList.size(); ++i)
    if (valueList[i].is_string()) values.push_back(valueList[i].get<std::string>());
}

}  // namespace

const LanguageParser::Form JSONLanguageParser::kForm{"JSON", kResourcePrefix, kCloudField, &JSONLanguageParser::Parse};

// The base constructor has finished by now, so dataChanged is already bound to the service when a
// built-in table arrives inside this call, and the virtual LoadDataFromCloud resolves to this
// class's version.
JSONLanguageParser::JSONLanguageParser(const std::string& languageId, bool loadFromRemote) {
  ParseData(languageId, loadFromRemote);
}

void JSONLanguageParser::ParseData(const std::string& languageId, bool loadFromRemote) {
  ParseDataAs(kForm, languageId, loadFromRemote, [this](LanguageParserData table) { setParserData(std::move(table)); });
}

void JSONLanguageParser::LoadDataFromCloud(const std::string& languageId, SuccessCallback successCallback,
                                           FailedCallback failedCallback) {
  ReadCloudTable(kForm, languageId, std::move(successCallback), std::move(failedCallback),
                 [](const std::string& id, const std::string& message) {
                   return "Error while trying to read " + id + " JSON from Localisation Collection! " + message;
                 });
}

std::optional<LanguageParserData> JSONLanguageParser::Parse(const std::string& text) {
  const nlohmann::json record = engine::JsonText::Parse(text);
  // A JSON list would hold none of the names looked up below and would read as an empty table;
  // refusing it here keeps it from replacing the table in use.
  if (record.is_discarded() || !record.is_object()) {
    engine::Debug::LogError("Translation table: the text is not a JSON object");
    return std::nullopt;
  }
  LanguageParserData data;
  ReadPairs<std::string>(record, "stringIDKeys", "stringIDValues", TextKey, data.stringIDKeys, data.stringIDValues);
  ReadPairs<int>(record, "IDKeys", "IDValues", IntegerKey, data.IDKeys, data.IDValues);
  // Only the key and value lists are filled above, while the lookups of LanguageParser read the
  // dictionaries, so this step has to follow both ReadPairs calls.
  data.OnAfterDeserialize();
  return data;
}
