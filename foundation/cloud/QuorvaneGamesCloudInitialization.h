#pragma once
// Checks, when created, that the cloud client can run on this device; on the first run it records the
// first-open time; then it announces that the client is ready. Readers test CloudInitialized and subscribe to
// CloudInitializedEvent only while it is false.

#include "platform/cloud/CloudApp.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"

class QuorvaneGamesCloudInitialization : public engine::Behaviour {
 public:
  // Local key of the first-open time (whole seconds since 1970-01-01 00:00 UTC).
  static constexpr const char* kFirstOpenTimeKey = "isFirstOpenTimeSet";
  static constexpr const char* kFirstOpenTimeProperty = "qv_first_open_time";

  static bool CloudInitialized;
  static engine::Event<> CloudInitializedEvent;

  static void Reset();  // process start state (registered with engine::ProcessState)

 protected:
  void Awake() override;

 private:
  static void OnDependenciesChecked(engine::cloud::DependencyStatus status);
  static void RecordFirstOpenTime();
};
