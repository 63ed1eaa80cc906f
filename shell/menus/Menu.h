#pragma once
// One screen panel, opened and closed by name through the scene's MenuManager. The animated content is the
// panel's child 0; with useAnimation its animator plays "Arrival" (or "Returning" on later openings with
// twoArrivals) when the panel opens and "Departing" when it closes.
//
// An opening counts as done as soon as the arrival state plays (it ends at 0 percent); a closing ends when the
// departing clip reaches percentOfDeparting of its length, and the panel's object is then deactivated. While
// any panel animates the back key is held: RunningAnimations counts the panels on their way to an end point,
// apart from BackButtonLogic::disableGlobalBackButton, which only its own writers set and clear.
//
// Scene set-up: useAnimation, twoArrivals, closeButtons (each click takes one back step), ignoreSystemBack, and
// the two action lists raised when an opening or a closing starts.

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/events/Action.h"
#include "platform/ui/widgets/Button.h"

class Menu : public engine::Behaviour {
 public:
  static constexpr const char* ARRIVAL_STATE = "Arrival";
  static constexpr const char* DEPARTING_STATE = "Departing";
  static constexpr const char* RETURNING_STATE = "Returning";
  static constexpr const char* NONE_STATE = "None";
  static const int ARRIVAL_HASH;
  static const int DEPARTING_HASH;
  static const int RETURNING_HASH;
  static const int NONE_HASH;

  // Panels whose animation has not reached its end point yet (each counts once).
  static int RunningAnimations() { return runningAnimations_; }

  bool useAnimation = false;
  bool twoArrivals = false;
  std::vector<engine::Ref<engine::ui::Button>> closeButtons;
  // While this panel is on top of the back stack, back steps leave it open and do nothing.
  bool ignoreSystemBack = false;
  engine::ui::Action<> additionalLogicOnOpen;
  engine::ui::Action<> additionalLogicOnClose;

  engine::Ref<engine::Transform> thisTransform;
  // End point of the current animation, in percent of its clip.
  int percentOfDeparting = 100;
  // End the animation at that percent rather than at the clip's end.
  bool deactivatePreviousMenuAtPercent = true;
  bool firstArrivalDone = false;

  // Animator hash of the state being played, or of "None" once the animation reached its end point.
  int targetState() const { return targetState_; }
  void setTargetState(int state) { targetState_ = state; }
  bool IsOpen() const { return _isOpen; }
  // Playing its departure: still shown, but on its way to closed.
  bool IsDeparting() const { return targetState_ == DEPARTING_HASH; }
  engine::anim::Animator* animator() const { return _animator.get(); }
  // Whether openings and closings go through the animator (asked for, and there is one).
  bool Animates() const { return useAnimation && _animator; }

  void Animate(bool activate, int percentOfDepartingWhenToEnd, bool deactivateAtPercent);
  // The close buttons' handler: one back step (whatever panel is on top).
  void CloseMenu();

  void Awake() override;
  void OnDisable() override;

  static void Reset();  // process start state (registered with engine::ProcessState)

 private:
  engine::Routine AwaitAnimation(bool activate);
  void EndAwaiting();

  static int runningAnimations_;

  engine::Ref<engine::anim::Animator> _animator;
  bool _isOpen = false;
  int targetState_ = 0;
  engine::Coroutine awaitAnimation_;
  // An animation was started and has not reached its end point yet.
  bool awaiting_ = false;
};
