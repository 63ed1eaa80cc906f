#pragma once
// One shot notice of the match screen (perfect, brick, air ball, early, late, lucky). It is seen only while
// its animator plays something other than the resting state: a notice appears in the frame it is played, stays
// for as long as its animation runs and is gone once the animation is back at rest. The notice's pictures and
// text sit below the group, which this component fades in and out.

#include "platform/anim/Animator.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/CanvasGroup.h"

class ShotNotice : public engine::Behaviour {
 public:
  // The animator's state in which the notice is not shown.
  static constexpr const char* kHiddenState = "Hidden";

  engine::Ref<engine::anim::Animator> animator;
  engine::Ref<engine::ui::CanvasGroup> group;

  bool shown() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  // After the frame's animation update, so the notice follows the state the animator is in now.
  void LateUpdate() override;

 private:
  void Apply();

  int hiddenHash_ = 0;
};
