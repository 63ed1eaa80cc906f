#pragma once
// One entry of the supported-language list.

#include <string>

struct Language {
  std::string srpskiNaziv;            // the language's display label
  std::string ID;                     // "_en", "_sr" ...: suffix of the built-in table's name and the cloud document id
  bool IsItLoadedFromRemote = false;  // the table comes from the cloud rather than from the built-in resources
};
