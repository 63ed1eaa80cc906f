#pragma once
// A slider switch: two labels coloured active or inactive and a knob that sits at the on or the off position.
// The switch's button calls OnClick (bound in the scene); every click flips the state and tells the onClick
// listeners the new state. Setting the switch up from code (InitializeButton) tells nobody.

#include <functional>
#include <memory>

#include "foundation/audio/IToggleSwitch.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/graphics/Text.h"
#include "shell/widgets/EventBool.h"

class ToggleButton : public engine::Behaviour, public IToggleSwitch {
 public:
  engine::Ref<engine::ui::Text> onText;
  engine::Ref<engine::ui::Text> offText;
  // Where the knob sits when on and when off.
  engine::Ref<engine::ui::RectTransform> onPosition;
  engine::Ref<engine::ui::RectTransform> offPosition;
  // The knob.
  engine::Ref<engine::ui::RectTransform> statePosition;
  engine::Color activeText = engine::Color::white();
  engine::Color inactiveText = engine::Color::gray();
  // The state-changed event; absent until the scene or InitializeButton makes it.
  std::unique_ptr<EventBool> onClick;
  bool state = true;

  // Flips the state, redraws and raises onClick with the new state.
  void OnClick();
  // Labels: the one of the current state takes activeText, the other inactiveText; the knob moves to the
  // world position of the current state's place.
  void SetToggleGraphics();
  // Makes onClick if there is none, shows the given state and adds the listener; raises nothing.
  void InitializeButton(bool newState, std::function<void(bool)> listener) override;

  // The listeners added by code are removed (the scene's go with the event).
  void OnDestroy() override;
};
