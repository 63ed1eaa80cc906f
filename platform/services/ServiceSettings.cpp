/*
 * Turns the "services" JSON section into a ServiceSettings value, starting from the struct
 * defaults and overwriting a field when its key is present with a usable value. FromContent finds
 * the section in settings.json and passes it to FromJson, which walks the sub-sections; Section
 * supplies an object to read from, and the Read overloads and ReadEnum fill one field each. A bad
 * value is logged through Bad and reading goes on, so one mistake does not cost the other
 * settings.
 */
#include "platform/services/ServiceSettings.h"

#include <optional>
#include <string_view>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"
#include "platform/engine/objects/Resources.h"

namespace engine::services {

namespace {

using nlohmann::json;

// Only logs; the default survives because the callers leave the field untouched. The path is
// relative to "services", and the rejected value is not printed, which keeps a mistyped
// application key out of the log.
void Bad(std::string_view path, std::string_view expected) {
  Debug::LogError("Service settings: \"services." + std::string(path) + "\" is not " + std::string(expected) +
                  "; the default is kept");
}

// The pointer refers into the given object and must not outlive it. Null means the key is absent,
// which callers pass over silently; a key holding JSON null still gives a pointer and so is
// reported as a wrong type.
const json* Member(const json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// The type of out selects the overload. Nothing is converted: 1 or "true" is reported for a flag.
void Read(const json& object, const char* key, std::string_view path, bool& out) {
  const json* value = Member(object, key);
  if (!value) return;
  if (value->is_boolean())
    out = value->get<bool>();
  else
    Bad(path, "true or false");
}

void Read(const json& object, const char* key, std::string_view path, int& out) {
  const json* value = Member(object, key);
  if (!value) return;
  // The type test comes first because get throws on a text or an object. The range is compared in
  // 64 bits before narrowing, so 2147483648 is reported instead of wrapping; 3.0 is reported too,
  // being stored as a floating-point number.
  if (value->is_number_integer() && value->get<std::int64_t>() >= INT32_MIN && value->get<std::int64_t>() <= INT32_MAX)
    out = value->get<int>();
  else
    Bad(path, "a whole number");
}

void Read(const json& object, const char* key, std::string_view path, double& out) {
  const json* value = Member(object, key);
  if (!value) return;
  // Integers pass as well, so 5 is read as 5.0.
  if (value->is_number())
    out = value->get<double>();
  else
    Bad(path, "a number");
}

void Read(const json& object, const char* key, std::string_view path, std::string& out) {
  const json* value = Member(object, key);
  if (!value) return;
  if (value->is_string())
    out = value->get<std::string>();
  else
    Bad(path, "a text");
}

// Fills an enum from its name by an exact, case-sensitive match against the table; N is deduced
// from the array, so a table can grow without changes here.
template <class E, std::size_t N>
void ReadEnum(const json& object, const char* key, std::string_view path, E& out,
              const std::pair<const char*, E> (&names)[N]) {
  const json* value = Member(object, key);
  if (!value) return;
  if (value->is_string()) {
    for (const auto& [name, option] : names)
      if (value->get<std::string>() == name) {
        out = option;
        return;
      }
  }
  // Reached both by a value that is not a text and by an unknown name. The choices are listed from
  // the table, as in: one of "complete" "pending" "failed".
  std::string expected = "one of";
  for (const auto& [name, option] : names) expected += std::string(" \"") + name + "\"";
  Bad(path, expected);
}

const json& Section(const json& object, const char* key, std::string_view path) {
  // Static because a reference to it is returned. Reads from this empty object find no member, so
  // an absent or malformed section keeps its defaults without further messages.
  static const json empty = json::object();
  const json* value = Member(object, key);
  if (!value) return empty;
  if (!value->is_object()) {
    Bad(path, "an object");
    return empty;
  }
  return *value;
}

// Used in both directions: ReadEnum goes from name to value, AdShowOutcomeName from value to name.
// An enumerator without a row here cannot be chosen in the settings and is named "".
constexpr std::pair<const char*, AdShowOutcome> kShowOutcomes[] = {
    {"rewarded", AdShowOutcome::Rewarded},
    {"rewardedAfterClose", AdShowOutcome::RewardedAfterClose},
    {"notRewarded", AdShowOutcome::NotRewarded},
    {"failed", AdShowOutcome::Failed},
};

constexpr std::pair<const char*, PurchaseOutcome> kPurchaseOutcomes[] = {
    {"complete", PurchaseOutcome::Complete},
    {"pending", PurchaseOutcome::Pending},
    {"failed", PurchaseOutcome::Failed},
};

}  // namespace

// The result points at a string literal in the table, so it stays valid for the whole run and is
// not to be freed.
const char* AdShowOutcomeName(AdShowOutcome outcome) {
  for (const auto& [name, option] : kShowOutcomes)
    if (option == outcome) return name;
  return "";
}

const char* PurchaseOutcomeName(PurchaseOutcome outcome) {
  for (const auto& [name, option] : kPurchaseOutcomes)
    if (option == outcome) return name;
  return "";
}

ServiceSettings ServiceSettings::FromJson(const json& section) {
  ServiceSettings settings;
  // A null section counts as not configured and gives the defaults silently; another non-object is
  // reported.
  if (section.is_null()) return settings;
  if (!section.is_object()) {
    Debug::LogError("Service settings: \"services\" is not an object; the defaults are used");
    return settings;
  }

  const json& analytics = Section(section, "analytics", "analytics");
  Read(analytics, "appInstanceId", "analytics.appInstanceId", settings.analytics.appInstanceId);
  Read(analytics, "appInstanceIdFails", "analytics.appInstanceIdFails", settings.analytics.appInstanceIdFails);

  const json& social = Section(section, "social", "social");
  Read(social, "initFails", "social.initFails", settings.social.initFails);

  const json& ads = Section(section, "ads", "ads");
  Read(ads, "applicationKey", "ads.applicationKey", settings.ads.applicationKey);
  Read(ads, "rewardedAvailable", "ads.rewardedAvailable", settings.ads.rewardedAvailable);
  Read(ads, "interstitialAvailable", "ads.interstitialAvailable", settings.ads.interstitialAvailable);
  ReadEnum(ads, "showOutcome", "ads.showOutcome", settings.ads.showOutcome, kShowOutcomes);
  Read(ads, "showFailureReason", "ads.showFailureReason", settings.ads.showFailureReason);
  Read(ads, "videoSeconds", "ads.videoSeconds", settings.ads.videoSeconds);
  Read(ads, "interstitialSeconds", "ads.interstitialSeconds", settings.ads.interstitialSeconds);
  Read(ads, "clickDuringShow", "ads.clickDuringShow", settings.ads.clickDuringShow);
  Read(ads, "impressionNetwork", "ads.impressionNetwork", settings.ads.impressionNetwork);
  Read(ads, "impressionRevenue", "ads.impressionRevenue", settings.ads.impressionRevenue);
  const json& placements = Section(ads, "placements", "ads.placements");
  for (const auto& [name, value] : placements.items()) {
    const std::string path = "ads.placements." + name;
    if (!value.is_object()) {
      Bad(path, "an object");
      // A malformed entry is skipped and gets no place in the map, while an object with one bad
      // field is still stored with that field's default.
      continue;
    }
    AdPlacementSettings placement;
    // The ads-wide switch is the placement's default, so rewardedAvailable has to be read before
    // this loop. With it false, a placement given as {} is unavailable, and one with "available":
    // true is available.
    placement.available = settings.ads.rewardedAvailable;
    Read(value, "available", path + ".available", placement.available);
    Read(value, "capped", path + ".capped", placement.capped);
    Read(value, "showsPerSession", path + ".showsPerSession", placement.showsPerSession);
    settings.ads.placements[name] = placement;
  }

  const json& purchases = Section(section, "purchases", "purchases");
  Read(purchases, "productsFile", "purchases.productsFile", settings.purchases.productsFile);
  ReadEnum(purchases, "outcome", "purchases.outcome", settings.purchases.outcome, kPurchaseOutcomes);
  Read(purchases, "failureReason", "purchases.failureReason", settings.purchases.failureReason);
  Read(purchases, "initializeFails", "purchases.initializeFails", settings.purchases.initializeFails);
  Read(purchases, "initializeFailureReason", "purchases.initializeFailureReason",
       settings.purchases.initializeFailureReason);
  Read(purchases, "fetchFails", "purchases.fetchFails", settings.purchases.fetchFails);
  Read(purchases, "fetchFailureReason", "purchases.fetchFailureReason", settings.purchases.fetchFailureReason);

  const json& review = Section(section, "review", "review");
  Read(review, "requestError", "review.requestError", settings.review.requestError);
  Read(review, "requestHasInfo", "review.requestHasInfo", settings.review.requestHasInfo);
  Read(review, "launchError", "review.launchError", settings.review.launchError);

  const json& update = Section(section, "update", "update");
  Read(update, "installedVersionCode", "update.installedVersionCode", settings.update.installedVersionCode);
  Read(update, "availableVersionCode", "update.availableVersionCode", settings.update.availableVersionCode);
  Read(update, "stalenessDays", "update.stalenessDays", settings.update.stalenessDays);
  Read(update, "infoErrorCode", "update.infoErrorCode", settings.update.infoErrorCode);
  Read(update, "updateInProgress", "update.updateInProgress", settings.update.updateInProgress);
  Read(update, "installStatus", "update.installStatus", settings.update.installStatus);
  // Read checks only that the value fits an int and has already overwritten the default, so it is
  // put back by hand: 8 is reported and becomes 0.
  if (settings.update.installStatus < 0 || settings.update.installStatus > 7) {
    Bad("update.installStatus", "a number from 0 to 7");
    settings.update.installStatus = 0;
  }
  Read(update, "startError", "update.startError", settings.update.startError);
  Read(update, "completeError", "update.completeError", settings.update.completeError);

  const json& notifications = Section(section, "notifications", "notifications");
  Read(notifications, "scheduleError", "notifications.scheduleError", settings.notifications.scheduleError);
  Read(notifications, "cancelError", "notifications.cancelError", settings.notifications.cancelError);
  Read(notifications, "callbackObject", "notifications.callbackObject", settings.notifications.callbackObject);

  const json& os = Section(section, "os", "os");
  Read(os, "buildLevel", "os.buildLevel", settings.os.buildLevel);
  Read(os, "description", "os.description", settings.os.description);
  return settings;
}

// A missing file or a missing "services" key gives the defaults without a message; text that does
// not parse to an object is logged first.
ServiceSettings ServiceSettings::FromContent() {
  auto text = Resources::ReadContentFile("settings.json");
  if (!text) return {};
  json parsed = engine::JsonText::Parse(*text);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Debug::LogError("Service settings: settings.json cannot be read; the defaults are used");
    return {};
  }
  auto found = parsed.find("services");
  return found == parsed.end() ? ServiceSettings{} : FromJson(*found);
}

}  // namespace engine::services
