#pragma once
// One line-up button of the customization screen: the button, the mark shown while its slot is locked and the
// one shown while its slot is the current line-up.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/widgets/Button.h"

class LineUpButton : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::GameObject> lockedHolder;
  engine::Ref<engine::GameObject> selectedHolder;
};
