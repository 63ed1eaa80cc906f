/*
 * Runs a one-shot measurement driven by measureState: Start prepares the buffer and a timer,
 * StartMeasure opens the sampling, Update stores one sample per frame, and Summary turns the
 * samples into a stored class and schedules the way home. Update ignores frames before state 1 and
 * after state 2, so Summary runs once per measurement.
 */
#include "shell/scenes/OptimizationTest.h"

#include <cmath>
#include <numeric>

#include "foundation/core/GlobalVariables.h"
#include "foundation/logging/DebugColor.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/FpsMonitor.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/time/Time.h"
#include "shell/scenes/SceneController.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

constexpr const char* kDocument = "global";
constexpr const char* kOptimizationKey = "OptimizationID";
constexpr double kLowUpTo = 46.0;
constexpr double kMediumUpTo = 53.0;

// Floored to two decimals; the small lift keeps 46.01 from reading as 46.00999...
double FlooredAverage(double average) { return std::floor(average * 100.0 + 1e-9) / 100.0; }

const char* Suffix(int qualityClass) {
  switch (qualityClass) {
    case 1: return " fps - LOW";
    case 2: return " fps - MEDIUM";
    default: return " fps - HIGH";
  }
}

}  // namespace

int OptimizationTest::QualityClassFor(double averageFps) {
  const double floored = FlooredAverage(averageFps);
  if (floored <= kLowUpTo) return 1;
  if (floored <= kMediumUpTo) return 2;
  return 3;
}

void OptimizationTest::Start() {
  monitor_ = fpsMonitor ? fpsMonitor->GetComponent<engine::FpsMonitor>() : nullptr;
  // Sized up front because Update writes by index. A zero or negative maxFrames leaves it empty;
  // the first measuring frame then goes straight to Summary, where the average is 0 and the class
  // 1.
  fpsValues.assign(static_cast<std::size_t>(maxFrames > 0 ? maxFrames : 0), 0.f);
  DeclareMessage("StartMeasure", &OptimizationTest::StartMeasure);
  Invoke("StartMeasure", kStartMeasureSeconds);
}

void OptimizationTest::StartMeasure() {
  measureState = 1;
  startTime = engine::Time::realtimeSinceStartup();
}

void OptimizationTest::Update() {
  if (measureState != 1) return;
  if (frameCounter < maxFrames) {
    if (progressBar) progressBar->setFillAmount(static_cast<float>(frameCounter) / static_cast<float>(maxFrames));
    // Without a monitor the frame still counts, as a sample of 0 that pulls the average down.
    const float fps = monitor_ ? monitor_->CurrentFps() : 0.f;
    fpsValues[static_cast<std::size_t>(frameCounter)] = fps;
    ++frameCounter;
    if (currentFPS) currentFPS->setText(engine::Culture::RoundTrip(fps));
    return;
  }
  // Sampling leaves the bar just short of full (499/500 = 0.998 with the default), so the frame
  // after the last sample completes it.
  if (progressBar) progressBar->setFillAmount(1.f);
  Summary();
  measureState = 2;
}

void OptimizationTest::Summary() {
  endTime = engine::Time::realtimeSinceStartup();
  DebugColor::Log("TOTAL MEASURE TIME: " + engine::Culture::RoundTrip(endTime - startTime), DebugColor::Colors::orange);
  // The 0.0 start value makes the sum run in double although the samples are floats.
  const double average =
      fpsValues.empty() ? 0.0 : std::accumulate(fpsValues.begin(), fpsValues.end(), 0.0) / static_cast<double>(fpsValues.size());
  DebugColor::Log("AVERAGE FPS: " + engine::Culture::RoundTrip(average), DebugColor::Colors::aqua);
  if (fpsMonitor) engine::Destroy(fpsMonitor.get());

  const int qualityClass = QualityClassFor(average);
  GlobalVariables::optimizationID = qualityClass;
  Prefs::SetInt(kDocument, kOptimizationKey, qualityClass);
  Prefs::UpdateDataToCloudDocument(kDocument);
  if (resultText) resultText->setText(resultText->text() + engine::Culture::RoundTrip(FlooredAverage(average)) + Suffix(qualityClass));

  Invoke("LoadHomeScene", kLoadHomeSeconds, [] {
    if (SceneController* switcher = SceneController::Instance()) switcher->LoadScene(SceneController::kHomeScene);
  });
}
