/*
 * Connects the transition's clips to the code that acts on them. Awake declares the handlers under
 * the names the events use; the arrival's end lets the switcher start its load, and the
 * departure's end lets it hide the screen.
 */
#include "shell/scenes/TransitionAnimEvents.h"

#include "platform/anim/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "shell/scenes/TransitionTips.h"

void TransitionAnimEvents::Awake() {
  DeclareMessage("TransitionArrivalFinished", &TransitionAnimEvents::TransitionArrivalFinished);
  DeclareMessage("TransitionDepartingFinished", &TransitionAnimEvents::TransitionDepartingFinished);
  DeclareMessage("DrawNextTransitionTip", &TransitionAnimEvents::DrawNextTransitionTip);
  // Until this hand-over the switcher has no animator, and it then skips waiting for the clips.
  if (sceneController) sceneController->SetTransitionAnimator(GetComponent<engine::anim::Animator>());
}

void TransitionAnimEvents::TransitionArrivalFinished() {
  if (sceneController) sceneController->OnTransitionArrivalFinished();
}

void TransitionAnimEvents::TransitionDepartingFinished() {
  if (sceneController) sceneController->OnTransitionDepartingFinished();
}

void TransitionAnimEvents::DrawNextTransitionTip() {
  // Without a parent, or without a tips view on it, the event does nothing.
  engine::Transform* parent = transform()->parent();
  if (auto* tips = parent ? parent->gameObject()->GetComponent<TransitionTips>() : nullptr) tips->DrawNextTransitionTip();
}
