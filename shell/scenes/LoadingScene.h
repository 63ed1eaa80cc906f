#pragma once
// The loading scene's component: runs the switcher's background load on itself when it starts and fills its
// bar with the load's progress every frame.
//
// Scene set-up: loadingBar (a filled image).

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/ui/graphics/Image.h"

class LoadingScene : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> loadingBar;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Coroutine loadingRoutine;
};
