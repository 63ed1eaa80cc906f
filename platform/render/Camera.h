#pragma once
// A camera: projection settings, the aspect ratio of the screen, and a count of the frames it was asked to draw.

#include <optional>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {

class Camera final : public Behaviour {
 public:
  // The first enabled camera tagged "MainCamera" on an active object; null when there is none.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  // Width over height of the screen unless set; ResetAspect goes back to the screen's.
  float aspect() const;
  void setAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_.reset(); }
  // Whether an aspect ratio was set (rather than following the screen).
  bool hasAspect() const { return aspect_.has_value(); }

  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return near_; }
  void setNearClipPlane(float distance) { near_ = distance; }
  float farClipPlane() const { return far_; }
  void setFarClipPlane(float distance) { far_ = distance; }
  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool orthographic) { orthographic_ = orthographic; }
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size) { orthographicSize_ = size; }
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }
  int pixelWidth() const;
  int pixelHeight() const;

  // Screen pixels (origin bottom left) and the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The world point at screen pixels (x, y) and distance z in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

  // Draws one frame on request (for cameras that do not draw by themselves).
  void Render() { ++renderCount_; }
  int renderCount() const { return renderCount_; }

 private:
  std::optional<float> aspect_;
  float fieldOfView_ = 60.f;
  float near_ = 0.3f;
  float far_ = 1000.f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.f;
  float depth_ = 0.f;
  int renderCount_ = 0;
};

}  // namespace engine
