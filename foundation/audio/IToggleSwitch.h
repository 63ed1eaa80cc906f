#pragma once
// An on/off switch on a screen that code sets up and listens to (the settings menu's music and sound
// switches). The widget that implements it is a component; hold it through engine::Ref<engine::Component>
// and reach this interface with dynamic_cast, so that a destroyed switch reads as absent.

#include <functional>

class IToggleSwitch {
 public:
  virtual ~IToggleSwitch() = default;

  // Shows the switch on (true) or off without telling anyone, then adds the listener, which hears the new
  // state of every later flip. An empty listener only shows the state.
  virtual void InitializeButton(bool state, std::function<void(bool)> listener) = 0;
};
