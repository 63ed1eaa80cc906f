/*
 * Works on the setting's text in every call and keeps no copy of the names in memory.
 */
#include "foundation/prefs/DocumentSyncMarks.h"

#include "platform/settings/LocalSettings.h"

namespace QuorvaneGames::Packages {

using engine::LocalSettings;

bool DocumentSyncMarks::Contains(const std::string& document) const {
  // The added leading comma makes only whole names match: in ",global,rate," the search for
  // ",rate," succeeds and ",lobal," fails.
  const std::string text = "," + LocalSettings::GetString(storedKey_, "");
  return text.find("," + document + ",") != std::string::npos;
}

bool DocumentSyncMarks::Add(const std::string& document) {
  if (document.empty() || Contains(document)) return false;
  LocalSettings::SetString(storedKey_, LocalSettings::GetString(storedKey_, "") + document + ",");
  return true;
}

bool DocumentSyncMarks::Remove(const std::string& document) {
  if (!Contains(document)) return false;
  std::string text = "," + LocalSettings::GetString(storedKey_, "");
  // Erases the name with the comma before it, leaving the one after: ",global,rate," without
  // "global" becomes ",rate,", and substr(1) then stores "rate,".
  text.erase(text.find("," + document + ","), document.size() + 1);
  LocalSettings::SetString(storedKey_, text.substr(1));
  return true;
}

std::vector<std::string> DocumentSyncMarks::Names() const {
  std::vector<std::string> names;
  const std::string text = LocalSettings::GetString(storedKey_, "");
  std::size_t start = 0;
  for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    if (comma > start) names.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

}  // namespace QuorvaneGames::Packages
