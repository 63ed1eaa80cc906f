/*
 * Gathers lifecycle calls from any number of objects in one list, so a test can check their order
 * across objects. The overrides of Tracer pass their name to Note, which appends to TraceLog.
 * Nothing here empties the list, so entries stay until a test clears it through the returned
 * reference.
 */
#pragma once
// A component that writes every lifecycle call it receives to a shared trace, as "<object>.<call>".

#include <string>
#include <vector>

#include "platform/engine/Core.h"

namespace enginetest {

inline std::vector<std::string>& TraceLog() {
  static std::vector<std::string> log;
  return log;
}

class Tracer : public engine::Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (traceUpdates) Note("Update");
  }
  void LateUpdate() override {
    if (traceUpdates) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  // Off by default, so frame calls do not flood the trace.
  bool traceUpdates = false;
  std::string label;

 private:
  void Note(const std::string& call) {
    TraceLog().push_back((label.empty() ? gameObject()->name() : label) + "." + call);
  }
};

}  // namespace enginetest
