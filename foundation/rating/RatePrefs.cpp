/*
 * Adapts the rating prompt's preference interface to the shared cloud store: values are read by
 * key alone, while writes and uploads also name the document they belong to.
 */
#include "foundation/rating/RatePrefs.h"

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/rating/RateControllerAbstract.h"
#include "platform/settings/LocalSettings.h"

namespace QuorvaneGames::Rate {

using Packages::QuorvaneGamesCloudPrefs;

int RatePrefs::GetInt(const std::string& key, int defaultValue) { return QuorvaneGamesCloudPrefs::GetInt(key, defaultValue); }

void RatePrefs::SetInt(const std::string& key, int value) {
  QuorvaneGamesCloudPrefs::SetInt(RateControllerAbstract::kDocument, key, value);
}

std::string RatePrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return QuorvaneGamesCloudPrefs::GetString(key, defaultValue);
}

void RatePrefs::SetString(const std::string& key, const std::string& value) {
  QuorvaneGamesCloudPrefs::SetString(RateControllerAbstract::kDocument, key, value);
}

// The setters call neither of these two steps, so a batch of writes is finished with one Save.
void RatePrefs::Save() {
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(RateControllerAbstract::kDocument);
  engine::LocalSettings::Save();
}

}  // namespace QuorvaneGames::Rate
