#pragma once
// While active, the global fog is as AllowFog says; when it goes, the fog is put back as it was found.

#include "platform/engine/objects/Behaviour.h"

class NoFogOnCamera : public engine::Behaviour {
 public:
  bool AllowFog = false;
  bool FogOn = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
