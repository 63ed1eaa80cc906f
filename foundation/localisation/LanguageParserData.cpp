/*
 * Turns the parallel key and value lists of a translation table into its two lookup maps. The four
 * lists must be filled before OnAfterDeserialize runs, and they stay as they are afterwards.
 */
#include "foundation/localisation/LanguageParserData.h"

#include <algorithm>

#include "platform/engine/runtime/Debug.h"

namespace {

template <class Key>
void Enter(const std::vector<Key>& keys, const std::vector<std::string>& values, std::map<Key, std::string>& table,
           const char* keysName, const char* valuesName) {
  if (keys.size() != values.size())
    engine::Debug::LogError(std::string("Translation table: ") + keysName + " has " + std::to_string(keys.size()) +
                            " entries and " + valuesName + " " + std::to_string(values.size()) +
                            "; only the pairs both lists have are used");
  // With 3 keys and 2 values this gives 2: the third key gets no entry, and neither list is read
  // past its end.
  const std::size_t pairs = std::min(keys.size(), values.size());
  // Keys 7, 7 with values "A", "B" leave 7 -> "A", because try_emplace does not overwrite.
  for (std::size_t i = 0; i < pairs; ++i) table.try_emplace(keys[i], values[i]);
}

}  // namespace

void LanguageParserData::OnAfterDeserialize() {
  Enter(stringIDKeys, stringIDValues, dictionaryStringIDTranslations, "stringIDKeys", "stringIDValues");
  Enter(IDKeys, IDValues, dictionaryIDTranslations, "IDKeys", "IDValues");
  engine::Debug::Log("POZVAO AFTER DESERIALIZE");
}
