#pragma once
// The intro scene's component: keeps the screen awake, waits for a working internet connection and then,
// half a second later, loads the splash scene straight through the engine (not through the switcher, whose
// loads are held until the content has loaded).

#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"

class IntroScene : public engine::Behaviour {
 public:
  static constexpr float kWaitForLoadSeconds = 0.5f;

  void Awake() override;
  void Start() override;

  // The connectivity check's success: stops listening and (re)schedules WaitForLoad.
  void HasInternet();
  void WaitForLoad();

 private:
  engine::Subscription internet_;
};
