#pragma once
// Renders its camera at a reduced rate: the camera no longer renders by itself, and this renders it once
// whenever more than 1 / fps seconds have gathered (the time left over is dropped, so at most once a frame).

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/render/Camera.h"

class ManualCameraRenderer : public engine::Behaviour {
 public:
  int fps = 25;
  float elapsed = 0.f;
  engine::Ref<engine::Camera> cam;

 protected:
  void Start() override;
  void Update() override;
};
