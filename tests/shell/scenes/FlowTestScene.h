#pragma once
// The scene switcher as the scene flow tests build it: an object kept across loads whose child 0 is the
// transition screen (with its tips view), and under that the animated part, whose arrival and departing clips
// last half a second (30 frames) and raise the transition's events: a tip at the arrival's start, the ends.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Core.h"
#include "platform/ui/graphics/Text.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/TipsData.h"
#include "shell/scenes/TransitionAnimEvents.h"
#include "shell/scenes/TransitionTips.h"

namespace flowtest {

inline std::shared_ptr<const engine::anim::AnimatorController> TransitionController() {
  static const auto controller = engine::anim::AnimatorController::FromJson(
      nlohmann::json::parse(R"({
        "layers": [{ "defaultState": "Arrival", "states": [
          { "name": "Arrival", "clip": "TransitionArrival", "length": 0.5 },
          { "name": "Departing", "clip": "TransitionDeparting", "length": 0.5 }
        ]}],
        "events": {
          "TransitionArrival": [ { "time": 0, "function": "DrawNextTransitionTip" },
                                 { "time": 0.5, "function": "TransitionArrivalFinished" } ],
          "TransitionDeparting": [ { "time": 0.5, "function": "TransitionDepartingFinished" } ]
        }
      })"),
      "Transition");
  return controller;
}

struct Switcher {
  engine::Ref<SceneController> controller;
  engine::Ref<engine::GameObject> screen;
  engine::Ref<engine::anim::Animator> animator;
  engine::Ref<engine::ui::Text> tipText;

  // Builds the switcher's objects (inside a scene builder); the tips view draws from `tips` when given.
  void Build(TipsData* tips = nullptr) {
    engine::GameObject* object = engine::GameObject::Create("SceneController");
    controller = object->AddComponent<SceneController>();
    screen = engine::GameObject::Create("TransitionCanvas", object->transform());
    tipText = screen->AddComponent<engine::ui::Text>();
    auto* view = screen->AddComponent<TransitionTips>();
    view->tipsDataScriptableObj = tips;
    view->tipsTextRef = tipText.get();
    engine::GameObject* animated = engine::GameObject::Create("Transition", screen->transform());
    animator = animated->AddComponent<engine::anim::Animator>();
    animator->setRuntimeAnimatorController(TransitionController());
    animated->AddComponent<TransitionAnimEvents>()->sceneController = controller.get();
  }

  // How many times "Departing" was asked for.
  int Departures() const {
    int count = 0;
    for (const auto& call : animator->history())
      if (call.kind == engine::anim::AnimatorCallKind::Play && call.name == "Departing") ++count;
    return count;
  }
};

}  // namespace flowtest
