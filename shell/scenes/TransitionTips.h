#pragma once
// The tip shown on the transition screen. A new tip is drawn when the transition's clip asks for one; the next
// tips view that becomes active shows the tip just drawn once more instead of a new one.
//
// Scene set-up: tipsDataScriptableObj, tipsTextRef.

#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "shell/scenes/TipsData.h"

class TransitionTips : public engine::Behaviour {
 public:
  engine::Ref<TipsData> tipsDataScriptableObj;
  engine::Ref<engine::ui::TextGraphic> tipsTextRef;

  static std::string currentTip;
  static bool showSameTipOnEnable;

  void DrawNextTransitionTip();
  void OnEnable() override;

  static void Reset();  // process start state (registered with engine::ProcessState)
};
