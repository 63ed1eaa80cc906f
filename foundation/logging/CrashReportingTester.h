#pragma once
// For trying crash reporting by hand; no part of the game's flow. Once created it stays across scene loads,
// writes 50 numbered error lines 0.1 s apart and, every 60 frames, an exception line.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/time/Routine.h"

class CrashReportingTester : public engine::Behaviour {
 public:
  static constexpr int kErrorLines = 50;
  static constexpr double kErrorInterval = 0.1;
  static constexpr int kExceptionEveryFrames = 60;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine WriteErrorLines();
};
