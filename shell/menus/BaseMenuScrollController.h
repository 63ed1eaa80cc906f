#pragma once
// The home screen's five base panes (in the footer's order: social, customize, home, shop, challenges), one
// shown at a time. Switching first unwinds the back stack down to its bottom entry (stopping at a panel that
// ignores the back key), then shows the new pane at the origin with its "Arrival" played from the start.
//
// Scene set-up: content (the panes are its children), currentIndex.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"

class BaseMenuScrollController : public engine::Behaviour {
 public:
  static constexpr int kPaneCount = 5;

  engine::Ref<engine::Transform> content;
  int currentIndex = 2;

  void Awake() override;
  // An index outside the panes is logged and ignored.
  void OpenMenu(int index);
  // Back steps while the stack holds more than one entry and a step succeeds.
  void CheckStack();
};
