#pragma once
// The scene's toast: a short message that shows at a place on the screen and hides by its own animation.
// Only one message shows at a time; showing again restarts the toast at the new place.
//
//   ToastMessageHandler::Instance()->SetMessageText("Try holding finger a bit longer!");
//   ToastMessageHandler::Instance()->ShowMessage(pressedButton->transform()->position());
//
// Scene set-up: child 0 is the animated body (its animator has "ToastMessageShow"), child 1 of that body the
// message text.

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/graphics/Text.h"

class ToastMessageHandler : public engine::Behaviour {
 public:
  static constexpr const char* kShowState = "ToastMessageShow";

  engine::Ref<engine::Transform> thisTransform;
  engine::Ref<engine::GameObject> animationHolder;
  engine::Ref<engine::anim::Animator> anim;
  engine::Ref<engine::ui::Text> messageText;

  // The loaded scene's toast, found on first use; forgotten whenever a toast is deactivated.
  static ToastMessageHandler* Instance();

  // Moves the toast to the world position and plays its show animation from the start.
  void ShowMessage(const engine::Vector3& position);
  // The same where the toast stands.
  void ShowMessage();
  // The message in the player's language (the message itself when it has no translation).
  void SetMessageText(const std::string& message);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Ref<ToastMessageHandler> instance;
};
