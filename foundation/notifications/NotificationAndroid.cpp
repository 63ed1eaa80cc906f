/*
 * Reads the Android-specific fields of a notification asset on top of the shared ones, which the
 * base class loads first.
 */
#include "foundation/notifications/NotificationAndroid.h"

#include "foundation/values/AssetFields.h"

void NotificationAndroid::Load(const nlohmann::json& data) {
  Notification::Load(data);
  // Qualified, because Notification's own name field hides the asset's name.
  const std::string assetName = engine::Object::name();
  const AssetFields fields(data, assetName);
  fields.Read("channelID", channelID);
  fields.Read("timeInSeconds", timeInSeconds);
  fields.Read("repeating", repeating);
  fields.Read("title", title);
  fields.Read("content", content);
  if (data.is_object() && data.contains("settings")) settings.Load(data["settings"], assetName);
}
