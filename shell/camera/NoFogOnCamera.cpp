/*
 * OnEnable saves the global fog flag before overwriting it, and OnDisable writes that saved value
 * back.
 */
#include "shell/camera/NoFogOnCamera.h"

#include "platform/render/RenderSettings.h"

void NoFogOnCamera::OnEnable() {
  FogOn = engine::RenderSettings::fog();
  engine::RenderSettings::setFog(AllowFog);
}

void NoFogOnCamera::OnDisable() { engine::RenderSettings::setFog(FogOn); }
