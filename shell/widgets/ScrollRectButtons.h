#pragma once
// Arrow buttons and edge shades for a scroll view. Each arrow press moves the view by one page (the view's size
// over the content's) toward its end, gliding there while the view takes no drags; an arrow and its shade go
// away at their end of the view, and both go when the content fits in the view.
//
// Scene set-up (on the scroll view's object): direction, the arrows buttonIncrement (toward the end) and
// buttonDecrement, the shades shadowIncrement and shadowDecrement (all optional), speed, limit (how close to an
// end counts as there, in normalized position), delayCheckOnStart.

#include "platform/engine/Math.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/ui/events/Action.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Scrollbar.h"

enum class ScrollDirection { Horizontal = 0, Vertical = 1 };

class ScrollRectButtons : public engine::Behaviour {
 public:
  static constexpr float kDelayedCheckSeconds = 0.15f;

  ScrollDirection direction = ScrollDirection::Horizontal;
  engine::Ref<engine::ui::Button> buttonIncrement;
  engine::Ref<engine::ui::Button> buttonDecrement;
  engine::Ref<engine::ui::Image> shadowIncrement;
  engine::Ref<engine::ui::Image> shadowDecrement;
  float speed = 1.f;
  float step = 0.1f;
  engine::Ref<engine::ui::ScrollRect> target;
  engine::Ref<engine::ui::Scrollbar> scrollbar;
  bool useShadows = false;
  bool useButtons = false;
  float limit = 0.1f;
  bool delayCheckOnStart = false;
  bool initialized = false;

  ScrollRectButtons();
  void CheckButtons(engine::Vector2 position);
  void CheckButtonsAfterDelay();
  void Increment();
  void Decrement();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float Position() const;
  void SetPosition(float value);
  // The page along the direction; false when the content has no size there.
  bool RecomputeStep();
  void Show(bool start, bool end);
  void Move(float by);
  engine::Routine MoveTo(float goal);

  engine::ui::Action<engine::Vector2>::ListenerId positionListener = 0;
  bool moving = false;
};
