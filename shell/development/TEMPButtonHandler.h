#pragma once
// Development switch of a see-through opponent: the button shows the flag, green with "TRANSPARENT CPU ON" or
// red with "TRANSPARENT CPU OFF" on its first child's text. Nothing else reads the flag.

#include "platform/engine/objects/Behaviour.h"

class TEMPButtonHandler : public engine::Behaviour {
 public:
  static bool cpuTransparentOn;

  // Bound to the button's click: flips the flag and shows it.
  void ButtonClicked_TransparencyToggle();

 protected:
  void Start() override;

 private:
  void ShowState();
};
