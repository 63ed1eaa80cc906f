#pragma once
// A note left on an object for whoever works on the scene; it does nothing.

#include <string>

#include "platform/engine/objects/Behaviour.h"

class InfoScript : public engine::Behaviour {
 public:
  std::string additionalInfo;
};
