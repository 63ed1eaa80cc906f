/*
 * Fills the language list from authored JSON and looks languages up by id. Load checks a field's
 * type before converting it, so a malformed entry costs only itself, while a wrong root or list
 * type ends the load. Good entries are appended in the order of the data, which is also the order
 * Find searches. Find returns a pointer into that vector, so adding languages later can invalidate
 * it.
 */
#include "foundation/localisation/Languages.h"

#include "platform/engine/runtime/Debug.h"

const Language* Languages::Find(const std::string& id) const {
  for (const Language& language : supportedLanguages)
    if (language.ID == id) return &language;
  return nullptr;
}

void Languages::Load(const nlohmann::json& data) {
  const std::string where = "Languages asset '" + name() + "': ";
  if (!data.is_object()) {
    engine::Debug::LogError(where + "the data is not a JSON object");
    return;
  }

  if (auto type = data.find("parserType"); type != data.end()) {
    // The name and the number are both accepted: "XMLParser" and 1 select the same form. Comparing
    // a JSON value with one of another type gives false and does not throw, so even an object ends
    // in the error branch.
    if (*type == "JSONParser" || *type == 0) {
      parserType = LanguageParserType::JSONParser;
    } else if (*type == "XMLParser" || *type == 1) {
      parserType = LanguageParserType::XMLParser;
    } else {
      engine::Debug::LogError(where + "unknown parserType " + type->dump() + ", JSONParser kept");
    }
  }

  auto list = data.find("supportedLanguages");
  // A missing list is no error: a parserType read above stays applied and the languages already
  // held remain.
  if (list == data.end()) return;
  if (!list->is_array()) {
    engine::Debug::LogError(where + "supportedLanguages is not a list");
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    const std::string entryName = where + "language " + std::to_string(i) + " ";
    if (!entry.is_object()) {
      engine::Debug::LogError(entryName + "is not a JSON object; left out");
      continue;
    }
    Language language;
    auto id = entry.find("ID");
    // is_string() has to be tested before get, which throws on a value of another type.
    if (id == entry.end() || !id->is_string() || id->get<std::string>().empty()) {
      engine::Debug::LogError(entryName + "has no ID text; left out");
      continue;
    }
    language.ID = id->get<std::string>();
    // The two remaining fields are optional: when absent, the default of Language stays; when
    // present with a wrong type, the whole entry is dropped.
    if (auto label = entry.find("srpskiNaziv"); label != entry.end()) {
      if (!label->is_string()) {
        engine::Debug::LogError(entryName + "(" + language.ID + "): srpskiNaziv is not a text; left out");
        continue;
      }
      language.srpskiNaziv = label->get<std::string>();
    }
    if (auto remote = entry.find("IsItLoadedFromRemote"); remote != entry.end()) {
      if (!remote->is_boolean()) {
        engine::Debug::LogError(entryName + "(" + language.ID +
                                "): IsItLoadedFromRemote is not true or false; left out");
        continue;
      }
      language.IsItLoadedFromRemote = remote->get<bool>();
    }
    // Reached only after every check has passed, so a half-read language never enters the list.
    supportedLanguages.push_back(std::move(language));
  }
}
