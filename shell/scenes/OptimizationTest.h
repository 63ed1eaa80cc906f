#pragma once
// The frame-rate benchmark of the scene "OptimizationTest": three seconds after start it samples the frame rate
// for maxFrames frames, stores the quality class it finds (1 LOW up to 46 fps, 2 MEDIUM up to 53, else 3 HIGH)
// as GlobalVariables::optimizationID and ("global", "OptimizationID"), and goes on to the home scene.
//
// Scene set-up: fpsMonitor (the frame-rate monitor's object), progressBar, resultText, currentFPS.

#include <functional>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/runtime/FpsMonitor.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"

class OptimizationTest : public engine::Behaviour {
 public:
  static constexpr float kStartMeasureSeconds = 3.f;
  static constexpr float kLoadHomeSeconds = 1.5f;

  int maxFrames = 500;
  engine::Ref<engine::GameObject> fpsMonitor;
  engine::Ref<engine::ui::Image> progressBar;
  engine::Ref<engine::ui::TextGraphic> resultText;
  engine::Ref<engine::ui::TextGraphic> currentFPS;

  int measureState = 0;  // 0 waiting, 1 measuring, 2 done
  std::vector<float> fpsValues;
  double startTime = 0.0;
  double endTime = 0.0;
  int frameCounter = 0;

  // The quality class of an average frame rate (floored to two decimals first).
  static int QualityClassFor(double averageFps);

  void Start() override;
  void Update() override;
  void StartMeasure();

 private:
  void Summary();

  engine::Ref<engine::FpsMonitor> monitor_;
};
