#pragma once
// How an Android notification looks and sounds, with the numbers the notification plugin expects. Pictures and
// sounds are passed to the plugin by name.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace engine {
class Texture2D;
}

enum class NOTIFICATION_IMPORTANCE { UNSPECIFIED = -1000, NONE = 0, MIN = 1, LOW = 2, DEFAULT = 3, HIGH = 4, MAX = 5 };
enum class NOTIFICATION_VISIBILITY { SECRET = -1, PRIVATE = 0, PUBLIC = 1 };
enum class EXPANDABLE_NOTIFICATION_TYPE { BigText = 0, BigPicture = 1 };
enum class NOTIFICATION_SOUND { RINGTONE = 1, NOTIFICATION = 2, ALARM = 4 };

struct NotificationAndroidSettings {
  NOTIFICATION_IMPORTANCE importance = NOTIFICATION_IMPORTANCE::DEFAULT;
  NOTIFICATION_VISIBILITY visibility = NOTIFICATION_VISIBILITY::PUBLIC;
  bool autoCancel = true;
  bool expandable = false;
  bool hasDuration = false;
  std::int64_t timeDuration = 0;
  EXPANDABLE_NOTIFICATION_TYPE expandableType = EXPANDABLE_NOTIFICATION_TYPE::BigText;
  std::string bigTextContent;
  std::shared_ptr<engine::Texture2D> bigPicture;
  std::shared_ptr<engine::Texture2D> largeIcon;
  std::shared_ptr<engine::Texture2D> smallIcon;
  bool hasBackgroundImage = false;
  std::shared_ptr<engine::Texture2D> notificationBackground;
  engine::Color titleTextColor = engine::Color::black();
  engine::Color contentTextColor = engine::Color::black();
  bool usesLedIndicatior = false;
  engine::Color ledIndicatorColor = engine::Color::white();
  bool vibrate = false;
  bool hasSound = false;
  NOTIFICATION_SOUND sound = NOTIFICATION_SOUND::NOTIFICATION;
  bool usesCustomSound = false;
  std::string soundResource;  // the clip's name; empty without one

  // Reads the authored fields (pictures by name, colours as "#RRGGBB", enumerations by number); a field of the
  // wrong kind keeps its default with an error line naming the asset.
  void Load(const nlohmann::json& data, const std::string& assetName);
};
