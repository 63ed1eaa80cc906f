/*
 * Turns the authored JSON of a notification's look and sound into typed settings. Plain values go
 * through AssetFields; enumerations, colours and pictures go through the local readers, which look
 * a field up with Field and report an unsuitable value through WrongKind. Every field is read on
 * its own, so one bad value does not stop those after it.
 */
#include "foundation/notifications/NotificationAndroidSettings.h"

#include <initializer_list>

#include "foundation/values/AssetFields.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/render/ColorUtility.h"
#include "platform/render/Texture2D.h"

namespace {

void WrongKind(const std::string& assetName, const char* field, const char* expected) {
  engine::Debug::LogError("Asset '" + assetName + "': field '" + field + "' is not " + expected +
                          "; the default is kept");
}

// Gives a pointer into data, valid only while data lives, or null for a missing field, a JSON null
// or data that is not an object. The readers return quietly on null, so leaving a field out is not
// an error.
const nlohmann::json* Field(const nlohmann::json& data, const char* field) {
  if (!data.is_object()) return nullptr;
  auto found = data.find(field);
  return found == data.end() || found->is_null() ? nullptr : &*found;
}

// One of the plugin's numbers for the enumeration.
template <class E>
void ReadEnum(const nlohmann::json& data, const char* field, const std::string& assetName, E& target,
              std::initializer_list<E> values) {
  const nlohmann::json* value = Field(data, field);
  if (!value) return;
  // A number written as 3.0 is a float to the JSON library and is rejected. Matching against the
  // list keeps unlisted numbers out of the enumeration: a sound of 4 gives ALARM, while 3 matches
  // none of 1, 2 and 4 and ends at the error line.
  if (value->is_number_integer()) {
    for (E option : values)
      if (value->get<std::int64_t>() == static_cast<std::int64_t>(option)) {
        target = option;
        return;
      }
  }
  WrongKind(assetName, field, "one of the plugin's numbers");
}

void ReadColor(const nlohmann::json& data, const char* field, const std::string& assetName, engine::Color& target) {
  const nlohmann::json* value = Field(data, field);
  if (!value) return;
  // The kind is tested first because get throws on a value that is not a string.
  if (!value->is_string() || !engine::ColorUtility::TryParseHtmlString(value->get<std::string>(), target))
    WrongKind(assetName, field, "a colour");
}

void ReadTexture(const nlohmann::json& data, const char* field, const std::string& assetName,
                 std::shared_ptr<engine::Texture2D>& target) {
  const nlohmann::json* value = Field(data, field);
  if (!value) return;
  if (!value->is_string()) {
    WrongKind(assetName, field, "a picture's name");
    return;
  }
  const std::string name = value->get<std::string>();
  // An empty name clears the picture without an error. Otherwise the texture carries the name,
  // which is what NotificationManager hands to the plugin.
  target = name.empty() ? nullptr : engine::Texture2D::Create(name, 0, 0);
}

}  // namespace

void NotificationAndroidSettings::Load(const nlohmann::json& data, const std::string& assetName) {
  using Importance = NOTIFICATION_IMPORTANCE;
  using Visibility = NOTIFICATION_VISIBILITY;
  using Sound = NOTIFICATION_SOUND;
  const AssetFields fields(data, assetName);
  // An enumerator added to the header must be added to its list here too, or its number is
  // reported as wrong.
  ReadEnum(data, "importance", assetName, importance,
           {Importance::UNSPECIFIED, Importance::NONE, Importance::MIN, Importance::LOW, Importance::DEFAULT,
            Importance::HIGH, Importance::MAX});
  ReadEnum(data, "visibility", assetName, visibility, {Visibility::SECRET, Visibility::PRIVATE, Visibility::PUBLIC});
  fields.Read("autoCancel", autoCancel);
  fields.Read("expandable", expandable);
  fields.Read("hasDuration", hasDuration);
  fields.Read("timeDuration", timeDuration);
  ReadEnum(data, "expandableType", assetName, expandableType,
           {EXPANDABLE_NOTIFICATION_TYPE::BigText, EXPANDABLE_NOTIFICATION_TYPE::BigPicture});
  fields.Read("bigTextContent", bigTextContent);
  ReadTexture(data, "bigPicture", assetName, bigPicture);
  ReadTexture(data, "largeIcon", assetName, largeIcon);
  ReadTexture(data, "smallIcon", assetName, smallIcon);
  fields.Read("hasBackgroundImage", hasBackgroundImage);
  ReadTexture(data, "notificationBackground", assetName, notificationBackground);
  ReadColor(data, "titleTextColor", assetName, titleTextColor);
  ReadColor(data, "contentTextColor", assetName, contentTextColor);
  fields.Read("usesLedIndicatior", usesLedIndicatior);
  ReadColor(data, "ledIndicatorColor", assetName, ledIndicatorColor);
  fields.Read("vibrate", vibrate);
  fields.Read("hasSound", hasSound);
  ReadEnum(data, "sound", assetName, sound, {Sound::RINGTONE, Sound::NOTIFICATION, Sound::ALARM});
  fields.Read("usesCustomSound", usesCustomSound);
  fields.Read("soundResource", soundResource);
}
