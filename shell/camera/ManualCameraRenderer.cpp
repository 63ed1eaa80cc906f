/*
 * Start turns the camera's own drawing off, and Update then draws it by hand at the chosen rate.
 */
#include "shell/camera/ManualCameraRenderer.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"

void ManualCameraRenderer::Start() {
  cam = GetComponent<engine::Camera>();
  if (cam) cam->setEnabled(false);
}

void ManualCameraRenderer::Update() {
  elapsed += engine::Time::deltaTime();
  // At 25 fps the wait is 0.04 s; an fps of zero or less draws nothing and never reaches the
  // division.
  if (fps <= 0 || elapsed <= 1.f / static_cast<float>(fps)) return;
  elapsed = 0.f;
  if (cam) cam->Render();
}
