#pragma once
// Development aid: each time the primary pointer button goes down, writes "OBJECT NAME: " and the name of every
// UI object under the pointer to the log, one line each, top first.

#include "platform/engine/objects/Behaviour.h"

class GraphicsRaycasterHitDetector : public engine::Behaviour {
 protected:
  void Update() override;
};
