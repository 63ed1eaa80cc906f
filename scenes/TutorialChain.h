#pragma once
// The chain of a tutorial scene's steps, made in the order they run: each step a direct child of the
// controller's object, each followed by the next one made (the first becomes the controller's initial step),
// with the actions its steps are made of (message lines, hints, the hand on a target, the blocking overlay).
//
//   TutorialChain chain(controller);
//   TutorialPhase* step = chain.MessageStep("Welcome", 0.5f, "0,2");
//   TutorialChain::Saves(step, TutorialCheckpoint::PLAYER_SELECTED);

#include <functional>
#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/runtime/Debug.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPhase.h"
#include "tutorial/TutorialPhaseWithHand.h"

namespace scenes {

class TutorialChain {
 public:
  using Action = std::function<void()>;
  using Controller = engine::Ref<TutorialController>;

  // A step with the hand waits that long for the screen under it to settle; longer than the overlay takes to
  // depart after a tap on the hand, so that the overlay hidden then is not the one just shown again.
  static constexpr float kHandStepDelay = 0.5f;

  // The object at the path, or null.
  static engine::Transform* At(const std::string& path);
  static void ShowTapToContinue(TutorialController* controller, bool shown);
  // The hand's frame, shown or not; without it the overlay only blocks.
  static void ShowHandFrame(TutorialController* controller, bool shown);

  explicit TutorialChain(TutorialController* controller) : controller_(controller) {}

  template <class Phase = TutorialPhase>
  Phase* Step(const std::string& name, float delayBeforeEnter = 0.f) {
    auto* phase = engine::GameObject::Create(name, controller_->transform())->AddComponent<Phase>();
    phase->delayBeforeEnter = delayBeforeEnter;
    if (last_) {
      last_->nextPhase = phase;
    } else {
      controller_->initialPhase = phase;
    }
    last_ = phase;
    return phase;
  }

  // Leaving the step saves the checkpoint.
  static void Saves(TutorialPhase* phase, TutorialCheckpoint checkpoint) {
    phase->checkpointToSave = true;
    phase->tutorialCheckpoint = checkpoint;
  }

  // Message lines the player taps through; the tap after the last one leaves the step.
  Action Message(const std::string& lines) const { return Lines(lines, true); }
  // A hint line while something else ends the step.
  Action Hint(const std::string& line) const { return Lines(line, false); }

  // The hand on the object at the path: with click priority its frame takes the tap and leaves the step,
  // without it the object takes the tap and its owner ends the step. An object that is not there leaves the
  // hint's tap to end the step instead.
  Action PointAt(std::function<engine::Transform*()> target, bool clickPriority) const {
    return [c = Controller(controller_), target = std::move(target), clickPriority] {
      if (!c) return;
      ShowHandFrame(c.get(), true);
      engine::Transform* found = target();
      if (!found) {
        engine::Debug::LogWarning("[TUTC] Nothing to point at; a tap goes on");
        ShowTapToContinue(c.get(), true);
        return;
      }
      if (clickPriority) {
        c->SetHandTarget(found);
      } else {
        c->SetHandTargetWithoutClickPriority(found);
      }
    };
  }

  // A step of message lines; the tap after the last one goes on.
  TutorialPhase* MessageStep(const std::string& name, float delayBeforeEnter, const std::string& lines) {
    TutorialPhase* phase = Step(name, delayBeforeEnter);
    phase->OnEnterPhaseAfterDelay = {Message(lines)};
    phase->OnExitPhase = {Next()};
    return phase;
  }

  // A step with a hint and the hand on a target; leaving it runs `then` and goes on.
  TutorialPhase* HandStep(const std::string& name, const std::string& hint, std::function<engine::Transform*()> target,
                          bool clickPriority, Action then = {}) {
    TutorialPhase* phase = Step<TutorialPhaseWithHand>(name, kHandStepDelay);
    phase->OnEnterPhaseAfterDelay = {Hint(hint), PointAt(std::move(target), clickPriority)};
    phase->OnExitPhase = {std::move(then), Next()};
    return phase;
  }
  TutorialPhase* HandStep(const std::string& name, const std::string& hint, const char* path, bool clickPriority,
                          Action then = {}) {
    return HandStep(name, hint, [path] { return At(path); }, clickPriority, std::move(then));
  }

  // The overlay without the hand: nothing on the screen takes a tap while something else ends the step.
  Action BlockScreen() const {
    return [c = Controller(controller_)] {
      if (!c || !c->tutorialUIObjectsHolder) return;
      ShowHandFrame(c.get(), false);
      c->tutorialUIObjectsHolder->SetActive(true);
    };
  }

  // No message and no tap-to-continue: the screen is the player's again.
  Action ClearGuidance() const {
    return [c = Controller(controller_)] {
      if (!c) return;
      ShowTapToContinue(c.get(), false);
      if (c->tutorialMessageHolder) c->tutorialMessageHolder->SetActive(false);
    };
  }

  // Leaves the step for the next one.
  Action Next() const {
    return [c = Controller(controller_)] {
      if (c) c->GoToNextPhase();
    };
  }

  // While the step is still current after the delay, a tap on tap-to-continue may end it as well.
  Action TapAllowedAfter(TutorialPhase* phase, float seconds, std::function<bool()> unless = {}) const {
    engine::Ref<TutorialPhase> step = phase;
    return [c = Controller(controller_), step, seconds, unless = std::move(unless)] {
      if (!c || !step) return;
      step->Invoke("TapAllowed", seconds, [c, step, unless] {
        if (!c || c->currentPhase != step || (unless && unless())) return;
        ShowTapToContinue(c.get(), true);
      });
    };
  }

 private:
  Action Lines(const std::string& lines, bool tapToContinue) const {
    return [c = Controller(controller_), lines, tapToContinue] {
      if (!c) return;
      ShowTapToContinue(c.get(), tapToContinue);
      c->DisableClick();
      c->SetupMessages(lines);
    };
  }

  TutorialController* controller_;
  TutorialPhase* last_ = nullptr;
};

}  // namespace scenes
