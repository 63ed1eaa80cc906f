/*
 * Pages a scroll view by normalized position, where 0 is the decrement end and 1 the increment
 * end. Start finds the view and listens to its position, and CheckButtons updates arrows and
 * shades from each reported position. A press goes through Move, which disables the view and
 * starts the MoveTo coroutine, and that enables the view again when it finishes. The disabled view
 * thus also locks out further presses, so OnDisable has to release it when a move is cut short.
 */
#include "shell/widgets/ScrollRectButtons.h"

#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"

ScrollRectButtons::ScrollRectButtons() {
  // Declares the method under the name that the Invoke calls in Start and OnEnable use.
  DeclareMessage("CheckButtonsAfterDelay", &ScrollRectButtons::CheckButtonsAfterDelay);
}

void ScrollRectButtons::Start() {
  // The listeners hold this Ref and test it on each call instead of relying on a raw this.
  engine::Ref<ScrollRectButtons> self(this);
  if (buttonIncrement) buttonIncrement->onClick.AddPersistentListener(this, [self] { if (self) self->Increment(); });
  if (buttonDecrement) buttonDecrement->onClick.AddPersistentListener(this, [self] { if (self) self->Decrement(); });
  target = GetComponent<engine::ui::ScrollRect>();
  scrollbar = GetComponentInChildren<engine::ui::Scrollbar>();
  if (shadowIncrement && shadowDecrement) {
    useShadows = true;
    shadowIncrement->gameObject()->SetActive(true);
    shadowDecrement->gameObject()->SetActive(true);
  }
  // Arrows are managed only as a pair: with one missing, the other still moves the view but is not
  // shown or hidden here.
  useButtons = buttonIncrement && buttonDecrement;
  if (target)
    positionListener = target->onValueChanged.AddListener([self](engine::Vector2 position) {
      if (self) self->CheckButtons(position);
    });
  if (delayCheckOnStart) {
    Invoke("CheckButtonsAfterDelay", kDelayedCheckSeconds);
  } else if (target) {
    CheckButtons(target->normalizedPosition());
    RecomputeStep();
  }
  initialized = true;
}

void ScrollRectButtons::OnEnable() {
  // Until Start has finished this does nothing, as Start arranges its own check; later activations
  // check again after the delay.
  if (initialized) Invoke("CheckButtonsAfterDelay", kDelayedCheckSeconds);
}

void ScrollRectButtons::OnDisable() {
  Show(true, true);
  // A move cut short would leave the view refusing drags (and the arrows refusing to work) for good.
  if (moving && target) target->setEnabled(true);
  moving = false;
}

void ScrollRectButtons::OnDestroy() {
  if (target && positionListener != 0) target->onValueChanged.RemoveListener(positionListener);
}

float ScrollRectButtons::Position() const {
  return direction == ScrollDirection::Vertical ? target->verticalNormalizedPosition() : target->horizontalNormalizedPosition();
}

void ScrollRectButtons::SetPosition(float value) {
  if (direction == ScrollDirection::Vertical) {
    target->setVerticalNormalizedPosition(value);
  } else {
    target->setHorizontalNormalizedPosition(value);
  }
  // Setting the value without notifying keeps the scrollbar's listeners from reacting to this
  // move.
  if (scrollbar) scrollbar->SetValueWithoutNotify(value);
}

bool ScrollRectButtons::RecomputeStep() {
  if (!target || !target->content() || !target->viewport()) return false;
  const int axis = static_cast<int>(direction);
  const float content = target->content()->rect().size()[axis];
  if (content <= 0.f) return false;
  // A viewport of 300 over content of 1200 gives a step of 0.25; a step of 1 or more means the
  // content is no larger than the view.
  step = target->viewport()->rect().size()[axis] / content;
  return true;
}

void ScrollRectButtons::Show(bool start, bool end) {
  if (useButtons) {
    buttonDecrement->gameObject()->SetActive(start);
    buttonIncrement->gameObject()->SetActive(end);
  }
  if (useShadows) {
    shadowDecrement->setEnabled(start);
    shadowIncrement->setEnabled(end);
  }
}

void ScrollRectButtons::CheckButtons(engine::Vector2 position) {
  const float p = direction == ScrollDirection::Vertical ? position.y : position.x;
  // With limit 0.1, a position of 0.05 hides the decrement side, 0.95 hides the increment side and
  // 0.5 shows both.
  if (p <= limit) {
    if (useButtons) buttonDecrement->gameObject()->SetActive(false);
    if (useShadows) shadowDecrement->setEnabled(false);
  } else if (p >= 1.f - limit) {
    if (useButtons) buttonIncrement->gameObject()->SetActive(false);
    if (useShadows) shadowIncrement->setEnabled(false);
  } else {
    Show(true, true);
  }
}

void ScrollRectButtons::CheckButtonsAfterDelay() {
  if (!target) return;
  CheckButtons(target->normalizedPosition());
  // This has to follow CheckButtons, which may have just shown both sides.
  if (RecomputeStep() && step >= 1.f) Show(false, false);  // the content fits in the view
}

void ScrollRectButtons::Increment() { Move(step); }
void ScrollRectButtons::Decrement() { Move(-step); }

void ScrollRectButtons::Move(float by) {
  if (!target || !target->enabled() || !gameObject()->activeInHierarchy()) return;
  // With a speed of 0 the loop in MoveTo would never get closer to its goal and the view would
  // stay disabled.
  if (speed == 0.f || step == 0.f) return;
  target->setEnabled(false);  // no dragging during the move
  StopAllCoroutines();
  moving = true;
  // The goal is clamped to the view's ends: from 0.9 a step of 0.25 leads to 1, not 1.15.
  StartCoroutine(MoveTo(engine::math::Clamp01(Position() + by)));
}

engine::Routine ScrollRectButtons::MoveTo(float goal) {
  // Each frame covers a share of the distance left, so the glide slows down near the goal. The
  // loop ends within a twentieth of a step, 0.0125 for a step of 0.25, and the exact goal is set
  // after it.
  while (std::abs(Position() - goal) > step * 0.05f) {
    SetPosition(engine::math::Lerp(Position(), goal, speed * engine::Time::deltaTime()));
    co_await engine::NextFrame{};
  }
  SetPosition(goal);
  co_await engine::NextFrame{};
  CheckButtons(target->normalizedPosition());
  target->setEnabled(true);
  moving = false;
}
