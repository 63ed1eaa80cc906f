#pragma once
// A step that names the object its hand points at, for whoever reads the scene; it behaves as any step.

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "tutorial/TutorialPhase.h"

class TutorialPhaseWithHand : public TutorialPhase {
 public:
  engine::Ref<engine::GameObject> handObjectReference;
};
