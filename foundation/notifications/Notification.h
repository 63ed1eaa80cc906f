#pragma once
// A local notification as authored: its name, its id, what a tap on it calls and up to three action buttons.
// The assets are content (content/assets/<name>.json); NotificationManager schedules and cancels them.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/objects/DataAsset.h"

// What a tap on the notification calls: a method of a scene object, with a text parameter.
struct NotificationClickedAction {
  std::string scriptAttachedOnSceneObject;
  std::string functionName;
  std::string parameter;
};

// An action button: its label and the id the plugin reports when it is pressed.
struct NotificationCustomAction {
  std::string actionBtnText;
  int IDOfAction = 0;

  bool empty() const { return actionBtnText.empty(); }
};

class Notification : public engine::DataAsset {
 public:
  // Its own field, beside the asset's file name.
  std::string name = "NOVA NOTIFIKACIJA";
  int ID = 0;
  NotificationClickedAction clickedAction;
  NotificationCustomAction customAction1;
  NotificationCustomAction customAction2;
  NotificationCustomAction customAction3;

  void Load(const nlohmann::json& data) override;
};
