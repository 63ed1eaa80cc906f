#pragma once
// A component kept for the character templates; Replace does nothing.

#include "platform/engine/objects/Behaviour.h"

class ReplaceTexture : public engine::Behaviour {
 public:
  void Replace() {}
};
