/*
 * Feeds the engine log from two independent sources: a coroutine begun in Start, which ends after
 * its last line, and a frame check in Update, which goes on while the component is updated.
 */
#include "foundation/logging/CrashReportingTester.h"

#include <string>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/time/Time.h"

void CrashReportingTester::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void CrashReportingTester::Start() { StartCoroutine(WriteErrorLines()); }

void CrashReportingTester::Update() {
  // Goes by the engine's frame count, not by the component's age: it fires at frames 60, 120, 180.
  if (engine::Time::frameCount() % kExceptionEveryFrames == 0) {
    engine::Debug::LogException("test exception please ignore");
  }
}

engine::Routine CrashReportingTester::WriteErrorLines() {
  for (int i = 0; i < kErrorLines; ++i) {
    engine::Debug::LogError("LogError " + std::to_string(i) + " x 100ms");
    co_await engine::WaitForSeconds{kErrorInterval};
  }
}
