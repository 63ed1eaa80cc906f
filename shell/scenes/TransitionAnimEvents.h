#pragma once
// The transition screen's animation events: the arrival's and the departure's ends go to the switcher, the tip
// draw to the tips view on the parent object. It hands its animator to the switcher when it wakes up.
//
// Scene set-up: sceneController.

#include "platform/engine/objects/Ref.h"
#include "shell/scenes/SceneController.h"
#include "shell/widgets/BaseAnimEvents.h"

class TransitionAnimEvents : public BaseAnimEvents {
 public:
  engine::Ref<SceneController> sceneController;

  void Awake() override;
  void TransitionArrivalFinished();
  void TransitionDepartingFinished();
  void DrawNextTransitionTip();
};
